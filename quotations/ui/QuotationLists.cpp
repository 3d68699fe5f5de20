/*
 * Builds the descriptors that turn the generic list and batch windows into those for quotations
 * and contracts, and the conversions behind the list buttons. The public accessors create each
 * descriptor on first use and then return the same object, so windows of one kind share it. A
 * conversion's line function starts from OfferLine and then replaces or adds columns for its
 * target; where a header function is set as well, it fills the header fields to match those lines.
 */
#include "quotations/ui/QuotationLists.h"

#include <QDate>

#include "documents/ui/DocConvert.h"
#include "documents/ui/DocEditorRun.h"
#include "platform/db/Query.h"
#include "quotations/QuotationKinds.h"
#include "quotations/ui/xzbjd.h"
#include "quotations/ui/xzht.h"
#include "shell/common/TypedInput.h"

namespace {

using namespace filters;  // the makers of the filter fields
using namespace columns;  // and of the column tables below

// The columns a quotation or contract line hands on to a new document.
const QStringList& OfferLineColumns() {
  // ddbh is missing here because OfferLine puts it in itself with the new number; listing it too
  // would give the row two entries of that name.
  static const QStringList columns =
      QStringLiteral(
          "khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,ddsl,dj,ddje,czy,drq,"
          "bzsm,jhdj,htbh")
          .split(QLatin1Char(','));
  return columns;
}

// A source line's columns under the new document's number.
Params OfferLine(const Query& line, const QString& number) {
  Params row{{QStringLiteral("ddbh"), number}};
  const Params values = SourceLineValues(line, OfferLineColumns());
  row.insert(row.end(), values.begin(), values.end());
  return row;
}

// Sets a column of a row already holding it.
void Replace(Params& row, const QString& column, const QVariant& value) {
  // A name that is not in the row is ignored without an error, so the columns replaced below, drq
  // and htbh, must stay in OfferLineColumns.
  for (auto& [name, old] : row)
    if (name == column) old = value;
}

// A line of the same kind under the fresh number, dated today, its status
// left to the default "未打印"; a contract's copy also takes the fresh number
// as its contract number.
DocConversion CopyAsNew(const DocEditKind& kind, const QString& question, bool numberIsContract) {
  DocConversion c;
  // Only the address is kept, so the kind must outlive the conversion; a temporary would leave a
  // dangling pointer.
  c.source = &kind;
  c.question = question;
  // The flag is captured by value because the function runs after CopyAsNew has returned.
  c.line = [numberIsContract](Connection&, const Query& line, const QString& number) {
    Params row = OfferLine(line, number);
    Replace(row, QStringLiteral("drq"), QDate::currentDate());
    if (numberIsContract) Replace(row, QStringLiteral("htbh"), number);
    return row;
  };
  // Header and lines must agree on the contract number: without this function the lines would
  // carry the fresh number in htbh while nothing here sets the same one in the header.
  if (numberIsContract)
    c.header = [](const DocHeader& source, const QString& number) {
      // Starts from the whole source header, so party, terms and remark carry over and just the
      // date and the two numbers change.
      DocHeader h = source;
      h.date = DateText(QDate::currentDate());
      h.number = number;
      h.contract = number;
      return h;
    };
  return c;
}

// Every line onto a new sales order with nothing delivered and no expected
// date; the order's contract number is the source's htbh (a quotation's
// delivery period, a contract's number) and its terms the source's.
DocConversion IntoOrder(const DocEditKind& kind, const QString& question) {
  DocConversion c;
  c.source = &kind;
  c.question = question;
  c.line = [](Connection&, const Query& line, const QString& number) {
    Params row = OfferLine(line, number);
    // These two are appended rather than replaced because OfferLineColumns does not hold them, and
    // Replace would drop them silently. The empty variant stands for no date.
    row.push_back({QStringLiteral("yjrq"), QVariant()});
    row.push_back({QStringLiteral("yjsl"), 0.0});
    return row;
  };
  return c;
}

// Every line onto a new contract whose contract number is its own number;
// the quotation's terms stay behind.
DocConversion QuotationIntoContract() {
  DocConversion c;
  c.source = &QuotationKind();
  c.question = QStringLiteral("您确定把报价单号为:%1 的记录生成合同吗？");
  c.line = [](Connection&, const Query& line, const QString& number) {
    Params row = OfferLine(line, number);
    // The source's htbh holds a delivery period, which would otherwise become the contract number.
    Replace(row, QStringLiteral("htbh"), number);
    return row;
  };
  c.header = [](const DocHeader& source, const QString& number) {
    // Starts from an empty header, unlike CopyAsNew, and takes over named fields one by one. A
    // field added to DocHeader is therefore not carried into the contract until it is also
    // assigned here.
    DocHeader h;
    h.date = DateText(QDate::currentDate());
    h.number = number;
    h.contract = number;
    h.partyCode = source.partyCode;
    h.partyName = source.partyName;
    h.contact = source.contact;
    h.phone = source.phone;
    h.address = source.address;
    h.remark = source.remark;
    h.salesman = source.salesman;
    return h;
  };
  return c;
}

// Gives both lists the same line columns apart from the leading number, which is ddbh for
// quotations and htbh for contracts.
std::vector<DocColumn> LineColumns(DocColumn number) {
  return Lines({.first = {number}, .quantity = C("ddsl", "数量"), .amount = C("ddje", "金额")});
}

DocListKind MakeQuotationList() {
  DocListKind k;
  k.doc = &QuotationKind();
  k.caption = QStringLiteral("报价单管理");
  k.hint = QStringLiteral("提示：请先点击“新增”按钮");
  k.headerGroup = QStringLiteral("报价单汇总列表");
  k.linesGroup = QStringLiteral("报价单明细列表");
  k.linesTab = QStringLiteral("报价单明细");
  k.amountCaption = QStringLiteral("总金额");
  k.attachments = {QStringLiteral("dd_bjwjb"), QStringLiteral("ddbh"), QStringLiteral("报价单号")};
  // Initials match anywhere here, unlike the order list.
  k.filters.party = filters::Party(Match::Substring);
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit1"), QStringLiteral("报价单号"), QStringLiteral("ddbh"))};
  // htbh appears here as 货期, while the contract list shows the same column name as 合同号.
  k.headerColumns =
      Join({{C("ddbh", "报价单号", 110)},
            PartyColumns(kCustomer, PartyDetail::Address),
            {C("ddsl", "数量"), C("ddje", "金额"), C("drq", "日期", 85), C("ywy", "业务员"),
             C("czy", "操作员"), C("bzsm", "备注说明", 160), C("fkfs", "付款方式"),
             C("shfs", "送货方式"), C("htbh", "货期"), C("ddzt", "单据状态")}});
  k.lineColumns = LineColumns(C("ddbh", "报价单号", 110));
  k.fileColumns = Files("ddbh", "报价单号");
  k.deletion = QuotationDeletion();
  k.editor = TFormxzbjd::Create;
  // Each action opens the editor of the document it produces: the quotation editor for a copy, the
  // order editor for an order, the contract editor for a contract. The order editor is found by
  // its name xzdd, so no header of it is needed here.
  k.actions = {
      ConversionAction(
          QStringLiteral("spSkinButton9"), QStringLiteral("复制新增报价单"),
          CopyAsNew(QuotationKind(), QStringLiteral("您确定复制报价单号为:%1 的记录吗？"), false),
          TFormxzbjd::Create, true),
      ConversionAction(
          QStringLiteral("spSkinButton8"), QStringLiteral("报价单转入订单"),
          IntoOrder(QuotationKind(), QStringLiteral("您确定把报价单号为:%1 的记录生成订单吗？")),
          DocEditorOf(QStringLiteral("xzdd")), false, false),
      ConversionAction(QStringLiteral("spSkinButton7"), QStringLiteral("报价单转入合同"),
                       QuotationIntoContract(), TFormxzht::Create, false, false)};
  return k;
}

// Emptied by hand, the contract list's status lists the contracts without a status.
FilterField ContractStatus() {
  FilterField f = filters::Status(QStringLiteral("合同状态"));
  // The batch window uses the same status filter without this flag, so the special meaning of an
  // empty status belongs to the list alone.
  f.emptyIsValue = true;
  return f;
}

DocListKind MakeContractList() {
  DocListKind k;
  k.doc = &ContractKind();
  k.caption = QStringLiteral("合同管理");
  k.headerGroup = QStringLiteral("报价单汇总列表");
  k.linesGroup = QStringLiteral("报价单明细列表");
  k.linesTab = QStringLiteral("报价单明细");
  k.amountCaption = QStringLiteral("总金额");
  k.attachments = {QStringLiteral("dd_htwjb"), QStringLiteral("ddbh"), QStringLiteral("合同号")};
  k.filters.party = filters::Party(Match::Substring);
  k.filters.lookup = false;
  // The number filter works on htbh, which the user may overtype in the editor, and not on ddbh,
  // which the grid shows as 自动单号.
  k.filters.fields = {
      DateFrom(),
      DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit1"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      ContractStatus(),
      filters::Salesman()};
  k.headerColumns =
      Join({{C("htbh", "合同号", 110)},
            PartyColumns({"购货方编号", "购货方名称"}, PartyDetail::Address),
            {C("ddsl", "数量"), C("ddje", "金额"), C("drq", "签订日期", 85), C("ywy", "业务员"),
             C("czy", "操作员"), C("bzsm", "备注说明", 160), C("ddbh", "自动单号", 110),
             C("ddzt", "合同状态"), C("jhrq", "交货日期", 85), C("jhdd", "交货地点"),
             C("fkfs", "付款方式")}});
  k.lineColumns = LineColumns(C("htbh", "合同号", 110));
  k.fileColumns = Files("ddbh", "合同号");
  k.deletion = ContractDeletion();
  k.editor = TFormxzht::Create;
  // Held in a variable first because its question needs one more setting than IntoOrder makes.
  DocConversion intoOrder =
      IntoOrder(ContractKind(), QStringLiteral("您确定把合同号为:%1 的记录生成订单吗？"));
  // Fills %1 of the question from htbh, the number shown as 合同号 in the grid, instead of the
  // default column.
  intoOrder.questionColumn = QStringLiteral("htbh");
  k.actions = {ConversionAction(QStringLiteral("spSkinButton9"), QStringLiteral("复制新增合同"),
                                CopyAsNew(ContractKind(),
                                          QStringLiteral("您确定复制合同号为:%1 的记录吗？"), true),
                                TFormxzht::Create, true),
               ConversionAction(QStringLiteral("spSkinButton7"), QStringLiteral("合同转入订单"),
                                intoOrder, DocEditorOf(QStringLiteral("xzdd")), false, false)};
  return k;
}

DocBatchKind MakeContractBatch() {
  DocBatchKind k;
  k.doc = &ContractKind();
  k.caption = QStringLiteral("合同状态批量操作管理");
  // The party matches by prefix here, whereas both lists match anywhere in the text.
  k.filters.party = filters::Party(Match::Prefix, false);
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      filters::Status(QStringLiteral("合同状态"))};
  // No line columns or editor are set in this kind, as the window works on whole contracts picked
  // by the tick.
  k.headerColumns = Join({{Tick(), C("ddzt", "合同状态"), C("htbh", "合同号", 110)},
                          PartyColumns(kCustomer, PartyDetail::None),
                          {C("ddje", "金额"), C("drq", "日期", 85), C("ywy", "业务员"),
                           C("bzsm", "备注说明", 160), C("ddbh", "自动编号", 110)}});
  k.prints = false;
  k.deletion = ContractDeletion();
  return k;
}

}  // namespace

const DocDeletion& QuotationDeletion() {
  // The header goes last, after the attachment rows and lines that belong to it. The empty second
  // member means that no step runs ahead of the table deletes.
  static const DocDeletion deletion{{{QStringLiteral("dd_bjwjb"), QStringLiteral("ddbh")},
                                     {QStringLiteral("dd_bjmxb"), QStringLiteral("ddbh")},
                                     {QStringLiteral("dd_bjhzb"), QStringLiteral("ddbh")}},
                                    {}};
  return deletion;
}

const DocDeletion& ContractDeletion() {
  // Keyed by ddbh and not by htbh: a contract number can be overtyped, so it need not identify a
  // single contract.
  static const DocDeletion deletion{{{QStringLiteral("dd_htwjb"), QStringLiteral("ddbh")},
                                     {QStringLiteral("dd_htmxb"), QStringLiteral("ddbh")},
                                     {QStringLiteral("dd_hthzb"), QStringLiteral("ddbh")}},
                                    {}};
  return deletion;
}

const DocListKind& QuotationListKind() {
  // A local static is built on the first call, not at program start, so the other descriptors it
  // refers to are fetched when needed and no order of initialization between source files matters.
  static const DocListKind kind = MakeQuotationList();
  return kind;
}

const DocListKind& ContractListKind() {
  static const DocListKind kind = MakeContractList();
  return kind;
}

const DocBatchKind& ContractBatchKind() {
  static const DocBatchKind kind = MakeContractBatch();
  return kind;
}
