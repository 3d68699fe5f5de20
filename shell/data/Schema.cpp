#include "shell/data/Schema.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Progress.h"
#include "platform/db/Query.h"
#include "shell/data/DaySums.h"
#include "shell/data/DeclaredIndexes.h"
#include "shell/data/IndexBar.h"

namespace {

// --- column vocabulary ---------------------------------------------------------
// A column name means the same in every table that has it, so its type and
// default are given once here; a table overrides a type with "name:kind"
// (kinds: t text, r real, d date). Names not listed are text.

enum class Kind { Text, Real, Int, Date, Tick, Id };

struct ColumnType {
  const char* name;
  Kind kind;
  const char* defaultValue;  // SQL literal, or nullptr
};

const ColumnType kVocabulary[] = {
    {"iid", Kind::Id, nullptr},
    // Quantities, prices, amounts and stock figures.
    {"ddsl", Kind::Real, nullptr},
    {"dj", Kind::Real, nullptr},
    {"ddje", Kind::Real, nullptr},
    {"sl", Kind::Real, nullptr},
    {"je", Kind::Real, nullptr},
    {"jhdj", Kind::Real, nullptr},
    {"xsdj", Kind::Real, nullptr},
    {"yjsl", Kind::Real, nullptr},
    {"wjsl", Kind::Real, nullptr},
    {"yfkje", Kind::Real, nullptr},
    {"wfkje", Kind::Real, nullptr},
    {"fhje", Kind::Real, nullptr},
    {"thsl", Kind::Real, "0"},  // the shipped-amount and summary sums rely on 0
    {"thje", Kind::Real, "0"},
    {"llje", Kind::Real, nullptr},
    {"thllje", Kind::Real, "0"},
    {"qtfy", Kind::Real, nullptr},
    {"kcsl", Kind::Real, nullptr},
    {"qcsl", Kind::Real, "0"},
    {"kcje", Kind::Real, nullptr},
    {"sx", Kind::Real, nullptr},
    {"xx", Kind::Real, nullptr},
    {"pdsl", Kind::Real, nullptr},
    {"yksl", Kind::Real, nullptr},
    {"hkje", Kind::Real, nullptr},
    {"sqje", Kind::Real, nullptr},
    {"sqye", Kind::Real, nullptr},
    {"bqxsje", Kind::Real, nullptr},
    {"bqfkje", Kind::Real, nullptr},
    {"bqjyje", Kind::Real, nullptr},
    {"ye", Kind::Real, nullptr},
    {"qkje", Kind::Real, nullptr},
    {"jhsl", Kind::Real, nullptr},
    {"jhthsl", Kind::Real, nullptr},
    {"cksl", Kind::Real, nullptr},
    {"ckthsl", Kind::Real, nullptr},
    // Integers: category ids and ancestry, print line numbers.
    {"ID", Kind::Int, nullptr},
    {"PID", Kind::Int, nullptr},
    {"jiid", Kind::Int, nullptr},
    {"fid", Kind::Int, nullptr},
    {"fid2", Kind::Int, nullptr},
    {"fid3", Kind::Int, nullptr},
    {"fid4", Kind::Int, nullptr},
    {"fid5", Kind::Int, nullptr},
    {"fid6", Kind::Int, nullptr},
    {"fid7", Kind::Int, nullptr},
    {"fid8", Kind::Int, nullptr},
    {"ixh", Kind::Int, nullptr},
    // Dates ("yyyy-MM-dd" text).
    {"drq", Kind::Date, nullptr},
    {"yjrq", Kind::Date, nullptr},
    {"djrq", Kind::Date, nullptr},
    {"ksrq", Kind::Date, nullptr},
    {"jsrq", Kind::Date, nullptr},
    {"dzrq", Kind::Date, nullptr},
    {"pxdrq", Kind::Date, nullptr},
    // Ticks.
    {"sfxz", Kind::Tick, nullptr},
    // The printed marking turns "未打印" into "已打印"; a line inserted without a
    // status must read "未打印".
    {"ddzt", Kind::Text, "'未打印'"},
};

// --- tables --------------------------------------------------------------------
// Every table has the row id iid: it keeps the order of entry and is the key
// the data sets write edits back by.

#define PARTY "khbh khmc khdz lxr lxdh"
#define GOODS "spbh spmc xhgg sppyzjh dw"
#define ANCESTRY "jiid fid fid2 fid3 fid4 fid5 fid6 fid7 fid8"
#define ATTACHMENT "wjmc wjpath drq czy bzsm"

struct TableDef {
  const char* name;
  const char* columns;
};

const TableDef kTables[] = {
    // Operators, rights and the rights catalogue.
    {"userk", "iid dm loginuser userid pd"},
    {"yhqxb", "iid loginuser funcename funccname"},
    {"fcd", "iid ownerename ownercname"},
    {"scd", "iid ownerename funcename funccname"},
    // Pick lists and the own company.
    {"dd_fzb", "iid bz nr"},
    {"dd_yfgsmcb", "iid gsmc gsdz gsdh gscz gslxr gskhyh gszh gssh"},
    // Master data, categories, stock.
    {"dd_khmcb",
     "iid khbh khmc khdz lxr lxdh pyzjh khyh gszh gssh czhm lb " ANCESTRY " bzsm zdkhbh"},
    {"dd_gysmcb",
     "iid gysbh gysmc gysdz lxr lxdh pyzjh khyh gszh gssh czhm lb " ANCESTRY " bzsm zdgysbh"},
    {"dd_spmcb", "iid spbh spmc xhgg dw jhdj xsdj pyzjh lb " ANCESTRY " bzsm zdspbh sfxz"},
    {"dd_ywyb", "iid xm lxdh sfzh addr"},
    {"jf_qyb", "iid ID PID Caption2 kmh kmm"},
    {"jf_qybgys", "iid ID PID Caption2 kmh kmm"},
    {"jf_qybsp", "iid ID PID Caption2 kmh kmm"},
    {"dd_kcb", "iid spbh spmc xhgg sppyzjh dw kcsl qcsl dj kcje kczt sx xx sfxz"},
    {"dd_ckpdb", "iid spbh spmc xhgg dw kcsl pdsl yksl drq czy bzsm"},
    // Last-price memories.
    {"j_ddb", "iid khbh khmc spbh spmc xhgg dj"},
    {"j_ckb", "iid khbh khmc spbh spmc xhgg dj"},
    {"j_bjb", "iid khbh khmc spbh spmc xhgg dj"},
    // Sales orders.
    {"dd_hzb",
     "iid ddbh khbh khmc khdz pyzjh lxr lxdh ywy ddsl ddje yfkje wfkje fhje drq czy bzsm htbh "
     "fkfs shfs ddzt sfxz zdjh"},
    {"dd_mxb",
     "iid ddbh " PARTY " khpyzjh ywy " GOODS " ddsl dj ddje jhdj yjrq yjsl wjsl drq czy bzsm "
     "htbh fkfs shfs ddzt sfxz zdjh qtfy"},
    {"dd_mxbls",
     "iid ddbh " PARTY " khpyzjh ywy " GOODS " ddsl dj ddje jhdj yjrq yjsl wjsl drq czy bzsm "
     "htbh fkfs shfs ddzt zdjh"},
    {"dd_wjb", "iid ddbh " ATTACHMENT},
    // Outbound notes.
    {"dd_ckhzb",
     "iid ddbh xsdh khbh khmc khdz pyzjh lxr lxdh ywy sl je thsl thje llje thllje drq czy bzsm "
     "htbh ddzt sfxz zdjh"},
    {"dd_ckmxb",
     "iid ddbh xsdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj thsl thje drq czy bzsm htbh "
     "ddzt sfxz zdjh qtfy"},
    {"dd_ckmxbls",
     "iid ddbh xsdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj thsl thje yjrq drq czy bzsm "
     "htbh ddzt zdjh"},
    {"dd_ckmxblsdel", "iid ddbh xsdh " PARTY " khpyzjh ywy " GOODS " sl dj je drq czy bzsm"},
    {"dd_ckwjb", "iid xsdh " ATTACHMENT},
    // Outbound returns.
    {"dd_ckhzbth",
     "iid ddbh xsdh khbh khmc khdz pyzjh lxr lxdh ywy sl je llje drq czy bzsm htbh ddzt"},
    {"dd_ckmxbth",
     "iid ddbh xsdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj drq czy bzsm htbh ddzt"},
    {"dd_ckmxblsth",
     "iid ddbh xsdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj drq czy bzsm htbh ddzt zdjh"},
    // Quotations.
    {"dd_bjhzb",
     "iid ddbh khbh khmc khdz pyzjh lxr lxdh ywy ddsl ddje drq czy bzsm htbh fkfs shfs ddzt"},
    {"dd_bjmxb",
     "iid ddbh " PARTY " khpyzjh ywy " GOODS " ddsl dj ddje jhdj drq czy bzsm htbh ddzt"},
    {"dd_bjmxbls",
     "iid ddbh " PARTY " khpyzjh ywy " GOODS " ddsl dj ddje jhdj drq czy bzsm htbh ddzt yjrq "
     "zdjh"},
    {"dd_bjwjb", "iid ddbh " ATTACHMENT},
    // Contracts.
    {"dd_hthzb",
     "iid ddbh khbh khmc khdz pyzjh lxr lxdh ywy ddsl ddje drq czy bzsm htbh fkfs shfs jhdd "
     "jhrq ddzt sfxz"},
    {"dd_htmxb",
     "iid ddbh " PARTY " khpyzjh ywy " GOODS " ddsl dj ddje jhdj drq czy bzsm htbh ddzt"},
    {"dd_htmxbls",
     "iid ddbh " PARTY " khpyzjh ywy " GOODS " ddsl dj ddje jhdj drq czy bzsm htbh ddzt yjrq "
     "zdjh"},
    {"dd_htwjb", "iid ddbh " ATTACHMENT},
    // Purchase orders (the party columns hold the supplier).
    {"dd_cghzb",
     "iid ddbh cgdh khbh khmc khdz pyzjh lxr lxdh ywy sl je yfkje wfkje drq czy bzsm htbh ddzt "
     "sfxz zdjh"},
    {"dd_cgmxb",
     "iid ddbh cgdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj yjsl wjsl drq czy bzsm htbh "
     "ddzt sfxz zdjh qtfy"},
    {"dd_cgmxbls",
     "iid ddbh cgdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj yjrq drq czy bzsm htbh ddzt "
     "zdjh"},
    {"dd_cgwjb", "iid cgdh " ATTACHMENT},
    // Inbound notes.
    {"dd_rkhzb",
     "iid ddbh cgdh khbh khmc khdz pyzjh lxr lxdh ywy sl je thsl thje yfkje wfkje drq czy bzsm "
     "htbh ddzt sfxz zdjh"},
    {"dd_rkmxb",
     "iid ddbh cgdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj thsl thje drq czy bzsm htbh "
     "ddzt sfxz zdjh qtfy ckmc"},
    {"dd_rkmxbls",
     "iid ddbh cgdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj yjrq drq czy bzsm htbh ddzt "
     "zdjh"},
    {"dd_rkmxblsdel", "iid ddbh cgdh " PARTY " khpyzjh ywy " GOODS " sl dj je drq czy bzsm"},
    // Inbound returns.
    {"dd_rkhzbth", "iid ddbh cgdh khbh khmc khdz pyzjh lxr lxdh ywy sl je drq czy bzsm htbh ddzt"},
    {"dd_rkmxbth",
     "iid ddbh cgdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj drq czy bzsm htbh ddzt"},
    {"dd_rkmxblsth",
     "iid ddbh cgdh " PARTY " khpyzjh ywy " GOODS " sl dj je jhdj drq czy bzsm htbh ddzt zdjh"},
    // Finance.
    {"dd_hkb", "iid zddh sgdh qkdh khbh khmc lxdh zy hkje djrq bz skfs czy bzsm"},
    {"x_zyb", "iid zymc"},
    {"x_hkdyb", "iid djh drq dwmc skfs je jedx zy czy cn"},
    {"x_cwhzb",
     "iid khbh khmc lxr lxdh czhm ksrq jsrq dzrq sqje sqye bqxsje bqfkje bqjyje ye zdr zdjh "
     "bzsm"},
    {"x_cwmxb",
     "iid khbh khmc djh drq strdrq pxdrq spmc xhgg dw sl dj je yfkje qkje ye ksrq jsrq zdjh "
     "bzsm"},
    // Work tables of the queries.
    {"dd_mxbqk",
     "iid ddbh " PARTY " khpyzjh ywy " GOODS " ddsl dj ddje yjsl wjsl yjrq drq czy bzsm htbh"},
    {"dd_jxcb", "iid spbh spmc xhgg dw ckmc qcsl jhsl jhthsl cksl ckthsl kcsl kcje"},
    // Print buffers: totals, prices and amounts arrive as formatted text.
    {"tb_khb",
     "iid zdjh ddbh khbh khmc khdz pyzjh lxr lxdh ywy ywylxdh ddsl:t ddje:t jedx drq czy bzsm "
     "htbh ddzt:t fkfs shfs jhrq jhdd gsmc gsdz gsdh j_czhm j_khyh j_gszh j_gssh y_czhm y_khyh "
     "y_gszh y_gssh y_lxr"},
    {"tb_mxb",
     "iid zdjh ixh ddbh " PARTY " khpyzjh ywy " GOODS " ddsl:t dj:t ddje:t jhdj yjrq yjsl wjsl "
     "drq strdrq yfkje qkje ye czy bzsm ddzt:t"},
};

#undef PARTY
#undef GOODS
#undef ANCESTRY
#undef ATTACHMENT

// Columns that link documents or that lists filter and sort by: document
// numbers, party and goods codes, dates, the money entries' order and the
// page-group key.
const char* const kIndexedColumns[] = {"ddbh",  "xsdh", "cgdh", "zddh", "qkdh", "khbh",
                                       "gysbh", "spbh", "drq",  "djrq", "zdjh"};

// The account statements' rows and summaries are read by party alone (the
// windows, the print): an index on their dates or page-group keys is read by nothing and
// would only slow the build that writes every row of a year's batch, and the
// print's stamp of every row's key. A file of an earlier version loses them.
struct ColumnOf {
  const char* table;
  const char* column;
};
const ColumnOf kUnindexedColumns[] = {{"x_cwmxb", "drq"}, {"x_cwmxb", "zdjh"}, {"x_cwhzb", "zdjh"}};

bool Unindexed(const QString& table, const QString& column) {
  for (const ColumnOf& c : kUnindexedColumns)
    if (table == QLatin1String(c.table) && column == QLatin1String(c.column)) return true;
  return false;
}

// The index an earlier version made on a column that is no longer indexed.
QString UnindexedName(const ColumnOf& c) {
  return QStringLiteral("ix_%1_%2").arg(QLatin1String(c.table), QLatin1String(c.column));
}

// Where a table also holds the goods code, a number or party column is
// indexed together with it: saves and link updates look lines up by number +
// goods code (and last prices by party + goods code), which the number alone
// would answer by visiting every line of the document, the goods code alone
// by visiting every line of that goods over the years. The pair also serves
// every lookup by the first column alone.
const char* const kPairedWithGoods[] = {"ddbh", "xsdh", "cgdh", "khbh"};
const char kGoodsColumn[] = "spbh";

// The lines that move stock are also found by goods code and date: the stock
// movement report sums every goods item's quantity before and within a
// period, the per-goods detail lists one goods item's lines of a period. The
// quantity rides along, so those sums read the index alone.
const char* const kStockLineTables[] = {"dd_rkmxb", "dd_rkmxbth", "dd_ckmxb", "dd_ckmxbth"};
const char kGoodsByDate[] = "spbh,drq,sl";

// The document headers are found by date with their quantity and amount
// riding along: a list's totals read the index alone, also with its dates
// cleared, where they would otherwise read every header of the years.
struct HeaderTotals {
  const char* table;
  const char* columns;
};
const HeaderTotals kHeaderTotals[] = {{"dd_hzb", "drq,ddsl,ddje"},   {"dd_bjhzb", "drq,ddsl,ddje"},
                                      {"dd_hthzb", "drq,ddsl,ddje"}, {"dd_cghzb", "drq,sl,je"},
                                      {"dd_ckhzb", "drq,sl,je"},     {"dd_ckhzbth", "drq,sl,je"},
                                      {"dd_rkhzb", "drq,sl,je"},     {"dd_rkhzbth", "drq,sl,je"}};
// A list read in its document number's order over a typed period finds the
// period's first and last number a date at a time in the date index: the
// number rides right after the date (documents/DocPeriod.h).
struct NumberedTable {
  const char* table;
  const char* number;
};
const NumberedTable kNumberedByDate[] = {
    {"dd_hzb", "ddbh"},   {"dd_mxb", "ddbh"},   {"dd_bjhzb", "ddbh"},   {"dd_bjmxb", "ddbh"},
    {"dd_hthzb", "htbh"}, {"dd_htmxb", "htbh"}, {"dd_cghzb", "cgdh"},   {"dd_cgmxb", "cgdh"},
    {"dd_ckhzb", "xsdh"}, {"dd_ckmxb", "xsdh"}, {"dd_ckhzbth", "xsdh"}, {"dd_ckmxbth", "xsdh"},
    {"dd_rkhzb", "ddbh"}, {"dd_rkmxb", "ddbh"}, {"dd_rkhzbth", "ddbh"}, {"dd_rkmxbth", "ddbh"}};

// The date index's columns: the date, the number of a numbered table, then
// what rides along (a header's figures).
QString DateIndexColumns(const QString& table, const QString& date, const QString& along) {
  QStringList columns{date};
  for (const NumberedTable& n : kNumberedByDate)
    if (table == QLatin1String(n.table)) columns << QLatin1String(n.number);
  if (!along.isEmpty()) columns << along;
  return columns.join(QLatin1Char(','));
}

// A party's documents and money entries of a period (the account
// statements): the party and the date together, so neither a party's whole
// history nor every party's day is read. The document headers' party index
// (ix_<header>_khbh_drq) also carries the quantity and amount of their date
// index.
struct CompositeIndex {
  const char* table;
  const char* columns;  // comma-separated; named ix_<table>_<columns joined by _>
};
const CompositeIndex kCompositeIndexes[] = {
    {"dd_ckmxb", "khbh,drq"},
    {"dd_ckmxbth", "khbh,drq"},
    {"dd_rkmxb", "khbh,drq"},
    {"dd_rkmxbth", "khbh,drq"},
    {"dd_hkb", "khbh,bz,djrq"},
    // The editors' unit list (its distinct units in order) from the index alone.
    {"dd_spmcb", "dw"},
    // A line query, goods statement or progress query sorted by its party
    // name title reads its first screen in the name's order (the columns are
    // in the program's text order), also with its dates cleared, where it
    // would otherwise sort every line of the years; the name alone keeps the
    // index small on the large line tables.
    {"dd_mxb", "khmc"},
    {"dd_bjmxb", "khmc"},
    {"dd_htmxb", "khmc"},
    {"dd_cgmxb", "khmc"},
    {"dd_rkmxb", "khmc"},
    {"dd_ckmxb", "khmc"},
    // The contract line query lists its lines in contract number order: its
    // first screen reads them in that order, also with its dates cleared.
    {"dd_htmxb", "htbh"},
};

// --- seed rows -----------------------------------------------------------------

struct CatalogueItem {
  const char* name;
  const char* caption;
};

// The menus whose items the rights rows grant.
const CatalogueItem kMainFunctions[] = {
    {"m_jcsjgl", "基础数据管理"},
    {"m_ddgl", "订单管理(日常管理)"},
    {"m_ddcx", "查询管理"},
    {"m_xtwh", "系统维护管理"},
};

struct SubFunction {
  const char* owner;
  CatalogueItem item;
};

// Every direct item of those menus, which the login's rights pass enables.
const SubFunction kSubFunctions[] = {
    {"m_jcsjgl", {"s_khgl", "客户管理"}},
    {"m_jcsjgl", {"s_gysgl", "供应商管理"}},
    {"m_jcsjgl", {"s_spsz", "商品资料设置"}},
    {"m_jcsjgl", {"s_ywygl", "业务员管理"}},
    {"m_jcsjgl", {"s_jcsz", "基础数据设置"}},
    {"m_ddgl", {"s_bjdgl", "报价单管理"}},
    {"m_ddgl", {"s_ddgl", "销售订单管理"}},
    {"m_ddgl", {"s_htgl", "合同管理"}},
    {"m_ddgl", {"s_cggl", "采购单管理"}},
    {"m_ddgl", {"N1", "采购入库管理"}},
    {"m_ddgl", {"s_ckdgl", "销售出库单管理"}},
    {"m_ddgl", {"s_cgddgl", "采购对帐单管理"}},
    {"m_ddgl", {"s_xsddgl", "出库对帐单管理"}},
    {"m_ddgl", {"s_yskgl", "财务收支管理"}},
    {"m_ddgl", {"s_yfkgl", "财务应收款对账管理(和客户对账)"}},
    {"m_ddgl", {"N30", "财务应付款对账(和供应商对账)"}},
    {"m_ddgl", {"s_ddpl", "订单批量操作管理"}},
    {"m_ddgl", {"s_ckpl", "出库单批量操作管理"}},
    {"m_ddgl", {"s_cgpl", "采购单批量操作管理"}},
    {"m_ddgl", {"N4", "入库单批量操作管理"}},
    {"m_ddgl", {"s_htpl", "合同批量操作管理"}},
    {"m_ddgl", {"N3", "库存管理"}},
    {"m_ddgl", {"N17", "入库退货管理"}},
    {"m_ddgl", {"N18", "出库退货管理"}},
    {"m_ddcx", {"N34", "采购单执行情况查询"}},
    {"m_ddcx", {"s_ddwjcx", "销售订单未交货查询"}},
    {"m_ddcx", {"s_ckhzcx", "销售出库汇总查询"}},
    {"m_ddcx", {"N9", "供货商采购汇总"}},
    {"m_ddcx", {"N13", "供货商及商品采购汇总"}},
    {"m_ddcx", {"N22", "报价单明细查询"}},
    {"m_ddcx", {"N23", "合同明细查询"}},
    {"m_ddcx", {"N24", "采购单明细查询"}},
    {"m_ddcx", {"N28", "订单明细查询"}},
    {"m_ddcx", {"N26", "入库明细查询"}},
    {"m_ddcx", {"N27", "出库明细查询"}},
    {"m_ddcx", {"NJXC", "年月日进销存报表"}},
    {"m_ddcx", {"NJXC2", "单个商品进销存明细表"}},
    {"m_xtwh", {"N49", "操作员管理"}},
    {"m_xtwh", {"N50", "操作员授权管理"}},
    {"m_xtwh", {"N51", "数据备份与恢复"}},
};

const char kAdminCode[] = "admin";
const char kAdminName[] = "admin";
const char kAdminId[] = "001";
const char kFactoryPassword[] = "1";

const char kInsertOperatorSql[] =
    "insert into userk(dm,loginuser,userid,pd) values(:dm,:loginuser,:userid,:pd)";
const char kInsertCompanySql[] =
    "insert into dd_yfgsmcb(gsmc,gsdz,gsdh,gscz,gslxr,gskhyh,gszh,gssh) "
    "values('','','','','','','','')";
const char kInsertMainFunctionSql[] =
    "insert into fcd(ownerename,ownercname) values(:ownerename,:ownercname)";
const char kInsertSubFunctionSql[] =
    "insert into scd(ownerename,funcename,funccname) values(:ownerename,:funcename,:funccname)";
const char kInsertRightSql[] =
    "insert into yhqxb(loginuser,funcename,funccname) values(:loginuser,:funcename,:funccname)";

QString U(const char* text) { return QString::fromUtf8(text); }

const ColumnType* FindType(const QString& name) {
  for (const ColumnType& type : kVocabulary)
    if (name == U(type.name)) return &type;
  return nullptr;
}

// One column's definition from its token ("name" or "name:kind").
QString ColumnSql(const QString& token) {
  const QString name = token.section(':', 0, 0);
  const QString override = token.section(':', 1, 1);
  const ColumnType* type = FindType(name);
  Kind kind = type ? type->kind : Kind::Text;
  const char* defaultValue = type ? type->defaultValue : nullptr;
  if (!override.isEmpty()) {
    kind = override == "r" ? Kind::Real : override == "d" ? Kind::Date : Kind::Text;
    defaultValue = nullptr;
  }
  QString sql = name + ' ';
  switch (kind) {
    case Kind::Id:
      return sql + "integer primary key autoincrement";
    case Kind::Text:
      sql += QStringLiteral("text collate ") + QLatin1String(kTextCollation);
      break;
    case Kind::Real:
      sql += "real";
      break;
    case Kind::Int:
      sql += "integer";
      break;
    case Kind::Date:
      sql += "text";
      break;
    case Kind::Tick:
      return sql + "integer not null default 0";
  }
  if (defaultValue) sql += QStringLiteral(" default ") + U(defaultValue);
  return sql;
}

QStringList Columns(const TableDef& table) {
  return U(table.columns).split(' ', Qt::SkipEmptyParts);
}

// An index of a table: its name, column list and, for a partial one, the
// condition of the rows it holds (empty: every row).
struct IndexDef {
  QString name;
  QString columns;
  QString where;
};

// The indexes of a table.
std::vector<IndexDef> Indexes(const TableDef& table) {
  QStringList names;
  for (const QString& token : Columns(table)) names << token.section(':', 0, 0);
  const QString goods = U(kGoodsColumn);
  const bool hasGoods = names.contains(goods);
  bool movesStock = false;
  for (const char* lines : kStockLineTables) movesStock = movesStock || U(table.name) == U(lines);
  std::vector<IndexDef> indexes;
  for (const QString& column : names) {
    bool known = false;
    for (const char* key : kIndexedColumns) known = known || column == U(key);
    if (!known || Unindexed(U(table.name), column)) continue;
    bool paired = false;
    for (const char* key : kPairedWithGoods) paired = paired || column == U(key);
    const char* totals = nullptr;
    for (const HeaderTotals& h : kHeaderTotals)
      if (U(table.name) == U(h.table) && column == QLatin1String("drq")) totals = h.columns;
    if (totals) {
      indexes.push_back(
          {QStringLiteral("ix_%1_drq").arg(U(table.name)),
           DateIndexColumns(U(table.name), column, U(totals).section(QLatin1Char(','), 1)),
           {}});
      indexes.push_back({QStringLiteral("ix_%1_khbh_drq").arg(U(table.name)),
                         QStringLiteral("khbh,") + U(totals),
                         {}});
    } else if (column == QLatin1String("drq"))
      indexes.push_back({QStringLiteral("ix_%1_drq").arg(U(table.name)),
                         DateIndexColumns(U(table.name), column, QString()),
                         {}});
    else if (column == goods && movesStock)
      indexes.push_back({QStringLiteral("ix_%1_spbh_drq").arg(U(table.name)), U(kGoodsByDate), {}});
    else if (hasGoods && paired)
      indexes.push_back({QStringLiteral("ix_%1_%2_%3").arg(U(table.name), column, goods),
                         column + QLatin1Char(',') + goods,
                         {}});
    else
      indexes.push_back({QStringLiteral("ix_%1_%2").arg(U(table.name), column), column, {}});
  }
  for (const CompositeIndex& composite : kCompositeIndexes) {
    if (U(composite.table) != U(table.name)) continue;
    const QString columns = U(composite.columns);
    indexes.push_back(
        {QStringLiteral("ix_%1_%2").arg(U(table.name), QString(columns).replace(',', '_')),
         columns,
         {}});
  }
  // Those the floors above declare beside the reads they serve.
  for (const DeclaredIndex& declared : DeclaredIndexes())
    if (declared.table == U(table.name))
      indexes.push_back({declared.name, declared.columns, declared.where});
  // A lookup by one column alone is served by a wider index that starts with
  // it (which is why the start drops such an index of an earlier version); a
  // partial one holds other rows than the wider one and stays.
  QStringList leading;
  for (const IndexDef& index : indexes)
    if (index.columns.contains(QLatin1Char(',')))
      leading << index.columns.section(QLatin1Char(','), 0, 0);
  std::erase_if(indexes, [&](const IndexDef& index) {
    return index.where.isEmpty() && !index.columns.contains(QLatin1Char(',')) &&
           leading.contains(index.columns);
  });
  return indexes;
}

// The condition of a partial index as the file declares it, spaces folded;
// empty for an index of every row (or none).
QString IndexWhere(Connection& conn, const QString& index) {
  static const QRegularExpression where(
      QStringLiteral("\\)\\s*where\\s+(.*)$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QString sql = conn.Scalar(QStringLiteral("select sql from sqlite_master where "
                                                 "type='index' and name=:i collate nocase"),
                                  {{QStringLiteral("i"), index}})
                          .toString();
  return where.match(sql).captured(1).simplified();
}

// Whether the file has the index as wanted: over its columns, of its rows.
bool IndexIsBuilt(Connection& conn, const IndexDef& index) {
  return IndexColumns(conn, index.name).compare(index.columns, Qt::CaseInsensitive) == 0 &&
         IndexWhere(conn, index.name).compare(index.where.simplified(), Qt::CaseInsensitive) == 0;
}

// How many of the table's indexes a run would build.
int IndexesToBuild(Connection& conn, const TableDef& table) {
  int count = 0;
  for (const IndexDef& index : Indexes(table))
    if (!IndexIsBuilt(conn, index)) ++count;
  return count;
}

// The bar's steps for building `indexes` indexes of table.
int BuildSteps(Connection& conn, const TableDef& table, int indexes) {
  return indexes == 0 ? 0 : indexes * IndexBar::StepsOf(conn, U(table.name));
}

// The indexes an earlier version made on table that it no longer has: on a
// column no longer indexed, and on the first column alone of a wider index.
QStringList RetiredIndexes(const TableDef& table) {
  QStringList retired;
  for (const ColumnOf& c : kUnindexedColumns)
    if (U(table.name) == QLatin1String(c.table)) retired << UnindexedName(c);
  for (const IndexDef& index : Indexes(table)) {
    const QString firstOnly =
        QStringLiteral("ix_%1_%2")
            .arg(U(table.name), index.columns.section(QLatin1Char(','), 0, 0));
    if (index.columns.contains(QLatin1Char(',')) && firstOnly != index.name) retired << firstOnly;
  }
  return retired;
}

// Builds the indexes of table the file lacks, moving bar (when given) as it goes.
void CreateTableIndexes(Connection& conn, const TableDef& table, IndexBar* bar = nullptr) {
  for (const QString& retired : RetiredIndexes(table))
    conn.Execute(QStringLiteral("drop index if exists %1").arg(retired));
  for (const IndexDef& index : Indexes(table)) {
    if (IndexIsBuilt(conn, index)) continue;
    // An earlier version's index of that name over other columns or rows.
    conn.Execute(QStringLiteral("drop index if exists %1").arg(index.name));
    QString create =
        QStringLiteral("create index %1 on %2 (%3)").arg(index.name, U(table.name), index.columns);
    if (!index.where.isEmpty()) create += QStringLiteral(" where ") + index.where;
    if (bar)
      bar->Build(conn, U(table.name), index.columns, create);
    else
      conn.Execute(create);
  }
}

// --- the text columns' collation of an earlier version ---------------------------
// An earlier version declared its text columns "collate nocase" and replaced
// SQLite's NOCASE by the program's order on its own connections, so to every
// other tool each index on a Chinese text was out of order (its integrity
// check reported rows missing, its writes put entries where the program does
// not look). The start moves such a table to the program's own collation in
// the schema itself (the rows stay where they are) and rebuilds its indexes
// over text, which also mends one another tool has written into, rebuilt or
// vacuumed in its own order.

QString TableSql(Connection& conn, const QString& name) {
  return conn
      .Scalar(QStringLiteral("select sql from sqlite_master where type='table' and "
                             "name=:n collate nocase"),
              {{QStringLiteral("n"), name}})
      .toString();
}

const QRegularExpression& EarlierCollation() {
  static const QRegularExpression collation(QStringLiteral("\\bcollate\\s+nocase\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
  return collation;
}

bool HasEarlierCollation(Connection& conn, const TableDef& table) {
  return EarlierCollation().match(TableSql(conn, U(table.name))).hasMatch();
}

// The indexes of a table in the earlier collation that its move rebuilds, with
// their columns: each over a text column, but those the run drops or builds
// anew (CreateTableIndexes).
std::vector<std::pair<QString, QString>> IndexesToRebuild(Connection& conn, const TableDef& table) {
  if (!HasEarlierCollation(conn, table)) return {};
  Query q(&conn);
  q.SetSQL(QStringLiteral(
      "select name from pragma_index_list(:t) l where exists (select 1 from "
      "pragma_index_xinfo(l.name) where key and coll='NOCASE' collate nocase) order by name"));
  q.SetParam(QStringLiteral("t"), U(table.name));
  q.Open();
  const QStringList retired = RetiredIndexes(table);
  const auto indexes = Indexes(table);
  std::vector<std::pair<QString, QString>> rebuilt;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString index = q.AsString(QStringLiteral("name"));
    if (retired.contains(index, Qt::CaseInsensitive)) continue;
    const QString columns = IndexColumns(conn, index);
    const bool builtAnew = std::ranges::any_of(indexes, [&](const IndexDef& wanted) {
      return wanted.name.compare(index, Qt::CaseInsensitive) == 0 && !IndexIsBuilt(conn, wanted);
    });
    if (!builtAnew) rebuilt.emplace_back(index, columns);
  }
  return rebuilt;
}

// Declares the table's text columns in the program's collation: its schema
// text rewritten in place, as SQLite documents for a change that moves no
// row; the schema's version moves on, so every connection reads it again.
void MoveToTextCollation(Connection& conn, const TableDef& table) {
  const QString sql = TableSql(conn, U(table.name));
  const qint64 version = conn.Scalar(QStringLiteral("pragma schema_version")).toLongLong();
  conn.Execute(QStringLiteral("pragma writable_schema=on"));
  // Straight to SQLite: a connection's setting, which a failed transaction
  // must not keep.
  const auto off = qScopeGuard([&] {
    sqlite3_exec(conn.Handle(), "pragma writable_schema=off", nullptr, nullptr, nullptr);
  });
  conn.Execute(QStringLiteral("update sqlite_master set sql=:s where type='table' and "
                              "name=:n collate nocase"),
               {{QStringLiteral("s"),
                 QString(sql).replace(EarlierCollation(),
                                      QStringLiteral("collate ") + QLatin1String(kTextCollation))},
                {QStringLiteral("n"), U(table.name)}});
  conn.Execute(QStringLiteral("pragma schema_version=%1").arg(version + 1));
}

void CreateTableOnly(Connection& conn, const TableDef& table) {
  QStringList columns;
  for (const QString& token : Columns(table)) columns << ColumnSql(token);
  const QString name = U(table.name);
  conn.Execute(
      QStringLiteral("create table %1 (%2)").arg(name, columns.join(QStringLiteral(", "))));
}

void CreateTable(Connection& conn, const TableDef& table) {
  CreateTableOnly(conn, table);
  CreateTableIndexes(conn, table);
}

void Seed(Connection& conn) {
  conn.Execute(U(kInsertOperatorSql), {{"dm", U(kAdminCode)},
                                       {"loginuser", U(kAdminName)},
                                       {"userid", U(kAdminId)},
                                       {"pd", U(kFactoryPassword)}});
  conn.Execute(U(kInsertCompanySql));
  const auto grant = [&](const CatalogueItem& item) {
    conn.Execute(U(kInsertRightSql), {{"loginuser", U(kAdminCode)},
                                      {"funcename", U(item.name)},
                                      {"funccname", U(item.caption)}});
  };
  for (const CatalogueItem& main : kMainFunctions) {
    conn.Execute(U(kInsertMainFunctionSql),
                 {{"ownerename", U(main.name)}, {"ownercname", U(main.caption)}});
    grant(main);
  }
  for (const SubFunction& sub : kSubFunctions) {
    conn.Execute(U(kInsertSubFunctionSql), {{"ownerename", U(sub.owner)},
                                            {"funcename", U(sub.item.name)},
                                            {"funccname", U(sub.item.caption)}});
    grant(sub.item);
  }
}

}  // namespace

QString ColumnDefinition(const QString& column) { return ColumnSql(column); }

QStringList TableNames() {
  QStringList names;
  for (const TableDef& table : kTables) names << U(table.name);
  return names;
}

void CreateTables(Connection& conn) {
  Transaction t(conn);
  for (const TableDef& table : kTables) CreateTableOnly(conn, table);
  t.Commit();
}

void CreateIndexes(Connection& conn, ProgressSink& progress) {
  int total = 1 + DaySumsSteps(conn);  // the operators' unique codes, the kept sums
  for (const TableDef& table : kTables)
    total += BuildSteps(conn, table, static_cast<int>(Indexes(table).size()));
  progress.Start(total);
  IndexBar bar(progress);
  Transaction t(conn);
  for (const TableDef& table : kTables) CreateTableIndexes(conn, table, &bar);
  conn.Execute(QStringLiteral("create unique index ux_userk_dm on userk (dm)"));
  conn.Execute(QStringLiteral("create unique index ux_userk_userid on userk (userid)"));
  bar.Step();
  EnsureDaySums(conn, bar);
  t.Commit();
  progress.Finish();
}

namespace {

const TableDef& TableOf(const QString& name) {
  for (const TableDef& table : kTables)
    if (name.compare(U(table.name), Qt::CaseInsensitive) == 0) return table;
  throw DbError(QStringLiteral("no such table: %1").arg(name));
}

}  // namespace

void DropTableIndexes(Connection& conn, const QString& table) {
  for (const IndexDef& index : Indexes(TableOf(table)))
    conn.Execute(QStringLiteral("drop index if exists %1").arg(index.name));
}

void CreateTableIndexes(Connection& conn, const QString& table, ProgressSink& progress) {
  const TableDef& def = TableOf(table);
  progress.Start(BuildSteps(conn, def, static_cast<int>(Indexes(def).size())));
  IndexBar bar(progress);
  CreateTableIndexes(conn, def, &bar);
}

void CreateSchema(Connection& conn) {
  Transaction t(conn);
  CreateTables(conn);
  CreateIndexes(conn);
  Seed(conn);
  t.Commit();
}

bool TableExists(Connection& conn, const QString& name) {
  return conn.Scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and "
                                    "name=:n collate nocase"),
                     {{QStringLiteral("n"), name}})
             .toInt() > 0;
}

namespace {

QStringList PresentColumns(Connection& conn, const QString& name) {
  return conn
      .Scalar(QStringLiteral("select group_concat(lower(name), ' ') from pragma_table_info(:t)"),
              {{QStringLiteral("t"), name}})
      .toString()
      .split(' ', Qt::SkipEmptyParts);
}

// The columns of a table an earlier version's file lacks (a row id can't be
// added to a table; every earlier version has one).
QStringList MissingColumns(Connection& conn, const TableDef& table) {
  const QStringList present = PresentColumns(conn, U(table.name));
  QStringList missing;
  for (const QString& token : Columns(table)) {
    const QString column = token.section(':', 0, 0);
    if (!present.contains(column.toLower()) && column != QLatin1String("iid")) missing << token;
  }
  return missing;
}

// Whether the index needs statistics: a declared index read by its distinct
// leading columns, and any other index of its table that leads with the same
// column (without statistics of its own the planner would take it for the
// same lookups).
bool NeedsStatistics(const TableDef& table, const QString& index, const QString& columns) {
  const QString first = columns.section(QLatin1Char(','), 0, 0);
  for (const DeclaredIndex& declared : DeclaredIndexes())
    if (declared.readDistinct && declared.table == U(table.name) &&
        (declared.name == index || declared.columns.section(QLatin1Char(','), 0, 0) == first))
      return true;
  return false;
}

}  // namespace

std::vector<IndexOfTable> IndexesWithStatistics() {
  std::vector<IndexOfTable> indexes;
  for (const TableDef& table : kTables)
    for (const IndexDef& index : Indexes(table))
      if (NeedsStatistics(table, index.name, index.columns))
        indexes.push_back({U(table.name), index.name});
  return indexes;
}

std::vector<TableColumns> HeaderDateIndexes() {
  std::vector<TableColumns> headers;
  for (const HeaderTotals& h : kHeaderTotals) headers.push_back({U(h.table), U(h.columns)});
  return headers;
}

QString ThroughIndexOn(const QString& table, const QString& column) {
  return QStringLiteral("%1 indexed by ix_%1_%2").arg(table, column);
}

bool SchemaIsCurrent(Connection& conn) {
  for (const ColumnOf& c : kUnindexedColumns)
    if (!IndexColumns(conn, UnindexedName(c)).isEmpty()) return false;
  for (const TableDef& table : kTables) {
    if (!TableExists(conn, U(table.name)) || !MissingColumns(conn, table).isEmpty() ||
        HasEarlierCollation(conn, table))
      return false;
    for (const IndexDef& index : Indexes(table))
      if (!IndexIsBuilt(conn, index)) return false;
  }
  return DaySumsAreCurrent(conn);
}

void EnsureSchema(Connection& conn, ProgressSink& progress) {
  // A file an earlier version restored from a WAL-mode copy took that mode;
  // leaving it moves the log's pages into the file and removes -wal and -shm.
  conn.Execute(QStringLiteral("pragma journal_mode=delete"));
  // A step a table, and the rows of each index to build: on a large file the
  // builds are nearly all of the run.
  int total = DaySumsSteps(conn);
  for (const TableDef& table : kTables)
    total += 1 + (TableExists(conn, U(table.name))
                      ? BuildSteps(conn, table,
                                   IndexesToBuild(conn, table) +
                                       static_cast<int>(IndexesToRebuild(conn, table).size()))
                      : 0);
  progress.Start(total);
  IndexBar bar(progress);
  Transaction t(conn);
  for (const TableDef& table : kTables) {
    const QString name = U(table.name);
    if (!TableExists(conn, name)) {
      CreateTable(conn, table);
    } else {
      const auto rebuilt = IndexesToRebuild(conn, table);
      if (HasEarlierCollation(conn, table)) MoveToTextCollation(conn, table);
      for (const QString& token : MissingColumns(conn, table))
        conn.Execute(QStringLiteral("alter table %1 add column %2").arg(name, ColumnSql(token)));
      CreateTableIndexes(conn, table, &bar);
      for (const auto& [index, columns] : rebuilt)
        bar.Build(conn, name, columns, QStringLiteral("reindex %1").arg(index));
    }
    bar.Step();
  }
  // After the tables' indexes: the sums are read through them.
  EnsureDaySums(conn, bar);
  t.Commit();
  progress.Finish();
}

void CreateDatabase(const QString& path) {
  if (QFileInfo::exists(path)) throw DbError(QStringLiteral("数据库已存在: %1").arg(path));
  try {
    Connection conn;
    conn.Create(path);
    CreateSchema(conn);
  } catch (...) {
    QFile::remove(path);  // a half-made file would pass for a database later
    throw;
  }
}

QString IndexColumns(Connection& conn, const QString& index) {
  return conn
      .Scalar(QStringLiteral("select group_concat(name, ',') from (select name from "
                             "pragma_index_info(:i) order by seqno)"),
              {{QStringLiteral("i"), index}})
      .toString();
}
