// The vouchers: the one-row buffer x_hkdyb filled from an entry, and the
// shipped templates stpt.rmf and stptf.rmf printing it on one page.
#include <gtest/gtest.h>

#include "MoneyFixture.h"
#include "finance/MoneyVoucher.h"
#include "platform/report/PrintJob.h"
#include "shell/common/ReportTemplates.h"

namespace {

class VoucherTest : public MoneyFixture {
 protected:
  // Reads without a where clause, so it is only meaningful while the buffer has a single row. The
  // column name is spliced into the SQL because a bound parameter can stand for a value but not
  // for a column.
  QVariant Buffer(const char* column) {
    return Scalar(QStringLiteral("select %1 from x_hkdyb").arg(column));
  }
};

TEST_F(VoucherTest, TheBufferHoldsTheLastEntryWithThePrintingOperator) {
  const qint64 first = AddEntry("应收款", "CW2603050001", "华东机电", 1234.5, "2026-03-05");
  const qint64 second = AddEntry("应付款", "CW2603050002", "西部电缆", -80.06, "2026-03-06");
  // Gives the second entry its own payment method, summary and entering user. 'u9' differs from
  // both printing names, so the czy check below can tell the two apart.
  Db().Execute("update dd_hkb set czy='u9', skfs='转账', zy='材料款' where iid= :i",
               {{"i", second}});
  // Two fills in a row: the second has to replace the first row, which the count of 1 and the
  // second entry's number confirm.
  ASSERT_TRUE(FillVoucher(Db(), first, "张会计"));
  ASSERT_TRUE(FillVoucher(Db(), second, "李出纳"));
  EXPECT_EQ(Count("x_hkdyb"), 1);
  EXPECT_EQ(Buffer("djh").toString(), "CW2603050002");
  EXPECT_EQ(Buffer("drq").toString(), "2026-03-06");
  EXPECT_EQ(Buffer("dwmc").toString(), "西部电缆");
  EXPECT_EQ(Buffer("skfs").toString(), "转账");
  EXPECT_EQ(Buffer("je").toDouble(), -80.06);
  // -80.06 in capitals: 负 for the sign, 捌拾元 for 80, 零 for the empty tenths place, 陆分 for 0.06.
  EXPECT_EQ(Buffer("jedx").toString(), "负捌拾元零陆分");
  EXPECT_EQ(Buffer("zy").toString(), "材料款");
  EXPECT_EQ(Buffer("czy").toString(), "李出纳");  // who prints, not who entered
  EXPECT_EQ(Buffer("cn").toString(), "");

  // No such entry: the buffer stays as it was.
  EXPECT_FALSE(FillVoucher(Db(), second + 100, "张会计"));
  EXPECT_EQ(Buffer("djh").toString(), "CW2603050002");
}

TEST_F(VoucherTest, TheShippedTemplatesPrintTheVoucherOnOnePage) {
  WriteMissingTemplates(Folder() + "report");
  const qint64 iid = AddEntry("应收款", "CW2603050001", "华东机电", 1234.5, "2026-03-05");
  ASSERT_TRUE(FillVoucher(Db(), iid, "张会计"));
  struct Case {
    const char* file;
    const char* title;
  };
  // Both templates print the same buffer row, filled once above, so the title comes from the
  // template and not from the kind of entry.
  for (const Case& c : {Case{"stpt", "收款凭证"}, Case{"stptf", "付款凭证"}}) {
    PrintJob job(c.file);
    job.Prepare();
    const PreparedReport& r = job.Prepared();
    // Has to be an ASSERT, since pages[0] is read next.
    ASSERT_EQ(r.pages.size(), 1u) << c.file;
    const PreparedPage& page = r.pages[0];
    EXPECT_EQ(page.TextsOf("title"), QStringList{c.title});
    EXPECT_EQ(page.TextsOf("djh"), QStringList{"单号：CW2603050001"});
    EXPECT_EQ(page.TextsOf("drq"), QStringList{"日期：2026-03-05"});
    EXPECT_EQ(page.TextsOf("dwmc"), QStringList{"华东机电"});
    // 1234.5 is padded to two decimals here, while the capitals below end at 伍角 with no word for
    // the empty hundredths.
    EXPECT_EQ(page.TextsOf("je"), QStringList{"￥1234.50"});
    EXPECT_EQ(page.TextsOf("jedx"), QStringList{"壹仟贰佰叁拾肆元伍角"});
    EXPECT_EQ(page.TextsOf("zy"), QStringList{"货款"});
    EXPECT_EQ(page.TextsOf("skfs"), QStringList{"现金"});
    EXPECT_EQ(page.TextsOf("czy"), QStringList{"制单：张会计"});
  }
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

}  // namespace
