// A fresh program folder with the documents and money entries an account
// statement reads, written for either direction: the customer side
// (outbound notes, outbound returns, receipts) or the supplier side (inbound
// notes, inbound returns, payments).
#pragma once

#include <QDate>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "finance/StatementDirection.h"
#include "support/ProgramFixture.h"

class TAccountStatementForm;

struct NoteLine {
  QString goods;
  double sl, dj;
};

class StatementFixture : public ProgramFixture {
 protected:
  explicit StatementFixture(const StatementDirection& direction) : direction_(direction) {}

  const StatementDirection& Direction() const { return direction_; }
  const StatementDirection& OtherDirection() const;

  void AddParty(const QString& code, const QString& name, const QString& contact = QString(),
                const QString& phone = QString());
  // A note (header with its total and lines) of the direction.
  void AddNote(const QString& number, const QString& code, const QDate& date,
               const std::vector<NoteLine>& lines);
  // A return note of one line.
  void AddReturn(const QString& number, const QString& code, const QDate& date,
                 const NoteLine& line);
  // A money entry of the direction (or of another kind of money).
  void AddMoney(const QString& number, const QString& code, const QDate& date, double amount,
                const QString& summary = QString(), const QString& kind = QString());

  // The statement rows in entry order, each as column -> value.
  std::vector<QVariantMap> StatementRows(const QString& order = QStringLiteral("iid"));
  std::vector<QVariantMap> Table(const QString& sql, const Params& params = {});
  // The statement window of the direction, shown; and of the other direction.
  std::unique_ptr<TAccountStatementForm> OpenStatementWindow();
  std::unique_ptr<TAccountStatementForm> OpenOtherStatementWindow();

 private:
  const StatementDirection& direction_;
};

inline QDate D(const char* text) {
  return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}
