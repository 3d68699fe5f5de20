// The statements the lists, pickers, batch windows, saves, deletes and number
// lookups run, recorded as they run, and their query plans: a document or
// master table is never read whole where a lookup column is compared, and a
// lookup by several such columns finds its rows through all of them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>
#include <set>

#include "documents/DocConversion.h"
#include "documents/DocDelete.h"
#include "documents/DocFilter.h"
#include "documents/DocPartyTuples.h"
#include "documents/DocReturns.h"
#include "documents/DocSave.h"
#include "documents/OrderLinks.h"
#include "documents/PurchaseLinks.h"
#include "documents/ui/DocListForm.h"
#include "finance/AccountStatementBuilder.h"
#include "finance/AccountStatementPrint.h"
#include "finance/MoneyEntryStore.h"
#include "finance/MoneyVoucher.h"
#include "finance/ui/cgddgl.h"
#include "finance/ui/ckddgl.h"
#include "finance/ui/cwskgl.h"
#include "finance/ui/cwskgl_fk.h"
#include "finance/ui/cwszgl.h"
#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "inbound/ui/InboundLists.h"
#include "inbound/ui/dcrkxx.h"
#include "inbound/ui/rkdztcx.h"
#include "inbound/ui/rkgl.h"
#include "inbound/ui/rkthgl.h"
#include "masterdata/Category.h"
#include "masterdata/MasterKinds.h"
#include "masterdata/ui/TreePickForm.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "outbound/ui/OutboundLists.h"
#include "outbound/ui/ckdztcx.h"
#include "outbound/ui/ckgl.h"
#include "outbound/ui/ckthgl.h"
#include "outbound/ui/dcckxx.h"
#include "platform/db/Refusal.h"
#include "platform/grid/DBGridEh.h"
#include "platform/reportcore/ReportServices.h"
#include "purchasing/PurchaseOrderKind.h"
#include "purchasing/PurchaseOrderStore.h"
#include "purchasing/ui/PurchaseOrderLists.h"
#include "purchasing/ui/cgdztcx.h"
#include "purchasing/ui/cggl.h"
#include "queries/LineQueryKinds.h"
#include "queries/OrderProgress.h"
#include "queries/SummaryKinds.h"
#include "queries/ui/DocLineQueryForm.h"
#include "queries/ui/SummaryForm.h"
#include "queries/ui/bjmxcx.h"
#include "queries/ui/cgmxcx.h"
#include "queries/ui/cgqkcx.h"
#include "queries/ui/ckmxcx.h"
#include "queries/ui/ddmxcx.h"
#include "queries/ui/htmxcx.h"
#include "queries/ui/jxcgl.h"
#include "queries/ui/rkmxcx.h"
#include "queries/ui/spjxcmx.h"
#include "queries/ui/xsddmxcx.h"
#include "quotations/QuotationKinds.h"
#include "quotations/ui/QuotationLists.h"
#include "quotations/ui/bjdgl.h"
#include "quotations/ui/htgl.h"
#include "quotations/ui/htztcx.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/SalesOrderStore.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "salesorders/ui/dcddxx.h"
#include "salesorders/ui/ddztcx.h"
#include "salesorders/ui/xzdd.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "support/DocFixture.h"
#include "support/DocKinds.h"
#include "support/PeriodReads.h"
#include "support/TestFiles.h"

namespace {

// A window of a family over any of its kinds, as the family's members are:
// the paths run every registered kind, a new one included.
template <class Family, class Kind>
class AnyMember : public TMdiChild<AnyMember<Family, Kind>, Family> {
 public:
  explicit AnyMember(const Kind& kind) : TMdiChild<AnyMember<Family, Kind>, Family>(kind) {}
};
using AnyList = AnyMember<TDocListForm, DocListKind>;
using AnyLineQuery = AnyMember<TDocLineQueryForm, LineQueryKind>;
using AnySummary = AnyMember<TSummaryForm, SummaryKind>;

// Columns that find documents, parties, goods and money entries.
const QStringList kLookupColumns{"ddbh",  "xsdh", "cgdh", "zddh", "qkdh", "khbh",
                                 "gysbh", "spbh", "drq",  "djrq", "zdjh"};

// Tables a statement may read whole: scratch and print buffers, work
// tables, pick lists, rights and the category trees.
bool MayScan(const QString& table) {
  static const QRegularExpression small(
      "^(dd_\\w*ls(th|del)?|tb_\\w+|x_\\w+|dd_mxbqk|dd_jxcb|userk|yhqxb|fcd|scd|dd_fzb|dd_yfgsmcb|"
      "dd_ywyb|jf_\\w+|sqlite_\\w+)$",
      QRegularExpression::CaseInsensitiveOption);
  return small.match(table).hasMatch();
}

struct Term {
  QString qualifier;
  QString column;
};

// The conditions "column <op> :param" after the statement's first where; a
// column written "+column" is tested row by row on purpose (a list read in
// its own order).
std::vector<Term> LookupTerms(const QString& sql) {
  const qsizetype where = sql.indexOf(QStringLiteral(" where "), 0, Qt::CaseInsensitive);
  std::vector<Term> terms;
  if (where < 0) return terms;
  // A value bound to the column, or the column missing ("is null").
  static const QRegularExpression term(
      "(?<![+\\w.])(?:(\\w+)\\.)?(\\w+)(?:\\s*(?:=|>=|<=|<|>)\\s*:|\\s+is\\s+null\\b)",
      QRegularExpression::CaseInsensitiveOption);
  for (auto it = term.globalMatch(sql.mid(where)); it.hasNext();) {
    const auto m = it.next();
    if (kLookupColumns.contains(m.captured(2), Qt::CaseInsensitive))
      terms.push_back({m.captured(1).toLower(), m.captured(2).toLower()});
  }
  return terms;
}

// The conditions "alias.column = other.column" of a correlated subquery: its
// rows are looked up once per row of the outer statement, by that column.
std::vector<Term> CorrelatedTerms(const QString& sql) {
  static const QRegularExpression term("\\b(\\w+)\\.(\\w+)\\s*=\\s*(\\w+)\\.(\\w+)\\b");
  std::vector<Term> terms;
  for (auto it = term.globalMatch(sql); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(2).compare(m.captured(4), Qt::CaseInsensitive) != 0) continue;
    if (!kLookupColumns.contains(m.captured(2), Qt::CaseInsensitive)) continue;
    for (int side : {1, 3}) terms.push_back({m.captured(side).toLower(), m.captured(2).toLower()});
  }
  return terms;
}

// The names a statement gives rows of its own making: its common table
// expressions and the aliases it reads them under. Reading those whole reads
// no table of the database.
QStringList WorkNames(const QString& sql) {
  static const QRegularExpression cte(
      "(?:\\bwith(?:\\s+recursive)?|,)\\s*(\\w+)\\s*(?:\\([\\w\\s,]*\\))?\\s+as\\s+(?:"
      "materialized\\s+)?\\(",
      QRegularExpression::CaseInsensitiveOption);
  QStringList names;
  for (auto it = cte.globalMatch(sql); it.hasNext();) names << it.next().captured(1).toLower();
  for (const QString& name : QStringList(names)) {
    const QRegularExpression alias(
        "\\b(?:from|join)\\s+" + name + "\\s+(?!(?:on|where|join|left|order|group)\\b)(\\w+)",
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = alias.globalMatch(sql); it.hasNext();) names << it.next().captured(1).toLower();
  }
  return names;
}

bool SingleTable(const QString& sql) {
  static const QRegularExpression several("\\(\\s*select|\\bjoin\\b|\\bexists\\b|from\\s+\\w+\\s*,",
                                          QRegularExpression::CaseInsensitiveOption);
  return !several.match(sql).hasMatch();
}

QStringList Plan(Connection& conn, const QString& sql) {
  QStringList rows;
  sqlite3_stmt* stmt = nullptr;
  const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
  if (sqlite3_prepare_v2(conn.Handle(), text.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return {QStringLiteral("cannot explain: ") + conn.LastError()};
  }
  while (sqlite3_step(stmt) == SQLITE_ROW)
    rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
  sqlite3_finalize(stmt);
  return rows;
}

// The columns of an index ("" gives none).
QStringList IndexColumns(Connection& conn, const QString& index) {
  QStringList columns;
  if (index.isEmpty()) return columns;
  Query q(&conn);
  q.SetSQL(QStringLiteral("select name from pragma_index_info(:i)"));
  q.SetParam(QStringLiteral("i"), index);
  q.Open();
  for (; !q.Eof(); q.Next()) columns << q.AsString(QStringLiteral("name"));
  return columns;
}

// The faults of one statement's plan, as text; empty when it is sound.
QStringList Faults(Connection& conn, const QString& sql) {
  // A scan in the order of an index reads the table whole all the same; it
  // is a fault like a plain scan unless the index holds the compared column.
  static const QRegularExpression scan(
      "^SCAN (\\w+)(?: AS (\\w+))?(?: USING (?:COVERING )?INDEX (\\w+))?$");
  static const QRegularExpression search(
      "^SEARCH (\\w+)(?: AS (\\w+))? USING (?:COVERING )?INDEX (\\w+) \\((.*)\\)$");
  // A party text is looked up in the party table (a few thousand rows) by
  // its patterns, as the list of a subquery.
  static const QRegularExpression partyTable("^(dd_khmcb|dd_gysmcb)$",
                                             QRegularExpression::CaseInsensitiveOption);
  QStringList faults;
  const std::vector<Term> terms = LookupTerms(sql);
  const std::vector<Term> correlatedTerms = CorrelatedTerms(sql);
  const QStringList work = WorkNames(sql);
  QString previous;
  for (const QString& row : Plan(conn, sql)) {
    if (row.startsWith(QStringLiteral("cannot explain"))) {
      faults << row;
      continue;
    }
    const bool partyLookup = previous.startsWith(QStringLiteral("LIST SUBQUERY"));
    const bool correlated = previous.startsWith(QStringLiteral("CORRELATED"));
    previous = row;
    const auto s = scan.match(row);
    if (s.hasMatch() && !MayScan(s.captured(1)) && !work.contains(s.captured(1).toLower()) &&
        !(partyLookup && partyTable.match(s.captured(1)).hasMatch())) {
      const QString table = s.captured(1).toLower(), alias = s.captured(2).toLower();
      const QStringList indexed = IndexColumns(conn, s.captured(3));
      for (const Term& t : terms)
        if ((t.qualifier.isEmpty() || t.qualifier == table || t.qualifier == alias) &&
            !indexed.contains(t.column, Qt::CaseInsensitive)) {
          faults << QStringLiteral("reads %1 whole, though %2 is compared").arg(table, t.column);
          break;
        }
    }
    const auto f = search.match(row);
    // A skip-scan seeks once per distinct leading key, a number only the
    // statistics guess at: it reads a year's lines or every line of the years
    // as they say.
    if (f.hasMatch() && !MayScan(f.captured(1)) && f.captured(4).contains("ANY(")) {
      faults << QStringLiteral("%1 is skip-scanned (%2)").arg(f.captured(3), f.captured(4));
      continue;
    }
    if (f.hasMatch() && !MayScan(f.captured(1)) && SingleTable(sql)) {
      const QString used = f.captured(4);
      for (const Term& t : terms)
        if (!used.contains(QRegularExpression("\\b" + t.column + "\\b",
                                              QRegularExpression::CaseInsensitiveOption))) {
          faults << QStringLiteral("%1 finds rows by (%2), not by %3")
                        .arg(f.captured(3), used, t.column);
          break;
        }
    }
    // A subquery run once per outer row finds its rows by the column it is
    // correlated on, not by a range of the whole table.
    if (f.hasMatch() && correlated && !MayScan(f.captured(1))) {
      const QString table = f.captured(1).toLower(), alias = f.captured(2).toLower();
      for (const Term& t : correlatedTerms)
        if ((t.qualifier == table || t.qualifier == alias) &&
            !f.captured(4).contains(QRegularExpression(
                "\\b" + t.column + "=", QRegularExpression::CaseInsensitiveOption))) {
          faults << QStringLiteral("%1 is looked up per row by (%2), not by %3")
                        .arg(f.captured(3), f.captured(4), t.column);
          break;
        }
    }
  }
  return faults;
}

bool IsQuery(const QString& sql) {
  static const QRegularExpression dml("^\\s*(select|update|delete|insert|with)\\b",
                                      QRegularExpression::CaseInsensitiveOption);
  return dml.match(sql).hasMatch();
}

// The planner's statistics the fixture's file holds: none, those the start
// gathers on the ten-years set, or those an earlier version sampled there
// (tests/data/statistics: sqlite_stat1's rows, "table|index|figures"). A plan
// that holds on a small file but turns on a large one fails under the second;
// one that rests on figures a sample made up fails under the third.
void LoadStatistics(Connection& conn, const QString& set) {
  if (set.isEmpty()) return;
  const QString path = QStringLiteral(ZV_TEST_DATA_DIR "/statistics/%1.stat1").arg(set);
  const QStringList rows = QString::fromUtf8(ReadFile(path)).split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(rows.isEmpty()) << path.toStdString();
  conn.Execute("analyze sqlite_master");  // makes sqlite_stat1
  conn.Execute("delete from sqlite_stat1");
  for (const QString& row : rows) {
    const QStringList f = row.split('|');
    ASSERT_EQ(f.size(), 3) << row.toStdString();
    conn.Execute("insert into sqlite_stat1(tbl,idx,stat) values(:t,:i,:s)",
                 {{"t", f[0]}, {"i", f[1]}, {"s", f[2]}});
  }
  conn.Execute("analyze sqlite_master");  // the planner reads them
}

class QueryPlanTest : public DocFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DocFixture::SetUp();
    AppGlobal->str_savedy = "否";
    AppGlobal->strdcjg = "是";
    for (int i = 0; i < 3; ++i)
      AddOrder({QStringLiteral("DD000%1").arg(i + 1), Today().addDays(-i * 10), "80001", "北京",
                "bj", "010", "", "", "未打印", "", 3});
    AddMoneyEntry("DD0001", 50);
    AddAttachment("DD0001");
    AddOutboundNote("CK0001", "DD0001");
    LoadStatistics(Db(), QString::fromLatin1(GetParam()));
    Db().OnPrepare = [this](const QString& sql) {
      if (IsQuery(sql)) statements_.insert(sql);
    };
  }
  void TearDown() override {
    Db().OnPrepare = nullptr;
    DocFixture::TearDown();
  }

  // One party's statement and every party's, each printed.
  void BuildAndPrintStatements(const StatementDirection& direction) {
    // The code on a money entry of the direction, after the period: a code
    // of no party has no statement.
    Db().Execute(
        "insert into dd_hkb(zddh,khbh,hkje,djrq,bz,czy) "
        "select 'CW9999','80001',1,:d,:bz,'admin' where not exists "
        "(select 1 from dd_hkb where zddh='CW9999' and bz= :bz)",
        {{"d", Today().addDays(10)}, {"bz", direction.money->bz}});
    AccountStatementBuilder builder(Db(), direction, Today(), "admin");
    const StatementPeriodText period{DateText(Today().addDays(-40)), DateText(Today())};
    builder.Build("80001", "北京", period, NoProgress());
    EXPECT_THROW(builder.Build("无此编号", "", period, NoProgress()), Refusal);
    PrepareStatementPrint(Db(), std::nullopt, Today(), "admin");
    builder.BuildAll(period, NoProgress());
    PrepareStatementPrint(Db(), QStringLiteral("80001"), Today(), "admin");
  }

  // A stored outbound note of the order, one line of A, with an attachment.
  void AddOutboundNote(const QString& number, const QString& order) {
    Db().Execute(
        "insert into dd_ckhzb(xsdh,ddbh,khbh,khmc,pyzjh,sl,je,drq) "
        "values(:n,:o,'80001','北京','bj',1,3,:d)",
        {{"n", number}, {"o", order}, {"d", Today()}});
    Db().Execute("insert into dd_ckmxb(xsdh,ddbh,spbh,sl,dj,je,drq) values(:n,:o,'A',1,3,3,:d)",
                 {{"n", number}, {"o", order}, {"d", Today()}});
    Db().Execute("insert into dd_ckwjb(xsdh,wjmc,wjpath) values(:n,'f','f')", {{"n", number}});
  }

  // What an operator does in the lists, pickers and batch windows, the
  // order's save, load and delete, and the new numbers.
  void RunThePaths() {
    for (TOrderProgressForm* progress : {static_cast<TOrderProgressForm*>(new TFormddmxcx),
                                         static_cast<TOrderProgressForm*>(new TFormcgqkcx)}) {
      progress->FormShow();
      progress->Edit4->setText(QStringLiteral("北"));
      progress->rb3->click();
      progress->Edit4->clear();
      progress->Edit2->Edit()->clear();
      progress->Edit3->Edit()->clear();
      progress->rb2->click();
      progress->FormClose();
      delete progress;
    }
    // After a conversion the delivery progress looks for the order among
    // more lines than it read first; one no longer listed is asked of the
    // database.
    {
      Transaction t(Db());
      for (int i = 0; i < 100; ++i)
        Db().Execute(
            "insert into dd_mxb(ddbh,khbh,khmc,spbh,ddsl,yjsl,drq) "
            "values('DD9000','80001','北京','A',1,0,:d)",
            {{"d", Today()}});
      t.Commit();
      TFormddmxcx progress;
      progress.FormShow();
      progress.rb3->click();
      EXPECT_FALSE(progress.Rows().Locate(QStringLiteral("ddbh"), QStringLiteral("DD9001")));
      progress.FormClose();
      Db().Execute("delete from dd_mxb where ddbh='DD9000'");
    }
    // A listed line of each goods statement, so that its print runs.
    for (const char* lines : {"dd_ckmxb(xsdh", "dd_cgmxb(cgdh"})
      Db().Execute(QString("insert into %1,ddbh,khbh,khmc,spbh,sl,dj,je,drq) "
                           "values('N0001','DD0001','80001','北京','A',2,3,6,:d)")
                       .arg(lines),
                   {{"d", Today()}});
    for (TGoodsStatementForm* statement : {static_cast<TGoodsStatementForm*>(new TFormckddgl),
                                           static_cast<TGoodsStatementForm*>(new TFormcgddgl)}) {
      statement->FormShow();
      statement->Edit4->setText(QStringLiteral("北"));
      statement->Edit1->setText(QStringLiteral("DD"));
      statement->BitBtn1Click();
      statement->Edit4->clear();
      statement->Edit1->clear();
      statement->BitBtn1Click();
      if (!statement->Lines().IsEmpty()) {
        dialogs_.OnExec([](QDialog*) { return 0; });
        statement->spSkinButton1Click();
        statement->DBGrid2->SortByColumn(9);  // by amount: the print follows the grid
        dialogs_.OnExec([](QDialog*) { return 0; });
        statement->spSkinButton1Click();
      }
      statement->FormClose();
      delete statement;
    }
    for (const KindCase& kind : EveryKind()) RunList(kind.list());
    // A period read from its first number: the search for its first and last
    // number, the lists and line queries from there.
    {
      const PeriodReadAs keyed(PeriodWay::FromFirstKey);
      for (const KindCase& kind : EveryKind()) {
        AnyList list(kind.list());
        list.FormShow();
        list.BitBtn1Click();
        list.FormClose();
      }
      RunLineQueries();
    }
    {
      TFormckgl list;
      list.FormShow();
      list.Edit4->setText(QStringLiteral("北"));
      list.Field("Edit1")->setText(QStringLiteral("DD"));
      list.BitBtn1Click();
      list.FormClose();
    }
    {
      TFormckthgl returns;
      returns.FormShow();
      returns.Edit4->setText(QStringLiteral("北"));
      returns.Field("Edit1")->setText(QStringLiteral("CK"));
      returns.BitBtn1Click();
      returns.FormClose();
    }
    {
      TFormdcckxx picker;
      picker.FormShow();
      picker.cb1->setChecked(false);
      picker.cb1Click();
    }
    {
      TFormckdztcx batch;
      batch.FormShow();
      batch.cb1->setChecked(true);
      batch.cb1Click();
      batch.FormClose();
    }
    {
      TFormdcddxx picker;
      picker.FormShow();
      picker.cb1->setChecked(true);
      picker.cb1Click();
    }
    {
      TFormddztcx batch;
      batch.FormShow();
      batch.cb1->setChecked(true);
      batch.cb1Click();
      batch.FormClose();
    }
    {
      TTreePickForm goods(GoodsKind());
      ApplySubtreeFilter(goods.List(), "dd_spmcb", 0);
      goods.cb1->setChecked(true);
      goods.cb1Click();
      goods.List().Close();
    }
    SalesOrderStore store(Db(), *AppGlobal);
    store.LoadLines("DD0001");
    AddScratch("DD0001", "A", 2, 3);
    PrintContext printed;
    ASSERT_TRUE(store.Save(Header("DD0001"), "admin", printed));
    store.StoredHeader("DD0001");
    store.FirstDeposit("DD0001");
    NextSalesOrderNo();
    NextMoneyEntryNo();
    LastOrderPrice("80001", "A");
    DeleteDocument(Db(), SalesOrderDeletion(), "DD0002");
    // A return of the second note: picked, saved, saved again, deleted.
    AddOutboundNote("CK0002", "DD0001");
    Db().Execute("update dd_ckmxb set sfxz=1");
    Query noteLines(&Db());
    noteLines.SetSQL("select * from dd_ckmxb where xsdh='CK0002' order by iid");
    noteLines.Open();
    DocHeader back = TakeReturnedLines(Db(), OutboundReturnKind(), noteLines, "CK0002", "CT0001");
    back.partyName = QStringLiteral("北京");
    back.partyCode = QStringLiteral("80001");
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(DocSave(OutboundReturnKind(), Db(), *AppGlobal).Save(back, "admin", printed));
    NextOutboundReturnNo();
    DeleteDocument(Db(), OutboundReturnDeletion(), "CT0001");
    DeleteDocument(Db(), OutboundDeletion(), "CK0001");
    // The purchase order's save: its progress against the inbound lines.
    Db().Execute("insert into dd_cgmxbls(cgdh,spbh,sl,dj,je) values('CG0001','A',2,3,6)");
    Db().Execute("insert into dd_rkmxb(ddbh,cgdh,spbh,sl) values('RK0001','CG0001','A',1)");
    ASSERT_TRUE(PurchaseOrderStore(Db(), *AppGlobal).Save(Header("CG0001"), "admin", printed));
    RunConversions();
    // The inbound note's save: stock up, the purchase order's lines re-derived.
    Db().Execute(
        "insert into dd_rkmxbls(ddbh,cgdh,spbh,sl,dj,je) values('RK0002','CG0001','A',1,3,3)");
    DocHeader inbound = Header("RK0002");
    inbound.source = "CG0001";
    ASSERT_TRUE(DocSave(InboundKind(), Db(), *AppGlobal).Save(inbound, "admin", printed));

    // The purchase and inbound lists and batch windows, and their deletes.
    {
      TFormcggl list;
      list.FormShow();
      list.Edit4->setText(QStringLiteral("北"));
      list.BitBtn1Click();
      list.FormClose();
    }
    {
      TFormrkgl list;
      list.FormShow();
      list.Edit4->setText(QStringLiteral("北"));
      list.BitBtn1Click();
      list.FormClose();
    }
    {
      TFormcgdztcx batch;
      batch.FormShow();
      batch.cb1->setChecked(true);
      batch.cb1Click();
      batch.FormClose();
    }
    {
      TFormrkdztcx batch;
      batch.FormShow();
      batch.cb1->setChecked(true);
      batch.cb1Click();
      batch.FormClose();
    }
    {
      TFormrkthgl returns;
      returns.FormShow();
      returns.Edit4->setText(QStringLiteral("北"));
      returns.Field("Edit1")->setText(QStringLiteral("JT"));
      returns.BitBtn1Click();
      returns.FormClose();
    }
    {
      TFormdcrkxx picker;
      picker.FormShow();
      picker.cb1->setChecked(false);
      picker.cb1Click();
    }
    // A return of the inbound note: picked, saved twice, the note saved again, deleted.
    Db().Execute("update dd_rkmxb set sfxz=1");
    Query inboundLines(&Db());
    inboundLines.SetSQL("select * from dd_rkmxb where ddbh='RK0002' order by iid");
    inboundLines.Open();
    DocHeader inboundReturn =
        TakeReturnedLines(Db(), InboundReturnKind(), inboundLines, "RK0002", "JT0001");
    inboundReturn.partyName = QStringLiteral("北京");
    inboundReturn.partyCode = QStringLiteral("80001");
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(
          DocSave(InboundReturnKind(), Db(), *AppGlobal).Save(inboundReturn, "admin", printed));
    ASSERT_TRUE(DocSave(InboundKind(), Db(), *AppGlobal).Save(inbound, "admin", printed));
    NextInboundReturnNo();
    DeleteDocument(Db(), InboundReturnDeletion(), "JT0001");
    DeleteDocument(Db(), InboundDeletion(), "RK0002");
    DeleteDocument(Db(), PurchaseOrderDeletion(), "CG0001");
    SaveOffers();
    MoneyPaths();
    RunStockQueries();
  }

  // The conversions that write their lines in one statement, from a list
  // and from the progress queries, and the source picks over the same lines.
  void RunConversions() {
    auto declared = [](const DocEditKind& source, LineSql lines) {
      DocConversion c;
      c.source = &source;
      c.lineSql = std::move(lines);
      return c;
    };
    FillConversion(Db(), declared(SalesOrderKind(), OutboundLineFromOrderLine()), OutboundKind(),
                   "DD0001");
    FillConversion(Db(), declared(SalesOrderKind(), PurchaseLineFromOrderLine()),
                   PurchaseOrderKind(), "DD0001");
    FillConversion(Db(), declared(PurchaseOrderTables(), InboundLineFromPurchaseLine()),
                   InboundKind(), "CG0001");
    FillConversion(Db(), OrderDeliveryProgress().conversion, OutboundKind(), "DD0001");
    Query picked(&Db());
    picked.SetSQL("select * from dd_mxb where ddbh='DD0001' order by iid");
    picked.Open();
    Db().Execute("update dd_mxb set sfxz=1");
    ASSERT_TRUE(PurchaseOrderStore(Db(), *AppGlobal).TakeOrderLines(picked, "CG0009"));
    Db().Execute("delete from dd_ckmxbls");
    Db().Execute("delete from dd_cgmxbls");
  }

  // A receipt saved, listed in the register (this month, then every date),
  // its voucher filled and the entry deleted; the payments tab.
  void MoneyPaths() {
    MoneyEntryStore store(Db());
    const qint64 iid = store.Save(
        ReceiptKind(),
        {NextMoneyEntryNo(), "货款", "5", DateText(Today()), "现金", "", "80001", "北京", ""},
        "admin");
    {
      TFormcwszgl money;
      money.FormShow();
      money.Edit1->setText(QStringLiteral("北"));
      money.BitBtn1Click();
      money.Edit2->Edit()->clear();
      money.Edit3->Edit()->clear();
      money.BitBtn1Click();
      money.pgg1->setCurrentIndex(1);
      money.FormClose();
    }
    ASSERT_TRUE(FillVoucher(Db(), iid, "admin"));
    Query texts(&Db());
    MoneyEntryStore::OpenSummaryTexts(texts, "货");
    store.DeleteSummaryText(texts.AsInteger("iid"));
    store.Delete(iid);
  }

  // The stock movement report's runs and the per-goods detail, over every
  // goods item and over a filter.
  void RunStockQueries() {
    Db().Execute("insert into dd_rkmxb(ddbh,spbh,sl,drq) values('RK0009','A',3,:d)",
                 {{"d", Today()}});
    {
      TFormjxcgl report;
      report.FormShow();
      report.BitBtn1Click();
      report.Edit1->setText(QStringLiteral("A"));
      report.BitBtn1Click();
      report.FormClose();
    }
    {
      TFormspjxcmx detail;
      detail.FormShow();
      detail.BitBtn1Click();
      detail.Edit1->setText(QStringLiteral("A"));
      detail.BitBtn1Click();
      detail.FormClose();
    }
  }

  // A quotation (with its remembered prices) and a contract saved twice each.
  void SaveOffers() {
    for (const DocEditKind* kind : {&QuotationKind(), &ContractKind()}) {
      const QString number = kind->prefix + "2401150001";
      for (int round = 0; round < 2; ++round) {
        Db().Execute(QString("insert into %1(ddbh,spbh,spmc,dw,ddsl,dj,ddje) "
                             "values(:n,'A','甲','个',2,3,6)")
                         .arg(kind->scratchTable),
                     {{"n", number}});
        PrintContext printed;
        ASSERT_TRUE(DocSave(*kind, Db(), *AppGlobal).Save(Header(number), "admin", printed));
      }
    }
    LastQuotationPrice("80001", "A");
    NextQuotationNo();
    NextContractNo();
    {
      TFormbjdgl quotations;
      quotations.FormShow();
      quotations.Edit4->setText(QStringLiteral("北"));
      quotations.BitBtn1Click();
      quotations.FormClose();
    }
    {
      TFormhtgl contracts;
      contracts.FormShow();
      contracts.Field("Edit1")->setText(QStringLiteral("HT"));
      contracts.BitBtn1Click();
      contracts.FormClose();
    }
    {
      TFormhtztcx batch;
      batch.FormShow();
      batch.cb1->setChecked(true);
      batch.cb1Click();
      batch.FormClose();
    }
    DeleteDocument(Db(), QuotationDeletion(), "BJ2401150001");
    DeleteDocument(Db(), ContractDeletion(), "HT2401150001");
    RunLineQueries();
  }

  // A document list with its party and text filters filled, then with every
  // field cleared and its dates too, then the party text over every date,
  // sorted by the party name and by the date.
  void RunList(const DocListKind& kind) {
    AnyList list(kind);
    list.FormShow();
    list.Edit4->setText(QStringLiteral("北"));
    std::vector<QLineEdit*> texts;
    for (const FilterField& field : kind.filters.fields)
      if (field.source == FilterSource::None && list.Field(field.component))
        texts.push_back(list.Field(field.component));
    for (QLineEdit* text : texts) text->setText(QStringLiteral("急"));
    list.BitBtn1Click();
    list.Edit4->clear();
    for (QLineEdit* text : texts) text->clear();
    list.Edit2->Edit()->clear();
    list.Edit3->Edit()->clear();
    list.BitBtn1Click();
    list.Edit4->setText(QStringLiteral("北"));  // a party text over every date
    list.BitBtn1Click();
    for (const char* title : {"khmc", "drq"}) {  // sorted by a column title
      for (int column = 0; column < list.dbgrid3->ColumnCount(); ++column)
        if (list.dbgrid3->Column(column).field == title) list.dbgrid3->SortByColumn(column);
      list.List().RecordCount();
    }
    list.FormClose();
  }

  // Each line-detail query on its default range with every filter filled,
  // then with the dates cleared.
  void RunLineQuery(const LineQueryKind& kind) {
    AnyLineQuery w(kind);
    w.FormShow();
    w.Edit4->setText(QStringLiteral("北"));
    for (QLineEdit* field : {w.Edit1, w.Edit5, w.Edit6})
      if (field) field->setText(QStringLiteral("A"));
    w.BitBtn1Click();
    w.Edit2->Edit()->clear();
    w.Edit3->Edit()->clear();
    w.BitBtn1Click();
    w.FormClose();
  }
  void RunLineQueries() {
    for (const LineQueryKind* kind : LineQueryKinds()) RunLineQuery(*kind);
    for (const SummaryKind* kind : SummaryKinds()) RunSummary(*kind);
  }

  // Each summary over its default period with its filters filled, then over every date.
  void RunSummary(const SummaryKind& kind) {
    AnySummary w(kind);
    w.FormShow();
    w.Edit1->setText(QStringLiteral("A"));
    if (w.Edit4) w.Edit4->setText(QStringLiteral("北"));
    w.BitBtn1Click();
    w.Edit2->Edit()->clear();
    w.Edit3->Edit()->clear();
    w.BitBtn1Click();
    w.FormClose();
  }

  QStringList AllFaults() {
    QStringList all;
    for (const QString& sql : statements_)
      for (const QString& fault : Faults(Db(), sql)) all << fault + "\n    " + sql;
    return all;
  }

  // The indexes the plans find rows through; with lookupsOnly, leaving out
  // the statements of a party text, whose rows the planner may find through
  // the party index or through another condition's index alike, those
  // over the headers' party combinations, whose plans PartyTextsOverEveryDate
  // states, and a check for a missing value, which any index holding the
  // column answers; with only, of the statements it accepts.
  std::set<QString> IndexesUsed(bool lookupsOnly = false,
                                const std::function<bool(const QString&)>& only = nullptr) {
    static const QRegularExpression search(
        "^SEARCH \\w+(?: AS \\w+)? USING (?:COVERING )?INDEX (\\w+)");
    std::set<QString> used;
    for (const QString& sql : statements_) {
      if (lookupsOnly && (sql.contains(" in (select ") || sql.contains("select distinct khmc,") ||
                          sql.contains(" is null)")))
        continue;
      if (only && !only(sql)) continue;
      for (const QString& row : Plan(Db(), sql)) {
        const auto m = search.match(row);
        if (m.hasMatch() && !m.captured(1).startsWith("sqlite_") &&
            !MayScan(
                Scalar("select tbl_name from sqlite_master where name=:n", {{"n", m.captured(1)}})
                    .toString()))
          used.insert(m.captured(1));
      }
    }
    return used;
  }

  std::set<QString> statements_;
};

TEST_P(QueryPlanTest, ListsPickersSavesAndDeletesFindTheirRowsThroughIndexes) {
  RunThePaths();
  Db().OnPrepare = nullptr;
  ASSERT_GT(statements_.size(), 30u);
  const QStringList faults = AllFaults();
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();

  // The save's line lookups use number and goods code together.
  const std::set<QString> used = IndexesUsed();
  for (const char* index :
       {"ix_dd_mxb_ddbh_spbh",     "ix_dd_ckmxb_ddbh_spbh", "ix_j_ddb_khbh_spbh",
        "ix_dd_hzb_ddbh",          "ix_dd_hkb_qkdh",        "ix_dd_hzb_drq",
        "ix_dd_ckhzb_drq",         "ix_dd_ckhzb_xsdh",      "ix_dd_ckhzb_ddbh",
        "ix_dd_ckmxb_xsdh_spbh",   "ix_dd_ckwjb_xsdh",      "ix_dd_ckhzbth_ddbh",
        "ix_dd_ckmxbth_ddbh_spbh", "ix_dd_ckhzbth_xsdh",    "ix_dd_hkb_djrq",
        "ix_dd_hkb_zddh",          "ix_dd_rkmxb_spbh_drq",  "ix_dd_ckmxb_spbh_drq",
        "ix_dd_mxb_drq",           "ix_dd_bjmxb_drq",       "ix_dd_htmxb_drq",
        "ix_dd_cgmxb_drq",         "ix_dd_rkmxb_drq",       "ix_dd_ckmxb_drq",
        "ix_dd_ckmxbth_drq",       "ix_dd_cghzb_drq"})
    EXPECT_TRUE(used.count(index)) << index;

  // Each index a lookup relies on is missed when it is gone.
  for (const QString& index : IndexesUsed(true)) {
    Db().Begin();
    Db().Execute("drop index " + index);
    EXPECT_FALSE(AllFaults().isEmpty()) << "nothing relies on " << index.toStdString();
    Db().Rollback();
  }
}

// Every read of a line table over a period (its lines or their totals) finds
// them through the date index, or through an index that first narrows them to
// an equal party, number or goods code: never by skipping through the goods
// index nor by reading the years' lines, whatever the statistics say. Grouped
// reads (the summaries, the stock sums) read in their groups' order instead.
TEST_P(QueryPlanTest, PeriodReadsOfTheLinesUseTheDateIndex) {
  RunThePaths();
  Db().OnPrepare = nullptr;
  static const QRegularExpression row(
      "^(SCAN|SEARCH) (dd_\\w*mxb(?:th)?)(?: AS (\\w+))?(?: USING .*?INDEX (\\w+))?(?: "
      "\\((.*)\\))?$");
  static const QRegularExpression equal("^\\w+=\\?");
  std::set<QString> tables;
  for (const QString& sql : statements_) {
    if (sql.contains(" group by ")) continue;
    bool period = false;
    for (const Term& t : LookupTerms(sql)) period = period || t.column == "drq";
    if (!period) continue;
    for (const QString& step : Plan(Db(), sql)) {
      const auto m = row.match(step);
      if (!m.hasMatch() || MayScan(m.captured(2))) continue;
      tables.insert(m.captured(2));
      const QString by = m.captured(5);
      const bool byDate = by.startsWith("drq>") || by.startsWith("drq<");
      EXPECT_TRUE(m.captured(1) == "SEARCH" && !by.contains("ANY(") &&
                  (byDate || equal.match(by).hasMatch()))
          << step.toStdString() << "\n    " << sql.toStdString();
    }
  }
  for (const char* table :
       {"dd_mxb", "dd_bjmxb", "dd_htmxb", "dd_cgmxb", "dd_rkmxb", "dd_ckmxb", "dd_ckmxbth"})
    EXPECT_TRUE(tables.count(table)) << table;
}

// A list's totals read an index alone (the quantity and amount ride along),
// never every header of the years: a period's (also counted, as a period
// read from its first number is) the date index, the cleared dates' any index
// holding them.
TEST_P(QueryPlanTest, ListTotalsReadTheDateIndexAlone) {
  for (const KindCase& each : EveryKind()) {
    const DocEditKind* kind = &each.kind();
    const QString index = "ix_" + kind->headerTable + "_drq";
    DocFilterSpec spec;
    spec.fields = {filters::DateFrom(), filters::DateTo()};
    for (const FilterValues& values :
         {FilterValues{}, FilterValues{{"Edit2", "2026-01-01"}, {"Edit3", "2026-12-31"}}}) {
      const DocConditions c = ConditionsOf(spec, values);
      for (const bool counted : {false, true}) {
        const QString sql =
            TotalsSql(kind->headerTable, kind->qtyColumn, kind->amountColumn, c, counted);
        const QString plan = Plan(Db(), sql).join("\n");
        EXPECT_TRUE(plan.contains("USING COVERING INDEX " + (values.empty() ? QString() : index)))
            << sql.toStdString() << "\n"
            << plan.toStdString();
      }
    }
  }
}

// An editor's units (every distinct unit of the goods, in order) come from
// the unit index alone, however many goods there are.
TEST_P(QueryPlanTest, TheEditorsUnitsReadTheUnitIndexAlone) {
  TFormxzdd editor;
  editor.ini->click();
  Db().OnPrepare = nullptr;
  const auto units = std::find_if(statements_.begin(), statements_.end(),
                                  [](const QString& sql) { return sql.contains("distinct dw"); });
  ASSERT_NE(units, statements_.end());
  const QString plan = Plan(Db(), *units).join("\n");
  EXPECT_EQ(plan, "SCAN dd_spmcb USING COVERING INDEX ix_dd_spmcb_dw") << units->toStdString();
}

// A party text over every date: the list and its totals read no document
// table whole by a compared lookup column. Read through the party
// combinations, the combinations come from the header's party index alone,
// in its order (no sort), and the headers of the matching ones are found by
// all four party columns, the figures from the index; the list's headers by
// their row ids. The list sorted by the party name reads the party index.
TEST_P(QueryPlanTest, PartyTextsOverEveryDate) {
  for (const KindCase& each : EveryKind()) {
    const DocEditKind* kind = &each.kind();
    DocFilterSpec spec;
    spec.party = filters::Party();
    spec.fields = {filters::DateFrom(), filters::DateTo()};
    const DocConditions c = ConditionsOf(spec, {{"Edit4", "北"}});
    const QString list = ListSql(kind->headerTable, c, kind->ListOrder());
    EXPECT_TRUE(Faults(Db(), list).isEmpty()) << Plan(Db(), list).join("\n").toStdString();
    const QString totals = TotalsSql(kind->headerTable, kind->qtyColumn, kind->amountColumn, c);
    EXPECT_TRUE(Faults(Db(), totals).isEmpty()) << Plan(Db(), totals).join("\n").toStdString();

    const QString table = kind->headerTable, index = "ix_" + table + "_party";
    const QString combinations = "SCAN " + table + " USING COVERING INDEX " + index;
    const QString headers =
        "SEARCH h USING COVERING INDEX " + index + " (khmc=? AND khbh=? AND pyzjh=? AND lxdh=?";
    for (const FilterValues& values :
         {FilterValues{{"Edit4", "北"}}, FilterValues{{"Edit4", "北"}, {"Edit2", "2026-01-01"}}}) {
      const DocConditions byParty = ConditionsOf(spec, values);
      ASSERT_TRUE(ReadsPartyTuples(byParty));
      const QString sums = PartyTupleTotalsSql(table, kind->qtyColumn, kind->amountColumn, byParty);
      const QStringList sumsPlan = Plan(Db(), sums);
      EXPECT_TRUE(sumsPlan.contains(combinations)) << sumsPlan.join("\n").toStdString();
      EXPECT_TRUE(sumsPlan.filter(headers).size() == 1) << sumsPlan.join("\n").toStdString();
      EXPECT_TRUE(sumsPlan.filter("TEMP B-TREE").isEmpty()) << sumsPlan.join("\n").toStdString();
      EXPECT_TRUE(Faults(Db(), sums).isEmpty()) << sumsPlan.join("\n").toStdString();
      const QString rows = PartyTupleListSql(table, byParty, kind->ListOrder());
      const QStringList rowsPlan = Plan(Db(), rows);
      EXPECT_TRUE(rowsPlan.contains("SEARCH " + table + " USING INTEGER PRIMARY KEY (rowid=?)"))
          << rowsPlan.join("\n").toStdString();
      EXPECT_TRUE(rowsPlan.contains(combinations)) << rowsPlan.join("\n").toStdString();
      EXPECT_TRUE(rowsPlan.filter(headers).size() == 1) << rowsPlan.join("\n").toStdString();
      EXPECT_TRUE(Faults(Db(), rows).isEmpty()) << rowsPlan.join("\n").toStdString();
    }
    const QString byName = "select * from " + table + " where " + c.where +
                           " order by \"khmc\" asc," + kind->ListOrder() + ",\"iid\" limit 256";
    EXPECT_TRUE(Plan(Db(), byName).contains("SCAN " + table + " USING INDEX " + index))
        << Plan(Db(), byName).join("\n").toStdString();
  }
}

// A summary over every date, with or without its filter texts, reads its
// groups from its summary index in the order it shows them: no sort, no
// table; its totals read the same index alone. A goods text reads the
// distinct goods from the index first, then the matching goods' lines. A
// member kept by day reads its kept sums' index alone for any period, and
// its triggers sum a day again through the summary index.
TEST_P(QueryPlanTest, SummariesReadTheirGroupsInOrderFromTheirIndexAlone) {
  for (const SummaryKind* kind : SummaryKinds()) {
    const QString index =
        kind->keptByDay ? DaySumsIndex(DaySumsOf(*kind)) : SummaryIndex(*kind).name;
    const QString source = kind->keptByDay ? DaySumsOf(*kind).name : kind->table;
    for (const FilterValues& values :
         {FilterValues{}, FilterValues{{"Edit1", "A"}, {"Edit4", "北"}},
          FilterValues{{"Edit2", "2026-01-01"}, {"Edit3", "2026-12-31"}}}) {
      const DocConditions typed = ConditionsOf(kind->filters, values);
      const DocConditions c = SummaryConditions(Db(), *kind, typed);
      const bool everyDate = !values.count("Edit2") || kind->keptByDay;
      const bool goodsFirst = everyDate && c.where != typed.where;
      EXPECT_TRUE(!goodsFirst || (values.count("Edit1") && kind->keys.contains("spbh")));
      const QString scan = "SCAN " + source + " USING COVERING INDEX " + index;
      for (const QString& sql : {SummarySql(*kind, c), SummaryTotalsSql(*kind, c)}) {
        const QStringList plan = Plan(Db(), sql);
        EXPECT_TRUE(Faults(Db(), sql).isEmpty()) << plan.join("\n").toStdString();
        if (!everyDate) continue;
        if (!goodsFirst) {
          EXPECT_EQ(plan.join("\n"), scan) << sql.toStdString();
          continue;
        }
        EXPECT_TRUE(plan.contains(scan)) << plan.join("\n").toStdString();
        EXPECT_TRUE(
            plan.contains("SEARCH " + kind->table + " USING COVERING INDEX " + index + " (spbh=?)"))
            << plan.join("\n").toStdString();
        EXPECT_TRUE(plan.filter("TEMP B-TREE").isEmpty()) << plan.join("\n").toStdString();
      }
    }
    if (kind->keptByDay) {
      // The triggers' kept row goes by a seek, and comes back summed by a seek.
      const QString seek = " (" + kind->groupOrder + "=? AND drq=?)";
      const QStringList again = SumDayAgain(DaySumsOf(*kind), ":");
      EXPECT_EQ(Plan(Db(), again[0]).join("\n"),
                "SEARCH " + source + " USING INDEX " + index + seek)
          << again[0].toStdString();
      EXPECT_EQ(
          Plan(Db(), again[1]).join("\n"),
          "SEARCH " + kind->table + " USING COVERING INDEX " + SummaryIndex(*kind).name + seek)
          << again[1].toStdString();
      // A replaced row's day is noted by its row id, and summed again by the
      // same seeks from the few days noted; the start's check reads both
      // indexes whole in the groups' order.
      const DaySumsStatements other = StatementsOf(DaySumsOf(*kind));
      EXPECT_EQ(Plan(Db(), other.noteReplaced).join("\n"),
                "SEARCH " + kind->table + " USING INTEGER PRIMARY KEY (rowid=?)");
      for (const QString& sql : other.sumDueAgain)
        EXPECT_TRUE(Faults(Db(), sql).isEmpty()) << Plan(Db(), sql).join("\n").toStdString();
      EXPECT_TRUE(Plan(Db(), other.sumDueAgain[0])
                      .contains("SEARCH k USING COVERING INDEX " + index + seek))
          << Plan(Db(), other.sumDueAgain[0]).join("\n").toStdString();
      EXPECT_TRUE(Plan(Db(), other.sumDueAgain[1])
                      .contains("SEARCH t USING COVERING INDEX " + SummaryIndex(*kind).name + seek))
          << Plan(Db(), other.sumDueAgain[1]).join("\n").toStdString();
      EXPECT_EQ(Plan(Db(), other.tableSums).join("\n"),
                "SCAN " + kind->table + " USING COVERING INDEX " + SummaryIndex(*kind).name);
      EXPECT_EQ(Plan(Db(), other.keptSums).join("\n"),
                "SCAN " + source + " USING COVERING INDEX " + index);
      continue;  // its statements name their index
    }
    // Without the index the groups are sorted from the table.
    Db().Begin();
    Db().Execute("drop index " + index);
    EXPECT_TRUE(Plan(Db(), SummarySql(*kind, ConditionsOf(kind->filters, {})))
                    .join("\n")
                    .contains("TEMP B-TREE"));
    Db().Rollback();
  }
}

// The account statements of both directions, single and batch, and their
// print: one party's build finds its rows through party and date; the batch
// reads each input once for every party, the period's rows through their
// date index.
TEST_P(QueryPlanTest, AccountStatementsFindTheirRowsThroughPartyAndDate) {
  for (const StatementDirection* direction : {&ReceivableDirection(), &PayableDirection()}) {
    BuildAndPrintStatements(*direction);
  }
  Db().OnPrepare = nullptr;
  const QStringList faults = AllFaults();
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  const auto onePartys = [](const QString& sql) {
    return sql.contains("= :khbh") || sql.contains("= :code");
  };
  const std::set<QString> used = IndexesUsed(false, onePartys);
  for (const char* index :
       {"ix_dd_ckhzb_khbh_drq", "ix_dd_ckmxb_khbh_drq", "ix_dd_ckhzbth_khbh_drq",
        "ix_dd_ckmxbth_khbh_drq", "ix_dd_rkhzb_khbh_drq", "ix_dd_rkmxb_khbh_drq",
        "ix_dd_rkhzbth_khbh_drq", "ix_dd_rkmxbth_khbh_drq", "ix_dd_hkb_khbh_bz_djrq"})
    EXPECT_TRUE(used.count(index)) << index;
  for (const QString& index : used) {
    Db().Begin();
    Db().Execute("drop index " + index);
    EXPECT_FALSE(AllFaults().isEmpty()) << "nothing relies on " << index.toStdString();
    Db().Rollback();
  }
  // The batch's lines, returns and money of the period, of both directions.
  static const QRegularExpression table("\\bfrom (\\w+)");
  int periodReads = 0;
  for (const QString& sql : statements_) {
    if (onePartys(sql) || !sql.contains(":rq1")) continue;
    ++periodReads;
    const QString name = table.match(sql).captured(1);
    const QString date = name == "dd_hkb" ? "djrq" : "drq";
    const QString search =
        QStringLiteral("SEARCH %1 USING INDEX ix_%1_%2 (%2>? AND %2<?)").arg(name, date);
    EXPECT_TRUE(Plan(Db(), sql).contains(search)) << sql.toStdString() << "\n"
                                                  << Plan(Db(), sql).join("\n").toStdString();
  }
  EXPECT_EQ(periodReads, 5);  // lines and returns of each side; one money statement for both
}

// The statement work tables are filled whole by every build, a year's batch
// by hundreds of thousands of rows: each index they keep is one that a
// statement of the builds, the windows or the prints finds its rows through.
TEST_P(QueryPlanTest, TheStatementWorkTablesKeepOnlyIndexesTheirReadersUse) {
  for (const StatementDirection* direction : {&ReceivableDirection(), &PayableDirection()}) {
    BuildAndPrintStatements(*direction);
    std::unique_ptr<TAccountStatementForm> window;
    if (direction == &ReceivableDirection())
      window = std::make_unique<TFormcwskgl>();
    else
      window = std::make_unique<TFormcwskgl_fk>();
    window->FormShow();  // the batch tab's summaries and the first party's rows
    window->Summaries().MoveTo(1);
    window->FormClose();
  }
  Db().OnPrepare = nullptr;
  static const QRegularExpression search(
      "^SEARCH (x_cwmxb|x_cwhzb)(?: AS \\w+)? USING (?:COVERING )?INDEX (\\w+)");
  std::set<QString> used;
  for (const QString& sql : statements_)
    for (const QString& row : Plan(Db(), sql))
      if (const auto m = search.match(row); m.hasMatch()) used.insert(m.captured(2));
  std::set<QString> kept;
  for (const QString& table : {QStringLiteral("x_cwmxb"), QStringLiteral("x_cwhzb")}) {
    Query indexes(&Db());
    indexes.SetSQL("select name from pragma_index_list(:t) where origin='c'");
    indexes.SetParam("t", table);
    indexes.Open();
    for (; !indexes.Eof(); indexes.Next()) kept.insert(indexes.AsString("name"));
  }
  EXPECT_EQ(kept, used);
}

// The line queries, goods statements and progress queries with their dates cleared, sorted by
// the party name's title: the first screen walks the lines' name index and
// stops, where it would sort every line of the years.
class TitleSortPlanTest : public QueryPlanTest {
 protected:
  template <class Window>
  void SortByPartyName(const QString& table) {
    statements_.clear();
    Window w;
    w.FormShow();
    w.Edit2->Edit()->clear();
    w.Edit3->Edit()->clear();
    w.BitBtn1Click();
    for (int column = 0; column < w.DBGrid2->ColumnCount(); ++column)
      if (w.DBGrid2->Column(column).field == "khmc") w.DBGrid2->SortByColumn(column);
    w.FormClose();
    const auto firstScreen =
        std::find_if(statements_.begin(), statements_.end(), [](const QString& sql) {
          return sql.contains("order by \"khmc\"") && sql.endsWith(" limit 256");
        });
    ASSERT_NE(firstScreen, statements_.end()) << table.toStdString();
    const QString plan = Plan(Db(), *firstScreen).join("\n");
    EXPECT_TRUE(plan.startsWith("SCAN " + table + " USING INDEX ix_" + table + "_khmc"))
        << firstScreen->toStdString() << "\n"
        << plan.toStdString();
    EXPECT_FALSE(plan.contains("USE TEMP B-TREE FOR ORDER BY")) << plan.toStdString();
  }
};

TEST_P(TitleSortPlanTest, ThePartyNameSortReadsTheNameIndex) {
  SortByPartyName<TFormxsddmxcx>("dd_mxb");
  SortByPartyName<TFormbjmxcx>("dd_bjmxb");
  SortByPartyName<TFormhtmxcx>("dd_htmxb");
  SortByPartyName<TFormcgmxcx>("dd_cgmxb");
  SortByPartyName<TFormrkmxcx>("dd_rkmxb");
  SortByPartyName<TFormckmxcx>("dd_ckmxb");
  SortByPartyName<TFormckddgl>("dd_ckmxb");
  SortByPartyName<TFormcgddgl>("dd_cgmxb");
  SortByPartyName<TFormddmxcx>("dd_mxb");
  SortByPartyName<TFormcgqkcx>("dd_cgmxb");
}

std::string StatisticsName(const ::testing::TestParamInfo<const char*>& info) {
  return *info.param ? QString::fromLatin1(info.param).replace('-', '_').toStdString()
                     : std::string("none");
}
INSTANTIATE_TEST_SUITE_P(Statistics, QueryPlanTest,
                         ::testing::Values("", "ten-years", "ten-years-sampled"), StatisticsName);
INSTANTIATE_TEST_SUITE_P(Statistics, TitleSortPlanTest,
                         ::testing::Values("", "ten-years", "ten-years-sampled"), StatisticsName);

TEST(QueryPlanFaults, AScanOrAnIndexOnPartOfTheLookupIsAFault) {
  Connection conn;
  conn.Create(":memory:");
  conn.Execute("create table dd_mxb (iid integer primary key, ddbh text, spbh text, bzsm text)");
  conn.Execute("create index ix_dd_mxb_ddbh on dd_mxb (ddbh)");
  conn.Execute("create table dd_mxbls (iid integer primary key, ddbh text, spbh text)");
  const QString lookup = "select * from dd_mxb where ddbh= :ddbh and spbh= :spbh";
  EXPECT_EQ(Faults(conn, lookup).size(), 1);  // by number only
  EXPECT_TRUE(Faults(conn, "select * from dd_mxb where bzsm like :b").isEmpty());
  EXPECT_TRUE(Faults(conn, "select * from dd_mxbls where ddbh= :ddbh").isEmpty());
  conn.Execute("create index ix_dd_mxb_ddbh_spbh on dd_mxb (ddbh, spbh)");
  EXPECT_TRUE(Faults(conn, lookup).isEmpty());
  conn.Execute("drop index ix_dd_mxb_ddbh");
  conn.Execute("drop index ix_dd_mxb_ddbh_spbh");
  EXPECT_EQ(Faults(conn, lookup).size(), 1);  // a scan
}

}  // namespace
