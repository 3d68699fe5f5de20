/*
 * Describes the three kinds of master record, customers, suppliers and goods, as data: tables,
 * editor fields, SQL texts, columns and searches. Each Make function fills one MasterKind, which
 * its accessor builds at the first call and hands out unchanged afterwards; KindOf picks between
 * the two party kinds. RunSearch executes the searches kept in a kind. SQL parameters carry the
 * names of their columns, so a renamed column has to be changed in the field list, the statements,
 * the column tables and the search lists together.
 */
#include "masterdata/MasterKinds.h"

#include <QMap>

#include "platform/db/Query.h"
#include "shell/common/HzSpell.h"
#include "shell/common/temp.h"
#include "shell/data/dbware.h"

namespace {

using T = MasterField::Type;

// These strings are initialised at start-up, while the Make functions that copy them run at an
// accessor's first call. An accessor called from another file's static initialiser could therefore
// find them not yet constructed.
const QString kNoCategoryLong = QStringLiteral("请先选择一个类别(到本窗体左边的树形列表中选择 )");
const QString kNoCategoryShort = QStringLiteral("请先选择一个类别");

// The fields of a customer or supplier editor; only code, name, address and
// the generated code differ.
std::vector<MasterField> PartyFields(const QString& code, const QString& codeCaption,
                                     const QString& name, const QString& nameCaption,
                                     const QString& address, const QString& addressCaption,
                                     const QString& autoCode) {
  // An entry is the control's name, its caption, its column and, for the memo, a type; the others
  // keep MasterField's default type. ezdbh gets no caption and carries the generated code. pyzjh
  // is not among the entries although the insert and update statements bind it, so its value has
  // to be supplied apart from these fields.
  return {{"Edit1", codeCaption, code},
          {"Edit2", nameCaption, name},
          {"Edit3", QStringLiteral("联系人"), "lxr"},
          {"Edit4", addressCaption, address},
          {"Edit5", QStringLiteral("联系电话"), "lxdh"},
          {"Edit6", QStringLiteral("传真号"), "czhm"},
          {"Edit7", QStringLiteral("开户银行"), "khyh"},
          {"Edit8", QStringLiteral("公司账号"), "gszh"},
          {"Edit9", QStringLiteral("税号"), "gssh"},
          {"Memo1", QStringLiteral("备注说明"), "bzsm", T::Memo},
          {"ezdbh", QString(), autoCode}};
}

MasterKind MakeCustomer() {
  MasterKind k;
  k.id = MasterKindId::Customer;
  k.table = "dd_khmcb";
  k.categoryTable = "jf_qyb";
  k.codeField = "khbh";
  k.nameField = "khmc";
  k.autoCodeField = "zdkhbh";
  // Stores the function, not a code: a number is generated when it is called, not while the kind
  // is built.
  k.nextCode = NextCustomerCode;

  k.editorCaption = QStringLiteral("编辑客户资料");
  k.fields = PartyFields("khbh", QStringLiteral("客户编号"), "khmc", QStringLiteral("客户名称"),
                         "khdz", QStringLiteral("客户地址"), "zdkhbh");
  k.codeEmptyMessage = QStringLiteral("客户编号不能为空！");
  k.nameEmptyMessage = QStringLiteral("客户名称不能为空！");
  k.existsQuestion = QStringLiteral("存在相同的客户编号，您确定要更新原来的记录吗？");
  k.countSql = "select count(*) as expr1001 from dd_khmcb where khbh= :khbh";
  // Leaves lb, jiid and fid to fid8 alone, so updating a customer never moves it to another
  // category; only the insert files it. The code khbh is the key and cannot be changed by this
  // statement.
  k.updateSql =
      "update dd_khmcb  set khmc= :khmc,khdz= :khdz,lxr= :lxr,pyzjh= :pyzjh,lxdh= :lxdh"
      " ,bzsm= :bzsm,khyh= :khyh,gszh= :gszh,gssh= :gssh,czhm= :czhm,zdkhbh= :zdkhbh where "
      "khbh= :khbh";
  // The parameters :lb, :jiid and :fid to :fid8 are the names CategoryAncestry::AsParams produces,
  // so both places have to agree.
  k.insertSql =
      "insert into dd_khmcb(khbh,khmc,khdz,lxr,pyzjh,lxdh,lb,jiid,fid,fid2,fid3,fid4,fid5,fid6,"
      "fid7,fid8,bzsm,khyh,gszh,gssh,czhm,zdkhbh)"
      " values(:khbh,:khmc,:khdz,:lxr,:pyzjh,:lxdh,:lb,:jiid,:fid,:fid2,:fid3,:fid4,:fid5,:fid6,"
      ":fid7,:fid8,:bzsm,:khyh,:gszh,:gssh,:czhm,:zdkhbh)";

  k.windowCaption = QStringLiteral("客户管理");
  // Lists all records by iid, as ApplySubtreeFilter does for the root category, so the first view
  // and a click on the root show the same rows in the same order.
  k.windowFirstSql = "select * from dd_khmcb   order by iid";
  k.windowColumns = {{"khbh", QStringLiteral("客户编号")},   {"khmc", QStringLiteral("名称")},
                     {"khdz", QStringLiteral("地址")},       {"lxr", QStringLiteral("联系人")},
                     {"lxdh", QStringLiteral("联系方式")},   {"czhm", QStringLiteral("传真号")},
                     {"khyh", QStringLiteral("开户银行")},   {"gszh", QStringLiteral("公司帐号")},
                     {"gssh", QStringLiteral("税号")},       {"bzsm", QStringLiteral("备注说明")},
                     {"pyzjh", QStringLiteral("拼音助记符")}};
  k.newButton = QStringLiteral("新增客户");
  k.editButton = QStringLiteral("修改客户");
  k.hint = QStringLiteral("提示：添加客户记录，请点击“新增客户”按钮！");
  k.noCategoryMessage = kNoCategoryLong;
  k.searchLabel = QStringLiteral("输入客户编号或名称或助记符");
  // The first list holds the parameters matched from the start, the second those matched anywhere.
  // A placeholder in the SQL has to appear in one of the two, or RunSearch leaves it without a
  // value.
  k.windowSearch = {
      "select * from dd_khmcb where khbh like :khbh or khmc like :khmc   or pyzjh "
      "like :pyzjh order by khbh,khmc",
      {"khbh"},
      {"khmc", "pyzjh"}};

  k.pickerCaption = QStringLiteral("客户资料查询");
  k.pickerColumns = {{"khbh", QStringLiteral("客户编号")}, {"khmc", QStringLiteral("名称")},
                     {"khdz", QStringLiteral("地址")},     {"lxr", QStringLiteral("联系人")},
                     {"lxdh", QStringLiteral("联系方式")}, {"pyzjh", QStringLiteral("拼音助记符")},
                     {"bzsm", QStringLiteral("备注说明")}};
  k.pickerLabel = QStringLiteral("输入客户编号名称或助记符");
  // Wider than the window's search: part of a phone number in lxdh finds the customer too, and the
  // result is sorted by name alone.
  k.pickerSearch = {
      "select * from dd_khmcb where khbh like :khbh or khmc like :khmc or pyzjh "
      "like :pyzjh or lxdh like :lxdh order by khmc",
      {"khbh"},
      {"khmc", "pyzjh", "lxdh"}};
  k.pickerNoCategoryMessage = kNoCategoryLong;
  // The expand flags differ by kind: customers set the picker's, suppliers the window's and goods
  // both. A flag not set keeps MasterKind's default.
  k.pickerExpands = true;
  return k;
}

// Runs parallel to MakeCustomer, with its own names for code, name, address and generated code.
// Contact, bank and tax columns are shared by name, so a change to one of them usually belongs in
// both kinds' statements.
MasterKind MakeSupplier() {
  MasterKind k;
  k.id = MasterKindId::Supplier;
  k.table = "dd_gysmcb";
  k.categoryTable = "jf_qybgys";
  k.codeField = "gysbh";
  k.nameField = "gysmc";
  k.autoCodeField = "zdgysbh";
  k.nextCode = NextSupplierCode;

  k.editorCaption = QStringLiteral("编辑供应商");
  k.fields =
      PartyFields("gysbh", QStringLiteral("供应商编号"), "gysmc", QStringLiteral("供应商名称"),
                  "gysdz", QStringLiteral("供应商地址"), "zdgysbh");
  k.codeEmptyMessage = QStringLiteral("编号不能为空！");
  k.nameEmptyMessage = QStringLiteral("名称不能为空！");
  k.existsQuestion = QStringLiteral("存在相同的供应商编号，您确定要更新原来的记录吗？");
  k.countSql = "select count(*) as expr1001 from dd_gysmcb where gysbh= :gysbh";
  k.updateSql =
      "update dd_gysmcb  set gysmc= :gysmc,gysdz= :gysdz,lxr= :lxr,pyzjh= :pyzjh,lxdh= :lxdh"
      " ,bzsm= :bzsm,khyh= :khyh,gszh= :gszh,gssh= :gssh,czhm= :czhm,zdgysbh= :zdgysbh where "
      "gysbh= :gysbh";
  k.insertSql =
      "insert into dd_gysmcb(gysbh,gysmc,gysdz,lxr,pyzjh,lxdh,lb,jiid,fid,fid2,fid3,fid4,fid5,"
      "fid6,fid7,fid8,bzsm,khyh,gszh,gssh,czhm,zdgysbh )"
      " values(:gysbh,:gysmc,:gysdz,:lxr,:pyzjh,:lxdh,:lb,:jiid,:fid,:fid2,:fid3,:fid4,:fid5,"
      ":fid6,:fid7,:fid8,:bzsm,:khyh,:gszh,:gssh,:czhm,:zdgysbh)";

  k.windowCaption = QStringLiteral("供应商管理");
  k.windowFirstSql = "select * from dd_gysmcb   order by iid";
  k.windowColumns = {{"gysbh", QStringLiteral("供应商编号")}, {"gysmc", QStringLiteral("名称")},
                     {"gysdz", QStringLiteral("地址")},       {"lxr", QStringLiteral("联系人")},
                     {"lxdh", QStringLiteral("联系方式")},    {"czhm", QStringLiteral("传真号")},
                     {"khyh", QStringLiteral("开户行")},      {"gszh", QStringLiteral("公司帐号")},
                     {"gssh", QStringLiteral("税号")},        {"bzsm", QStringLiteral("备注说明")},
                     {"pyzjh", QStringLiteral("拼音助记符")}};
  k.newButton = QStringLiteral("新增");
  k.editButton = QStringLiteral("修改");
  // Suppliers use the short message in the window and in the picker, where customers and goods use
  // the long one; no hint is set for them either.
  k.noCategoryMessage = kNoCategoryShort;
  k.searchLabel = QStringLiteral("输入供货商编号或名称或助记符");
  k.windowSearch = {
      "select * from dd_gysmcb where gysbh like :gysbh or gysmc like :gysmc   or "
      "pyzjh like :pyzjh order by gysbh,gysmc",
      {"gysbh"},
      {"gysmc", "pyzjh"}};

  k.pickerCaption = QStringLiteral("供货商信息");
  k.pickerColumns = {
      {"gysbh", QStringLiteral("供货商编号")}, {"gysmc", QStringLiteral("名称")},
      {"gysdz", QStringLiteral("地址")},       {"lxr", QStringLiteral("联系人")},
      {"lxdh", QStringLiteral("联系方式")},    {"pyzjh", QStringLiteral("拼音助记符")},
      {"bzsm", QStringLiteral("备注说明")}};
  k.pickerLabel = QStringLiteral("输入供货商编号或名称或助记符");
  k.pickerSearch = {
      "select * from dd_gysmcb where gysbh like :gysbh or gysmc like :gysmc or "
      "pyzjh like :pyzjh or lxdh like :lxdh order by gysmc",
      {"gysbh"},
      {"gysmc", "pyzjh", "lxdh"}};
  k.pickerNoCategoryMessage = kNoCategoryShort;
  k.windowExpands = true;
  return k;
}

MasterKind MakeGoods() {
  MasterKind k;
  k.id = MasterKindId::Goods;
  k.table = "dd_spmcb";
  k.categoryTable = "jf_qybsp";
  k.codeField = "spbh";
  k.nameField = "spmc";
  k.autoCodeField = "zdspbh";
  k.nextCode = NextGoodsCode;

  k.editorCaption = QStringLiteral("编辑商品");
  // Goods have their own field list in place of PartyFields: the unit is a combo box and the two
  // prices are typed as numbers.
  k.fields = {{"Edit1", QStringLiteral("商品编号"), "spbh"},
              {"Edit2", QStringLiteral("商品名称"), "spmc"},
              {"Edit3", QStringLiteral("型号规格"), "xhgg"},
              {"ComboBox1", QStringLiteral("单位"), "dw", T::Combo},
              {"Edit4", QStringLiteral("进货单价"), "jhdj", T::Number},
              {"Edit5", QStringLiteral("销售单价"), "xsdj", T::Number},
              {"Memo1", QStringLiteral("备注"), "bzsm", T::Memo},
              {"ezdbh", QString(), "zdspbh"}};
  k.codeEmptyMessage = QStringLiteral("商品编号不能为空！");
  k.nameEmptyMessage = QStringLiteral("商品名称不能为空！");
  k.existsQuestion = QStringLiteral("存在相同的商品编号，您确定要更新原来的记录吗？");
  k.countSql = "select count(*) as expr1001 from dd_spmcb where spbh= :spbh";
  // Writes zdspbh as well, so the caller has to pass the stored generated code back or it is
  // replaced. GoodsImporter reads it before the update for this reason. The category columns stay
  // as they are.
  k.updateSql =
      "update  dd_spmcb set spmc= :spmc,xhgg= :xhgg,dw= :dw,jhdj= :jhdj,xsdj= :xsdj,pyzjh= "
      ":pyzjh,bzsm= :bzsm,zdspbh= :zdspbh where spbh= :spbh";
  // Holds no stock quantity: GoodsImporter hands that to MasterStore::Insert as a separate
  // argument beside these values.
  k.insertSql =
      "insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj,lb,pyzjh,jiid,fid,fid2,fid3,fid4,fid5,"
      "fid6,fid7,fid8,bzsm,zdspbh)"
      " values(:spbh,:spmc,:xhgg,:dw,:jhdj,:xsdj,:lb,:pyzjh,:jiid,:fid,:fid2,:fid3,:fid4,:fid5,"
      ":fid6,:fid7,:fid8,:bzsm,:zdspbh)";

  k.windowCaption = QStringLiteral("商品管理");
  k.windowFirstSql = "select * from dd_spmcb   order by iid";
  k.windowColumns = {{"spbh", QStringLiteral("商品编号")},    {"spmc", QStringLiteral("商品名称")},
                     {"xhgg", QStringLiteral("型号规格 ")},   {"dw", QStringLiteral("单位")},
                     {"jhdj", QStringLiteral("进货价")},      {"xsdj", QStringLiteral("销售单价")},
                     {"pyzjh", QStringLiteral("拼音助记符")}, {"bzsm", QStringLiteral("备注说明")}};
  k.newButton = QStringLiteral("新增商品");
  k.editButton = QStringLiteral("修改");
  k.hint = QStringLiteral("提示：添加商品记录，请点击“新增商品”按钮！");
  k.noCategoryMessage = kNoCategoryLong;
  k.searchLabel = QStringLiteral("输入商品编号或名称或规格或助记符");
  // The model xhgg is searched anywhere in its text, so "01" finds a model "BG-01", while the code
  // spbh has to begin with "01".
  k.windowSearch = {
      "select * from dd_spmcb where spbh like :spbh or spmc like :spmc or xhgg like "
      ":xhgg or pyzjh like :pyzjh order by spbh,spmc",
      {"spbh"},
      {"spmc", "xhgg", "pyzjh"}};

  k.pickerCaption = QStringLiteral("商品资料查询");
  // Of the three pickers only this one has the selection column sfxz; ColumnWidth keeps it narrow
  // at 40.
  k.pickerColumns = {{"sfxz", QStringLiteral("选择 ")},    {"spbh", QStringLiteral("商品编号")},
                     {"spmc", QStringLiteral("商品名称")}, {"xhgg", QStringLiteral("型号规格 ")},
                     {"dw", QStringLiteral("单位")},       {"xsdj", QStringLiteral("销售单价")},
                     {"jhdj", QStringLiteral("进货价")},   {"pyzjh", QStringLiteral("拼音助记符")},
                     {"bzsm", QStringLiteral("备注说明")}};
  k.pickerLabel = QStringLiteral("输入商品编号名称或助记符");
  k.pickerSearch = {
      "select * from dd_spmcb where spbh like :spbh or spmc like :spmc or pyzjh "
      "like :pyzjh or xhgg like :xhgg order by spbh,spmc",
      {"spbh"},
      {"spmc", "pyzjh", "xhgg"}};
  k.pickerNoCategoryMessage = kNoCategoryLong;
  k.windowExpands = true;
  k.pickerExpands = true;
  return k;
}

}  // namespace

const MasterKind& CustomerKind() {
  // The object lives until the program ends, so callers may keep the reference or its address
  // without copying the kind.
  static const MasterKind kind = MakeCustomer();
  return kind;
}

const MasterKind& SupplierKind() {
  static const MasterKind kind = MakeSupplier();
  return kind;
}

const MasterKind& GoodsKind() {
  static const MasterKind kind = MakeGoods();
  return kind;
}

const MasterKind& KindOf(PartyKind kind) {
  // Whatever is not Customer counts as a supplier, so a further party kind would need its own case
  // here.
  return kind == PartyKind::Customer ? CustomerKind() : SupplierKind();
}

int ColumnWidth(const QString& field) {
  // Widths go by column name alone, so bzsm is 160 wide for customers, suppliers and goods alike.
  // A column not listed, such as pyzjh, gets 90.
  static const QMap<QString, int> widths{
      {"khmc", 180}, {"gysmc", 180}, {"spmc", 160}, {"khdz", 200}, {"gysdz", 200},
      {"xhgg", 110}, {"bzsm", 160},  {"dw", 50},    {"sfxz", 40},  {"khyh", 120},
      {"gszh", 130}, {"gssh", 130},  {"lxdh", 110}, {"czhm", 100}, {"lxr", 70}};
  return widths.value(field, 90);
}

void RunSearch(Query& query, const MasterSearch& search, const QString& text) {
  query.Close();
  query.SetSQL(search.sql);
  // For the text "BG" a prefix parameter becomes "BG%" and a substring parameter "%BG%". Empty
  // text gives "%" and "%%", which match any value that is not null. The values are bound after
  // SetSQL and before Open, so a quote in the text cannot break the statement.
  for (const QString& p : search.prefix) query.SetParam(p, text + '%');
  for (const QString& p : search.substring) query.SetParam(p, '%' + text + '%');
  query.Open();
}
