// A conversion into another kind's scratch table, as an order becomes an
// outbound note: lines mapped and skipped by the declaration, the target
// emptied first, the header made from the source's, the source unchanged.
#include <gtest/gtest.h>

#include <QDate>

#include "documents/DocConversion.h"
#include "platform/db/Query.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/common/TypedInput.h"
#include "support/ProgramFixture.h"

namespace {

const DocEditKind& OutboundLikeKind() {
  static const DocEditKind kind = [] {
    DocEditKind k;
    k.prefix = "CK";
    k.nextNumber = [] { return QString("CK2401150007"); };
    k.scratchTable = "dd_ckmxbls";
    k.lineTable = "dd_ckmxb";
    k.headerTable = "dd_ckhzb";
    k.numberColumn = "xsdh";
    k.sourceColumn = "ddbh";
    k.qtyColumn = "sl";
    k.amountColumn = "je";
    return k;
  }();
  return kind;
}

class DocConversionTest : public ProgramFixture {};

TEST_F(DocConversionTest, LinesAreMappedOrSkippedAndTheSourceStaysAsItWas) {
  Db().Execute(
      "insert into dd_hzb(ddbh,khbh,khmc,lxr,htbh,drq) values('DD1','80001','北京销售','王五',"
      "'HT-1','2024-01-02')");
  Db().Execute(
      "insert into dd_mxb(ddbh,spbh,ddsl,dj,wjsl) values('DD1','A',5,2,3),('DD1','B',4,1,0),"
      "('DD1','C',1,0.125,1),('DD2','D',1,1,1)");
  Db().Execute("insert into dd_ckmxbls(xsdh,spbh,sl) values('CK9','OLD',1)");

  DocConversion c;
  c.source = &SalesOrderKind();
  c.question = "您确定把订单号为:%1 的记录生成出库单吗？";
  c.line = [](Connection&, const Query& line, const QString& number) {
    const double open = line.AsFloat("wjsl");
    if (open <= 0) return Params{};  // nothing left to deliver
    return Params{{"ddbh", line.AsString("ddbh")}, {"xsdh", number},
                  {"spbh", line.AsString("spbh")}, {"sl", open},
                  {"dj", line.AsFloat("dj")},      {"je", open * line.AsFloat("dj")}};
  };
  c.header = [](const DocHeader& source, const QString& number) {
    DocHeader h = source;
    h.source = source.number;
    h.number = number;
    h.date = DateText(QDate::currentDate());
    return h;
  };
  const QString before = Scalar("select group_concat(spbh||ddsl||wjsl) from dd_mxb").toString();
  const ConvertedDocument doc = FillConversion(Db(), c, OutboundLikeKind(), "DD1");

  EXPECT_EQ(doc.number, "CK2401150007");
  EXPECT_EQ(doc.header.number, "CK2401150007");
  EXPECT_EQ(doc.header.source, "DD1");
  EXPECT_EQ(doc.header.partyName, "北京销售");
  EXPECT_EQ(doc.header.contract, "HT-1");
  EXPECT_EQ(doc.header.date, DateText(QDate::currentDate()));
  EXPECT_EQ(Scalar("select group_concat(spbh||':'||sl||':'||xsdh||':'||ddbh) from "
                   "(select * from dd_ckmxbls order by iid)")
                .toString(),
            "A:3.0:CK2401150007:DD1,C:1.0:CK2401150007:DD1");
  EXPECT_EQ(Scalar("select group_concat(spbh||ddsl||wjsl) from dd_mxb").toString(), before);
}

TEST_F(DocConversionTest, WithoutAHeaderMappingTheCopyGetsTodayAndTheFreshNumber) {
  Db().Execute(
      "insert into dd_hzb(ddbh,khbh,khmc,fkfs,drq) values('DD1','80001','北京销售','现金',"
      "'2024-01-02')");
  DocConversion c;
  c.source = &SalesOrderKind();
  c.line = [](Connection&, const Query&, const QString&) { return Params{}; };
  const ConvertedDocument doc = FillConversion(Db(), c, OutboundLikeKind(), "DD1");
  EXPECT_EQ(doc.header.number, "CK2401150007");
  EXPECT_EQ(doc.header.date, DateText(QDate::currentDate()));
  EXPECT_EQ(doc.header.payment, "现金");
  EXPECT_EQ(Count("dd_ckmxbls"), 0);  // emptied first
}

}  // namespace
