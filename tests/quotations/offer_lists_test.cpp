// The quotation list, the contract list and the contract batch window: the
// list and batch skeletons with their copies, conversions and attachments.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "OfferFixture.h"
#include "app/WindowCatalogue.h"
#include "platform/ui/StatusPanels.h"
#include "quotations/ui/bjdgl.h"
#include "quotations/ui/htgl.h"
#include "quotations/ui/htztcx.h"
#include "quotations/ui/xzbjd.h"
#include "quotations/ui/xzht.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/xzddwj.h"
#include "shell/common/ui/ztts.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"

namespace {

// Stored dates count back from today, so a document keeps its place inside or outside the list's
// fifteen days whenever the tests run.
QDate DaysBack(int days) { return QDate::currentDate().addDays(-days); }

// One document for Store. The htbh text goes into the header and each line, while status goes into
// the header alone.
struct Stored {
  const char* number;
  int daysBack;
  const char* code;
  const char* name;
  const char* initials;
  const char* phone;
  const char* htbh;  // delivery period or contract number
  const char* status;
  int lines;  // goods G1.., quantity i, price 2
};

// Holds the stored documents and the dialog handlers for the tests below. A handler or an answer
// is queued in dialogs_ first, and the click that opens the dialog comes after it.
class OfferListsTest : public OfferFixture {
 protected:
  void SetUp() override {
    OfferFixture::SetUp();
    // The tests that create a window by its kind look it up in this registry; TearDown empties it
    // again before the base fixture goes.
    RegisterWindows();
    AppGlobal->str_savedy = "否";
  }
  void TearDown() override {
    ClearWindowRegistry();
    OfferFixture::TearDown();
  }

  // A stored quotation (header dd_bjhzb) or contract (dd_hthzb) with its lines.
  void Store(const QString& header, const QString& lines, const Stored& s) {
    // The header's totals are summed from the lines: three lines give quantity 1 + 2 + 3 = 6 and
    // amount 2 + 4 + 6 = 12.
    double qty = 0, amount = 0;
    for (int i = 1; i <= s.lines; ++i) {
      qty += i;
      amount += i * 2;
      // Lines are stored as 已打印 whatever the header's status, which lets the tests tell a stored
      // line from a freshly copied one, whose status is 未打印.
      Db().Execute(
          QString("insert into %1(ddbh,khbh,khmc,spbh,spmc,dw,ddsl,dj,ddje,jhdj,drq,czy,htbh,ddzt) "
                  "values(:ddbh,:khbh,:khmc,:spbh,:spmc,'个',:ddsl,2,:ddje,1,:drq,'李四',:htbh,"
                  "'已打印')")
              .arg(lines),
          {{"ddbh", s.number},
           {"khbh", s.code},
           {"khmc", s.name},
           {"spbh", QString("G%1").arg(i)},
           {"spmc", QString("商品%1").arg(i)},
           {"ddsl", double(i)},
           {"ddje", i * 2.0},
           {"drq", DaysBack(s.daysBack)},
           {"htbh", s.htbh}});
    }
    // Address, contact, salesman, payment and delivery are the same for each document, so the
    // editor checks can expect fixed values such as 现金 and 自提.
    Db().Execute(
        QString("insert into %1(ddbh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,ddsl,ddje,drq,czy,bzsm,"
                "htbh,fkfs,shfs,ddzt) values(:ddbh,:khbh,:khmc,'北京',:pyzjh,'王五',:lxdh,'赵六',"
                ":ddsl,:ddje,:drq,'李四','加急',:htbh,'现金','自提',:ddzt)")
            .arg(header),
        {{"ddbh", s.number},
         {"khbh", s.code},
         {"khmc", s.name},
         {"pyzjh", s.initials},
         {"lxdh", s.phone},
         {"ddsl", qty},
         {"ddje", amount},
         {"drq", DaysBack(s.daysBack)},
         {"htbh", s.htbh},
         {"ddzt", s.status}});
  }
  // Stored out of number order, so the list has to sort them itself. BJ0003 lies 16 days back, one
  // day outside the list's default period, but its line still counts in the table: 3 + 2 + 1 = 6
  // lines.
  void StoreQuotations() {
    Store("dd_bjhzb", "dd_bjmxb",
          {"BJ0002", 1, "K01", "北京华天", "bjht", "010-1234", "30天", "未打印", 3});
    Store("dd_bjhzb", "dd_bjmxb",
          {"BJ0001", 2, "AK0", "上海天华", "shth", "021-5678", "", "未打印", 2});
    Store("dd_bjhzb", "dd_bjmxb",
          {"BJ0003", 16, "K01", "北京华天", "bjht", "010-1234", "", "未打印", 1});
  }
  // The contract numbers run in another order than the own numbers: HT-A is HT0002, HT-B is HT0003
  // and HT-C is HT0001. Sorted by contract number, rows 0, 1 and 2 are these three, and the tests
  // pick rows by that position.
  void StoreContracts() {
    Store("dd_hthzb", "dd_htmxb",
          {"HT0001", 1, "K01", "北京华天", "bjht", "010-1234", "HT-C", "执行中", 2});
    Store("dd_hthzb", "dd_htmxb",
          {"HT0002", 2, "AK0", "上海天华", "shth", "021-5678", "HT-A", "已发货", 1});
    Store("dd_hthzb", "dd_htmxb",
          {"HT0003", 3, "K01", "北京华天", "bjht", "010-1234", "HT-B", "执行中", 3});
  }
  // Reads the column by walking the list's own cursor, then returns to the first row. The current
  // row is therefore lost, and checks on Lines() after this call see the first document.
  QStringList Listed(DataSet& list, const QString& column = "ddbh") {
    QStringList numbers;
    for (list.First(); !list.Eof(); list.Next()) numbers << list.AsString(column);
    list.First();
    return numbers;
  }
  // Runs check on the next editor shown; it then closes without saving.
  template <typename Editor>
  void OnEditor(std::function<void(Editor&)> check) {
    // The handler keeps its own copy of check because it runs later, when the editor opens. What
    // check captures by reference has to live until then, so the opening click belongs in the same
    // scope. A check that wants the document saved calls BitBtn6Click itself.
    dialogs_.OnExec([check](QDialog* d) {
      auto* editor = dynamic_cast<Editor*>(d);
      // An EXPECT with a test of the pointer, since an ASSERT returns no value and could not stand
      // in a lambda that returns int.
      EXPECT_NE(editor, nullptr);
      if (editor) check(*editor);
      return 0;
    });
  }
  // A file in the program folder to attach.
  QString MakeFile(const QString& name) {
    // The name is joined on without a separator, so Folder() has to end with one. A name with a
    // subfolder needs that folder made beforehand, because opening a file creates no directories.
    const QString path = Folder() + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return path;
  }
  void Attach(TDocListForm& list, const QString& path) {
    // Fills in the chooser as a user would, with the full path and the bare file name, and accepts
    // it. The handler must be queued before the click below, which attaches the file to the list's
    // current document.
    dialogs_.OnExec([path](QDialog* d) {
      auto* chooser = static_cast<TFormxzddwj*>(d);
      chooser->epath->setText(path);
      chooser->Edit2->setText(QFileInfo(path).fileName());
      return int(TFormxzddwj::mrOk);
    });
    list.spSkinButton10Click();
  }
};

TEST_F(OfferListsTest, QuotationListFiltersTheLastFifteenDaysWithTheirTotals) {
  StoreQuotations();
  // Created through the registry rather than directly, so the test also covers that the kind
  // s_bjdgl yields this window.
  std::unique_ptr<QWidget> window(FindWindowKind("s_bjdgl")->create());
  auto* list = qobject_cast<TFormbjdgl*>(window.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "报价单管理");
  list->FormShow();
  // The period starts 15 days back, which leaves out BJ0003 at 16 days.
  EXPECT_EQ(list->Edit2->text(), DateText(DaysBack(15)));
  EXPECT_EQ(Listed(list->List()), (QStringList{"BJ0001", "BJ0002"}));
  EXPECT_EQ(list->sb1->PanelText(1), "9");   // 3 + 6
  EXPECT_EQ(list->sb1->PanelText(3), "18");  // 6 + 12
  // Listed has left the cursor on BJ0001, which has two lines.
  EXPECT_EQ(list->Lines().RecordCount(), 2);

  // The lines follow the current row, however it moved.
  list->List().MoveTo(1);
  EXPECT_EQ(list->Lines().RecordCount(), 3);
  EXPECT_EQ(list->Lines().AsString("ddbh"), "BJ0002");

  struct Case {
    const char* text;
    QStringList listed;
  } cases[] = {{"华天", {"BJ0002"}},          // the name anywhere, not 天华
               {"ht", {"BJ0001", "BJ0002"}},  // the initials anywhere: bjht, shth
               {"01", {"BJ0002"}},            // the phone from its start
               {"K0", {"BJ0002"}},            // the code from its start, not AK0
               {"nobody", {}}};
  for (const Case& c : cases) {
    list->Edit4->setText(c.text);
    list->spSkinButton5Click();
    EXPECT_EQ(Listed(list->List()), c.listed) << c.text;
  }
  // These two checks rest on the loop's last case, which finds nothing: the totals fall to 0 and
  // no lines of an earlier row stay behind.
  EXPECT_EQ(list->sb1->PanelText(1), "0");
  EXPECT_EQ(list->Lines().RecordCount(), 0);

  // The box still holds the last case's text, so it is cleared to let the number alone narrow the
  // list.
  list->Edit4->clear();
  list->Field("Edit1")->setText("0001");
  list->spSkinButton5Click();
  EXPECT_EQ(Listed(list->List()), (QStringList{"BJ0001"}));
  // BJ0001 has quantities 1 and 2, so the total is 3.
  EXPECT_EQ(list->sb1->PanelText(1), "3");
}

TEST_F(OfferListsTest, EditOpensTheCurrentQuotationAndReturnsToTheClickedOne) {
  StoreQuotations();
  // The first line gets the highest code. Sorted by code the lines would read G2, G3, Z9, so
  // finding Z9 first shows that entry order is kept.
  Db().Execute("update dd_bjmxb set spbh='Z9' where ddbh='BJ0002' and spbh='G1'");
  TFormbjdgl list;
  list.FormShow();
  // The click and the cursor are set on different rows on purpose: the editor has to open the
  // current row, BJ0002, and the list has to come back to the clicked one, BJ0001.
  list.dbgrid3CellClick();  // BJ0001 clicked
  list.List().MoveTo(1);    // BJ0002 reached with the keyboard
  const int stored = Count("dd_bjmxb");
  OnEditor<TFormxzbjd>([&](TFormxzbjd& editor) {
    EXPECT_EQ(editor.Edit2->text(), "BJ0002");
    EXPECT_EQ(editor.Edit1->text(), DateText(DaysBack(1)));
    EXPECT_EQ(editor.Edit3->text(), "北京华天");
    EXPECT_EQ(editor.Edit19->text(), "30天");
    EXPECT_EQ(editor.ComboBox5->currentText(), "现金");
    EXPECT_EQ(editor.ComboBox6->currentText(), "自提");
    EXPECT_EQ(editor.sb1->PanelText(1), "6");
    DataSet& grid = editor.GridData();
    QStringList codes;
    for (grid.First(); !grid.Eof(); grid.Next()) codes << grid.AsString("spbh");
    EXPECT_EQ(codes, (QStringList{"Z9", "G2", "G3"}));  // in entry order
  });
  list.spSkinButton6Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  // The editor closed without saving, so the stored lines must be as before, in number and in
  // status.
  EXPECT_EQ(Count("dd_bjmxb"), stored);
  EXPECT_EQ(Scalar("select ddzt from dd_bjmxb where ddbh='BJ0002' and spbh='Z9'").toString(),
            "已打印");
  EXPECT_EQ(list.CurrentNumber(), "BJ0001");
}

TEST_F(OfferListsTest, CopyMakesANewQuotationOfTodayAndLeavesTheSource) {
  StoreQuotations();
  TFormbjdgl list;
  list.FormShow();
  // Row 1 is BJ0002, the document with three lines and a delivery period to carry over.
  list.List().MoveTo(1);
  QPushButton* copy = list.Action("spSkinButton9");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), "复制新增报价单");
  // The stored numbers carry no date, so the first number of today still has serial 0001.
  const QString fresh = Today("BJ", "0001");
  dialogs_.AnswerQuestion(true);
  OnEditor<TFormxzbjd>([&](TFormxzbjd& editor) {
    EXPECT_EQ(editor.Edit2->text(), fresh);
    // The copy is dated today, not yesterday like its source.
    EXPECT_EQ(editor.Edit1->text(), DateText(QDate::currentDate()));
    EXPECT_EQ(editor.Edit19->text(), "30天");
    editor.BitBtn6Click();
  });
  copy->click();
  EXPECT_EQ(dialogs_.Boxes().front().text, "您确定复制报价单号为:BJ0002 的记录吗？");
  EXPECT_TRUE(dialogs_.AllUsed());
  // Three new lines with status 未打印, though the source lines are 已打印, so the status is reset and
  // not copied. Only the first ten characters of the date are compared, which drops a time part if
  // there is one.
  EXPECT_EQ(Scalar("select count(*) from dd_bjmxb where ddbh=:n and ddzt='未打印' and "
                   "substr(drq,1,10)=:d",
                   {{"n", fresh}, {"d", DateText(QDate::currentDate())}})
                .toInt(),
            3);
  // The source keeps its lines, their status and its date.
  EXPECT_EQ(Scalar("select count(*) from dd_bjmxb where ddbh='BJ0002' and ddzt='已打印'").toInt(),
            3);
  EXPECT_EQ(Scalar("select drq from dd_bjhzb where ddbh='BJ0002'").toString().left(10),
            DateText(DaysBack(1)));
}

TEST_F(OfferListsTest, AQuotationBecomesAnOrderEachTimeItIsConvertedAndSaved) {
  StoreQuotations();
  TFormbjdgl list;
  list.FormShow();
  list.List().MoveTo(1);
  QPushButton* intoOrder = list.Action("spSkinButton8");
  ASSERT_NE(intoOrder, nullptr);
  // The first pass saves its order, so the second one has to get serial 0002. Each pass queues its
  // own answer and editor, as a queued one serves a single dialog.
  for (const char* serial : {"0001", "0002"}) {
    dialogs_.AnswerQuestion(true);
    OnEditor<TDocEditForm>([&](TDocEditForm& editor) {
      // The cast is to the general TDocEditForm, so the prefix is what shows that an order editor
      // was opened.
      EXPECT_EQ(editor.Kind().prefix, "DD");
      EXPECT_EQ(editor.Edit2->text(), Today("DD", serial));
      EXPECT_EQ(editor.Edit1->text(), DateText(QDate::currentDate()));
      EXPECT_EQ(editor.Edit19->text(), "30天");
      EXPECT_EQ(editor.ComboBox5->currentText(), "现金");
      EXPECT_EQ(editor.ComboBox6->currentText(), "自提");
      // Read while the editor is open and before it saves: the conversion has already put the
      // three lines in the scratch table under the new number, with the delivery period in htbh.
      EXPECT_EQ(Scalar("select count(*) from dd_mxbls where htbh='30天' and yjsl=0 and yjrq is "
                       "null and ddbh=:n",
                       {{"n", Today("DD", serial)}})
                    .toInt(),
                3);
      editor.BitBtn6Click();
    });
    intoOrder->click();
    EXPECT_TRUE(dialogs_.AllUsed());
  }
  EXPECT_EQ(dialogs_.Boxes().front().text, "您确定把报价单号为:BJ0002 的记录生成订单吗？");
  // Two conversions of a quotation with three lines give two headers and 3 + 3 = 6 lines.
  EXPECT_EQ(Count("dd_hzb"), 2);
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where htbh='30天'").toInt(), 6);
  EXPECT_EQ(Count("dd_bjmxb"), 6);            // the quotations as they were
  EXPECT_EQ(list.CurrentNumber(), "BJ0002");  // not queried again

  // No editor is queued here, because a refused question must not open one; the order count stays
  // at 2.
  dialogs_.AnswerQuestion(false);
  intoOrder->click();
  EXPECT_EQ(Count("dd_hzb"), 2);
}

TEST_F(OfferListsTest, AQuotationBecomesAContractUnderTheNextContractNumber) {
  StoreQuotations();
  TFormbjdgl list;
  list.FormShow();
  list.List().MoveTo(1);
  const QString fresh = Today("HT", "0001");
  dialogs_.AnswerQuestion(true);
  OnEditor<TFormxzht>([&](TFormxzht& editor) {
    // The contract number is the new number itself, not the quotation's 30天, which was a delivery
    // period in the same column.
    EXPECT_EQ(editor.Edit2->text(), fresh);
    EXPECT_EQ(editor.Edit19->text(), fresh);
    EXPECT_EQ(editor.Edit3->text(), "北京华天");
    // The delivery date and the payment box start empty, although the quotation has 现金 as its
    // payment.
    EXPECT_EQ(editor.Edit9->text(), "");
    EXPECT_EQ(editor.cbfs->currentText(), "");
  });
  list.Action("spSkinButton7")->click();
  EXPECT_EQ(dialogs_.Boxes().front().text, "您确定把报价单号为:BJ0002 的记录生成合同吗？");
  // The editor was closed without saving, yet its three scratch lines are still there and show the
  // new number in both columns.
  EXPECT_EQ(
      Scalar("select count(*) from dd_htmxbls where ddbh=:n and htbh=:n", {{"n", fresh}}).toInt(),
      3);
}

TEST_F(OfferListsTest, DeleteRemovesAttachmentRowsLinesAndHeaderButKeepsTheFiles) {
  StoreQuotations();
  TFormbjdgl list;
  list.FormShow();
  // After FormShow the current row is BJ0001, so the file is copied to the folder path/BJ0001.
  Attach(list, MakeFile("报价.txt"));
  const QString copy = Folder() + "path/BJ0001/报价.txt";
  ASSERT_EQ(list.Files().RecordCount(), 1);
  EXPECT_EQ(list.Files().AsString("wjpath"), copy);
  dialogs_.AnswerQuestion(true);
  list.spSkinButton1Click();
  EXPECT_EQ(dialogs_.LastText(), "您确定要删除你选择的这条记录吗？");
  EXPECT_EQ(Listed(list.List()), (QStringList{"BJ0002"}));
  // The attachment row goes along with the lines and the header, while the copied file checked
  // below stays on disk.
  for (const char* table : {"dd_bjwjb", "dd_bjmxb", "dd_bjhzb"})
    EXPECT_EQ(Scalar(QString("select count(*) from %1 where ddbh='BJ0001'").arg(table)).toInt(), 0)
        << table;
  EXPECT_TRUE(QFileInfo(copy).isFile());
}

TEST_F(OfferListsTest, ContractListSortsByContractNumberAndFiltersStatusExactly) {
  StoreContracts();
  // A second status beside the fixture's 已发货, so the box holds three entries with 所有.
  Db().Execute("insert into dd_fzb(bz,nr) values('单据状态','执行中')");
  std::unique_ptr<QWidget> window(FindWindowKind("s_htgl")->create());
  auto* list = qobject_cast<TFormhtgl*>(window.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "合同管理");
  EXPECT_EQ(list->BitBtn4, nullptr);  // no customer lookup here
  list->FormShow();
  EXPECT_EQ(list->Combo("ComboBox1")->currentText(), "所有");
  EXPECT_EQ(list->Combo("ComboBox1")->count(), 3);  // 所有, 已发货, 执行中
  EXPECT_EQ(list->Combo("ComboBox3")->count(), 3);  // 所有 and two salesmen
  EXPECT_EQ(Listed(list->List(), "htbh"), (QStringList{"HT-A", "HT-B", "HT-C"}));

  // Only part of a status: it must find nothing, since the status is compared whole and not
  // searched like a name.
  list->Combo("ComboBox1")->setEditText("执行");
  list->spSkinButton5Click();
  EXPECT_EQ(list->List().RecordCount(), 0);
  list->Combo("ComboBox1")->setEditText("执行中");
  list->spSkinButton5Click();
  EXPECT_EQ(Listed(list->List(), "htbh"), (QStringList{"HT-B", "HT-C"}));
  // HT0003 has quantities 1 + 2 + 3 = 6 and HT0001 has 1 + 2 = 3.
  EXPECT_EQ(list->sb1->PanelText(1), "9");  // 6 + 3

  // The status has to go back to 所有 first, because the contract sought, HT0002, is 已发货 and the
  // last filter would hide it.
  list->Combo("ComboBox1")->setEditText("所有");
  list->Field("Edit1")->setText("-A");  // the typed contract number, not the own one
  list->spSkinButton5Click();
  EXPECT_EQ(Listed(list->List()), (QStringList{"HT0002"}));
  EXPECT_EQ(list->Lines().AsString("htbh"), "HT-A");
}

TEST_F(OfferListsTest, ContractStatusEmptiedByHandListsContractsWithoutAStatus) {
  StoreContracts();
  // A fourth contract whose status is an empty text, the one row that an emptied box should find.
  Store("dd_hthzb", "dd_htmxb",
        {"HT0004", 1, "K01", "北京华天", "bjht", "010-1234", "HT-D", "", 1});
  TFormhtgl list;
  list.FormShow();
  // An emptied box is a condition of its own, namely no status, whereas 所有 sets no condition and
  // lists all four.
  list.Combo("ComboBox1")->setEditText("");
  list.spSkinButton5Click();
  EXPECT_EQ(Listed(list.List(), "htbh"), (QStringList{"HT-D"}));
  list.Combo("ComboBox1")->setEditText("所有");
  list.spSkinButton5Click();
  EXPECT_EQ(Listed(list.List(), "htbh"), (QStringList{"HT-A", "HT-B", "HT-C", "HT-D"}));
}

TEST_F(OfferListsTest, AContractBecomesAnOrderCarryingItsContractNumber) {
  StoreContracts();
  TFormhtgl list;
  list.FormShow();
  list.List().MoveTo(2);  // HT-C, the own number HT0001
  ASSERT_EQ(list.CurrentNumber(), "HT0001");
  QPushButton* intoOrder = list.Action("spSkinButton7");
  ASSERT_NE(intoOrder, nullptr);
  EXPECT_EQ(intoOrder->text(), "合同转入订单");
  dialogs_.AnswerQuestion(true);
  OnEditor<TDocEditForm>([&](TDocEditForm& editor) {
    EXPECT_EQ(editor.Edit2->text(), Today("DD", "0001"));
    // The order takes over the typed contract number HT-C, not the own number HT0001, and the
    // question to the user names HT-C as well.
    EXPECT_EQ(editor.Edit19->text(), "HT-C");
    EXPECT_EQ(editor.ComboBox5->currentText(), "现金");
    editor.BitBtn6Click();
  });
  intoOrder->click();
  EXPECT_EQ(dialogs_.Boxes().front().text, "您确定把合同号为:HT-C 的记录生成订单吗？");
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where htbh='HT-C'").toInt(), 2);
  // Reads the header without a condition, which works because this test saves just one order.
  EXPECT_EQ(Scalar("select htbh from dd_hzb").toString(), "HT-C");
}

TEST_F(OfferListsTest, ACopiedContractTakesItsNewNumberAsContractNumber) {
  StoreContracts();
  // Store leaves these two columns unset, so they get values here to show that a copy carries them
  // over.
  Db().Execute("update dd_hthzb set jhrq='下月底', jhdd='工地' where ddbh='HT0001'");
  TFormhtgl list;
  list.FormShow();
  list.List().MoveTo(2);
  const QString fresh = Today("HT", "0001");
  dialogs_.AnswerQuestion(true);
  OnEditor<TFormxzht>([&](TFormxzht& editor) {
    EXPECT_EQ(editor.Edit2->text(), fresh);
    // The source's HT-C is not kept: a copy is a new contract and takes its own new number.
    EXPECT_EQ(editor.Edit19->text(), fresh);
    EXPECT_EQ(editor.Edit9->text(), "下月底");
    // In the contract editor ComboBox5 shows the place of delivery and cbfs the payment; in the
    // order editor ComboBox5 shows the payment.
    EXPECT_EQ(editor.ComboBox5->currentText(), "工地");
    EXPECT_EQ(editor.cbfs->currentText(), "现金");
  });
  list.Action("spSkinButton9")->click();
  // The question for a copy names the own number, HT0001, where the one for an order names the
  // contract number.
  EXPECT_EQ(dialogs_.Boxes().front().text, "您确定复制合同号为:HT0001 的记录吗？");
  EXPECT_EQ(
      Scalar("select count(*) from dd_htmxbls where ddbh=:n and htbh=:n", {{"n", fresh}}).toInt(),
      2);
}

TEST_F(OfferListsTest, EachListShowsItsOwnAttachmentsWhenTheOtherIsClosed) {
  StoreQuotations();
  StoreContracts();
  TFormbjdgl quotations;
  quotations.FormShow();
  Attach(quotations, MakeFile("a.txt"));
  {
    // Opened while the quotation list is still alive, and closed and destroyed at the end of the
    // block, so anything the two windows shared would show up in the checks after it.
    TFormhtgl contracts;
    contracts.FormShow();
    // The file just attached to a quotation must not appear here.
    EXPECT_EQ(contracts.Files().RecordCount(), 0);
    Attach(contracts, MakeFile("b.txt"));
    // The first contract by contract number is HT-A, whose own number HT0002 names the folder.
    EXPECT_EQ(contracts.Files().AsString("wjpath"), Folder() + "path/HT0002/b.txt");
    EXPECT_EQ(Count("dd_htwjb"), 1);
    contracts.FormClose();
  }
  // The list is queried again after the other window is gone and must still find its own table's
  // attachment.
  quotations.spSkinButton5Click();
  ASSERT_EQ(quotations.Files().RecordCount(), 1);
  EXPECT_EQ(quotations.Files().AsString("wjmc"), "a.txt");
}

// Runs the batch window over the three stored contracts. Its rows are in contract number order:
// row 0 is HT0002, row 1 HT0003 and row 2 HT0001.
class ContractBatchTest : public OfferListsTest {
 protected:
  void SetUp() override {
    OfferListsTest::SetUp();
    StoreContracts();
    // Each contract is ticked before the window opens, so that the first test can see the opening
    // clear the ticks.
    Db().Execute("update dd_hthzb set sfxz=1");
    batch_ = std::make_unique<TFormhtztcx>();
    batch_->FormShow();
  }
  void TearDown() override {
    // The window goes first, while the registry and the database it was opened on are still there.
    batch_.reset();
    OfferListsTest::TearDown();
  }
  void Tick(int row) { TickRow(batch_->List(), row); }
  std::unique_ptr<TFormhtztcx> batch_;
};

TEST_F(ContractBatchTest, OpeningUnticksAndListsByContractNumberWithoutLines) {
  EXPECT_EQ(batch_->windowTitle(), "合同状态批量操作管理");
  EXPECT_EQ(batch_->DBGrid2, nullptr);
  EXPECT_EQ(batch_->spSkinButton1, nullptr);  // no batch print
  // SetUp had ticked all three, so 0 shows that opening cleared them.
  EXPECT_EQ(Scalar("select count(*) from dd_hthzb where sfxz=1").toInt(), 0);
  EXPECT_EQ(Listed(batch_->List(), "htbh"), (QStringList{"HT-A", "HT-B", "HT-C"}));

  // A value no contract has: a click in this window must leave the remembered key of another list
  // alone.
  SelectedKey = "BJ";
  batch_->List().MoveTo(1);
  batch_->dbgrid3CellClick();
  EXPECT_EQ(SelectedKey, "BJ");

  // The second customer shares the start 北京华, so only the full text 北京华天 leaves a single hit. No
  // dialog is queued for a choice between customers.
  Db().Execute("insert into dd_khmcb(khbh,khmc,pyzjh) values('K02','北京华地','bjhd')");
  batch_->Edit4->setText("北京华天");
  batch_->BitBtn4Click();  // one hit by the name's start
  EXPECT_EQ(batch_->Edit4->text(), "北京华天");
  batch_->BitBtn1Click();
  EXPECT_EQ(Listed(batch_->List(), "htbh"), (QStringList{"HT-B", "HT-C"}));
}

TEST_F(ContractBatchTest, StatusChangeWritesTheTickedHeadersAndTheirLines) {
  // Nothing is ticked yet, so a message comes up and no status dialog is queued.
  batch_->spSkinButton2Click();
  EXPECT_EQ(dialogs_.LastText(), "至少要钩选一条记录！");

  Tick(0);
  Tick(2);
  // First the dialog is cancelled, then confirmed with an empty status. The two counts below show
  // that neither try wrote anything.
  dialogs_.OnExec([](QDialog*) { return int(TFormztts::mrCancel); });
  batch_->spSkinButton2Click();
  dialogs_.OnExec([](QDialog* d) {
    static_cast<TFormztts*>(d)->ComboBox1->setEditText("");
    static_cast<TFormztts*>(d)->BitBtn1Click();
    return d->result();
  });
  batch_->spSkinButton2Click();
  EXPECT_EQ(Scalar("select count(*) from dd_hthzb where ddzt='已完成'").toInt(), 0);
  EXPECT_EQ(Scalar("select count(*) from dd_hthzb where ddzt is null or ddzt=''").toInt(), 0);

  // The ticks set above are still in place after both failed tries, so the change reaches rows 0
  // and 2 without ticking again.
  dialogs_.OnExec([](QDialog* d) {
    static_cast<TFormztts*>(d)->ComboBox1->setEditText("已完成");
    static_cast<TFormztts*>(d)->BitBtn1Click();
    return d->result();
  });
  batch_->spSkinButton2Click();
  EXPECT_EQ(dialogs_.LastText(), "变更成功！");
  // The inner select sorts the numbers, so that the joined text can be compared as one string.
  EXPECT_EQ(Scalar("select group_concat(ddbh) from (select ddbh from dd_hthzb where "
                   "ddzt='已完成' order by ddbh)")
                .toString(),
            "HT0001,HT0002");
  EXPECT_EQ(Scalar("select count(*) from dd_htmxb where ddzt='已完成'").toInt(), 3);  // 2 + 1
  // The unticked contract keeps its status.
  EXPECT_EQ(Scalar("select ddzt from dd_hthzb where ddbh='HT0003'").toString(), "执行中");
}

TEST_F(ContractBatchTest, DeleteRemovesTheTickedContractsAndKeepsTheirFiles) {
  // MakeFile creates no folders, so the contract's own is made first.
  ASSERT_TRUE(QDir().mkpath(Folder() + "path/HT0002"));
  const QString kept = MakeFile("path/HT0002/b.txt");
  Db().Execute("insert into dd_htwjb(ddbh,wjmc,wjpath) values('HT0002','b',:p)", {{"p", kept}});
  Tick(0);  // HT-A: HT0002
  // A refused question deletes nothing and leaves the tick, which the second try relies on.
  dialogs_.AnswerQuestion(false);
  batch_->spSkinButton6Click();
  EXPECT_EQ(Count("dd_hthzb"), 3);

  dialogs_.AnswerQuestion(true);
  batch_->spSkinButton6Click();
  // The question is still the last text shown, so no message follows a successful delete.
  EXPECT_EQ(dialogs_.LastText(), "您确定要删除你钩选的所有记录吗？");
  EXPECT_EQ(Listed(batch_->List(), "htbh"), (QStringList{"HT-B", "HT-C"}));
  for (const char* table : {"dd_htwjb", "dd_htmxb", "dd_hthzb"})
    EXPECT_EQ(Scalar(QString("select count(*) from %1 where ddbh='HT0002'").arg(table)).toInt(), 0)
        << table;
  // Of the 2 + 1 + 3 = 6 contract lines only the one of HT0002 is gone.
  EXPECT_EQ(Count("dd_htmxb"), 5);
  EXPECT_TRUE(QFileInfo(kept).isFile());
}

}  // namespace
