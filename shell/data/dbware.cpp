/*
 * Holds the state windows share as plain globals and ties the data module's ten queries to its
 * single connection, giving the seven print buffers their starting select.
 */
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

// Repeats the initial values set above, so a changed default has to change in both places; dbhouse
// is left alone.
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

Tdbhouse::Tdbhouse() {
  for (Query* q : {&qlsh, &qdcjg, &qupdy, &qkh, &qdd, &qkhd, &qddd, &qkhdz, &qdddz, &qkdst2})
    q->SetConnection(&adoconn);
  // The three routine queries, qlsh, qdcjg and qupdy, get a connection but no statement here.
  qkh.SetSQL(QStringLiteral("select * from tb_khb"));
  qdd.SetSQL(QStringLiteral("select * from tb_mxb"));
  qkhd.SetSQL(QStringLiteral("select * from tb_khb"));
  qddd.SetSQL(QStringLiteral("select * from tb_mxb"));
  qkhdz.SetSQL(QStringLiteral("select * from tb_khb"));
  qdddz.SetSQL(QStringLiteral("select * from tb_mxb"));
  qkdst2.SetSQL(QStringLiteral("select * from x_hkdyb"));
}

Tdbhouse::~Tdbhouse() { adoconn.Close(); }

QString Tdbhouse::StockStatus(double kcsl, double sx, double xx) {
  // Both limits are exclusive: with sx 100 and xx 10, a kcsl of 100 is still "正常" and 10 is
  // already "不足".
  if (kcsl > sx) return QStringLiteral("过量");
  if (kcsl > xx) return QStringLiteral("正常");
  return QStringLiteral("不足");
}
