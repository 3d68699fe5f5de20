#include "finance/GoodsStatement.h"

#include <algorithm>
#include <map>
#include <vector>

#include "documents/DocHeader.h"
#include "platform/db/Query.h"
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

// The party data of a section: the header of the party's first note, or the
// line's own party columns when that header is gone.
DocHeader SectionHeader(Connection& conn, const GoodsStatementKind& kind, const QString& number,
                        const Query& line, QVariant& date) {
  Query h(&conn);
  h.SetSQL(
      QStringLiteral("select * from %1 where %2= :n").arg(kind.headerTable, kind.numberColumn));
  h.SetParam(QStringLiteral("n"), number);
  h.Open();
  const Query& from = h.IsEmpty() ? line : h;
  DocHeader header;
  header.partyCode = from.AsString(QStringLiteral("khbh"));
  header.partyName = from.AsString(QStringLiteral("khmc"));
  header.address = from.AsString(QStringLiteral("khdz"));
  header.contact = from.AsString(QStringLiteral("lxr"));
  header.phone = from.AsString(QStringLiteral("lxdh"));
  header.salesman = from.AsString(QStringLiteral("ywy"));
  header.remark = from.AsString(QStringLiteral("bzsm"));
  header.contract =
      from.HasField(QStringLiteral("htbh")) ? from.AsString(QStringLiteral("htbh")) : QString();
  // A section names the note's source sales order.
  header.number = from.AsString(QStringLiteral("ddbh"));
  date = from.Value(QStringLiteral("drq"));
  return header;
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

QString GoodsStatementStore::LinesSql(const DocConditions& c) const {
  return ListSql(kind_.lineTable, c, kind_.numberColumn);
}

GoodsStatementStore::Totals GoodsStatementStore::LineTotals(const DocConditions& c) {
  Query q(&conn_);
  q.SetSQL(TotalsSql(kind_.lineTable, QStringLiteral("sl"), QStringLiteral("je"), c));
  for (const auto& [name, value] : c.params) q.SetParam(name, value);
  q.Open();
  return {q.AsFloat(QStringLiteral("expr1001")), q.AsFloat(QStringLiteral("expr1002"))};
}

void GoodsStatementStore::FillPrintBuffers(Query& lines, const QString& operatorName,
                                           const PrintCompany& company) {
  struct Section {
    QString firstNumber;
    int firstRow = 0;
    double quantity = 0;
    double amount = 0;
  };
  std::map<QString, Section> sections;
  const PrintLineColumns figures{QStringLiteral("sl"), QStringLiteral("je"), false};
  Transaction t(conn_);
  ClearPrintBuffers(conn_);
  int ixh = 0;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    InsertPrintRow(conn_, QStringLiteral("tb_mxb"),
                   PrintLineRow(figures, lines, kind_.numberColumn,
                                lines.Value(QStringLiteral("drq")), ++ixh));
    const QString code = lines.AsString(QStringLiteral("khbh"));
    const QString number = lines.AsString(kind_.numberColumn);
    auto [it, added] = sections.try_emplace(code);
    Section& s = it->second;
    if (added || number < s.firstNumber) {
      s.firstNumber = number;
      s.firstRow = lines.RecNo();
    }
    s.quantity += lines.AsFloat(QStringLiteral("sl"));
    s.amount += lines.AsFloat(QStringLiteral("je"));
  }
  std::vector<std::pair<QString, const Section*>> order;
  for (const auto& [code, s] : sections) order.emplace_back(code, &s);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.second->firstNumber < b.second->firstNumber;
  });
  const int last = lines.RecNo();
  for (const auto& [code, s] : order) {
    lines.MoveTo(s->firstRow);
    QVariant date;
    const DocHeader header = SectionHeader(conn_, kind_, s->firstNumber, lines, date);
    DocHeader section = header;
    section.partyCode = code;  // the lines link to their section by this code
    Params row = PrintHeaderRow(section, FixedTwoText(s->quantity), FixedTwoText(s->amount), date,
                                operatorName, QString(), company);
    InsertPrintRow(conn_, QStringLiteral("tb_khb"), row);
  }
  if (last >= 0) lines.MoveTo(last);
  t.Commit();
}
