// A conversion into another kind's scratch table, as an order becomes an
// outbound note: lines mapped and skipped by the declaration, the target
// emptied first, the header made from the source's, the source unchanged.
#include <gtest/gtest.h>

#include <QDate>

#include "documents/DocConversion.h"
#include "documents/OrderLinks.h"
#include "documents/PurchaseLinks.h"
#include "inbound/InboundKind.h"
#include "outbound/OutboundKind.h"
#include "platform/db/Query.h"
#include "platform/text/NumberText.h"
#include "purchasing/PurchaseOrderKind.h"
#include "queries/OrderProgress.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/common/TypedInput.h"
#include "support/ProgramFixture.h"

namespace {

// The kind is built once, on the first call, and every later call returns the same object, so a
// conversion may keep a reference to it. It fills in just the members set here; the rest keep
// their defaults.
const DocEditKind& OutboundLikeKind() {
  static const DocEditKind kind = [] {
    DocEditKind k;
    k.prefix = "CK";
    // A constant number lets the tests compare the header and each line's xsdh with a literal. A
    // real counter would depend on what is already stored.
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
  // A has 3 outstanding and C has 1, so both are copied. B has 0 and must be skipped, and D
  // belongs to DD2, so it must not be picked up with DD1.
  Db().Execute(
      "insert into dd_mxb(ddbh,spbh,ddsl,dj,wjsl) values('DD1','A',5,2,3),('DD1','B',4,1,0),"
      "('DD1','C',1,0.125,1),('DD2','D',1,1,1)");
  // A leftover row under another number. If the fill did not empty the table first, OLD would
  // appear in the joined text checked below.
  Db().Execute("insert into dd_ckmxbls(xsdh,spbh,sl) values('CK9','OLD',1)");

  DocConversion c;
  c.source = &SalesOrderKind();
  c.question = "您确定把订单号为:%1 的记录生成出库单吗？";
  // Called for a source line with the fresh number; an empty Params means that no row is written
  // for it. A gives sl 3 and je 3 * 2 = 6, C gives sl 1 and je 0.125. The quantity is what is
  // still open, not the 5 ordered.
  c.line = [](Connection&, const Query& line, const QString& number) {
    const double open = line.AsFloat("wjsl");
    if (open <= 0) return Params{};  // nothing left to deliver
    return Params{{"ddbh", line.AsString("ddbh")}, {"xsdh", number},
                  {"spbh", line.AsString("spbh")}, {"sl", open},
                  {"dj", line.AsFloat("dj")},      {"je", open * line.AsFloat("dj")}};
  };
  // Starts from a copy of the source header so that the party and contract carry over, then
  // replaces what belongs to the new document. The old number is read from source, not from h, so
  // the order of these assignments does not matter.
  c.header = [](const DocHeader& source, const QString& number) {
    DocHeader h = source;
    h.source = source.number;
    h.number = number;
    h.date = DateText(QDate::currentDate());
    return h;
  };
  // Taken before the fill and over the whole line table, DD2 included, so a change to the article,
  // ordered or outstanding quantity of any order's line would show in the last check.
  const QString before = Scalar("select group_concat(spbh||ddsl||wjsl) from dd_mxb").toString();
  const ConvertedDocument doc = FillConversion(Db(), c, OutboundLikeKind(), "DD1");

  EXPECT_EQ(doc.number, "CK2401150007");
  EXPECT_EQ(doc.header.number, "CK2401150007");
  EXPECT_EQ(doc.header.source, "DD1");
  EXPECT_EQ(doc.header.partyName, "北京销售");
  EXPECT_EQ(doc.header.contract, "HT-1");
  EXPECT_EQ(doc.header.date, DateText(QDate::currentDate()));
  // The inner select fixes the row order before the values are joined. The quantities read 3.0 and
  // 1.0 because they were bound as doubles, and a real number turns into text with its decimal
  // point.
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
  // No header function is set, so the fill has to make the header itself: payment comes from the
  // order's fkfs, while the date must be today's and not the stored 2024-01-02.
  DocConversion c;
  c.source = &SalesOrderKind();
  c.line = [](Connection&, const Query&, const QString&) { return Params{}; };
  const ConvertedDocument doc = FillConversion(Db(), c, OutboundLikeKind(), "DD1");
  EXPECT_EQ(doc.header.number, "CK2401150007");
  EXPECT_EQ(doc.header.date, DateText(QDate::currentDate()));
  EXPECT_EQ(doc.header.payment, "现金");
  EXPECT_EQ(Count("dd_ckmxbls"), 0);  // emptied first
}

// --- the conversions written in one statement --------------------------------------

// The per-line makers as each conversion ran them line by line, through the
// line's values as the data set reads them: what the single statements must
// write, figure for figure.
Params ReferenceRow(const Query& line, Params keys, double quantity, double price, double amount,
                    double purchasePrice) {
  // The two document numbers differ in column and meaning between conversions, so the caller
  // passes them in and the columns common to all targets are appended after them.
  Params row = std::move(keys);
  // These columns have the same name in the source line and in the target, so one name serves for
  // both reading and writing.
  for (const char* text : {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spbh", "spmc",
                           "xhgg", "sppyzjh", "dw"})
    row.push_back({text, line.AsString(text)});
  // The date is handed on as the raw value rather than as text, so a missing date stays
  // distinguishable from an empty string when value types are compared.
  row.insert(row.end(), {{"sl", quantity},
                         {"dj", price},
                         {"je", CheckedNumber(amount)},
                         {"czy", line.AsString("czy")},
                         {"drq", line.Value("drq")},
                         {"bzsm", line.AsString("bzsm")},
                         {"jhdj", purchasePrice},
                         {"htbh", line.AsString("htbh")}});
  return row;
}

double ReferencePurchasePrice(Connection& conn, const Query& line) {
  Query goods(&conn);
  goods.SetSQL("select * from dd_spmcb where spbh= :spbh");
  goods.SetParam("spbh", line.AsString("spbh"));
  goods.Open();
  // A line may name goods that are no longer in the table, as ZZ below does; its purchase price is
  // then 0 and the line is still written.
  return goods.IsEmpty() ? 0.0 : goods.AsFloat("jhdj");
}

// Takes every line, even with nothing outstanding, and uses the purchase price stored on the line.
// The amount is rounded to cents: 3 at 0.125 is 0.375, an exact tie, which is where a different
// rounding rule would show.
Params ReferenceOutbound(Connection&, const Query& line, const QString& number) {
  const double open = line.AsFloat("wjsl"), price = line.AsFloat("dj");
  return ReferenceRow(line, {{"ddbh", line.AsString("ddbh")}, {"xsdh", number}}, open, price,
                      RoundToDecimals(open * price, 2), line.AsFloat("jhdj"));
}

// Here the fresh number goes into ddbh and the source's number into cgdh, the reverse of the
// outbound case, where ddbh keeps the source's number.
Params ReferenceInbound(Connection&, const Query& line, const QString& number) {
  const double open = line.AsFloat("wjsl"), price = line.AsFloat("dj");
  return ReferenceRow(line, {{"ddbh", number}, {"cgdh", line.AsString("cgdh")}}, open, price,
                      RoundToDecimals(open * price, 2), line.AsFloat("jhdj"));
}

// Orders the full ddsl whatever is outstanding, and takes the price from the goods table for both
// dj and jhdj, ignoring the line's own. 5 at a goods price of 1.5 gives 7.5, left unrounded.
Params ReferencePurchase(Connection& conn, const Query& line, const QString& number) {
  const double price = ReferencePurchasePrice(conn, line), ordered = line.AsFloat("ddsl");
  return ReferenceRow(line, {{"ddbh", line.AsString("ddbh")}, {"cgdh", number}}, ordered, price,
                      ordered * price, price);
}

// Differs from ReferenceOutbound in three ways: lines with nothing open are skipped, the amount
// stays unrounded (0.375 remains 0.375), and the purchase price is looked up in the goods table.
Params ReferenceProgressOutbound(Connection& conn, const Query& line, const QString& number) {
  const double open = line.AsFloat("wjsl"), price = line.AsFloat("dj");
  if (open <= 0) return {};
  return ReferenceRow(line, {{"ddbh", line.AsString("ddbh")}, {"xsdh", number}}, open, price,
                      open * price, ReferencePurchasePrice(conn, line));
}

// Skips lines with nothing open and otherwise shares ReferenceInbound, so the amount is rounded
// here, unlike in the outbound progress case.
Params ReferenceProgressInbound(Connection& conn, const Query& line, const QString& number) {
  return line.AsFloat("wjsl") > 0 ? ReferenceInbound(conn, line, number) : Params{};
}

// Keeps the address of source, so the kind must outlive the conversion. Neither line nor header is
// set.
DocConversion Declared(const DocEditKind& source, LineSql lines) {
  DocConversion c;
  c.source = &source;
  c.lineSql = std::move(lines);
  return c;
}

class SetConversionTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Shop().Goods("A").Cost(1.5);
    Shop().Goods("B").Cost(0.1);
    Db().Execute("insert into dd_spmcb(spbh,spmc) values('N','无进价')");  // jhdj null
    Db().Execute(
        "insert into dd_hzb(ddbh,khbh,khmc,drq) values('DD1','80001','北京销售','2024-01-02')");
    Db().Execute(
        "insert into dd_cghzb(cgdh,khbh,khmc,drq) values('CG1','90001','上海供货','2024-01-02')");
    // Lines full and empty: ties and near ties of the cents, nothing or less
    // than nothing outstanding, unknown goods, missing texts, figures and dates.
    const char* lines =
        "('%1','80001','北京销售','北京','bjxs','王五','010','赵六','A','螺丝','M3','ls','个',"
        "5,0.125,0.625,3,1.2,'李四','2024-01-02','备注','HT-1'),"
        "('%1',null,null,null,null,null,null,null,'B',null,null,null,null,"
        "1,2.675,2.675,1,null,null,null,null,null),"
        "('%1','80001','北京销售','','','','','','N','无','','','件',"
        "2,1.005,2.01,1,0,'李四','2024-01-03','',''),"
        "('%1','80001','北京销售','','','','','','ZZ','已删','','','件',"
        "7,0.3333333333333333,2.3333333333333335,null,0.5,'李四','2024-01-03','',''),"
        "('%1','80001','北京销售','','','','','','A','螺丝','','','个',"
        "4,2.5,10,0,1.5,'李四','2024-01-03','',''),"
        "('%1','80001','北京销售','','','','','','B','螺母','','','个',"
        "4,1.015,4.06,-1,1.5,'李四','2024-01-03','','')";
    Db().Execute(QString("insert into dd_mxb(ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,"
                         "xhgg,sppyzjh,dw,ddsl,dj,ddje,wjsl,jhdj,czy,drq,bzsm,htbh) values") +
                 QString(lines).arg("DD1"));
    // The same values fit both tables because the column lists match place by place; only names
    // differ, such as sl and je here for ddsl and ddje above.
    Db().Execute(QString("insert into dd_cgmxb(cgdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,"
                         "xhgg,sppyzjh,dw,sl,dj,je,wjsl,jhdj,czy,drq,bzsm,htbh) values") +
                 QString(lines).arg("CG1"));
    // Gives the purchase lines a ddbh of their own. An inbound statement that copied it instead of
    // writing the fresh number would fail the comparison.
    Db().Execute("update dd_cgmxb set ddbh='DD1'");
    // Copied in iid order so that rows come out in the same sequence as from dd_mxb. The purchase
    // price jhdj is not carried over.
    Db().Execute(
        "insert into dd_mxbqk(ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
        "ddsl,dj,ddje,wjsl,drq,czy,bzsm,htbh) select ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,"
        "spbh,spmc,xhgg,sppyzjh,dw,ddsl,dj,ddje,wjsl,drq,czy,bzsm,htbh from dd_mxb order by iid");
  }

  // Every scratch row of the kind with each value's type, iid aside.
  std::string Scratch(const DocEditKind& kind) {
    // The type name tells a null or an integer from a real with the same text, and 17 significant
    // digits identify a double exactly, so a difference in the last bit shows up.
    Query q(&Db());
    q.SetSQL("select * from " + kind.scratchTable + " order by iid");
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList row;
      for (const QString& field : q.FieldNames())
        if (field != "iid")
          row << field + "=" + q.Value(field).typeName() + ":" +
                     QString::number(q.Value(field).toDouble(), 'g', 17) + "/" +
                     q.Value(field).toString();
      rows << row.join(' ');
    }
    return rows.join('\n').toStdString();
  }
};

// Each conversion that writes its lines in one statement writes what its
// line-by-line maker wrote, row for row, and so does the same line maker
// over the picked lines of a source pick.
TEST_F(SetConversionTest, OneStatementWritesWhatTheLineByLineMakersWrote) {
  using Maker = Params (*)(Connection&, const Query&, const QString&);
  const OrderProgressKind& delivery = OrderDeliveryProgress();
  const OrderProgressKind& execution = PurchaseExecution();
  struct Case {
    const char* what;
    DocConversion conversion;
    Maker reference;
    const DocEditKind& target;
    QString source;
  } cases[] = {
      {"order into outbound note", Declared(SalesOrderKind(), OutboundLineFromOrderLine()),
       ReferenceOutbound, OutboundKind(), "DD1"},
      {"order into purchase order", Declared(SalesOrderKind(), PurchaseLineFromOrderLine()),
       ReferencePurchase, PurchaseOrderKind(), "DD1"},
      {"purchase order into inbound note",
       Declared(PurchaseOrderTables(), InboundLineFromPurchaseLine()), ReferenceInbound,
       InboundKind(), "CG1"},
      {"order delivery progress into outbound note", delivery.conversion, ReferenceProgressOutbound,
       OutboundKind(), "DD1"},
      {"purchase execution into inbound note", execution.conversion, ReferenceProgressInbound,
       InboundKind(), "CG1"},
  };
  for (Case& c : cases) {
    FillConversion(Db(), c.conversion, c.target, c.source);
    // Must be read before the second fill, which writes to the same scratch table.
    const std::string oneStatement = Scratch(c.target);
    // Copies everything else of the conversion, header and source lines included, so the way the
    // lines are made is the one difference between the two runs.
    DocConversion byLine = c.conversion;
    byLine.lineSql = {};
    byLine.line = c.reference;
    FillConversion(Db(), byLine, c.target, c.source);
    EXPECT_EQ(oneStatement, Scratch(c.target)) << c.what;
    // Keeps two empty results from passing as equal. Three of the six lines have a positive wjsl
    // (3, 1 and 1), so a maker that skips the others still writes three.
    EXPECT_GE(Count(c.target.scratchTable), 3) << c.what;

    // The picked lines (every other one ticked) of a source pick.
    const DocEditKind& source = *c.conversion.source;
    const QString table =
        c.conversion.sourceLines.isEmpty() ? source.lineTable : c.conversion.sourceLines;
    if (table == "dd_mxbqk") continue;  // no picker lists the work table
    // With iids counting from 1, the first, third and fifth lines are ticked. Their wjsl is 3, 1
    // and 0, hence at least two rows below even when empty lines are skipped.
    Db().Execute("update " + table + " set sfxz=(iid % 2)");
    Query picked(&Db());
    picked.SetSQL("select * from " + table + " where " + source.numberColumn + "='" + c.source +
                  "' order by iid");
    picked.Open();
    ASSERT_TRUE(TakePickedLines(Db(), c.conversion, c.target, picked, "X1"));
    const std::string picks = Scratch(c.target);
    // Reads the same open query again with the same number. The comparison can hold only if this
    // pick replaces the rows of the previous one instead of adding to them.
    ASSERT_TRUE(TakePickedLines(Db(), byLine, c.target, picked, "X1"));
    EXPECT_EQ(picks, Scratch(c.target)) << c.what;
    EXPECT_GE(Count(c.target.scratchTable), 2) << c.what;
  }
}

}  // namespace
