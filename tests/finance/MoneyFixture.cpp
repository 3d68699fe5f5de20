/*
 * Seeds customers, suppliers and two payment methods by plain inserts, then lets tests store money
 * entries through the shop builder and read single columns back by entry number. The user is set
 * after the base set-up, which must come first.
 */
#include "MoneyFixture.h"

#include "shell/common/TypedInput.h"
#include "shell/data/dbware.h"

void MoneyFixture::SetUp() {
  ProgramFixture::SetUp();
  UserCode = QStringLiteral("admin");
  OperatorName = QStringLiteral("张会计");
  Db().Execute(
      "insert into dd_khmcb(khbh,khmc,pyzjh,lxdh) values('80001','华东机电','hdjd','021-1'),"
      "('80002','华北五金','hbwj','010-2'),('70001','东海贸易','dhmy','0574-3')");
  Db().Execute(
      "insert into dd_gysmcb(gysbh,gysmc,pyzjh,lxdh) values('90001','华南钢材','hngc','020-9'),"
      "('90002','西部电缆','xbdl','028-8')");
  Db().Execute("insert into dd_fzb(bz,nr) values('付款方式','转账'),('付款方式','支票')");
}

// The builder stores the entry under a number of its own, then Set replaces number, party name and
// date with the given texts. The party needs no master row.
qint64 MoneyFixture::AddEntry(const QString& bz, const QString& number, const QString& party,
                              double amount, const QString& date) {
  return Shop()
      .Money(QString(""), amount)
      .Kind(bz)
      .Set("zddh", number)
      .Set("khmc", party)
      .Set("djrq", date)
      .Summary("货款")
      .Method("现金")
      .Id();
}

QVariant MoneyFixture::EntryValue(const QString& number, const QString& column) {
  // Only the number is bound; the column name is pasted in as SQL.
  return Scalar("select " + column + " from dd_hkb where zddh= :n", {{"n", number}});
}

QString MoneyFixture::TodayStem() {
  return QStringLiteral("CW") + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
}

QString MoneyFixture::Day(const QDate& date) { return DateText(date); }
