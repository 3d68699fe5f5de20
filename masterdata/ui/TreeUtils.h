// Adds, renames and deletes the categories of one category table together with
// the tree view that shows them (at most 8 levels below the root "所有").
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/db/Connection.h"

class QTreeWidget;
class QTreeWidgetItem;
class TTreeFill;
class TreeFillSink;

// The id (0 for the root) and caption that every node of a category tree carries.
struct TNodeData {
  qint32 Id = 0;
  QString Caption;
};

// The deepest level a category may have below the root.
inline constexpr int kMaxCategoryLevel = 8;

class TTreeUtils : public QObject {
  Q_OBJECT

 public:
  TTreeUtils(QTreeWidget* treeView, Connection* connection, const QString& tableName,
             const QString& idField, const QString& parentField, const QString& captionField,
             const QString& rootCaption, QObject* parent = nullptr);
  ~TTreeUtils() override;

  // Empties the tree and fills it anew off the UI thread; returns at once.
  TTreeFill* FillTree();
  // True while a fill started by FillTree still adds nodes.
  bool Filling() const;

  // Adds a category beside / below the reference node (null: the selected node,
  // else the root). False when the reference node is too deep to get one (the
  // message is shown, LastMessage is empty) or the insert failed (LastMessage
  // says why); the tree then gets no node.
  bool AddSibling(const QString& caption, QTreeWidgetItem* node = nullptr);
  bool AddChild(const QString& caption, QTreeWidgetItem* node = nullptr);
  // Renames the node's category; the node shows the caption only once stored.
  // False for the root or a failed update (LastMessage says why).
  bool RenameNode(const QString& caption, QTreeWidgetItem* node);
  // Deletes the node's category and every category below it; throws DbError
  // "禁止删除根节点！" for the root.
  bool DeleteNode(QTreeWidgetItem* node);
  bool DeleteSubtree(int id);
  bool DeleteRow(int id);
  bool ExecSql(const QString& sql, const Params& params, QString& message);

  // The largest id in the table and in the tree (the root's 0 included).
  int MaxNodeId();
  // Copies the node's record; a null node means the root.
  bool GetNodeData(QTreeWidgetItem* node, TNodeData& data) const;
  int SelectedId() const;  // -1 when no node is selected
  QString SelectedCaption() const;

  QTreeWidgetItem* Root() const;
  QString TableName() const { return FTableName; }
  QString LastSql() const { return FLastSql; }
  QString LastMessage() const { return FLastMessage; }
  // The last failure was another program's lock (LastMessage in the program's words).
  bool LastLocked() const { return FLastLocked; }

  static TNodeData NodeData(const QTreeWidgetItem* node);
  static void SetNodeData(QTreeWidgetItem* node, const TNodeData& data);
  static int Level(const QTreeWidgetItem* node);
  // A node's item as the tree shows it: caption, record and images.
  static QTreeWidgetItem* MakeNode(const TNodeData& data, bool root);

 signals:
  // The fill has added its last node (or stopped on an error).
  void FillFinished();

 private:
  bool AddNode(const QString& caption, QTreeWidgetItem* node, bool child);
  void SortSiblings(QTreeWidgetItem* node);

  QTreeWidget* FTreeView;
  Connection* FConnection;
  QString FTableName, FIdField, FParentField, FCaptionField;
  QString FRootCaption;
  QString FLastSql;
  QString FLastMessage;
  bool FLastLocked = false;
  QPointer<TreeFillSink> FSink;
};
