#include "shell/data/PrintServices.h"

#include <span>

#include "platform/reportcore/ReportServices.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ReportXls.h"
#include "shell/data/PrintMarking.h"
#include "shell/data/dbware.h"

namespace {

// What the print buffers' columns hold, shown beside their names in the designer's field list.
struct Caption {
  const char* field;
  const char* text;
};
// tb_khb: one row per page group or party.
const Caption kHeaderCaptions[] = {
    {"iid", "行号"},
    {"zdjh", "页组"},
    {"ddbh", "单号"},
    {"khbh", "单位编号"},
    {"khmc", "单位名称"},
    {"khdz", "单位地址"},
    {"pyzjh", "拼音助记码"},
    {"lxr", "联系人"},
    {"lxdh", "联系电话"},
    {"ywy", "业务员"},
    {"ywylxdh", "业务员电话(报价单)"},
    {"ddsl", "总数量"},
    {"ddje", "总金额"},
    {"jedx", "金额大写"},
    {"drq", "日期"},
    {"czy", "操作员"},
    {"bzsm", "备注"},
    {"htbh", "合同号(报价单：货期)"},
    {"ddzt", "状态"},
    {"fkfs", "付款方式(报价单、合同)"},
    {"shfs", "送货方式(报价单、合同)"},
    {"jhrq", "交货日期(合同)"},
    {"jhdd", "交货地点(合同)"},
    {"gsmc", "本公司名称"},
    {"gsdz", "本公司地址"},
    {"gsdh", "本公司电话"},
    {"j_czhm", "甲方传真(合同)"},
    {"j_khyh", "甲方开户行(合同)"},
    {"j_gszh", "甲方账号(合同)"},
    {"j_gssh", "甲方税号(合同)"},
    {"y_czhm", "乙方传真(合同)"},
    {"y_khyh", "乙方开户行(合同)"},
    {"y_gszh", "乙方账号(合同)"},
    {"y_gssh", "乙方税号(合同)"},
    {"y_lxr", "乙方联系人(合同)"},
};
// tb_mxb: the printed lines.
const Caption kLineCaptions[] = {
    {"iid", "行号"},
    {"zdjh", "页组"},
    {"ixh", "序号"},
    {"ddbh", "单号"},
    {"khbh", "单位编号"},
    {"khmc", "单位名称"},
    {"khdz", "单位地址"},
    {"lxr", "联系人"},
    {"lxdh", "联系电话"},
    {"khpyzjh", "单位拼音助记码"},
    {"ywy", "业务员"},
    {"spbh", "商品编号"},
    {"spmc", "商品名称"},
    {"xhgg", "型号规格"},
    {"sppyzjh", "商品拼音助记码"},
    {"dw", "单位"},
    {"ddsl", "数量"},
    {"dj", "单价"},
    {"ddje", "金额"},
    {"jhdj", "进货单价"},
    {"yjrq", "预交日期"},
    {"yjsl", "已交数量"},
    {"wjsl", "未交数量"},
    {"drq", "日期"},
    {"strdrq", "日期(对账单)"},
    {"yfkje", "已收付金额(对账单)"},
    {"qkje", "欠款金额(对账单)"},
    {"ye", "余额(对账单)"},
    {"czy", "操作员"},
    {"bzsm", "备注"},
    {"ddzt", "状态"},
};
// x_hkdyb: the voucher being printed.
const Caption kVoucherCaptions[] = {
    {"iid", "行号"},      {"djh", "单号"}, {"drq", "日期"},      {"dwmc", "单位名称"},
    {"skfs", "结算方式"}, {"je", "金额"},  {"jedx", "金额大写"}, {"zy", "摘要"},
    {"czy", "操作员"},    {"cn", "出纳"},
};

// The report bridges templates bind to by name, over the data module's print data sets.
struct BridgeRow {
  const char* name;
  Query Tdbhouse::*dataset;
  const char* master;
  const char* link;
  const char* orderBy;  // comma-separated
  std::span<const Caption> captions;
};
const BridgeRow kBridges[] = {
    // Document printouts: one sheet per page group, its lines by running number.
    {"qkhdb_s", &Tdbhouse::qkh, "", "", "zdjh", kHeaderCaptions},
    {"qdddb_s", &Tdbhouse::qdd, "qkhdb_s", "zdjh", "zdjh,ixh", kLineCaptions},
    // Goods statements: one party row each, its lines linked by the party code.
    {"qkhdbd_s", &Tdbhouse::qkhd, "", "", "", kHeaderCaptions},
    {"qddddb_s", &Tdbhouse::qddd, "qkhdbd_s", "khbh", "khbh", kLineCaptions},
    // Account statements.
    {"qkhdzdb_s", &Tdbhouse::qkhdz, "", "", "zdjh", kHeaderCaptions},
    {"qdddzdb_s", &Tdbhouse::qdddz, "qkhdzdb_s", "zdjh", "zdjh,ixh", kLineCaptions},
    // Receipt and payment vouchers.
    {"qkdst2_s", &Tdbhouse::qkdst2, "", "", "", kVoucherCaptions},
};

}  // namespace

void InstallPrintServices() {
  ReportServices services;
  for (const BridgeRow& row : kBridges) {
    ReportBridge b;
    b.name = QLatin1String(row.name);
    auto member = row.dataset;
    b.dataset = [member]() -> Query* { return dbhouse ? &(dbhouse->*member) : nullptr; };
    b.master = QLatin1String(row.master);
    b.linkField = QLatin1String(row.link);
    b.orderBy = QString::fromLatin1(row.orderBy).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const Caption& c : row.captions)
      b.captions.insert(QLatin1String(c.field), QString::fromUtf8(c.text));
    services.bridges.push_back(std::move(b));
  }
  services.printed = MarkPrintedOnceStarted;
  services.defaultTemplate = [](const QString& fileName) { return DefaultTemplateText(fileName); };
  services.writeXls = WriteCellsToXls;
  InstallReportServices(std::move(services));
}
