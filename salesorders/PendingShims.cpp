// TEMPORARY SHIM: see PendingShims.h.
#include "salesorders/PendingShims.h"

#include "shell/data/dbware.h"

QString NextSalesOrderNo() {
  const QString stem = QStringLiteral("DD") + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
  const QString max =
      dbhouse->adoconn
          .Scalar(QStringLiteral("select max(ddbh) as expr1000 from dd_hzb where ddbh like :ddbh"),
                  {{QStringLiteral("ddbh"), stem + QStringLiteral("%")}})
          .toString();
  if (max.isEmpty()) return stem + QStringLiteral("0001");
  return stem + QString::number(max.mid(8, 4).toInt() + 1).rightJustified(4, QLatin1Char('0'));
}

double LastOrderPrice(const QString& khbh, const QString& spbh) {
  return dbhouse->adoconn
      .Scalar(QStringLiteral("select dj from j_ddb where khbh= :khbh and spbh= :spbh  "),
              {{QStringLiteral("khbh"), khbh}, {QStringLiteral("spbh"), spbh}})
      .toDouble();
}

QString PinyinInitials(const QString& text) { return text.left(0); }

bool ParseDocDate(const QString& text, QDate* date, QString* message) {
  *date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
  if (date->isValid()) return true;
  *message = QStringLiteral("\"%1\"不是有效的日期").arg(text);
  return false;
}

bool ParseDocNumber(const QString& text, double* value, QString* message) {
  bool ok = false;
  *value = text.trimmed().toDouble(&ok);
  if (ok) return true;
  *message = QStringLiteral("\"%1\"不是有效的数字").arg(text);
  return false;
}
