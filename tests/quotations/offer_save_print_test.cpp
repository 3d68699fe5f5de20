// The family save and print as quotations and contracts configure them.
#include <gtest/gtest.h>

#include "OfferFixture.h"
#include "documents/DocPrint.h"
#include "documents/DocSave.h"
#include "platform/ui/Guarded.h"
#include "quotations/QuotationKinds.h"
#include "shell/Global.h"

namespace {

// These tests call DocSave and DocPrint directly, with no form in between. The DocEditKind passed
// in decides which scratch, line and header tables are used, so one pair of helpers serves
// quotations and contracts alike. Rows go in through AddScratch, and the results are read back
// with plain SQL.
class OfferSaveTest : public OfferFixture {
 protected:
  // Besides returning the result of the save, this checks that the print context was given the
  // kind's own print kind, also when the save returns false. A thrown Refusal passes straight
  // through to the test and skips that check.
  bool Save(const DocEditKind& kind, const DocHeader& h) {
    PrintContext printed;
    const bool saved = DocSave(kind, Db(), *AppGlobal).Save(h, OperatorName, printed);
    EXPECT_EQ(printed.kind, kind.printKind);
    return saved;
  }
  // Prepare leaves its rows in tb_khb (one per printed group) and tb_mxb (the lines), which the
  // tests read afterwards. The context it fills is dropped here.
  bool Print(const DocEditKind& kind, const DocHeader& h) {
    PrintContext printed;
    return DocPrint(kind, Db(), *AppGlobal).Prepare(h, OperatorName, printed);
  }
  // A column name cannot be a bound parameter, so it is put into the SQL text, while the group is
  // bound. Groups are named after the document number, such as BJ2401150001_1. A NULL column comes
  // back as an empty string, so a test that must tell the two apart has to query with isNull()
  // itself.
  QString Khb(const QString& column, const QString& group) {
    return Scalar(QString("select %1 from tb_khb where zdjh= :g").arg(column), {{"g", group}})
        .toString();
  }
};

TEST_F(OfferSaveTest, QuotationStoresTheUnroundedProductTermsAndKeepsLineRemarks) {
  AppGlobal->strdcjg = "否";
  const QString no = "BJ2401150001";
  AddScratch(QuotationKind(), no, "G1", 3, 1.333, "先发");
  // The update has no where clause, so it must run before the second line is added. It sets the
  // amount to 4 although 3 x 1.333 is 3.999, which shows whether the save copies the scratch
  // amount or multiplies again.
  Db().Execute("update dd_bjmxbls set ddje=4, ddzt='已打印'");  // as the grid rounded it
  AddScratch(QuotationKind(), no, "G1", 1, 2);  // the same goods twice stays two lines
  ASSERT_TRUE(Save(QuotationKind(), Header(no)));
  EXPECT_EQ(Count("dd_bjmxb"), 2);
  // Ordering by iid makes the first added line the one that is read. The save multiplies again,
  // giving 3.999 for it. The header total is 3.999 + 1 x 2 = 5.999, and its quantity is 3 + 1 = 4.
  EXPECT_DOUBLE_EQ(Scalar("select ddje from dd_bjmxb order by iid").toDouble(), 3.999);
  EXPECT_DOUBLE_EQ(Scalar("select ddje from dd_bjhzb").toDouble(), 5.999);
  EXPECT_DOUBLE_EQ(Scalar("select ddsl from dd_bjhzb").toDouble(), 4);
  EXPECT_EQ(Scalar("select bzsm from dd_bjmxb order by iid").toString(), "先发");
  // For quotations htbh holds the terms text, repeated on the line and in the header. Contracts
  // keep their contract number in the same column.
  EXPECT_EQ(Scalar("select htbh from dd_bjmxb order by iid").toString(), "30天");
  EXPECT_EQ(Scalar("select drq from dd_bjmxb order by iid").toString().left(10), "2024-01-15");
  const char* header[][2] = {{"htbh", "30天"},   {"fkfs", "现金"},     {"shfs", "自提"},
                             {"pyzjh", "bjht"},  {"bzsm", "加急"},     {"czy", "张三"},
                             {"ddzt", "已打印"}, {"khmc", "北京华天"}, {"ywy", "赵六"}};
  for (const auto& [column, value] : header)
    EXPECT_EQ(Scalar(QString("select %1 from dd_bjhzb").arg(column)).toString(), value) << column;
  EXPECT_EQ(Count("j_bjb"), 0);  // strdcjg "否" remembers nothing
}

TEST_F(OfferSaveTest, PriceMemoryIsWrittenOnlyWhenTheSettingIsExactlyYes) {
  const QString no = "BJ2401150001";
  Db().Execute("insert into j_bjb(khbh,spbh,dj) values('K01','G2',7)");
  // The trailing space makes this a different string from 是, so it counts as no. The remembered
  // price 7 must survive a save at price 9.
  AppGlobal->strdcjg = "是 ";
  AddScratch(QuotationKind(), no, "G2", 1, 9);
  ASSERT_TRUE(Save(QuotationKind(), Header(no)));
  EXPECT_EQ(Scalar("select dj from j_bjb where spbh='G2'").toDouble(), 7);  // untouched

  AppGlobal->strdcjg = "是";
  // A save leaves its scratch rows in place, so they are removed by hand. Otherwise the G2 line
  // would be stored again and the line count at the end would be 3.
  Db().Execute("delete from dd_bjmxbls");
  AddScratch(QuotationKind(), no, "G1", 1, 11);
  // The same goods at 11 and then at 10.5 leave one remembered row for the customer, holding the
  // price of the later line.
  AddScratch(QuotationKind(), no, "G1", 2, 10.5);
  ASSERT_TRUE(Save(QuotationKind(), Header(no)));
  EXPECT_EQ(Scalar("select count(*) from j_bjb where khbh='K01' and spbh='G1'").toInt(), 1);
  EXPECT_EQ(Scalar("select dj from j_bjb where spbh='G1'").toDouble(), 10.5);
  EXPECT_EQ(Scalar("select khmc from j_bjb where spbh='G1'").toString(), "北京华天");
  EXPECT_EQ(Count("dd_bjhzb"), 1);  // the re-save replaced the stored quotation
  EXPECT_EQ(Count("dd_bjmxb"), 2);
}

TEST_F(OfferSaveTest, ContractStoresItsNumberDeliveryTermsAndNoPrices) {
  AppGlobal->strdcjg = "是";
  const QString no = "HT2401150001";
  AddScratch(ContractKind(), no, "G1", 2, 3);
  DocHeader h = Header(no);
  h.contract = "HT-A";
  h.deliveryDate = "下月底";
  h.place = "工地";
  h.payment = "转账";
  // Contracts do not keep this field. It is given a text so that the empty shfs expected below
  // proves the value was dropped rather than never supplied.
  h.delivery = "不该存";
  ASSERT_TRUE(Save(ContractKind(), h));
  const char* header[][2] = {{"htbh", "HT-A"}, {"jhrq", "下月底"}, {"jhdd", "工地"},
                             {"fkfs", "转账"}, {"shfs", ""},       {"ddzt", "未打印"}};
  for (const auto& [column, value] : header)
    EXPECT_EQ(Scalar(QString("select %1 from dd_hthzb").arg(column)).toString(), value) << column;
  // The loop above cannot tell NULL from an empty string, because toString() gives "" for both.
  // The stored column has to be an empty string.
  EXPECT_FALSE(Scalar("select shfs from dd_hthzb").isNull());
  // Each contract line carries both numbers: the typed contract number in htbh and the document's
  // own number in ddbh.
  EXPECT_EQ(Scalar("select htbh from dd_htmxb").toString(), "HT-A");
  EXPECT_EQ(Scalar("select ddbh from dd_htmxb").toString(), no);
  // Neither price memory table gains a row, even though strdcjg is set to yes.
  EXPECT_EQ(Count("j_bjb") + Count("j_ddb"), 0);
}

// A bad date on a stored document refuses the save and leaves every row.
TEST_F(OfferSaveTest, ABadDateOnAStoredDocumentChangesNothing) {
  for (const DocEditKind* kind : {&QuotationKind(), &ContractKind()}) {
    const QString no = kind->prefix + "2401150001";
    AddScratch(*kind, no, "G1", 2, 3);
    ASSERT_TRUE(Save(*kind, Header(no)));
    // The first save left its G1 row in the scratch table, so this makes two scratch lines against
    // one stored line.
    AddScratch(*kind, no, "G2", 5, 5);
    DocHeader h = Header(no);
    h.date = "2024-13-45";
    h.remark = "改了";
    try {
      // The refusal has to arrive as an exception. A normal return, whether true or false, reaches
      // ADD_FAILURE.
      Save(*kind, h);
      ADD_FAILURE() << "a date that is no date was saved";
    } catch (const Refusal& r) {
      EXPECT_TRUE(r.message().contains("2024-13-45"));
    }
    // The stored document keeps its single line and the old remark instead of 改了, and both scratch
    // lines remain so that the operator's input is not lost.
    EXPECT_EQ(Scalar(QString("select count(*) from %1").arg(kind->lineTable)).toInt(), 1);
    EXPECT_EQ(Scalar(QString("select bzsm from %1").arg(kind->headerTable)).toString(), "加急");
    EXPECT_EQ(Scalar(QString("select count(*) from %1").arg(kind->scratchTable)).toInt(), 2);
  }
}

TEST_F(OfferSaveTest, QuotationPrintsGroupsOf280WithTheWholeTotalsAndTheTerms) {
  AppGlobal->strdyhs = "5";  // not read by quotations
  const QString no = "BJ2401150001";
  // One line more than a group holds, so the second group gets exactly one. The lines start
  // without a document number, which lets the test see Prepare fill it in.
  for (int i = 0; i < 281; ++i) AddScratch(QuotationKind(), "", "G1", 1, 2);
  ASSERT_TRUE(Print(QuotationKind(), Header(no)));
  EXPECT_EQ(Scalar("select count(*) from tb_khb").toInt(), 2);
  EXPECT_EQ(Scalar("select count(*) from tb_mxb where zdjh= :g", {{"g", no + "_1"}}).toInt(), 280);
  EXPECT_EQ(Scalar("select count(*) from tb_mxb where zdjh= :g", {{"g", no + "_2"}}).toInt(), 1);
  // Line numbers run on across groups instead of restarting, so the single line of the second
  // group is number 281.
  EXPECT_EQ(Scalar("select min(ixh)||'-'||max(ixh) from tb_mxb").toString(), "1-281");
  EXPECT_EQ(Scalar("select ixh from tb_mxb where zdjh= :g", {{"g", no + "_2"}}).toInt(), 281);
  // Each group header repeats the totals of the whole document: 281 lines of quantity 1 at price 2
  // give 562.00 in both groups, not 560.00 and 2.00.
  for (const QString& group : {no + "_1", no + "_2"}) {
    EXPECT_EQ(Khb("ddsl", group), "281.00");
    EXPECT_EQ(Khb("ddje", group), "562.00");
    EXPECT_EQ(Khb("ddbh", group), no);
    EXPECT_EQ(Khb("htbh", group), "30天");
    EXPECT_EQ(Khb("fkfs", group), "现金");
    EXPECT_EQ(Khb("shfs", group), "自提");
    EXPECT_EQ(Khb("ywylxdh", group), "139");
  }
  // The lines took the number and date on the way.
  EXPECT_EQ(Scalar("select count(*) from dd_bjmxbls where ddbh= :n", {{"n", no}}).toInt(), 281);
  EXPECT_EQ(Scalar("select ddbh from tb_mxb where ixh=1").toString(), no);

  // An unknown salesman does not stop the print; his phone is left blank. Printing the same number
  // again also has to replace the earlier header row, which held 139.
  DocHeader stranger = Header(no);
  stranger.salesman = "无此人";
  ASSERT_TRUE(Print(QuotationKind(), stranger));
  EXPECT_EQ(Khb("ywylxdh", no + "_1"), "");
}

TEST_F(OfferSaveTest, AmountInWordsComesFromThePrintedTotal) {
  const QString no = "BJ2401150001";
  AddScratch(QuotationKind(), no, "G1", 3, 1.333);
  ASSERT_TRUE(Print(QuotationKind(), Header(no)));
  // The sum 3 x 1.333 = 3.999 prints as 4.00, and the words must say the same: four yuan exactly.
  // Wording taken from the unrounded sum could contradict the printed figure.
  EXPECT_EQ(Khb("ddje", no + "_1"), "4.00");
  EXPECT_EQ(Khb("jedx", no + "_1"), "肆元整");
  EXPECT_EQ(Scalar("select ddje from tb_mxb").toString(), "4.00");
}

TEST_F(OfferSaveTest, QuotationAndContractTemplatesFollowGoodsCodesOnly) {
  // The kind is held by reference, which works because QuotationKind() and ContractKind() return
  // objects that outlive the call.
  struct Case {
    const DocEditKind& kind;
    const char* strdyspbh;
    const char* file;
  } cases[] = {{QuotationKind(), "是", "sdgbj.rmf"},
               {QuotationKind(), "否", "sdgbjw.rmf"},
               {ContractKind(), "是", "sdght.rmf"},
               {ContractKind(), "是 ", "sdghtw.rmf"}};
  for (const Case& c : cases)
    for (const char* paper : {"3", "2", "9"}) {
      AppGlobal->strdyspbh = c.strdyspbh;
      AppGlobal->strdyxz = paper;
      EXPECT_EQ(DocPrint(c.kind, Db(), *AppGlobal).TemplateFile(), c.file) << c.file << paper;
    }
}

TEST_F(OfferSaveTest, ContractPrintsItsContractNumberAndBothPartiesBankData) {
  const QString no = "HT2401150001";
  AddScratch(ContractKind(), no, "G1", 2, 3);
  AddScratch(ContractKind(), no, "G2", 1, 4);
  DocHeader h = Header(no);
  h.contract = "HT-A";
  h.deliveryDate = "下月底";
  h.place = "工地";
  h.payment = "转账";
  ASSERT_TRUE(Print(ContractKind(), h));
  const QString group = no + "_1";
  EXPECT_EQ(Count("tb_khb"), 1);
  // The printed ddbh is the contract number, although the group is still named after the
  // document's own number. The j_ columns describe the customer and the y_ columns the own
  // company. The total is 2 x 3 + 1 x 4 = 10.00.
  const char* expected[][2] = {{"ddbh", "HT-A"},    {"htbh", "HT-A"},     {"jhrq", "下月底"},
                               {"jhdd", "工地"},    {"fkfs", "转账"},     {"j_czhm", "010-9"},
                               {"j_khyh", "工行"},  {"j_gszh", "6222"},   {"j_gssh", "91110"},
                               {"y_czhm", "010-2"}, {"y_khyh", "建行"},   {"y_gszh", "6227"},
                               {"y_gssh", "91100"}, {"y_lxr", "钱八"},    {"gsmc", "本公司"},
                               {"ddje", "10.00"},   {"jedx", "壹拾元整"}, {"khmc", "北京华天"}};
  for (const auto& [column, value] : expected) EXPECT_EQ(Khb(column, group), value) << column;
  // In the print table the unused shfs is NULL, unlike the stored contract header, where it is an
  // empty string.
  EXPECT_TRUE(Scalar("select shfs from tb_khb").isNull());
  EXPECT_EQ(
      Scalar("select count(*) from tb_mxb where ddbh='HT-A' and zdjh= :g", {{"g", group}}).toInt(),
      2);

  // A party code without a customer record still prints. The customer's bank columns come out
  // empty instead of keeping the values of the previous print, and the own company's remain.
  h.partyCode = "NOPE";  // typed by hand, no such customer
  ASSERT_TRUE(Print(ContractKind(), h));
  for (const char* column : {"j_czhm", "j_khyh", "j_gszh", "j_gssh"})
    EXPECT_EQ(Khb(column, group), "") << column;
  EXPECT_EQ(Khb("y_khyh", group), "建行");
}

}  // namespace
