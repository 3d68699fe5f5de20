// Builds account statements into the work tables x_cwmxb (the statement
// rows) and x_cwhzb (one summary row per party): the balance brought forward,
// the goods lines month by month with the money entries of each month and a
// subtotal, the money entries of months without goods, the returns, and the
// closing arrears or credit. One party (the window's statement) or every
// party of the direction (the batch); each party is built by the same code.
//
// A build validates its input first and then runs in one transaction: the
// work tables hold either the last build's rows or this build's, never a mix.
// No money entry is written; which entries a build has placed is kept here.
#pragma once

#include <QDate>
#include <QString>

#include "finance/StatementDirection.h"
#include "platform/db/Connection.h"
#include "platform/db/Progress.h"

// The label texts of the rows that are not goods, returns or money.
inline const QString kOpeningLabel = QStringLiteral("上期余额(欠款)");
inline const QString kSubtotalLabel = QStringLiteral("小计");
inline const QString kTotalLabel = QStringLiteral("总计");

// The period as typed: "yyyy-MM-dd" texts.
struct StatementPeriodText {
  QString start;
  QString end;
};

class AccountStatementBuilder {
 public:
  // today: the day the build runs (the sort offsets and the summary's date);
  // operatorName: written as the summary rows' zdr.
  AccountStatementBuilder(Connection& conn, const StatementDirection& direction, const QDate& today,
                          const QString& operatorName);

  // The statement of one party: the code selects its documents and money
  // entries, the name is written as typed. Refusals, before anything is
  // written: an empty code, start or end, or a date that does not convert.
  // Progress: one step per goods line.
  void Build(const QString& code, const QString& name, const StatementPeriodText& period,
             ProgressSink& progress);

  // The statements of every party of the direction's master table, in number
  // order. Refusals as Build's, without the code. Progress: one step per party.
  // Returns the number of parties built.
  int BuildAll(const StatementPeriodText& period, ProgressSink& progress);

  // Empties both work tables, in one transaction.
  static void Clear(Connection& conn);

 private:
  struct Period {
    QDate start, end;
  };
  Period ReadPeriod(const StatementPeriodText& period) const;
  // Runs body in one transaction; a database error rolls everything back and
  // is refused with a message saying the work tables were kept.
  void InOneTransaction(const std::function<void()>& body);
  void BuildParty(const QString& code, const QString& name, const Period& period,
                  ProgressSink* lineProgress);

  Connection& conn_;
  const StatementDirection& direction_;
  QDate today_;
  QString operatorName_;
};
