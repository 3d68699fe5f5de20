// TEMPORARY SHIM: see PendingShims.h.
#include "salesorders/PendingShims.h"

#include "platform/ui/Dialogs.h"
#include "shell/data/dbware.h"

// Numbers run per day: the stem is DD plus the date as yyMMdd, and the highest stored number with
// that stem decides the next one. Nothing is reserved, so the same number comes back until an
// order using it is in dd_hzb.
QString NextSalesOrderNo() {
  const QString stem =
      QStringLiteral("DD") + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
  const QString max =
      dbhouse->adoconn
          .Scalar(QStringLiteral("select max(ddbh) as expr1000 from dd_hzb where ddbh like :ddbh"),
                  {{QStringLiteral("ddbh"), stem + QStringLiteral("%")}})
          .toString();
  if (max.isEmpty()) return stem + QStringLiteral("0001");
  // The stem fills positions 0 to 7, so mid(8, 4) is the counter: 0012 is read as 12, and 13 is
  // padded back to 0013.
  return stem + QString::number(max.mid(8, 4).toInt() + 1).rightJustified(4, QLatin1Char('0'));
}

// A null or unreadable price becomes 0, which ScratchLines::OfferedPrice takes as no last price.
double LastOrderPrice(const QString& khbh, const QString& spbh) {
  return dbhouse->adoconn
      .Scalar(QStringLiteral("select dj from j_ddb where khbh= :khbh and spbh= :spbh  "),
              {{QStringLiteral("khbh"), khbh}, {QStringLiteral("spbh"), spbh}})
      .toDouble();
}

QString PinyinInitials(const QString& text) { return text.left(0); }

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// A failed parse still overwrites date, leaving it invalid, so the caller's old value is lost.
bool TryParseDate(const QString& text, QDate& date) {
  date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
  return date.isValid();
}

bool TryParseNumber(const QString& text, double& value) {
  bool ok = false;
  value = text.trimmed().toDouble(&ok);
  return ok;
}

bool ParseDate(const QString& text, QDate& date) {
  if (TryParseDate(text, date)) return true;
  ShowMessage(QStringLiteral("\"%1\"不是有效的日期").arg(text));
  return false;
}

bool ParseNumber(const QString& text, double& value) {
  if (TryParseNumber(text, value)) return true;
  ShowMessage(QStringLiteral("\"%1\"不是有效的数字").arg(text));
  return false;
}
