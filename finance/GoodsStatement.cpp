#include "finance/GoodsStatement.h"

#include "documents/DocHeader.h"
#include "documents/DocPeriod.h"
#include "platform/db/Query.h"
#include "platform/db/Refusal.h"
#include "platform/reportcore/PreparedReport.h"
#include "platform/text/NumberText.h"

namespace {

DocFilterSpec StatementFilter(const QString& partyCaption) {
  DocFilterSpec spec;
  spec.partyCaption = partyCaption;
  spec.party = {{QStringLiteral("khbh"), Match::Prefix},
                {QStringLiteral("khmc"), Match::Substring},
                {QStringLiteral("khpyzjh"), Match::Prefix}};
  // Lines without any party data are never part of a statement.
  spec.partyAlways = true;
  spec.lookup = false;
  FilterField salesman = filters::Salesman();
  salesman.component = QStringLiteral("ComboBox1");
  spec.fields = {
      filters::DateFrom(), filters::DateTo(), salesman,
      filters::Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      filters::Text(QStringLiteral("Edit1"), QStringLiteral("订单号"), QStringLiteral("ddbh"))};
  return spec;
}

GoodsStatementKind MakeKind(bool outbound) {
  GoodsStatementKind k;
  if (outbound) {
    k.unit = QStringLiteral("ckddgl");
    k.caption = QStringLiteral("出库对帐单管理");
    k.partyCaption = QStringLiteral("客户编号或名称");
    k.partyCodeTitle = QStringLiteral("客户编号");
    k.partyNameTitle = QStringLiteral("客户名称");
    k.numberTitle = QStringLiteral("出库单号");
    k.lineTable = QStringLiteral("dd_ckmxb");
    k.headerTable = QStringLiteral("dd_ckhzb");
    k.numberColumn = QStringLiteral("xsdh");
    k.templateFile = QStringLiteral("sdgdz");
  } else {
    k.unit = QStringLiteral("cgddgl");
    k.caption = QStringLiteral("采购对帐管理");
    k.partyCaption = QStringLiteral("供货商号或名称");
    k.partyCodeTitle = QStringLiteral("供货商编号");
    k.partyNameTitle = QStringLiteral("供货商名称");
    k.numberTitle = QStringLiteral("采购单号");
    k.lineTable = QStringLiteral("dd_cgmxb");
    k.headerTable = QStringLiteral("dd_cghzb");
    k.numberColumn = QStringLiteral("cgdh");
    k.templateFile = QStringLiteral("sdgdzr");
  }
  k.filters = StatementFilter(k.partyCaption);
  return k;
}

// A party row for each party code among the listed lines, compared as the
// database compares codes (and as the report links lines to their party
// row). It comes from the party's first note, the lowest note number in the
// database's order, and that note's first line: the header of that note,
// or that line where the header is gone; it carries the sums of the party's
// listed lines; the rows follow their first notes. None of it depends on
// the order the grid shows the lines in.
const char kSectionsSql[] =
    "with lines as materialized (select iid,coalesce(khbh,'') as code,coalesce(%3,'') as number,"
    "sl,je from (%5)),"
    "firsts as (select iid,code,number,row_number() over (partition by code collate gbk_nocase "
    "order by number collate gbk_nocase,iid) as pick from lines),"
    "totals as (select code collate gbk_nocase as party,sum(sl) as quantity,sum(je) as amount "
    "from lines group by 1) "
    "select f.code,t.quantity,t.amount,%4 from firsts f join totals t on t.party=f.code collate "
    "gbk_nocase join %1 l on l.iid=f.iid left join %2 h on h.iid=(select iid from %2 where "
    "%3=f.number limit 1) where f.pick=1 order by f.number collate gbk_nocase,f.iid";
// The party data a party row takes from its first note's header, or from
// the note's first line when that header is gone.
const char* const kSectionColumns[] = {"ddbh", "khmc", "khdz", "lxr", "lxdh",
                                       "ywy",  "bzsm", "htbh", "drq"};

QString SectionsSql(const GoodsStatementKind& kind, const QString& linesSql) {
  QStringList chosen;
  for (const char* column : kSectionColumns)
    chosen << QStringLiteral("case when h.iid is null then l.%1 else h.%1 end as %1").arg(column);
  return QString::fromUtf8(kSectionsSql)
      .arg(kind.lineTable, kind.headerTable, kind.numberColumn, chosen.join(QLatin1Char(',')),
           linesSql);
}

}  // namespace

const GoodsStatementKind& OutboundGoodsStatement() {
  static const GoodsStatementKind kind = MakeKind(true);
  return kind;
}

const GoodsStatementKind& PurchaseGoodsStatement() {
  static const GoodsStatementKind kind = MakeKind(false);
  return kind;
}

GoodsStatementStore::GoodsStatementStore(Connection& conn, const GoodsStatementKind& kind)
    : conn_(conn), kind_(kind) {}

DocConditions GoodsStatementStore::PeriodOf(const DocConditions& c) const {
  return PeriodRead(conn_, kind_.lineTable, c, kind_.numberColumn);
}

QString GoodsStatementStore::LinesSql(const DocConditions& c) const {
  return ListSql(DatedTable(kind_.lineTable, c), c, kind_.numberColumn);
}

SumsStatement GoodsStatementStore::LineTotals(const DocConditions& c) const {
  return {TotalsSql(DatedTable(kind_.lineTable, c), QStringLiteral("sl"), QStringLiteral("je"), c),
          c.params};
}

void GoodsStatementStore::FillPrintBuffers(Query& lines, const QString& operatorName,
                                           const PrintCompany& company) {
  // Lines of years are refused on their count, before any is read or written.
  if (const QString refused = PrintLimitError(lines.CountUpTo(kMostPrintedLines));
      !refused.isEmpty())
    throw Refusal(refused);
  // The grid's lines in the grid's order: its statement under its present order.
  const QString linesSql = lines.OrderedSql();
  if (linesSql.isEmpty()) throw DbError(QStringLiteral("对帐单的行顺序无法重现"));
  const Params& params = lines.ParamValues();
  DocHeader section;
  section.partyCode = QStringLiteral("code");  // the lines link to their section by this code
  section.number = QStringLiteral("ddbh");     // a section names the note's source sales order
  section.partyName = QStringLiteral("khmc");
  section.address = QStringLiteral("khdz");
  section.contact = QStringLiteral("lxr");
  section.phone = QStringLiteral("lxdh");
  section.salesman = QStringLiteral("ywy");
  section.remark = QStringLiteral("bzsm");
  section.contract = QStringLiteral("htbh");
  Params headerParams = params;
  for (const auto& p : PrintHeaderParams(operatorName, QString(), company))
    headerParams.push_back(p);

  Transaction t(conn_);
  ClearPrintBuffers(conn_);
  conn_.Execute(PrintLinesInsertSql({QStringLiteral("sl"), QStringLiteral("je"), false},
                                    kind_.numberColumn, QStringLiteral("drq"), linesSql),
                params);
  conn_.Execute(PrintHeadersInsertSql(section, QStringLiteral("fixed_two_text(quantity)"),
                                      QStringLiteral("fixed_two_text(amount)"),
                                      QStringLiteral("drq"), SectionsSql(kind_, linesSql)),
                headerParams);
  t.Commit();
  lines.Last();
}
