/*
 * Prepares prints from scratch lines and reads back what lands in tb_khb, one header row per group
 * of lines, and in tb_mxb, the numbered lines. One fixture runs on the sales order with its own
 * totals and template names, the other repeats the shared rules for each document kind. A Prepare
 * call takes the header, the settings in AppGlobal and the scratch lines, so these must be set
 * before it. Refusals arrive as message boxes, which the tests read from dialogs_.
 */
#include <gtest/gtest.h>

#include "documents/DocPrint.h"
#include "platform/ui/Guarded.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/Global.h"
#include "shell/common/temp.h"
#include "shell/data/dbware.h"
#include "support/DocKinds.h"

namespace {

// The print as the editor runs it: a refusal is shown, the print context kept.
struct ShownPrint : DocPrint {
  using DocPrint::DocPrint;
  // Hides the base method. The globals go in as a PrintContext and are copied back after a refusal
  // too, because ShowingRefusals turns the refusal into a box and returns here.
  bool Prepare(const DocHeader& h) {
    PrintContext printed{PrintDocKind, PrintDocNo};
    bool prepared = false;
    ShowingRefusals([&] { prepared = DocPrint::Prepare(h, OperatorName, printed); });
    PrintDocKind = printed.kind;
    PrintDocNo = printed.docNo;
    return prepared;
  }
};

template <class Base>
class PrintFixture : public Base {
 protected:
  // Base is a template parameter, so its members are found only through this->.
  ShownPrint Print() { return ShownPrint(this->Kind(), this->Db(), *AppGlobal); }
};

// The sales order's print: its expected dates, terms and templates.
class DocPrintTest : public PrintFixture<DocFixture> {};
// What every kind's print does alike.
class DocPrintKindsTest : public PrintFixture<KindFixture> {
 protected:
  QString No() const { return Kind().prefix + "2401150001"; }
};

TEST_F(DocPrintTest, ElevenLinesFillThreeGroupsWithTheWholeOrdersTotals) {
  // Five lines to a group: eleven lines make groups of 5, 5 and 1, hence the suffixes _1 to _3.
  AppGlobal->strdyhs = "5";
  AddScratch("DD2401150001", "G0", 2.5, 3);
  // Runs while G0 is the sole scratch line, so the update needs no where clause.
  Db().Execute("update dd_mxbls set ddje=8, yjrq='2024-02-01', yjsl=1");  // a typed amount
  for (int i = 1; i < 11; ++i) AddScratch("DD2401150001", "G" + QString::number(i), 1, 0.125);
  ASSERT_TRUE(Print().Prepare(Header()));
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(PrintDocKind, dkSalesOrder);
  EXPECT_EQ(PrintDocNo, "DD2401150001");

  EXPECT_EQ(Count("tb_khb"), 3);
  EXPECT_EQ(Count("tb_mxb"), 11);
  Query khb(&Db());
  khb.SetSQL("select * from tb_khb order by zdjh");
  khb.Open();
  QStringList groups;
  for (khb.First(); !khb.Eof(); khb.Next()) {
    groups << khb.AsString("zdjh");
    // Each group's header carries the whole order's totals: 2.5 + 10 x 1 = 12.50 pieces, and 2.5 x
    // 3 + 10 x 0.125 = 8.75 in money.
    EXPECT_EQ(khb.AsString("ddsl"), "12.50");
    EXPECT_EQ(khb.AsString("ddje"), "8.75");
    EXPECT_EQ(khb.AsString("jedx"), "捌元柒角伍分");
    EXPECT_EQ(khb.AsString("ddbh"), "DD2401150001");
    EXPECT_EQ(khb.AsString("khmc"), "北京销售");
    EXPECT_EQ(khb.AsString("czy"), "张三");
    EXPECT_EQ(khb.AsString("htbh"), "HT-9");
    EXPECT_EQ(khb.AsString("bzsm"), "加急");
    EXPECT_EQ(khb.AsString("pyzjh"), "");
    EXPECT_EQ(khb.AsString("drq").left(10), "2024-01-15");
    EXPECT_EQ(khb.AsString("gsmc"),
              At("select gsmc from dd_yfgsmcb").toString());  // the own company's row
  }
  EXPECT_EQ(groups, QStringList({"DD2401150001_1", "DD2401150001_2", "DD2401150001_3"}));

  Query mxb(&Db());
  mxb.SetSQL("select * from tb_mxb order by ixh");
  mxb.Open();
  EXPECT_EQ(mxb.AsInteger("ixh"), 1);
  EXPECT_EQ(mxb.AsString("ddsl"), "2.5");
  EXPECT_EQ(mxb.AsString("dj"), "3.00");
  EXPECT_EQ(mxb.AsString("ddje"), "7.50");  // recomputed: 2.5 x 3, not the typed 8
  EXPECT_EQ(mxb.AsString("yjrq").left(10), "2024-02-01");
  EXPECT_EQ(mxb.AsFloat("yjsl"), 1);
  EXPECT_EQ(mxb.AsString("khmc"), "北京销售");  // the party was copied onto the lines
  EXPECT_EQ(mxb.AsString("zdjh"), "DD2401150001_1");
  mxb.Last();
  EXPECT_EQ(mxb.AsInteger("ixh"), 11);
  // 0.125 is rounded up to 0.13 on the printed line, while the scratch line checked below keeps
  // 0.125.
  EXPECT_EQ(mxb.AsString("ddje"), "0.13");
  EXPECT_EQ(mxb.AsString("zdjh"), "DD2401150001_3");
  EXPECT_EQ(At("select ddje from dd_mxbls where spbh='G1'").toDouble(), 0.125);
  EXPECT_EQ(At("select fkfs from dd_mxbls where spbh='G1'").toString(),
            "");  // not copied by a print
}

TEST_P(DocPrintKindsTest, RequiredFieldsAreCheckedInOrderBeforeAnythingChanges) {
  AddScratch(No(), "A", 1, 1);
  // A marker row: it is still the one found at the end if no refused print has touched tb_khb.
  Db().Execute("insert into tb_khb(ddbh) values('old')");
  const DocEditCaptions& captions = Kind().captions;
  if (&Kind() == &SalesOrderKind()) {  // the sales order's own words
    EXPECT_EQ(QStringList({captions.printNumberEmpty, captions.printPartyCodeEmpty,
                           captions.printPartyNameEmpty}),
              QStringList({"订单号不能为空！", "客户编号不能为空！", "客户名称不能为空！"}));
  }
  // All but the last case clear two fields, the expected one and the one checked after it, so the
  // message proves the order of the checks.
  struct Case {
    void (*clear)(DocHeader&);
    QString message;
  } cases[] = {
      {[](DocHeader& h) { h.date.clear(), h.number.clear(); }, "日期不能为空！"},
      {[](DocHeader& h) { h.number.clear(), h.partyCode.clear(); }, captions.printNumberEmpty},
      {[](DocHeader& h) { h.partyCode.clear(), h.partyName.clear(); },
       captions.printPartyCodeEmpty},
      {[](DocHeader& h) { h.partyName.clear(); }, captions.printPartyNameEmpty},
  };
  for (const Case& c : cases) {
    DocHeader h = Header();
    c.clear(h);
    dialogs_.ClearBoxes();
    EXPECT_FALSE(Print().Prepare(h));
    EXPECT_EQ(dialogs_.Texts(), QStringList({c.message}));
  }
  DocHeader badDate = Header();
  // Not empty, so it passes the first check and has to fail as a date; the box quotes the text
  // typed.
  badDate.date = "2024-13-45";
  dialogs_.ClearBoxes();
  EXPECT_FALSE(Print().Prepare(badDate));
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_TRUE(dialogs_.LastText().contains("2024-13-45"));

  if (Kind().fixedGroupSize != 0) return;  // the kind's own group size, not the setting
  // A group size that is not written in digits is refused with one box.
  AppGlobal->strdyhs = "五";
  dialogs_.ClearBoxes();
  EXPECT_FALSE(Print().Prepare(Header()));
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(At("select ddbh from tb_khb").toString(), "old");
  EXPECT_TRUE(At("select zdjh from " + Kind().scratchTable).toString().isEmpty());
}

TEST_P(DocPrintKindsTest, AmountInWordsIsMadeFromTheTotalAsPrinted) {
  // As a double 2.675 lies just below its decimal value, so plain rounding could give 2.67. The
  // total must print as 2.68, and the words must be made from that text, not from the raw number.
  AddScratch(No(), "A", 1, 2.675);
  ASSERT_TRUE(Print().Prepare(Header()));
  EXPECT_EQ(At("select ddje from tb_khb").toString(), "2.68");
  EXPECT_EQ(At("select jedx from tb_khb").toString(), AmountInWords(QStringLiteral("2.68")));
}

TEST_P(DocPrintKindsTest, NoLinesStopsSilently) {
  EXPECT_FALSE(Print().Prepare(Header()));
  // An order without lines makes Prepare return false with no message.
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

// The goods code setting must be exactly 是 to get a template without the w; "是 " with a trailing
// blank counts as no. A paper setting other than 1, 2 or 3 gives an empty file name.
TEST_F(DocPrintTest, TemplateFollowsGoodsCodesAndPaperSettings) {
  struct Case {
    const char* codes;
    const char* paper;
    const char* file;
  } cases[] = {
      {"是", "3", "sdgdd.rmf"},
      {"是", "2", "sdgdd2.rmf"},
      {"是", "1", "sdgdd1.rmf"},
      {"否", "3", "sdgddw.rmf"},
      {"否", "2", "sdgdd2w.rmf"},
      {"是 ", "1", "sdgdd1w.rmf"},
      {"是", "4", ""},
      {"否", "", ""},
  };
  for (const Case& c : cases) {
    AppGlobal->strdyspbh = c.codes;
    AppGlobal->strdyxz = c.paper;
    EXPECT_EQ(Print().TemplateFile(), QString(c.file)) << c.codes << c.paper;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocPrintKindsTest, ::testing::ValuesIn(EveryKind()), KindName);

}  // namespace
