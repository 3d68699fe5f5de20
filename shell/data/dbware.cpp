#include "shell/data/dbware.h"


Tdbhouse* dbhouse = nullptr;

bool LoginOk = false;
QString OperatorName;
QString UserPassword;
QString UserCode = QStringLiteral("admin");
QString SelectedKey;
QString SelectedCategory;
int PrintDocKind = dkQuotation;
QString PrintDocNo;
QString SelectedUserCode;
QString PasswordInput;
QString OldPasswordInput;
QString NewPasswordInput;

void ResetSharedState() {
  LoginOk = false;
  OperatorName.clear();
  UserPassword.clear();
  UserCode = QStringLiteral("admin");
  SelectedKey.clear();
  SelectedCategory.clear();
  PrintDocKind = dkQuotation;
  PrintDocNo.clear();
  SelectedUserCode.clear();
  PasswordInput.clear();
  OldPasswordInput.clear();
  NewPasswordInput.clear();
}

namespace {
const char* const kStockListSql =
    "select dd_spmcb.spbh,dd_spmcb.jhdj,dd_spmcb.spmc,dd_spmcb.xhgg,dd_spmcb.dw,dd_kcb.kcsl, "
    "(dd_kcb.kcsl*dd_spmcb.jhdj) as expr1001 ,dd_kcb.kczt,dd_kcb.sx,dd_kcb.xx from "
    "dd_spmcb,dd_kcb where   dd_spmcb.spbh=dd_kcb.spbh ";
}

Tdbhouse::Tdbhouse() {
  for (Query* q : {&qlsh,   &qcx,   &qup,    &qin,   &qsum,    &qupdy,   &qdcjg,  &qkhcx,
                   &qgyscx, &qspcx, &qkcr,   &qkcr2, &qpdcx,   &qdcsp,   &qywycx, &qkh,
                   &qdd,    &qkhd,  &qddd,   &qkhdz, &qdddz,   &qkdst2,  &q1,     &pub,
                   &cx,     &userk, &quserk, &funk,  &subfunk, &yhgrant, &qnr})
    q->SetConnection(&adoconn);
  // The lists, pickers and master windows can span years of rows: they read
  // them as the grids show them.
  for (Query* q : {&qkhcx, &qgyscx, &qspcx, &qkcr, &qkcr2}) q->SetFetchOnDemand(true);

  qkcr.SetSQL(QString::fromUtf8(kStockListSql));
  qkcr.SetUpdateTable(QStringLiteral("dd_kcb"));
  qkcr.AddCalcField(QStringLiteral("kczt2"));
  qkcr.OnCalcFields = qkcrCalcFields;
  qdcsp.SetSQL(QStringLiteral("select * from sfxmb"));
  qkh.SetSQL(QStringLiteral("select * from tb_khb"));
  qdd.SetSQL(QStringLiteral("select * from tb_mxb"));
  qkhd.SetSQL(QStringLiteral("select * from tb_khb"));
  qddd.SetSQL(QStringLiteral("select * from tb_mxb"));
  qkhdz.SetSQL(QStringLiteral("select * from tb_khb"));
  qdddz.SetSQL(QStringLiteral("select * from tb_mxb"));
  qkdst2.SetSQL(QStringLiteral("select * from x_hkdyb"));
  quserk.SetSQL(QStringLiteral("select * from userk"));
  subfunk.SetSQL(QStringLiteral("select * from scd"));

}

Tdbhouse::~Tdbhouse() { adoconn.Close(); }

QString Tdbhouse::StockStatus(double kcsl, double sx, double xx) {
  if (kcsl > sx) return QStringLiteral("过量");
  if (kcsl > xx) return QStringLiteral("正常");
  return QStringLiteral("不足");
}

void Tdbhouse::qkcrCalcFields(Query& q) {
  q.SetValue(QStringLiteral("kczt2"),
             StockStatus(q.AsFloat(QStringLiteral("kcsl")), q.AsFloat(QStringLiteral("sx")),
                         q.AsFloat(QStringLiteral("xx"))));
}
