// A window's totals shown where they belong (status panels, footer cells) as
// they arrive from DeferredSums: "正在统计…" while the count runs off the UI
// thread, then each figure as plain number text. A new Start, Abandon() or
// the window's end abandons the count under way, so a stale total never
// overwrites a newer one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/DeferredSums.h"
#include "platform/db/Query.h"

class StatusPanels;
class WindowReads;

class FollowingTotals : public QObject {
  Q_OBJECT

 public:
  // The text every place shows while its figure is being counted.
  static const QString kCountingText;

  FollowingTotals(Connection& conn, QObject* owner);

  // Where a field of the totals row is shown: show gets its text.
  void Place(const QString& field, std::function<void(const QString& text)> show);
  void PlaceInPanel(StatusPanels* bar, int panel, const QString& field);
  // The on-demand rows the totals follow: each count also counts them (off
  // the UI thread where that lasts) and gives them their count, so their grid
  // spans the whole list.
  void CountRowsOf(Query& rows) { rows_ = &rows; }

  // Counts statement; the places show its figures when they arrive (before
  // Start returns for a quick count). An error of a quick count is thrown,
  // the places left empty.
  void Start(const SumsStatement& statement);
  // Opens the window's rows (open returns their totals statement) and counts
  // the totals; rows that could not be read leave every place empty, so no
  // figures of an earlier run stand beside them.
  void Start(const std::function<SumsStatement()>& open);
  void Abandon() {
    sums_.Abandon();
    rowCount_.Abandon();
  }
  bool Counting() const { return sums_.Counting(); }
  DeferredSums& Count() { return sums_; }
  const SumsStatement& LastStatement() const { return last_; }

 private:
  // The reads of the owner's window, where it notes them.
  WindowReads* Reads() const;
  void ShowAll(const std::function<QString(const QString& field)>& text);

  DeferredSums sums_;
  QPointer<Query> rows_;
  DeferredSums rowCount_;  // of rows_
  SumsStatement last_;     // the statement of the last Start
  std::vector<std::pair<QString, std::function<void(const QString&)>>> places_;
};
