#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <chrono>

#include "StockMovementFixture.h"
#include "app/WindowCatalogue.h"
#include "documents/DocSave.h"
#include "inbound/ui/rkgl.h"
#include "masterdata/ui/PartySearch.h"
#include "outbound/OutboundKind.h"
#include "platform/db/Progress.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/StatusPanels.h"
#include "queries/StockMovementReport.h"
#include "queries/ui/jxcgl.h"
#include "queries/ui/spjxcmx.h"
#include "queries/ui/spxxcx.h"
#include "shell/Global.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/Statistics.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"
#include "support/SlowReads.h"
#include "support/TestShop.h"
#include "support/XlsSheet.h"

namespace {

QString Text(const QDate& d) { return d.toString("yyyy-MM-dd"); }

QStringList Column(const Query& q, const QString& field) {
  QStringList out;
  for (int r = 0; r < q.RecordCount(); ++r) out << q.ValueAt(r, field).toString();
  return out;
}

class StockWindowsTest : public StockMovementFixture {
 protected:
  void SetUp() override {
    StockMovementFixture::SetUp();
    const QDate today = QDate::currentDate();
    month_ = StockMovementReport::DefaultPeriod(today);
    AddGoods("A", "螺丝", 2.5, 10);
    AddGoods("B", "螺母", 3);
    AddGoods("C", "垫片", 1.5);
    Db().Execute("update dd_spmcb set xhgg='M8镀锌' where spbh='C'");
    In("A", 4, month_.from.addDays(-1));  // before the month: opening 14
    In("A", 10, month_.from, 2.5);
    In("A", 2.5, month_.to, 2.5);
    InReturn("A", 1, month_.from);
    Out("A", 30, month_.to, 3);
    OutReturn("A", 1, month_.from);
    Out("C", 2, month_.from);
  }

  // The per-goods detail over the month, the first goods item's lines shown.
  void ShowFirstGoodsOverTheMonth(TFormspjxcmx& window) {
    window.FormShow();
    window.Edit2->setText(Text(month_.from));
    window.Edit3->setText(Text(month_.to));
    window.BitBtn1Click();
  }

  QueryPeriod month_;
};

TEST_F(StockWindowsTest, ReportOverTheMonthShowsSortsAndExports) {
  // The rows a run of another period left are shown on opening.
  StockMovementReport(Db()).Rebuild("A", "2020-01-01", "2020-01-31", NoProgress());
  TFormjxcgl window;
  window.Edit1->setText("left over");
  window.FormShow();
  EXPECT_EQ(window.windowTitle(), "进销存报表");
  EXPECT_EQ(window.Edit1->text(), "");
  EXPECT_EQ(window.Edit2->text(), Text(month_.from));
  EXPECT_EQ(window.Edit3->text(), Text(month_.to));
  EXPECT_EQ(Column(window.qjxc, "qcsl"), QStringList({"10"}));

  window.BitBtn1Click();
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.LastText().toStdString();
  EXPECT_EQ(Column(window.qjxc, "spbh"), QStringList({"A", "C"}));  // B neither stocked nor moved
  EXPECT_EQ(Column(window.qjxc, "kcsl"), QStringList({"-3.5", "-2"}));
  EXPECT_EQ(window.pg1->value(), 0);
  EXPECT_EQ(window.dbgrid3->Model()->headerData(0, Qt::Vertical).toString(), "1");

  // Sorted by a title click: the rows shown change order, the table does not.
  window.dbgrid3->SortByColumn(9);  // 库存数量
  EXPECT_EQ(Column(window.qjxc, "spbh"), QStringList({"A", "C"}));
  window.dbgrid3->SortByColumn(9);
  EXPECT_EQ(Column(window.qjxc, "spbh"), QStringList({"C", "A"}));

  const QString file = Folder() + "jxc.xls";
  dialogs_.AnswerFile(file);
  window.BitBtn2Click();
  EXPECT_EQ(dialogs_.LastText(), "数据导出完毕！");
  EXPECT_EQ(SheetText(file),
            "商品编号|商品名称|型号规格 |单位|上次结存|进货数量|进货退货数量|出库数量|出库退货数量|"
            "库存数量|库存金额\n"
            "C|垫片|M-C|个|0|0|0|2|0|-2|-3\n"
            "A|螺丝|M-A|个|14|12.5|1|30|1|-3.5|-8.75");
}

TEST_F(StockWindowsTest, AnEmptyDateStopsTheRunBeforeAnythingChanges) {
  TFormjxcgl window;
  window.FormShow();
  window.BitBtn1Click();
  const int shown = window.qjxc.RecordCount();
  const int rows = Count("dd_jxcb");
  window.Edit1->setText("C");
  for (TDateEdit* date : {window.Edit2, window.Edit3}) {
    const QString kept = date->text();
    date->setText("");
    window.BitBtn1Click();
    EXPECT_EQ(dialogs_.LastText(), "日期不能为空！");
    EXPECT_EQ(window.qjxc.RecordCount(), shown);
    EXPECT_EQ(Count("dd_jxcb"), rows);
    date->setText(kept);
  }
  // Nothing to export on an empty report: no file is asked for.
  Db().Execute("delete from dd_jxcb");
  StockMovementReport::OpenDisplay(window.qjxc);
  dialogs_.ClearBoxes();
  window.BitBtn2Click();
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

// Behind another program's read the report's build cannot commit: the box
// names the build and says the report is the last run's, which the window
// still shows; the same click builds it once the other program lets go.
TEST_F(StockWindowsTest, ABuildBehindAnotherProgramsReadKeepsTheLastReport) {
  StockMovementReport(Db()).Rebuild("A", "2020-01-01", "2020-01-31", NoProgress());
  TFormjxcgl window;
  window.FormShow();
  BehindOtherProgramsRead(Db().Path(), [&] { window.BitBtn1Click(); });
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Build)});
  EXPECT_EQ(Column(window.qjxc, "qcsl"), QStringList({"10"}));
  EXPECT_EQ(Count("dd_jxcb"), 1);
  window.BitBtn1Click();
  EXPECT_EQ(Column(window.qjxc, "spbh"), QStringList({"A", "C"}));
}

TEST_F(StockWindowsTest, PerGoodsDetailListsTheNotesOfOneGoodsItem) {
  TFormspjxcmx window;
  window.FormShow();
  const QDate today = QDate::currentDate();
  EXPECT_EQ(window.Edit2->text(), Text(today.addDays(-30)));
  EXPECT_EQ(window.Edit3->text(), Text(today));
  EXPECT_EQ(Column(window.qspcx, "spbh"), QStringList({"A", "B", "C"}));
  EXPECT_FALSE(window.qrkmxcx.Active());
  EXPECT_EQ(window.sb1->PanelText(1), "");

  window.Edit2->setText(Text(month_.from));
  window.Edit3->setText(Text(month_.to));
  window.BitBtn1Click();  // every goods item, the first one's lines
  EXPECT_EQ(Column(window.qrkmxcx, "sl"), QStringList({"10", "2.5"}));  // the return is not listed
  EXPECT_EQ(Column(window.qckmxcx, "sl"), QStringList({"30"}));
  EXPECT_EQ(window.sb1->PanelText(0), "总进货数量");
  EXPECT_EQ(window.sb1->PanelText(1), "12.5");
  EXPECT_EQ(window.sb1->PanelText(2), "总金额");
  EXPECT_EQ(window.sb1->PanelText(3), "31.25");
  EXPECT_EQ(window.sb2->PanelText(0), "总出库数量");
  EXPECT_EQ(window.sb2->PanelText(1), "30");
  EXPECT_EQ(window.sb2->PanelText(3), "90");

  // A click on another goods item; B has no lines: empty tabs, totals 0.
  window.qspcx.MoveTo(1);
  window.dbgrid3CellClick();
  EXPECT_TRUE(window.qrkmxcx.IsEmpty());
  EXPECT_TRUE(window.qckmxcx.IsEmpty());
  EXPECT_EQ(window.sb1->PanelText(1), "0");
  EXPECT_EQ(window.sb2->PanelText(3), "0");

  // The search matches the model and the initials too; nothing found: empty tabs.
  window.Edit1->setText("镀锌");
  window.BitBtn1Click();
  EXPECT_EQ(Column(window.qspcx, "spbh"), QStringList({"C"}));
  EXPECT_EQ(Column(window.qckmxcx, "sl"), QStringList({"2"}));
  window.Edit1->setText("pyb");
  window.BitBtn1Click();
  EXPECT_EQ(Column(window.qspcx, "spbh"), QStringList({"B"}));
  window.Edit1->setText("没有");
  window.BitBtn1Click();
  EXPECT_TRUE(window.qspcx.IsEmpty());
  EXPECT_TRUE(window.qckmxcx.IsEmpty());
  EXPECT_EQ(window.sb2->PanelText(1), "0");
  window.dbgrid3CellClick();  // on an empty list: nothing
  EXPECT_TRUE(dialogs_.Boxes().empty());

  // Exports: the outbound lines; the empty inbound tab asks for no file.
  window.Edit1->setText("");
  window.BitBtn1Click();
  const QString file = Folder() + "ck.xls";
  dialogs_.AnswerFile(file);
  window.BitBtn6Click();
  EXPECT_EQ(SheetText(file).section('\n', 1),
            "CK" + month_.to.toString("yyMMdd") + "0001|A|品A|||30|3|90|admin||");
  window.qspcx.MoveTo(1);
  window.dbgrid3CellClick();
  dialogs_.ClearBoxes();
  window.BitBtn2Click();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_TRUE(dialogs_.AllUsed());
}

// Opened behind another program's exclusive lock, the per-goods detail has
// its dates, says in itself that its goods were not read and names that in
// one box; 查询 reads it whole once the other program lets go.
TEST_F(StockWindowsTest, PerGoodsDetailOpenedBehindALockSaysSoUntilItsQuery) {
  TFormspjxcmx window;
  const QDate openedOn = QDate::currentDate();
  {
    const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
    const UserAction menuClick;
    window.FormShow();
  }
  ASSERT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
  WaitUntil([] { return false; }, 300);
  const QString unread = LockedReadsText({Undone::List}, QStringLiteral("请点击“查询”"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
  auto* line = window.findChild<QLabel*>("UnreadLine");
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), unread);
  // The lock's wait may carry the run past midnight.
  EXPECT_TRUE(window.Edit3->text() == Text(openedOn) ||
              window.Edit3->text() == Text(QDate::currentDate()))
      << window.Edit3->text().toStdString();

  dialogs_.ClearBoxes();
  window.Edit2->setText(Text(month_.from));
  window.Edit3->setText(Text(month_.to));
  window.BitBtn1Click();
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("|").toStdString();
  EXPECT_TRUE(line->isHidden());
  EXPECT_EQ(Column(window.qspcx, "spbh"), QStringList({"A", "B", "C"}));
  EXPECT_EQ(Column(window.qrkmxcx, "sl"), QStringList({"10", "2.5"}));
}

TEST_F(StockWindowsTest, PopUpSearchAndBadDatesLeaveTheTabsAsTheyWere) {
  TFormspjxcmx window;
  ShowFirstGoodsOverTheMonth(window);
  ASSERT_EQ(window.sb1->PanelText(1), "12.5");

  dialogs_.OnExec([](QDialog* d) {
    auto* search = dynamic_cast<TFormspxxcx*>(d);
    EXPECT_NE(search, nullptr);
    if (!search) return 7;
    EXPECT_EQ(search->windowTitle(), "商品信息查询条件");
    search->Edit1->setText("垫");
    search->BitBtn1->click();
    return search->result();
  });
  window.N1Click();
  EXPECT_EQ(Column(window.qspcx, "spbh"), QStringList({"C"}));
  EXPECT_EQ(Column(window.qrkmxcx, "sl"), QStringList({"10", "2.5"}));  // still A's
  EXPECT_EQ(window.sb1->PanelText(1), "12.5");
  dialogs_.OnExec([](QDialog*) { return 7; });  // 取消
  window.N1Click();
  EXPECT_EQ(Column(window.qspcx, "spbh"), QStringList({"C"}));

  // A bad date shows its message and changes neither the goods nor the tabs.
  window.Edit3->setText("2026-13-01");
  window.BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), "“2026-13-01”不是有效的日期，请按 yyyy-MM-dd 输入！");
  EXPECT_EQ(Column(window.qspcx, "spbh"), QStringList({"C"}));
  EXPECT_EQ(Column(window.qrkmxcx, "sl"), QStringList({"10", "2.5"}));
  window.Edit3->setText("");
  window.dbgrid3CellClick();
  EXPECT_EQ(dialogs_.LastText(), "日期不能为空！");
  EXPECT_EQ(Column(window.qckmxcx, "sl"), QStringList({"30"}));
}

TEST_F(StockWindowsTest, TheInboundListAndTheGoodsSearchBesideTheDetailLeaveItsGrids) {
  TFormspjxcmx window;
  ShowFirstGoodsOverTheMonth(window);
  {
    TFormrkgl inbound;
    inbound.FormShow();
    inbound.BitBtn1Click();
    inbound.FormClose();
  }
  SearchGoods(nullptr, "没有这个");  // an editor's search finding nothing closes its list
  EXPECT_EQ(Column(window.qspcx, "spbh"), QStringList({"A", "B", "C"}));
  EXPECT_EQ(Column(window.qrkmxcx, "sl"), QStringList({"10", "2.5"}));
  window.FormClose();
  EXPECT_FALSE(window.qrkmxcx.Active());
}

// A goods item's lines of years: both tabs show their first rows while their
// totals are counted off the UI thread; a note saved meanwhile is saved at
// once, and the totals that arrive after it hold its line.
TEST_F(StockWindowsTest, PerGoodsDetailShowsItsLinesBeforeItsTotals) {
  Db().Execute(
      "insert into dd_ckmxb(xsdh,khbh,khmc,spbh,spmc,sl,dj,je,drq) "
      "select 'CK'||x, '80001', '北京销售', 'A', '螺丝', 1, 2, 2, date('now', -(x % 3000) || "
      "' days') from (with recursive c(x) as (select 1 union all select x+1 from c where x<6000) "
      "select x from c)");
  Shop().Customer("80001", "北京销售");
  const EveryCountDeferred deferred;
  TFormspjxcmx window;
  window.FormShow();
  window.Edit1->setText("螺丝");
  window.Edit2->setText("2000-01-01");
  window.Edit3->setText(Text(month_.to.addYears(1)));
  SlowReads slow(std::chrono::milliseconds(100));
  window.BitBtn1Click();
  EXPECT_TRUE(window.qckmxcx.Active());
  EXPECT_TRUE(window.qckmxcx.CanFetchMore());  // a screen of the lines, the rest unread
  EXPECT_EQ(window.qckmxcx.AsString("spbh"), "A");
  EXPECT_TRUE(window.OutboundTotals().Counting());
  EXPECT_EQ(window.sb2->PanelText(1), FollowingTotals::kCountingText);
  EXPECT_EQ(window.sb2->PanelText(3), FollowingTotals::kCountingText);

  ASSERT_TRUE(WaitUntil([] { return SlowReads::Reading(3); }));
  QElapsedTimer timer;
  timer.start();
  // The family save, as the editor's: the window's cursors stay open beside it.
  const QString number = "CK" + QDate::currentDate().toString("yyMMdd") + "0099";
  Shop().ScratchLine(OutboundKind(), number, "A", 7, 3);
  DocHeader note;
  note.number = number;
  note.date = Text(QDate::currentDate());
  note.partyCode = "80001";
  note.partyName = "北京销售";
  PrintContext printed;
  EXPECT_TRUE(DocSave(OutboundKind(), Db(), *AppGlobal).Save(note, "admin", printed));
  // The count alone would take more than 5 s: a bound well below it holds on a
  // loaded machine.
  EXPECT_LT(timer.elapsed(), 2500);
  EXPECT_TRUE(window.OutboundTotals().Counting());
  slow.Stop();
  ASSERT_TRUE(WaitUntil(
      [&] { return !window.OutboundTotals().Counting() && !window.InboundTotals().Counting(); }));
  EXPECT_EQ(window.sb2->PanelText(1), "6037");  // 6000 + 30 + the note's 7
  EXPECT_EQ(window.sb2->PanelText(3), "12111");
  EXPECT_EQ(window.sb1->PanelText(1), "16.5");
}

// The busiest goods item's years of lines, in both tabs: its list orders by
// the goods code, which its condition fixes, so every row ties on the order;
// with the statistics the start gathers, the last rows, the row before the
// last page and a middle page are the plain statement's rows at those places
// (the last notes of the period, never the first ones turned).
TEST_F(StockWindowsTest, TheBusiestGoodsItemsFarLinesAreItsOwnInBothTabs) {
  for (const char* table : {"dd_rkmxb", "dd_ckmxb"})
    Db().Execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                "where i < 1500) insert into %1 (ddbh,spbh,spmc,sl,drq) "
                                "select printf('N%05d', i), "
                                "case i % 3 when 0 then 'a' else 'A' end, '品A', i, "
                                "date('2016-01-01', '+' || (i * 7 % 4000) || ' days') from n")
                     .arg(table));
  GatherStatistics(Db(), StatisticsToGather(Db()));
  TFormspjxcmx window;
  window.FormShow();
  window.Edit1->setText("A");
  window.Edit2->setText("2016-01-01");
  window.Edit3->setText("2026-12-31");
  window.BitBtn1Click();
  for (Query* lines : {&window.qrkmxcx, &window.qckmxcx}) {
    Query plain(&Db());
    plain.SetSQL(lines->SQL());
    plain.SetParams(lines->ParamValues());
    plain.Open();
    const int rows = plain.RecordCount();
    ASSERT_GT(rows, 900);
    ASSERT_EQ(lines->CountRows(), rows);
    const int lastPage = (rows - 1) / 256 * 256;
    for (const int row : {rows - 1, rows - 2, rows - 6, lastPage - 1, lastPage, rows / 2, 300})
      ASSERT_EQ(lines->ValueAt(row, "iid"), plain.ValueAt(row, "iid")) << row;
    lines->Last();
    EXPECT_EQ(lines->Value("drq"), plain.ValueAt(rows - 1, "drq"));
  }
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.LastText().toStdString();
}

TEST_F(StockWindowsTest, TheQueryMenuOpensBothWindows) {
  ClearWindowRegistry();
  RegisterWindows();
  const TWindowKind* report = FindWindowKind("NJXC");
  const TWindowKind* detail = FindWindowKind("NJXC2");
  ASSERT_TRUE(report && detail);
  std::unique_ptr<QWidget> opened(report->create());
  EXPECT_NE(dynamic_cast<TFormjxcgl*>(opened.get()), nullptr);
  EXPECT_TRUE(report->isOpen());
  opened.reset(detail->create());
  EXPECT_NE(dynamic_cast<TFormspjxcmx*>(opened.get()), nullptr);
  opened.reset();
  EXPECT_FALSE(detail->isOpen());
  ClearWindowRegistry();
}

}  // namespace
