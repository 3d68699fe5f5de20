/*
 * Reads a category table on a worker thread and rebuilds the tree from it on the UI thread. The
 * constructor lets the sink prepare the view, connects the signals and then starts the worker,
 * which flattens the rows depth first and sends them in batches. A row names its parent by
 * position in the sent sequence, and the sink looks that position up among the nodes it has added,
 * so batches must be applied in order. Both ends share a cancel flag, which the worker tests at
 * each step of its walk.
 */
#include "masterdata/ui/TreeFillThrd.h"

#include <QHash>
#include <QSet>
#include <QTreeWidget>

#include "masterdata/ui/TreeUtils.h"
#include "platform/db/PaintBreak.h"
#include "platform/db/Query.h"
#include "platform/db/ReadsGiveWay.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowReads.h"

namespace {
// Rows handed to the UI thread at a time: small enough that adding them never
// holds the event loop up noticeably.
constexpr int kBatchRows = 256;
}  // namespace

TreeFillSink::TreeFillSink(QTreeWidget* treeView, const QString& rootCaption,
                           std::shared_ptr<ReadsGiveWay> writes,
                           std::shared_ptr<std::atomic_bool> cancelled)
    : QObject(treeView),
      tree_(treeView),
      writes_(std::move(writes)),
      cancelled_(std::move(cancelled)),
      reads_(WindowReads::Find(treeView)) {
  if (reads_) reads_->Begins();
  // Painting stays off until Finish or the destructor turns it on again, so the half-built tree is
  // not redrawn for each batch.
  tree_->setUpdatesEnabled(false);
  tree_->clear();
  tree_->addTopLevelItem(TTreeUtils::MakeNode({0, rootCaption}, true));
}

TreeFillSink::~TreeFillSink() {
  // Comes before the done_ test and so runs for a finished fill too. The lines after it balance
  // the constructor, and Finish has already done that when done_ is set.
  writes_->Abandon(*cancelled_);
  if (done_) return;
  tree_->setUpdatesEnabled(true);
  if (reads_) reads_->Ends();
}

void TreeFillSink::AddRows(const QVector<TreeFillRow>& rows) {
  if (done_) return;
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  if (!root) return;
  for (const TreeFillRow& row : rows) {
    // An index outside nodes_ falls back to the root. With A (-1), B (0) and C (1), nodes_ holds A
    // and B when C arrives, so C goes under B.
    QTreeWidgetItem* parent = row.parentIndex < 0 || row.parentIndex >= int(nodes_.size())
                                  ? root
                                  : nodes_[row.parentIndex];
    QTreeWidgetItem* node = TTreeUtils::MakeNode({row.id, row.caption}, false);
    parent->addChild(node);
    nodes_.push_back(node);
  }
}

void TreeFillSink::Finish(bool failed) {
  if (done_) return;
  // Set before the signal below, so a slot that calls back into the sink finds the fill already
  // over.
  done_ = true;
  tree_->expandAll();
  if (QTreeWidgetItem* root = tree_->topLevelItem(0); root && root->childCount() > 0)
    tree_->collapseItem(root);
  tree_->setUpdatesEnabled(true);
  emit Finished();
  if (!reads_) return;
  if (!failed) reads_->Succeeded(Undone::Categories);
  reads_->Ends();
}

void TreeFillSink::Fail(const QString& message, bool locked) {
  if (done_) return;
  // No box within the paints of a statement under way: after it.
  if (PaintBreak::Now()) {
    // The retry enters Fail from the top and tests done_ again, so a fill finished in the meantime
    // is left alone.
    PaintBreak::Post(this, [this, message, locked] { Fail(message, locked); });
    return;
  }
  if (locked && reads_) {
    reads_->Failed(Undone::Categories);
    return Finish(true);
  }
  // Finishing first turns painting back on before the box appears.
  Finish(true);
  ShowBox(message, AppTitle(), Dialogs::Icon::Error);
}

TTreeFill::TTreeFill(QTreeWidget* treeView, const Connection& program, const QString& tableName,
                     const QString& rootCaption, const QString& idField, const QString& parentField,
                     const QString& captionField)
    : FDatabasePath(program.Path()),
      FTableName(tableName),
      FRootCaption(rootCaption),
      FIdField(idField),
      FParentField(parentField),
      FCaptionField(captionField),
      FWrites(program.Reads()),
      FCancelled(std::make_shared<std::atomic_bool>(false)) {
  // Signals to the sink cross threads as queued calls, and those need their argument types known
  // to the meta-type system.
  qRegisterMetaType<QVector<TreeFillRow>>();
  FSink = new TreeFillSink(treeView, FRootCaption, FWrites, FCancelled);
  connect(this, &TTreeFill::RowsRead, FSink.data(), &TreeFillSink::AddRows);
  connect(this, &TTreeFill::ReadDone, FSink.data(), [sink = FSink.data()] { sink->Finish(); });
  connect(this, &TTreeFill::ReadFailed, FSink.data(), &TreeFillSink::Fail);
  connect(this, &QThread::finished, this, &QObject::deleteLater);
  FWrites->Asked();
  start();
}

// Destroying a QThread that still runs ends the program, so the destructor blocks until Execute
// has returned.
TTreeFill::~TTreeFill() { wait(); }

void TTreeFill::Execute() {
  // The worker's own connection: the UI thread keeps the shared one.
  Connection conn;
  // Declared between the connection and the query, so destruction runs in the order query, read,
  // connection.
  ReadsGiveWay::Read read(FWrites, *FCancelled, conn);
  Query q(&conn);
  q.SetSQL(QStringLiteral("select %1, %2, %3 from %4 order by rowid")
               .arg(FIdField, FParentField, FCaptionField, FTableName));
  try {
    const bool wasRead = read.Run(FDatabasePath, [&] {
      q.Open();  // every row, the read ended
      return true;
    });
    // Leaves without ReadDone or ReadFailed; the sink then stays unfinished until its destructor
    // cleans up.
    if (!wasRead) return;
  } catch (const DbError& e) {
    emit ReadFailed(e.Locked() ? e.Naming(Undone::Categories).Shown()
                               : QStringLiteral("类别读取失败：%1").arg(e.message()),
                    e.Locked());
    return;
  } catch (const std::exception& e) {
    emit ReadFailed(QStringLiteral("类别读取失败：%1").arg(QString::fromUtf8(e.what())), false);
    return;
  }

  // Children of every parent id, in the order the table returns them.
  QHash<qint32, QVector<int>> children;
  for (int r = 0; r < q.RecordCount(); ++r)
    children[q.ValueAt(r, FParentField).toInt()].push_back(r);

  // Depth first from the root; a category reached twice (a loop in the
  // table) is listed once and not descended into again.
  struct Frame {
    qint32 id;
    int index;
    int next;
  };
  // Id 0 stands for the root and counts as seen, so a row that itself has id 0 is listed but not
  // descended into.
  QSet<qint32> seen{0};
  std::vector<Frame> stack{{0, -1, 0}};
  QVector<TreeFillRow> batch;
  int emitted = 0;
  while (!stack.empty()) {
    if (FCancelled->load()) return;
    Frame& top = stack.back();
    const auto kids = children.constFind(top.id);
    if (kids == children.constEnd() || top.next >= kids->size()) {
      stack.pop_back();
      continue;
    }
    // top refers into the vector, which the push below may reallocate; next is advanced and index
    // copied out before that.
    const int r = (*kids)[top.next++];
    const qint32 id = q.ValueAt(r, FIdField).toInt();
    // Rows 1 (parent 0), 2 (parent 1) and 3 (parent 0) are sent as 1 with -1, 2 with 0 and 3 with
    // -1.
    batch.push_back({top.index, id, q.ValueAt(r, FCaptionField).toString()});
    const int index = emitted++;
    if (!seen.contains(id)) {
      seen.insert(id);
      stack.push_back({id, index, 0});
    }
    if (batch.size() >= kBatchRows) {
      emit RowsRead(batch);
      batch.clear();
    }
  }
  if (!batch.isEmpty()) emit RowsRead(batch);
  emit ReadDone();
}
