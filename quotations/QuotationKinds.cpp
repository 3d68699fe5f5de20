#include "quotations/QuotationKinds.h"

#include <algorithm>

#include "documents/DocKindParts.h"
#include "platform/db/Query.h"
#include "shell/Global.h"
#include "shell/common/temp.h"

namespace {

const char* const kSalesmanSql = "select * from dd_ywyb where xm= :xm";
const char* const kCustomerSql = "select * from dd_khmcb where khbh= :khbh";
const char* const kCompanySql = "select * from dd_yfgsmcb";

// Sets a column of a buffer row, replacing the family's value when it has one.
void Put(Params& row, const QString& column, const QVariant& value) {
  auto it = std::find_if(row.begin(), row.end(), [&](const auto& p) { return p.first == column; });
  if (it != row.end())
    it->second = value;
  else
    row.push_back({column, value});
}

// Copies columns of the first row of sql (empty texts when there is none)
// into the buffer row: {buffer column, row column}.
void PutRowOf(Connection& conn, const char* sql, const Params& params, Params& row,
              std::initializer_list<std::pair<const char*, const char*>> columns) {
  Query q(&conn);
  q.SetSQL(QString::fromUtf8(sql));
  for (const auto& [name, value] : params) q.SetParam(name, value);
  q.Open();
  for (const auto& [buffer, field] : columns)
    Put(row, QString::fromLatin1(buffer),
        q.IsEmpty() ? QString() : q.AsString(QString::fromLatin1(field)));
}

// What quotations and contracts share: the line tables' shape, no stock, no
// links, no merging, a fixed page group of 280 lines and the two templates
// chosen by strdyspbh alone.
DocEditKind MakeOfferKind(const QString& stem) {
  DocEditKind k;
  k.qtyColumn = QStringLiteral("ddsl");
  k.amountColumn = QStringLiteral("ddje");
  k.numberColumn = QStringLiteral("ddbh");
  k.storedColumns = QStringLiteral(
                        "ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,ddsl,"
                        "dj,ddje,czy,drq,bzsm,jhdj,htbh,ddzt")
                        .split(QLatin1Char(','));
  k.columns = EditorLineColumns(k, {.remarkWidth = 189});
  SetParty(k, PartyKind::Customer);
  k.goodsSearchOrder = QStringLiteral("spbh,spmc");
  k.goodsPickerOrder = QStringLiteral("spbh,spmc");
  k.wheelMovesGrid = true;
  k.save.lineColumns = QStringLiteral(
                           "khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spmc,xhgg,sppyzjh,dw,ddsl,dj,ddje,"
                           "czy,bzsm,jhdj,htbh,ddzt")
                           .split(QLatin1Char(','));
  k.fixedGroupSize = 280;
  k.templateName = [stem](const TGlobal& g) {
    return stem + (g.strdyspbh == QStringLiteral("是") ? QString() : QStringLiteral("w")) +
           QStringLiteral(".rmf");
  };
  k.printLineNumber = QStringLiteral("ddbh");
  k.printCopiesDate = true;
  k.printCopiesNumber = true;

  DocEditCaptions& c = k.captions;
  c.entryGroup = QStringLiteral("输入一行出库单");
  c.hint = QStringLiteral("按钮整张订单录入完后点“保存整张订单”按钮！");
  c.printNumberEmpty = QStringLiteral("订单号不能为空！");
  return k;
}

DocEditKind MakeQuotationKind() {
  DocEditKind k = MakeOfferKind(QStringLiteral("sdgbj"));
  k.prefix = QStringLiteral("BJ");
  k.nextNumber = NextQuotationNo;
  k.printKind = dkQuotation;
  k.scratchTable = QStringLiteral("dd_bjmxbls");
  k.lineTable = QStringLiteral("dd_bjmxb");
  k.headerTable = QStringLiteral("dd_bjhzb");
  k.list5 = QStringLiteral("付款方式");
  k.list6 = QStringLiteral("送货方式");
  k.priceRule = PriceRule::LastOrSalesPrice;
  k.lastPrice = LastQuotationPrice;
  k.priceMemory = QStringLiteral("j_bjb");
  // The terms and the salesman's phone (empty when no salesman has that name).
  k.printHeader = [](Connection& conn, const DocHeader& h, Params& row) {
    Put(row, QStringLiteral("fkfs"), h.payment);
    Put(row, QStringLiteral("shfs"), h.delivery);
    PutRowOf(conn, kSalesmanSql, {{QStringLiteral("xm"), h.salesman}}, row, {{"ywylxdh", "lxdh"}});
  };

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("编辑报价单");
  c.number = QStringLiteral("报价单号");
  c.contract = QStringLiteral("货期");
  c.reset = QStringLiteral("重填报价单");
  c.save = QStringLiteral("保存整张报价单");
  c.design = QStringLiteral("报价单报表设计");
  return k;
}

DocEditKind MakeContractKind() {
  DocEditKind k = MakeOfferKind(QStringLiteral("sdght"));
  k.prefix = QStringLiteral("HT");
  k.nextNumber = NextContractNo;
  k.printKind = dkContract;
  k.scratchTable = QStringLiteral("dd_htmxbls");
  k.lineTable = QStringLiteral("dd_htmxb");
  k.headerTable = QStringLiteral("dd_hthzb");
  k.listOrder = QStringLiteral("htbh");  // listed by the typed contract number
  k.edit9 = Edit9Role::DeliveryDate;
  k.list5 = QStringLiteral("交货地点");
  k.list5Column = QStringLiteral("jhdd");
  k.list6 = QStringLiteral("付款方式");
  k.list6Column = QStringLiteral("fkfs");
  k.priceRule = PriceRule::SalesPrice;
  // A contract has no delivery mode: its header keeps an empty one.
  k.save.headerValues = [](Connection&, const QString&, double, Params& header) {
    header.push_back({QStringLiteral("shfs"), QString()});
  };
  // The contract number is the printed number; the customer is party A, the
  // own company party B.
  k.printLineNumber = QStringLiteral("htbh");
  k.printHeader = [](Connection& conn, const DocHeader& h, Params& row) {
    Put(row, QStringLiteral("ddbh"), h.contract);
    Put(row, QStringLiteral("fkfs"), h.payment);
    Put(row, QStringLiteral("shfs"), QVariant());
    Put(row, QStringLiteral("jhrq"), h.deliveryDate);
    Put(row, QStringLiteral("jhdd"), h.place);
    PutRowOf(conn, kCustomerSql, {{QStringLiteral("khbh"), h.partyCode}}, row,
             {{"j_czhm", "czhm"}, {"j_khyh", "khyh"}, {"j_gszh", "gszh"}, {"j_gssh", "gssh"}});
    PutRowOf(conn, kCompanySql, {}, row,
             {{"y_czhm", "gscz"},
              {"y_khyh", "gskhyh"},
              {"y_gszh", "gszh"},
              {"y_gssh", "gssh"},
              {"y_lxr", "gslxr"}});
  };

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("合同编辑");
  c.number = QStringLiteral("自动单号");
  c.source = QStringLiteral("交货日期");
  c.contract = QStringLiteral("合同号");
  c.reset = QStringLiteral("重填合同");
  c.save = QStringLiteral("保存整张合同");
  c.design = QStringLiteral("合同报表设计");
  return k;
}

}  // namespace

const DocEditKind& QuotationKind() {
  static const DocEditKind kind = MakeQuotationKind();
  return kind;
}

const DocEditKind& ContractKind() {
  static const DocEditKind kind = MakeContractKind();
  return kind;
}
