/*
 * Keeps a category table and the tree widget that shows it in step, writing to the database first
 * and touching the tree only after the statement succeeded. Adding, renaming and deleting go
 * through ExecSql, which turns a database error into a message, a lock flag and a false result.
 * Each node carries its id and caption in two item data roles, and these ids supply the keys and
 * parent keys of the SQL. Filling is handed to a separate fill object, whose sink reports the end
 * through FillFinished.
 */
#include "masterdata/ui/TreeUtils.h"

#include <QApplication>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "masterdata/ui/TreeFillThrd.h"
#include "platform/db/Query.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kCaptionRole = Qt::UserRole + 1;

// A category node: siblings sort by caption as the database orders text.
class CategoryNode : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Qt calls this when sortChildren orders siblings, so it decides where a renamed category lands.
  // It compares the visible text, not the caption role.
  bool operator<(const QTreeWidgetItem& other) const override {
    return CollateText(text(0), other.text(0)) < 0;
  }
};

// The icon is built on the first call and then shared by later nodes. A namespace-level constant
// would ask for the style before the application object exists.
const QIcon& RootIcon() {
  static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon);
  return icon;
}

// Image 1, and image 2 while selected.
const QIcon& CategoryIcon() {
  static const QIcon icon = [] {
    QStyle* style = QApplication::style();
    QIcon i;
    // Both sizes are stored for both modes, four pixmaps in all, so a 16 or 32 pixel view gets an
    // unscaled image whether or not the node is selected.
    for (QSize size : {QSize(16, 16), QSize(32, 32)}) {
      i.addPixmap(style->standardIcon(QStyle::SP_DirClosedIcon).pixmap(size), QIcon::Normal);
      i.addPixmap(style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(size), QIcon::Selected);
    }
    return i;
  }();
  return icon;
}

}  // namespace

// Only stores what it is given. The tree and the connection are not owned and must outlive this
// object, and no node exists until FillTree is called.
TTreeUtils::TTreeUtils(QTreeWidget* treeView, Connection* connection, const QString& tableName,
                       const QString& idField, const QString& parentField,
                       const QString& captionField, const QString& rootCaption, QObject* parent)
    : QObject(parent),
      FTreeView(treeView),
      FConnection(connection),
      FTableName(tableName),
      FIdField(idField),
      FParentField(parentField),
      FCaptionField(captionField),
      FRootCaption(rootCaption) {}

TTreeUtils::~TTreeUtils() = default;

TNodeData TTreeUtils::NodeData(const QTreeWidgetItem* node) {
  // A null node gives id 0 and an empty caption. Id 0 is also the root's, so callers that must
  // tell the two apart test the pointer themselves, as SelectedId does.
  if (!node) return {};
  return {node->data(0, kIdRole).toInt(), node->data(0, kCaptionRole).toString()};
}

void TTreeUtils::SetNodeData(QTreeWidgetItem* node, const TNodeData& data) {
  node->setData(0, kIdRole, data.Id);
  node->setData(0, kCaptionRole, data.Caption);
}

// Counts the parents: the root is 0, a category directly below it 1. A null node also gives 0.
int TTreeUtils::Level(const QTreeWidgetItem* node) {
  int level = 0;
  for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent()) ++level;
  return level;
}

// The node comes back without a parent, so the caller owns it until it is added to a tree. The
// flags leave out editing and dragging, which would change the tree without changing the table.
QTreeWidgetItem* TTreeUtils::MakeNode(const TNodeData& data, bool root) {
  auto* node = new CategoryNode(QStringList{data.Caption});
  SetNodeData(node, data);
  node->setIcon(0, root ? RootIcon() : CategoryIcon());
  node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return node;
}

QTreeWidgetItem* TTreeUtils::Root() const { return FTreeView->topLevelItem(0); }

TTreeFill* TTreeUtils::FillTree() {
  // Deleting the old sink also cuts its connection, so a dropped fill can no longer emit
  // FillFinished here. The QPointer is then null, and deleting null on the first fill does
  // nothing.
  delete FSink;  // a fill still running is dropped
  auto* fill = new TTreeFill(FTreeView, *FConnection, FTableName, FRootCaption, FIdField,
                             FParentField, FCaptionField);
  FSink = fill->Sink();
  connect(FSink.data(), &TreeFillSink::Finished, this, [this] {
    // deleteLater is used because the sink is still inside its own signal; deleting it at once
    // would destroy the sender while it emits.
    if (FSink) FSink->deleteLater();
    emit FillFinished();
  });
  return fill;
}

bool TTreeUtils::Filling() const { return FSink && !FSink->Done(); }

// The success text is set first and overwritten on failure, so a non-empty message does not mean
// an error; go by the return value. LastSql keeps the statement even when it failed. Table and
// field names are put into the text by the callers, because only values can be bound as
// parameters.
bool TTreeUtils::ExecSql(const QString& sql, const Params& params, QString& message) {
  message = QStringLiteral("执行成功！");
  FLastSql = sql;
  FLastLocked = false;
  try {
    FConnection->Execute(sql, params);
    return true;
  } catch (const DbError& e) {
    message = e.Shown();
    FLastLocked = e.Locked();
    return false;
  }
}

// Takes the larger of the tree's and the table's maximum. With 12 in the tree and 15 in the table
// the result is 15, and AddNode uses 16. An empty table yields a null value, which counts as 0, so
// the first category gets 1.
int TTreeUtils::MaxNodeId() {
  int max = 0;
  for (QTreeWidgetItemIterator it(FTreeView); *it; ++it) max = qMax(max, NodeData(*it).Id);
  const QVariant stored =
      FConnection->Scalar(QStringLiteral("select max(%1) from %2").arg(FIdField, FTableName));
  return qMax(max, stored.toInt());
}

bool TTreeUtils::AddSibling(const QString& caption, QTreeWidgetItem* node) {
  return AddNode(caption, node, false);
}

bool TTreeUtils::AddChild(const QString& caption, QTreeWidgetItem* node) {
  return AddNode(caption, node, true);
}

bool TTreeUtils::AddNode(const QString& caption, QTreeWidgetItem* node, bool child) {
  FLastMessage.clear();
  FLastLocked = false;
  try {
    QTreeWidgetItem* ref = node ? node : FTreeView->selectedItems().value(0);
    if (!ref) ref = Root();
    if (!ref) return false;
    // A reference node at level 7 passes and its child lands on level 8; one at level 8 is
    // refused, for a sibling as well as for a child.
    if (Level(ref) > kMaxCategoryLevel - 1) {
      ShowMessage(QStringLiteral("最多只能创建8级目录"));
      return false;
    }
    const bool refIsRoot = ref->parent() == nullptr;
    const TNodeData data{MaxNodeId() + 1, caption};
    // For node 5 below node 2, a child gets parent id 5 and a sibling gets 2. With the root as
    // reference both cases go below the root, since a sibling would need a parent the root does
    // not have.
    const qint32 parentId = child || refIsRoot ? NodeData(ref).Id : NodeData(ref->parent()).Id;
    const QString sql =
        QStringLiteral("Insert into %1 (%2,%3,%4,kmh,kmm) values(:id,:pid,:caption,:kmh,:kmm)")
            .arg(FTableName, FIdField, FParentField, FCaptionField);
    const Params params{{QStringLiteral("id"), data.Id},
                        {QStringLiteral("pid"), parentId},
                        {QStringLiteral("caption"), caption},
                        {QStringLiteral("kmh"), QString::number(data.Id)},
                        {QStringLiteral("kmm"), caption}};
    if (!ExecSql(sql, params, FLastMessage)) return false;
    QTreeWidgetItem* parent = child || refIsRoot ? ref : ref->parent();
    parent->addChild(MakeNode(data, false));
    parent->setExpanded(true);
    return true;
  } catch (const std::exception& e) {
    FLastMessage = ShownText(e);
    const auto* db = dynamic_cast<const DbError*>(&e);
    FLastLocked = db && db->Locked();
    return false;
  }
}

bool TTreeUtils::RenameNode(const QString& caption, QTreeWidgetItem* node) {
  // The root "所有" is no stored category.
  if (!node || node == Root()) return false;
  const QString sql = QStringLiteral("Update %1 set %2= :caption  where %3 = :id")
                          .arg(FTableName, FCaptionField, FIdField);
  if (!ExecSql(sql,
               {{QStringLiteral("caption"), caption}, {QStringLiteral("id"), NodeData(node).Id}},
               FLastMessage))
    return false;
  // The visible text and the stored record both hold the caption and must change together. The
  // text has to be set before sorting, because the sort compares it.
  node->setText(0, caption);
  SetNodeData(node, {NodeData(node).Id, caption});
  SortSiblings(node);
  return true;
}

void TTreeUtils::SortSiblings(QTreeWidgetItem* node) {
  if (QTreeWidgetItem* parent = node->parent()) parent->sortChildren(0, Qt::AscendingOrder);
}

bool TTreeUtils::DeleteRow(int id) {
  return ExecSql(QStringLiteral("Delete from %1 where %2 = :id").arg(FTableName, FIdField),
                 {{QStringLiteral("id"), id}}, FLastMessage);
}

bool TTreeUtils::DeleteSubtree(int id) {
  // The whole subtree goes in one transaction: a failure deletes nothing.
  const ActionNamed deleting(Undone::Delete);
  try {
    Transaction t(*FConnection);
    // Ids already visited are skipped, so rows that name each other, or themselves, as parent
    // cannot make the recursion endless.
    QSet<int> seen;
    // Goes depth first and deletes a child only after everything below it. Each level has its own
    // query, so the rows of the outer loop survive the inner calls.
    std::function<void(int)> deleteBelow = [&](int parentId) {
      seen.insert(parentId);
      Query q(FConnection);
      q.SetSQL(QStringLiteral("select %1 from %2 where PID = :pid").arg(FIdField, FTableName));
      q.SetParam(QStringLiteral("pid"), parentId);
      q.Open();
      for (int r = 0; r < q.RecordCount(); ++r) {
        const int childId = q.ValueAt(r, 0).toInt();
        if (seen.contains(childId)) continue;
        deleteBelow(childId);
        // DeleteRow reports failure by returning false; throwing instead leaves all levels of the
        // recursion at once and skips the commit.
        if (!DeleteRow(childId)) throw DbError(FLastMessage);
      }
    };
    deleteBelow(id);
    if (!DeleteRow(id)) throw DbError(FLastMessage);
    t.Commit();
    return true;
  } catch (const DbError& e) {
    FLastMessage = e.Shown();
    FLastLocked = e.Locked();
    return false;
  }
}

bool TTreeUtils::DeleteNode(QTreeWidgetItem* node) {
  if (!node) return false;
  // The root is refused by an exception rather than by false, so callers must be ready to catch
  // it.
  if (node == Root()) throw DbError(QStringLiteral("禁止删除根节点！"));
  if (!DeleteSubtree(NodeData(node).Id)) return false;
  // Deleting the item takes it out of its parent and frees the nodes below it too, matching the
  // rows that DeleteSubtree removed.
  delete node;
  return true;
}

bool TTreeUtils::GetNodeData(QTreeWidgetItem* node, TNodeData& data) const {
  if (!node) node = Root();
  if (!node) return false;
  data = NodeData(node);
  return true;
}

int TTreeUtils::SelectedId() const {
  // With nothing selected, value(0) of the empty list is a null pointer, which becomes -1 here and
  // an empty caption in SelectedCaption.
  QTreeWidgetItem* node = FTreeView->selectedItems().value(0);
  return node ? NodeData(node).Id : -1;
}

QString TTreeUtils::SelectedCaption() const {
  return NodeData(FTreeView->selectedItems().value(0)).Caption;
}
