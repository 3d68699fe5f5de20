// Fills a category tree view from its table: a worker thread reads the rows on
// a read connection of its own and hands them, depth first and in batches, to
// the UI thread, which adds the nodes. The view stays responsive meanwhile, and
// a view closed during the fill is never touched again.
#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QVector>
#include <atomic>
#include <memory>
#include <vector>

class Connection;
class QTreeWidget;
class ReadsGiveWay;
class QTreeWidgetItem;
class WindowReads;

// One category read by the fill: its parent is the row at parentIndex of the
// fill's sequence (-1: the root).
struct TreeFillRow {
  int parentIndex = -1;
  qint32 id = 0;
  QString caption;
};

// The UI-thread end of a fill, a child of the tree view: adds the rows it is
// handed. Destroying it (with the view) stops the worker's read at once.
class TreeFillSink : public QObject {
  Q_OBJECT

 public:
  TreeFillSink(QTreeWidget* treeView, const QString& rootCaption,
               std::shared_ptr<ReadsGiveWay> writes, std::shared_ptr<std::atomic_bool> cancelled);
  ~TreeFillSink() override;
  bool Done() const { return done_; }

 public slots:
  void AddRows(const QVector<TreeFillRow>& rows);
  // failed: the rows stop short (the caller says why).
  void Finish(bool failed = false);
  // The table could not be read: says so and why (message: the whole text), as a failed
  // count does; behind another program's lock a window that notes its reads is told instead.
  void Fail(const QString& message, bool locked);

 signals:
  void Finished();

 private:
  QTreeWidget* tree_;
  std::shared_ptr<ReadsGiveWay> writes_;
  std::shared_ptr<std::atomic_bool> cancelled_;
  std::vector<QTreeWidgetItem*> nodes_;
  QPointer<WindowReads> reads_;  // the reads of the window the tree is in, if it notes them
  bool done_ = false;
};

class TTreeFill : public QThread {
  Q_OBJECT

 public:
  // Empties the view, adds the root and starts the worker at once. The object
  // frees itself when the worker ends. Its read gives way to the writes of
  // program (the connection that writes the table), whose file it reads.
  TTreeFill(QTreeWidget* treeView, const Connection& program, const QString& tableName,
            const QString& rootCaption, const QString& idField, const QString& parentField,
            const QString& captionField);
  ~TTreeFill() override;

  TreeFillSink* Sink() const { return FSink; }

 signals:
  void RowsRead(const QVector<TreeFillRow>& rows);
  void ReadDone();
  void ReadFailed(const QString& message, bool locked);

 protected:
  void run() override { Execute(); }
  void Execute();

 private:
  QString FDatabasePath, FTableName, FRootCaption, FIdField, FParentField, FCaptionField;
  std::shared_ptr<ReadsGiveWay> FWrites;
  std::shared_ptr<std::atomic_bool> FCancelled;
  QPointer<TreeFillSink> FSink;
};

Q_DECLARE_METATYPE(TreeFillRow)
