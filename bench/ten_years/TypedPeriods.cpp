// A typed period in every window that has one, and the batch windows'
// periods, ticks and 全选.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <climits>

#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Screen.h"
#include "bench/ten_years/Sections.h"
#include "documents/DocBatchStore.h"
#include "documents/DocPeriod.h"
#include "documents/ScratchLines.h"
#include "documents/ui/DocBatchForm.h"
#include "documents/ui/DocPickForm.h"
#include "inbound/InboundKind.h"
#include "outbound/OutboundKind.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/FollowingTotals.h"
#include "purchasing/PurchaseOrderKind.h"
#include "quotations/QuotationKinds.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "shell/Global.h"
#include "shell/common/ui/DateEdit.h"

namespace bench {

namespace {

// The periods typed: a day and a month, years in the middle of the ten and the
// year to date (each leaving out many rows on a side), the ten years and a
// wider period (leaving out few).
struct TypedPeriod {
  const char* what;
  const char* from;
  const char* to;
};
const TypedPeriod kTypedPeriods[] = {
    {"a day", "2026-06-15", "2026-06-15"},     {"a month", "2026-06-01", "2026-06-30"},
    {"2020", "2020-01-01", "2020-12-31"},      {"2020-2021", "2020-01-01", "2021-12-31"},
    {"2018-2022", "2018-01-01", "2022-12-31"}, {"2026 to date", "2026-01-01", "2026-12-31"},
    {"2016-2026", "2016-01-01", "2026-12-31"}, {"2000-2030", "2000-01-02", "2030-12-30"}};

// The best SQL for a list's first screen, as a note says it.
QString BestFirstScreen(const DataSet& data) {
  const std::optional<double> best = BestFirstRows(data);
  return QStringLiteral("best SQL, first screen: %1")
      .arg(best ? QStringLiteral("%1 ms").arg(*best, 0, 'f', 1) : QStringLiteral("none"));
}

// Each typed period in an open window: 查询 until the first rows are painted,
// and where totals follow, until they are painted; the note says how the
// period was read and the best SQL's first screen.
void TypedPeriodsIn(QWidget* w, const QString& name) {
  QAbstractButton* query = QueryButton(w);
  const std::vector<TDateEdit*> dates = DateFields(w);
  DBGridEh* grid = MainGrid(w);
  auto* totals = w->findChild<FollowingTotals*>();
  if (!query || dates.empty() || !grid || !grid->GetDataSet()) return;
  WaitForTotals(totals);
  for (const TypedPeriod& p : kTypedPeriods) {
    dates[0]->Edit()->setText(QString::fromLatin1(p.from));
    dates[1]->Edit()->setText(QString::fromLatin1(p.to));
    const QString what = name + QStringLiteral(", ") + QString::fromLatin1(p.what);
    const auto show = [&] {
      query->click();
      grid->repaint();
    };
    // How the period was read and the best SQL's first screen; nothing of
    // them where the window refused the query (the row says its message).
    const auto note = [&](const QString& more) {
      if (!benchDialogs.lastMessage.isEmpty()) return more;
      const DataSet& data = *grid->GetDataSet();
      const QString sql = data.OrderedSql();
      return QStringLiteral("%1; %2; peak %3 MB%4")
          .arg(sql.contains(QLatin1String("+drq")) || sql.contains(QLatin1String("+djrq"))
                   ? (sql.contains(QLatin1String(":rqlo"))
                          ? QStringLiteral("in the list's order from the period's first key")
                          : QStringLiteral("in the list's order, the dates tested on each row"))
                   : QStringLiteral("by the date (the planner's choice or the index named)"))
          .arg(BestFirstScreen(data))
          .arg(PeakMb(), 0, 'f', 0)
          .arg(more);
    };
    if (!totals) {
      const Timing t = Compare({.program = show});
      Row(what + QStringLiteral(": first rows painted"), t, Under(t.program, 200), note(QString()));
      continue;
    }
    const auto [first, arrived] = FirstRowsThenTotals(FollowingIn(w, *totals, show));
    Row(what + QStringLiteral(": first rows painted"), first.timing,
        Under(first.timing.program, 200),
        note(first.counting ? QStringLiteral("; the panels count") : QString()));
    if (arrived)
      Row(what + QStringLiteral(": totals arrived"), *arrived, Under(arrived->program, 3000),
          QStringLiteral("raw: the totals statement alone"));
  }
}

struct BatchWindow {
  const char* item;
  const DocEditKind& (*kind)();
};
const BatchWindow kBatchWindows[] = {{"s_ddpl", &SalesOrderKind},
                                     {"s_ckpl", &OutboundKind},
                                     {"s_cgpl", &PurchaseOrderKind},
                                     {"N4", &InboundKind},
                                     {"s_htpl", &ContractKind}};

}  // namespace

// Every list, batch window, line query and summary, and the order picker, with
// each typed period. throughDateIndex reads every period through its date
// index, as the program did before (the section "typedbefore").
void TypedPeriods(bool throughDateIndex) {
  Header(QStringLiteral("A typed period%1: first rows painted (< 200 ms), totals (< 3 s), peak "
                        "memory (< 200 MB)")
             .arg(throughDateIndex ? QStringLiteral(" read through its date index") : QString()));
  const int saved = FewOutsidePeriod(), savedMany = ManyInPeriod();
  if (throughDateIndex) {
    SetFewOutsidePeriod(0);
    SetManyInPeriod(INT_MAX);
  }
  ForEachWindowWithPeriod([](QWidget* w, const Item& item, const QString& name) {
    // The stock movement reports are builds (the section "builds").
    if (!QByteArray(item.item).startsWith("NJXC")) TypedPeriodsIn(w, name);
  });
  auto* pick = new TDocPickForm(SalesOrderPickKind(), nullptr);
  pick->resize(1280, 720);
  Paint(pick);
  QWidget* w = pick;
  const QString name = pick->windowTitle() + QStringLiteral(" (picker)");
  Guarded(name, [&] { TypedPeriodsIn(w, name); });
  CloseWindow(w);
  SetFewOutsidePeriod(saved);
  SetManyInPeriod(savedMany);
}

// The batch windows (a write: run this section on a copy): 查询 with a month,
// 2016-2026 and 2000-2030 typed until its first rows are painted, beside the
// list's first screen alone; the clearing of the period's ticks the query
// starts with, beside the same statement through the date index (as the
// program cleared them before); 全选 of 2016-2026 on and off, beside its
// statement alone with the ticked headers' index and without it (dropped in a
// transaction rolled back); one row's tick posted from the grid.
void BatchWindows() {
  Header(
      QStringLiteral("Batch windows: a typed period's first rows painted (< 200 ms), its ticks "
                     "cleared, 全选 and one tick"));
  Connection& conn = Conn();
  const TypedPeriod periods[] = {{"a month", "2026-06-01", "2026-06-30"},
                                 {"2016-2026", "2016-01-01", "2026-12-31"},
                                 {"2000-2030", "2000-01-02", "2030-12-30"}};
  for (const BatchWindow& b : kBatchWindows) {
    QWidget* w = OpenWindow(QString::fromLatin1(b.item));
    auto* batch = qobject_cast<TDocBatchForm*>(w);
    QAbstractButton* query = w ? QueryButton(w) : nullptr;
    const std::vector<TDateEdit*> dates = w ? DateFields(w) : std::vector<TDateEdit*>{};
    DBGridEh* grid = w ? MainGrid(w) : nullptr;
    if (!batch || !query || dates.empty() || !grid) {
      CloseWindow(w);
      continue;
    }
    const DocEditKind& doc = b.kind();
    DocBatchStore store(doc, conn, *AppGlobal);
    const QString name = Title(QString::fromLatin1(b.item));
    const auto typed = [&](const TypedPeriod& p) {
      dates[0]->Edit()->setText(QString::fromLatin1(p.from));
      dates[1]->Edit()->setText(QString::fromLatin1(p.to));
    };
    for (const TypedPeriod& p : periods) {
      typed(p);
      const Timing t = Compare({.program = [&] {
        query->click();
        grid->repaint();
      }});
      Row(name + QStringLiteral(", ") + QString::fromLatin1(p.what) +
              QStringLiteral(": first rows painted"),
          t, Under(t.program, 200),
          QStringLiteral("%1; peak %2 MB")
              .arg(BestFirstScreen(*grid->GetDataSet()))
              .arg(PeakMb(), 0, 'f', 0));
      const QDate from = QDate::fromString(QString::fromLatin1(p.from), Qt::ISODate);
      const QDate to = QDate::fromString(QString::fromLatin1(p.to), Qt::ISODate);
      const Timing clear = Compare({.program = [&] { store.ClearTicks(from, to); }});
      const double before = MedianMs([&] {
        conn.Execute(KindSql(doc,
                             "update {header} indexed by ix_{header}_drq set sfxz= :t0 "
                             "where drq>= :rq0 and drq<= :rq1 and sfxz<>0"),
                     {{QStringLiteral("t0"), false},
                      {QStringLiteral("rq0"), from},
                      {QStringLiteral("rq1"), to}});
      });
      Row(name + QStringLiteral(", ") + QString::fromLatin1(p.what) +
              QStringLiteral(": its ticks cleared"),
          clear, Under(clear.program, 20),
          QStringLiteral("through the date index (before): %1 ms").arg(before, 0, 'f', 1));
    }
    // Every header of 2016-2026 ticked and unticked.
    typed(periods[1]);
    query->click();
    const qint64 rows = grid->GetDataSet()->CountRows();
    QElapsedTimer timer;
    std::vector<double> on, off;
    for (int r = 0; r < 3; ++r) {
      timer.start();
      batch->cb1->click();
      on.push_back(timer.nsecsElapsed() / 1e6);
      timer.start();
      batch->cb1->click();
      off.push_back(timer.nsecsElapsed() / 1e6);
    }
    // The statements alone over every header of the period: ticked, then their
    // ticks cleared as the next query clears them (through the date index
    // where the ticked index is dropped).
    const QDate from(2016, 1, 1), to(2026, 12, 31);
    const Params period{{QStringLiteral("rq0"), from}, {QStringLiteral("rq1"), to}};
    const auto statements = [&](bool withIndex) {
      std::vector<double> ticking, clearing;
      for (int r = 0; r < 3; ++r) {
        Transaction t(conn);
        if (!withIndex) conn.Execute(KindSql(doc, "drop index ix_{header}_ticked"));
        timer.start();
        conn.Execute(KindSql(doc, "update {header} set sfxz=1 where drq>= :rq0 and drq<= :rq1"),
                     period);
        ticking.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        if (withIndex)
          store.ClearTicks(from, to);
        else
          conn.Execute(KindSql(doc,
                               "update {header} indexed by ix_{header}_drq set sfxz=0 where "
                               "drq>= :rq0 and drq<= :rq1 and sfxz<>0"),
                       period);
        clearing.push_back(timer.nsecsElapsed() / 1e6);
      }  // rolled back
      return QStringLiteral("%1 / %2 ms")
          .arg(Median(ticking), 0, 'f', 0)
          .arg(Median(clearing), 0, 'f', 0);
    };
    // One row's tick, posted as the grid's click posts it.
    QAbstractItemModel* model = grid->model();
    const QModelIndex cell = model->index(10, 0);
    const Timing one =
        Compare({.program = [&] { model->setData(cell, Qt::Checked, Qt::CheckStateRole); },
                 .cleanup = [&] { model->setData(cell, Qt::Unchecked, Qt::CheckStateRole); }});
    Row(name + QStringLiteral(", 2016-2026: one row ticked"), one, Under(one.program, 50));
    CloseWindow(w);  // its list's open read would hold up the index's drop
    UnjudgedRow(name + QStringLiteral(", 2016-2026: 全选 on (%1 headers)").arg(rows), Median(on),
                QStringLiteral("off %1 ms; the statements alone, all ticked / their ticks cleared: "
                               "%2 with the ticked index, %3 without; peak %4 MB")
                    .arg(Median(off), 0, 'f', 0)
                    .arg(statements(true), statements(false))
                    .arg(PeakMb(), 0, 'f', 0));
  }
}

}  // namespace bench
