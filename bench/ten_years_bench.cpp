// Times the program's own paths on a data set made by ten_years_data, each
// beside the raw SQL that returns (or writes) the same rows in the same run,
// and prints the ratio. The data set is left as it was: saves are rolled back.
//
//   ten_years_bench <program folder> [one-year program folder]
//
// With a second folder the order saves are timed on it as well and their
// ratio to the first folder's is printed.
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "documents/ScratchLines.h"
#include "finance/AccountStatementBuilder.h"
#include "finance/ui/cgddgl.h"
#include "finance/ui/ckddgl.h"
#include "finance/ui/cwszgl.h"
#include "masterdata/Category.h"
#include "masterdata/MasterKinds.h"
#include "masterdata/ui/TreePickForm.h"
#include "masterdata/ui/gysgl.h"
#include "masterdata/ui/kccxr.h"
#include "masterdata/ui/khgl.h"
#include "masterdata/ui/kjxx.h"
#include "masterdata/ui/spgl.h"
#include "platform/db/Progress.h"
#include "platform/grid/DBGridEh.h"
#include "platform/program/ProgramFolder.h"
#include "platform/reportcore/ReportServices.h"
#include "queries/StockMovementReport.h"
#include "queries/ui/bjmxcx.h"
#include "queries/ui/cgmxcx.h"
#include "queries/ui/cgqkcx.h"
#include "queries/ui/ckkhhzcx.h"
#include "queries/ui/ckmxcx.h"
#include "queries/ui/ckthmxcx.h"
#include "queries/ui/ddmxcx.h"
#include "queries/ui/gyssphz.h"
#include "queries/ui/gystj.h"
#include "queries/ui/htmxcx.h"
#include "queries/ui/khsphz.h"
#include "queries/ui/rkmxcx.h"
#include "queries/ui/sphzcx.h"
#include "queries/ui/spjxcmx.h"
#include "queries/ui/xsddmxcx.h"
#include "queries/ui/ywytj.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/SalesOrderStore.h"
#include "salesorders/ui/dcddxx.h"
#include "salesorders/ui/ddztcx.h"
#include "salesorders/ui/xsddgl.h"
#include "shell/DatabaseCopy.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/PrintServices.h"
#include "shell/data/Schema.h"
#include "shell/data/dbware.h"
#include "shell/ui/UpgradeWindow.h"

namespace {

const int kRuns = 3;

double Ms(const std::function<void()>& step) {
  double best = 1e300;
  for (int r = 0; r < kRuns; ++r) {
    QElapsedTimer timer;
    timer.start();
    step();
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

double ResidentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

// Steps a statement and reads every column of up to limit rows, as a plain
// client of the file would; returns the rows read.
int Raw(const QString& sql, const Params& params = {}, int limit = -1) {
  Connection& conn = dbhouse->adoconn;
  sqlite3_stmt* stmt = conn.Prepare(sql);
  conn.Bind(stmt, params);
  int rows = 0;
  while ((limit < 0 || rows < limit) && sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c)
      if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) sqlite3_column_text(stmt, c);
    ++rows;
  }
  sqlite3_reset(stmt);
  return rows;
}

void Row(const char* what, double program, double raw, const QString& note = QString()) {
  std::printf("| %-52s | %9.1f | %9.1f | %6.2f | %s\n", what, program, raw,
              raw > 0 ? program / raw : 0, qPrintable(note));
  std::fflush(stdout);
}

void Header(const QString& title) {
  std::printf("\n%s\n| %-52s | %9s | %9s | %6s |\n", qPrintable(title), "path", "program ms",
              "raw ms", "ratio");
}

QString Day(int back) { return DateText(QDate::currentDate().addDays(-back)); }

const char* const kListSql = "select * from dd_hzb where drq>= :rq0 and drq<= :rq1 order by ddbh";
const char* const kListTotalsSql =
    "select sum(ddsl),sum(ddje) from dd_hzb where drq>= :rq0 and drq<= :rq1";
const char* const kAllSql = "select * from dd_hzb order by ddbh";
const char* const kAllTotalsSql = "select sum(ddsl),sum(ddje) from dd_hzb";
const char* const kLinesSql = "select * from dd_mxb where ddbh= :ddbh order by iid";

Params Range(int days) { return {{"rq0", Day(days)}, {"rq1", Day(0)}}; }

void Lists() {
  Header(QStringLiteral("Lists, pickers and batch windows (default range)"));
  {
    TFormxsddgl list;
    const double program = Ms([&] { list.FormShow(); });
    const QString first = list.List().IsEmpty() ? QString() : list.List().AsString("ddbh");
    const double raw = Ms([&] {
      Raw(kListSql, Range(15));
      Raw(kListTotalsSql, Range(15));
      Raw(kLinesSql, {{"ddbh", first}});
    });
    Row("order list, last 15 days (list, totals, lines)", program, raw,
        QStringLiteral("%1 rows").arg(list.List().RecordCount()));

    const double before = ResidentMb();
    list.Edit2->Edit()->clear();
    list.Edit3->Edit()->clear();
    const double allProgram = Ms([&] {
      list.BitBtn1Click();
      for (int r = 0; r < 40; ++r) list.dbgrid3->Model()->CellText(r, 1);
    });
    const double allRaw = Ms([&] {
      Raw(kAllSql, {}, 256);
      Raw(kAllTotalsSql);
      Raw(kLinesSql, {{"ddbh", first}});
    });
    Row("order list, dates cleared: first screen", allProgram, allRaw,
        QStringLiteral("memory %1 MB (was %2 MB)")
            .arg(ResidentMb(), 0, 'f', 0)
            .arg(before, 0, 'f', 0));
    list.Edit4->setText(QStringLiteral("华"));
    const double partyProgram = Ms([&] { list.BitBtn1Click(); });
    const QString like =
        "select * from dd_hzb where (khbh like :a or khmc like :b or pyzjh like :a or lxdh like "
        ":a) "
        "order by ddbh";
    const double partyRaw = Ms([&] {
      Raw(like, {{"a", QStringLiteral("华%")}, {"b", QStringLiteral("%华%")}}, 256);
      Raw("select sum(ddsl),sum(ddje) from dd_hzb where (khbh like :a or khmc like :b or pyzjh "
          "like :a or lxdh like :a)",
          {{"a", QStringLiteral("华%")}, {"b", QStringLiteral("%华%")}});
    });
    Row("order list, dates cleared, party text \"华\"", partyProgram, partyRaw);
    list.Edit4->clear();
    list.Edit2->Edit()->setText(Day(15));
    list.Edit3->Edit()->setText(Day(0));
    list.Edit4->setText(QStringLiteral("华"));
    const double partyRange = Ms([&] { list.BitBtn1Click(); });
    const double partyRangeRaw = Ms([&] {
      Params p = Range(15);
      p.push_back({"a", QStringLiteral("华%")});
      p.push_back({"b", QStringLiteral("%华%")});
      const QString cond =
          " where (khbh like :a or khmc like :b or pyzjh like :a or lxdh like :a) and drq>= :rq0 "
          "and "
          "drq<= :rq1";
      Raw("select * from dd_hzb" + cond + " order by ddbh", p);
      Raw("select sum(ddsl),sum(ddje) from dd_hzb" + cond, p);
    });
    Row("order list, last 15 days, party text \"华\"", partyRange, partyRangeRaw);
    list.FormClose();
  }
  {
    TFormdcddxx picker;
    const double program = Ms([&] { picker.FormShow(); });
    const double raw = Ms([&] {
      Raw(kListSql, Range(15));
      Raw(kLinesSql,
          {{"ddbh", picker.Headers().IsEmpty() ? QString() : picker.Headers().AsString("ddbh")}});
    });
    Row("order picker, last 15 days", program, raw);
  }
  {
    TFormddztcx batch;
    const double program = Ms([&] { batch.FormShow(); });
    const int days =
        QDate::fromString(batch.Edit2->Edit()->text(), "yyyy-MM-dd").daysTo(QDate::currentDate());
    const double raw = Ms([&] {
      Raw("update dd_hzb set sfxz=0 where drq>= :rq0 and drq<= :rq1", Range(days));
      Raw(kListSql, Range(days));
    });
    Row("order batch window, default range", program, raw, QStringLiteral("%1 days").arg(days));
    batch.Edit2->Edit()->setText(Day(60));
    batch.BitBtn1Click();
    const double tick = Ms([&] {
      batch.cb1->setChecked(!batch.cb1->isChecked());
      batch.cb1Click();
    });
    const double tickRaw = Ms([&] {
      Raw("update dd_hzb set sfxz=1 where drq>= :rq0 and drq<= :rq1", Range(60));
      Raw(kListSql, Range(60), 256);
    });
    Row("order batch window, 60 days: 全选", tick, tickRaw,
        QStringLiteral("%1 rows").arg(batch.List().RecordCount()));
    batch.FormClose();
  }
}

// The money register: this month's receipts, then the whole history.
void MoneyRegister() {
  Header(QStringLiteral("Money register (receipts)"));
  const QDate today = QDate::currentDate();
  const Params month{{"rq0", DateText(QDate(today.year(), today.month(), 1))},
                     {"rq1", DateText(QDate(today.year(), today.month(), today.daysInMonth()))}};
  const QString like = QStringLiteral("khmc like :khmc");
  const auto withDirection = [](Params p, const char* bz) {
    p.push_back({"khmc", QStringLiteral("%%")});
    p.push_back({"bz", QString::fromUtf8(bz)});
    return p;
  };
  TFormcwszgl money;
  const double program = Ms([&] { money.FormShow(); });
  const QString range = QStringLiteral(" where djrq>= :rq0 and djrq<= :rq1 and ") + like;
  const double raw = Ms([&] {
    Raw("select * from dd_hkb" + range + " and bz= :bz order by zddh",
        withDirection(month, "应收款"));
    Raw("select sum(hkje) from dd_hkb" + range + " and bz= :bz", withDirection(month, "应收款"));
    Raw("select sum(hkje) from dd_hkb" + range + " and bz= :bz", withDirection(month, "应付款"));
  });
  Row("money register, this month (list, both totals)", program, raw,
      QStringLiteral("%1 rows").arg(money.Receipts().RecordCount()));

  money.Edit2->Edit()->clear();
  money.Edit3->Edit()->clear();
  const double allProgram = Ms([&] {
    money.BitBtn1Click();
    for (int r = 0; r < 40; ++r) money.DBGridEh2->Model()->CellText(r, 1);
  });
  const QString all = QStringLiteral(" where ") + like;
  const double allRaw = Ms([&] {
    Raw("select * from dd_hkb" + all + " and bz= :bz order by zddh", withDirection({}, "应收款"),
        256);
    Raw("select sum(hkje) from dd_hkb" + all + " and bz= :bz", withDirection({}, "应收款"));
    Raw("select sum(hkje) from dd_hkb" + all + " and bz= :bz", withDirection({}, "应付款"));
  });
  Row("money register, dates cleared: first screen", allProgram, allRaw,
      QStringLiteral("%1 entries")
          .arg(dbhouse->adoconn.Scalar("select count(*) from dd_hkb").toLongLong()));
  money.FormClose();
}

void MasterWindows() {
  Header(QStringLiteral("Master windows, pickers, stock"));
  const auto master = [](auto& window, const char* what, const char* table) {
    const double program = Ms([&] { window.FormShow(); });
    const double raw = Ms([&] { Raw(QStringLiteral("select * from %1 order by iid").arg(table)); });
    Row(what, program, raw);
    window.FormClose();
  };
  {
    TFormkhgl w;
    master(w, "customer window (5,000)", "dd_khmcb");
  }
  {
    TFormgysgl w;
    master(w, "supplier window (2,000)", "dd_gysmcb");
  }
  {
    TFormspgl w;
    master(w, "goods window (20,000)", "dd_spmcb");
  }
  {
    TTreePickForm picker(GoodsKind());
    const double open = Ms([&] { ApplySubtreeFilter(picker.List(), "dd_spmcb", 0); });
    const double raw = Ms([&] { Raw("select * from dd_spmcb order by iid"); });
    Row("goods picker, every goods item", open, raw);
    const double tick = Ms([&] {
      picker.cb1->setChecked(!picker.cb1->isChecked());
      picker.cb1Click();
    });
    const double tickRaw = Ms([&] {
      Raw("update dd_spmcb set sfxz=1");
      Raw("select * from dd_spmcb order by iid", {}, 256);
    });
    Row("goods picker, every goods item: 全选", tick, tickRaw);
    picker.List().Close();
  }
  {
    TFormkccxr stock;
    const double program = Ms([&] { stock.FormShow(); });
    const double raw = Ms([&] {
      Raw("select dd_spmcb.spbh,dd_spmcb.jhdj,dd_spmcb.spmc,dd_spmcb.xhgg,dd_spmcb.dw,dd_kcb.kcsl,"
          "(dd_kcb.kcsl*dd_spmcb.jhdj),dd_kcb.kczt,dd_kcb.sx,dd_kcb.xx from dd_spmcb,dd_kcb where "
          "dd_spmcb.spbh=dd_kcb.spbh order by dd_spmcb.spbh");
      Raw("select sum(kcsl),sum(kcsl*jhdj) from dd_spmcb,dd_kcb where dd_spmcb.spbh=dd_kcb.spbh");
    });
    Row("stock window", program, raw);
    stock.FormClose();
  }
  {
    TFormkjxx limits(nullptr);
    const double program = Ms([&] { limits.FormShow(); });
    const double raw = Ms([&] {
      Raw("update dd_kcb set sfxz=0");
      Raw("select * from dd_kcb order by spbh, spmc,xhgg");
    });
    Row("stock limits dialog", program, raw);
    const double tick = Ms([&] { limits.cb1->setChecked(!limits.cb1->isChecked()); });
    const double tickRaw = Ms([&] {
      Raw("update dd_kcb set sfxz=1");
      Raw("select * from dd_kcb order by spbh, spmc,xhgg", {}, 256);
    });
    Row("stock limits dialog: 全选", tick, tickRaw);
    limits.FormClose();
  }
}

// A line-detail query on its default 15 days (lines and totals), then with the
// dates cleared (the first screen, read on demand), beside the raw SQL of the
// same rows and totals.
template <class Window>
void LineQuery() {
  Window w;
  const LineQueryKind& k = w.Kind();
  const QString party = QStringLiteral(" where (khbh like :a or khmc like :a or lxdh like :a)");
  const QString range = QStringLiteral(" and drq>= :rq0 and drq<= :rq1");
  const QString lines = "select * from " + k.table + party;
  const QString totals =
      QStringLiteral("select sum(%1),sum(%2) from %3").arg(k.qtyColumn, k.amountColumn, k.table) +
      party;
  Params p = Range(15);
  p.push_back({"a", QStringLiteral("%")});
  const double program = Ms([&] { w.FormShow(); });
  const double raw = Ms([&] {
    Raw(lines + range + " order by " + k.orderBy, p);
    Raw(totals + range, p);
  });
  Row(qPrintable(k.caption + QStringLiteral(", last 15 days")), program, raw,
      QStringLiteral("%1 rows").arg(w.Lines().RecordCount()));

  const double before = ResidentMb();
  w.Edit2->Edit()->clear();
  w.Edit3->Edit()->clear();
  const double all = Ms([&] {
    w.BitBtn1Click();
    for (int r = 0; r < 40; ++r) w.DBGrid2->Model()->CellText(r, 1);
  });
  const double allRaw = Ms([&] {
    Raw(lines + " order by " + k.orderBy, {{"a", QStringLiteral("%")}}, 256);
    Raw(totals, {{"a", QStringLiteral("%")}});
  });
  Row(qPrintable(k.caption + QStringLiteral(", dates cleared: first screen")), all, allRaw,
      QStringLiteral("memory %1 MB (was %2 MB)")
          .arg(ResidentMb(), 0, 'f', 0)
          .arg(before, 0, 'f', 0));
  w.FormClose();
}

// A summary over one month and over one year, beside the raw grouped SQL and
// totals over the same period (without the filters' wildcard conditions).
template <class Window>
void Summary() {
  Window w;
  const SummaryKind& k = w.Kind();
  w.FormShow();
  QString sums = QStringLiteral("sum(%1),sum(%2)").arg(k.quantity, k.amount);
  if (!k.profit.isEmpty()) sums += QStringLiteral(",sum(%1)").arg(k.profit);
  const QString range = QStringLiteral(" from %1 where drq>= :rq0 and drq<= :rq1").arg(k.table);
  const QString grouped =
      QStringLiteral("select %1,%2%3 group by %1 order by %4").arg(k.keys, sums, range, k.orderBy);
  const QString totals = "select " + sums + range;
  for (int days : {30, 365}) {
    w.Edit2->setText(Day(days));
    const double program = Ms([&] { w.BitBtn1Click(); });
    const double raw = Ms([&] {
      Raw(grouped, Range(days));
      if (k.TotalsInPanels()) Raw(totals, Range(days));
    });
    Row(qPrintable(k.caption +
                   (days == 30 ? QStringLiteral(", one month") : QStringLiteral(", one year"))),
        program, raw, QStringLiteral("%1 rows").arg(w.Rows().RecordCount()));
  }
  w.FormClose();
}

void QueryWindows() {
  Header(QStringLiteral("Line-detail queries"));
  LineQuery<TFormxsddmxcx>();
  LineQuery<TFormbjmxcx>();
  LineQuery<TFormhtmxcx>();
  LineQuery<TFormcgmxcx>();
  LineQuery<TFormrkmxcx>();
  LineQuery<TFormckmxcx>();
  LineQuery<TFormckthmxcx>();
  Header(QStringLiteral("Sales and purchase summaries"));
  Summary<TFormkhsphz>();
  Summary<TFormckkhhzcx>();
  Summary<TFormsphzcx>();
  Summary<TFormywytj>();
  Summary<TFormgystj>();
  Summary<TFormgyssphz>();
}

// Saves a new order of n lines (rolled back), and writes the same rows raw.
std::pair<double, double> OrderSave(int n) {
  Connection& conn = dbhouse->adoconn;
  const QString customer = conn.Scalar("select khbh from dd_khmcb order by iid limit 1").toString();
  const QString name = conn.Scalar("select khmc from dd_khmcb order by iid limit 1").toString();
  Query goods(&conn);
  goods.SetSQL(QStringLiteral("select * from dd_spmcb order by iid limit %1").arg(n));
  goods.Open();
  const QString number = QStringLiteral("DD") + QDate::currentDate().toString("yyMMdd") + "9999";
  double program = 1e300, raw = 1e300;
  for (int r = 0; r < kRuns; ++r) {
    conn.Begin();
    ScratchLines lines(SalesOrderKind(), conn);
    lines.Clear();
    for (goods.First(); !goods.Eof(); goods.Next()) {
      ScratchLines::Entry e;
      e.number = number;
      e.date = QDate::currentDate();
      e.code = goods.AsString("spbh");
      e.name = goods.AsString("spmc");
      e.model = goods.AsString("xhgg");
      e.unit = goods.AsString("dw");
      e.quantity = 3;
      e.price = goods.AsFloat("xsdj");
      e.amount = 3 * e.price;
      lines.AddEntry(e);
    }
    DocHeader h;
    h.number = number;
    h.date = DateText(QDate::currentDate());
    h.partyCode = customer;
    h.partyName = name;
    QElapsedTimer timer;
    timer.start();
    PrintContext printed;
    SalesOrderStore(conn, *AppGlobal).Save(h, QStringLiteral("admin"), printed);
    program = std::min(program, timer.nsecsElapsed() / 1e6);
    conn.Rollback();

    conn.Begin();
    timer.restart();
    for (goods.First(); !goods.Eof(); goods.Next())
      conn.Execute(
          "insert into dd_mxb(ddbh,khbh,khmc,spbh,spmc,xhgg,dw,ddsl,dj,ddje,drq) "
          "values(:ddbh,:khbh,:khmc,:spbh,:spmc,:xhgg,:dw,3,:dj,:ddje,:drq)",
          {{"ddbh", number},
           {"khbh", customer},
           {"khmc", name},
           {"spbh", goods.AsString("spbh")},
           {"spmc", goods.AsString("spmc")},
           {"xhgg", goods.AsString("xhgg")},
           {"dw", goods.AsString("dw")},
           {"dj", goods.AsFloat("xsdj")},
           {"ddje", 3 * goods.AsFloat("xsdj")},
           {"drq", h.date}});
    conn.Execute("insert into dd_hzb(ddbh,khbh,khmc,drq) values(:ddbh,:khbh,:khmc,:drq)",
                 {{"ddbh", number}, {"khbh", customer}, {"khmc", name}, {"drq", h.date}});
    raw = std::min(raw, timer.nsecsElapsed() / 1e6);
    conn.Rollback();
  }
  return {program, raw};
}

// The goods statements: the default 30 days and one year, beside the raw
// lines and totals; the print of one month fills the buffers.
void GoodsStatements() {
  Header(QStringLiteral("Goods statements"));
  auto run = [](TGoodsStatementForm& form, const char* table, const char* number,
                const char* title) {
    const double program = Ms([&] { form.FormShow(); });
    const QString party = " where (khbh like :a or khmc like :b or khpyzjh like :a)";
    const QString range = " and drq>= :rq0 and drq<= :rq1";
    auto raw = [&](int days) {
      Params p = Range(days);
      p.push_back({"a", QStringLiteral("%")});
      p.push_back({"b", QStringLiteral("%%")});
      Raw(QStringLiteral("select * from %1").arg(table) + party + range +
              QStringLiteral(" order by %1").arg(number),
          p, 256);
      Raw(QStringLiteral("select sum(sl),sum(je) from %1").arg(table) + party + range, p);
    };
    Row(qPrintable(QStringLiteral("%1, last 30 days").arg(title)), program, Ms([&] { raw(30); }),
        QStringLiteral("%1 rows").arg(form.Lines().RecordCount()));
    form.Edit2->Edit()->setText(Day(365));
    const double year = Ms([&] { form.BitBtn1Click(); });
    Row(qPrintable(QStringLiteral("%1, one year").arg(title)), year, Ms([&] { raw(365); }));
    form.Edit2->Edit()->setText(Day(30));
    form.BitBtn1Click();
    const double print = Ms([&] {
      GoodsStatementStore(dbhouse->adoconn, form.Kind())
          .FillPrintBuffers(form.Lines(), OperatorName, PrintCompany());
    });
    Row(qPrintable(QStringLiteral("%1, print buffers of 30 days").arg(title)), print, 0,
        QStringLiteral("%1 lines").arg(form.Lines().RecordCount()));
    form.FormClose();
  };
  TFormckddgl outbound;
  run(outbound, "dd_ckmxb", "xsdh", "outbound goods statement");
  TFormcgddgl purchase;
  run(purchase, "dd_cgmxb", "cgdh", "purchase goods statement");
}

// The stock movement report over a period for every goods item (rolled
// back, so the work table keeps what it held), beside the grouped sums of the
// four line tables that it is built from.
void StockReport(const char* what, const QDate& from, const QDate& to) {
  Connection& conn = dbhouse->adoconn;
  const double program = Ms([&] {
    conn.Begin();
    StockMovementReport(conn).Rebuild(QString(), DateText(from), DateText(to), NoProgress());
    Query display(&conn);
    StockMovementReport::OpenDisplay(display);
    conn.Rollback();
  });
  const Params period{{"rq0", DateText(from)}, {"rq1", DateText(to)}};
  const double raw = Ms([&] {
    for (const char* table : {"dd_rkmxb", "dd_rkmxbth", "dd_ckmxb", "dd_ckmxbth"}) {
      Raw(QStringLiteral("select spbh,sum(sl) from %1 where drq< :rq0 group by spbh").arg(table),
          {period.front()});
      Raw(QStringLiteral("select spbh,sum(sl) from %1 where drq>= :rq0 and drq<= :rq1 group by "
                         "spbh")
              .arg(table),
          period);
    }
  });
  Row(what, program, raw,
      QStringLiteral("%1 stock rows").arg(conn.Scalar("select count(*) from dd_kcb").toInt()));
}

void StockQueries() {
  Header(QStringLiteral("Stock movement report and per-goods detail"));
  const QDate today = QDate::currentDate();
  const QueryPeriod month = StockMovementReport::DefaultPeriod(today);
  StockReport("stock movement report, this month", month.from, month.to);
  StockReport("stock movement report, this year", QDate(today.year(), 1, 1),
              QDate(today.year(), 12, 31));

  const QString busiest =
      dbhouse->adoconn
          .Scalar("select spbh from dd_ckmxb group by spbh order by count(*) desc limit 1")
          .toString();
  TFormspjxcmx detail;
  detail.FormShow();
  detail.Edit2->setText(Day(365));
  detail.Edit3->setText(Day(0));
  detail.qspcx.Locate("spbh", busiest);
  const double program = Ms([&] { detail.dbgrid3CellClick(); });
  const Params lines{{"spbh", busiest}, {"rq0", Day(365)}, {"rq1", Day(0)}};
  const double raw = Ms([&] {
    for (const char* table : {"dd_rkmxb", "dd_ckmxb"}) {
      Raw(QStringLiteral("select * from %1 where spbh= :spbh and drq>= :rq0 and drq<= :rq1")
              .arg(table),
          lines);
      Raw(QStringLiteral("select sum(sl),sum(je) from %1 where spbh= :spbh and drq>= :rq0 and "
                         "drq<= :rq1")
              .arg(table),
          lines);
    }
  });
  Row("per-goods detail, busiest goods item, one year", program, raw,
      QStringLiteral("%1 outbound lines").arg(detail.qckmxcx.RecordCount()));
  detail.FormClose();
}

// The progress queries: the default 15 days, one year and the dates cleared
// (the sales side rebuilds its work table from every order line), beside
// the raw statements; the conversion of an order into the outbound editor.
void ProgressQueries() {
  Header(QStringLiteral("Progress queries"));
  TFormddmxcx orders;
  const double show = Ms([&] { orders.FormShow(); });
  const char* const rebuild =
      "insert into dd_mxbqk(ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
      "ddsl,dj,ddje,yjsl,wjsl,yjrq,drq,czy,bzsm,htbh) select ddbh,khbh,khmc,khdz,khpyzjh,lxr,"
      "lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,ddsl,dj,ddje,yjsl,ddsl-yjsl,yjrq,drq,czy,bzsm,htbh "
      "from dd_mxb where drq>= :rq0 and drq<= :rq1 order by ddbh";
  auto raw = [&](const Params& range, const char* where) {
    Raw("delete from dd_mxbqk");
    Raw(rebuild, range);
    Raw(QStringLiteral("select * from dd_mxbqk%1 order by iid").arg(where), {}, 256);
  };
  Row("order progress, last 15 days", show, Ms([&] { raw(Range(15), ""); }),
      QStringLiteral("%1 rows").arg(orders.Rows().RecordCount()));
  orders.Edit2->Edit()->setText(Day(365));
  Row("order progress, one year", Ms([&] { orders.BitBtn1Click(); }),
      Ms([&] { raw(Range(365), ""); }));
  const double before = ResidentMb();
  orders.Edit2->Edit()->clear();
  orders.Edit3->Edit()->clear();
  const double all = Ms([&] { orders.BitBtn1Click(); });
  const double allRaw = Ms([&] {
    raw({{"rq0", QStringLiteral("0000")}, {"rq1", QStringLiteral("9999")}}, "");
  });
  Row("order progress, dates cleared", all, allRaw,
      QStringLiteral("memory %1 MB (was %2 MB)")
          .arg(ResidentMb(), 0, 'f', 0)
          .arg(before, 0, 'f', 0));
  orders.FormClose();

  TFormcgqkcx purchases;
  const double purchaseShow = Ms([&] { purchases.FormShow(); });
  const char* const direct = "select * from dd_cgmxb where drq>= :rq0 and drq<= :rq1 order by cgdh";
  Row("purchase execution, last 15 days", purchaseShow, Ms([&] { Raw(direct, Range(15), 256); }));
  purchases.Edit2->Edit()->clear();
  purchases.Edit3->Edit()->clear();
  Row("purchase execution, dates cleared: first rows", Ms([&] { purchases.BitBtn1Click(); }),
      Ms([&] { Raw("select * from dd_cgmxb order by cgdh", {}, 256); }));
  purchases.FormClose();
}

// The first start on a file an earlier version made, lacking three indexes:
// the start's upgrade under its window beside the three create statements.
void UpgradeStart(const QString& database) {
  Header(
      QStringLiteral("Upgrade start (a copy lacking three indexes; raw: the create statements)"));
  const char* const dropped[][2] = {{"ix_dd_mxb_ddbh_spbh", "dd_mxb (ddbh,spbh)"},
                                    {"ix_dd_ckmxb_spbh_drq", "dd_ckmxb (spbh,drq,sl)"},
                                    {"ix_dd_hzb_drq", "dd_hzb (drq,ddsl,ddje)"}};
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("upgrade.mdb"));
  if (!QFile::copy(database, path)) return;
  Connection copy;
  copy.Open(path);
  const auto drop = [&] {
    for (const auto& index : dropped)
      copy.Execute(QStringLiteral("drop index if exists %1").arg(QString::fromUtf8(index[0])));
  };
  drop();
  const double program = Ms([&] { UpgradeSchemaAtStart(copy); });
  drop();
  const double raw = Ms([&] {
    for (const auto& index : dropped)
      copy.Execute(QStringLiteral("create index %1 on %2")
                       .arg(QString::fromUtf8(index[0]), QString::fromUtf8(index[1])));
  });
  Row("upgrade start, three indexes built", program, raw);
}

// The party with the most lines of a direction.
QString BusiestParty(const StatementDirection& direction) {
  return dbhouse->adoconn
      .Scalar(QStringLiteral("select khbh from %1 group by khbh order by count(*) desc limit 1")
                  .arg(direction.lineTable))
      .toString();
}

// A party's statement over the last days, beside the raw reads of the same
// notes, lines, returns and money entries.
void Statement(const StatementDirection& direction, const char* what, int days) {
  const QString party = BusiestParty(direction);
  AccountStatementBuilder builder(dbhouse->adoconn, direction, QDate::currentDate(), "bench");
  const double program = Ms([&] {
    builder.Build(party, party, {Day(days), Day(0)}, NoProgress());
  });
  const Params before{{"khbh", party}, {"rq0", Day(days)}};
  const Params period{{"khbh", party}, {"rq0", Day(days)}, {"rq1", Day(0)}};
  Params money = period;
  money.push_back({"bz", direction.money->bz});
  Params moneyBefore = before;
  moneyBefore.push_back({"bz", direction.money->bz});
  const double raw = Ms([&] {
    for (const QString& table : {direction.headerTable, direction.returnHeaderTable})
      Raw(QStringLiteral("select je from %1 where khbh= :khbh and drq< :rq0").arg(table), before);
    Raw("select hkje from dd_hkb where khbh= :khbh and bz= :bz and djrq< :rq0", moneyBefore);
    for (const QString& table : {direction.lineTable, direction.returnLineTable})
      Raw(QStringLiteral("select * from %1 where khbh= :khbh and drq>= :rq0 and drq<= :rq1")
              .arg(table),
          period);
    Raw("select * from dd_hkb where khbh= :khbh and bz= :bz and djrq>= :rq0 and djrq<= :rq1",
        money);
  });
  Row(what, program, raw,
      QStringLiteral("%1 rows").arg(
          dbhouse->adoconn.Scalar("select count(*) from x_cwmxb").toInt()));
}

// Every party's statement of a direction, beside the raw reads of every
// line and money entry of the period.
void Batch(const StatementDirection& direction, const char* what, int days) {
  AccountStatementBuilder builder(dbhouse->adoconn, direction, QDate::currentDate(), "bench");
  const double before = ResidentMb();
  const double program = Ms([&] { builder.BuildAll({Day(days), Day(0)}, NoProgress()); });
  const double grown = ResidentMb() - before;
  const Params period{{"rq0", Day(days)}, {"rq1", Day(0)}};
  const double raw = Ms([&] {
    for (const QString& table : {direction.lineTable, direction.returnLineTable})
      Raw(QStringLiteral("select * from %1 where drq>= :rq0 and drq<= :rq1").arg(table), period);
    Raw("select * from dd_hkb where djrq>= :rq0 and djrq<= :rq1", period);
  });
  Row(what, program, raw,
      QStringLiteral("%1 rows, +%2 MB")
          .arg(dbhouse->adoconn.Scalar("select count(*) from x_cwmxb").toInt())
          .arg(grown, 0, 'f', 0));
}

void AccountStatements() {
  Header(QStringLiteral("Account statements (the busiest party; every party)"));
  Statement(ReceivableDirection(), "customer statement, one year", 365);
  Statement(ReceivableDirection(), "customer statement, ten years", 3650);
  Statement(PayableDirection(), "supplier statement, one year", 365);
  Statement(PayableDirection(), "supplier statement, ten years", 3650);
  Batch(ReceivableDirection(), "every customer's statement, one month", 30);
  Batch(ReceivableDirection(), "every customer's statement, one year", 365);
  Batch(PayableDirection(), "every supplier's statement, one month", 30);
  Batch(PayableDirection(), "every supplier's statement, one year", 365);
}

void Open(const QString& folder) {
  SetProgramFolder(folder + '/');
  dbhouse->adoconn.Close();
  dbhouse->adoconn.Open(DatabasePath());
  // What the program does at start and at exit.
  EnsureSchema(dbhouse->adoconn);
  dbhouse->adoconn.Optimize();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program folder> [one-year program folder]\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  SetProgramName(QStringLiteral("zenvar"));
  SetProgramFolder(folder + '/');
  AppGlobal = new TGlobal();
  dbhouse = new Tdbhouse();
  InstallPrintServices();
  OperatorName = QStringLiteral("admin");
  try {
    Open(folder);
    std::printf("%s: %.0f MB, %lld orders, %lld order lines\n", qPrintable(DatabasePath()),
                QFileInfo(DatabasePath()).size() / 1048576.0,
                dbhouse->adoconn.Scalar("select count(*) from dd_hzb").toLongLong(),
                dbhouse->adoconn.Scalar("select count(*) from dd_mxb").toLongLong());
    Lists();
    MasterWindows();
    GoodsStatements();
    StockQueries();
    MoneyRegister();
    ProgressQueries();
    QueryWindows();
    AccountStatements();

    Header(QStringLiteral("Order saves (new order, rolled back)"));
    std::vector<std::pair<int, std::pair<double, double>>> saves;
    for (int n : {20, 300, 1000}) {
      saves.push_back({n, OrderSave(n)});
      Row(qPrintable(QStringLiteral("save a %1-line order").arg(n)), saves.back().second.first,
          saves.back().second.second);
    }
    if (argc > 2) {
      const QString oneYear = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
      Open(oneYear);
      Header(
          QStringLiteral("Order saves: this set (program) beside the one-year set (raw column)"));
      for (const auto& [n, times] : saves)
        Row(qPrintable(QStringLiteral("save a %1-line order, vs one year").arg(n)), times.first,
            OrderSave(n).first);
      Open(folder);
    }

    const QString database = DatabasePath();
    dbhouse->adoconn.Close();
    UpgradeStart(database);

    Header(QStringLiteral("Exit backup (program: the automatic copy; raw: cp)"));
    QTemporaryDir target;
    const double cp = Ms([&] {
      const QString command = QStringLiteral("cp '%1' '%2/cp.mdb'").arg(database, target.path());
      if (std::system(command.toLocal8Bit().constData()) != 0) std::fprintf(stderr, "cp failed\n");
    });
    const double copy =
        Ms([&] { AutoBackupCopy(database, target.path(), QDateTime::currentDateTime()); });
    Row("exit backup", copy, cp);
  } catch (const DbError& e) {
    std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
    return 1;
  }
  delete dbhouse;
  delete AppGlobal;
  return 0;
}
