// Builds account statements into the work tables x_cwmxb (the statement
// rows) and x_cwhzb (one summary row per party): reads each party's inputs
// (StatementSources), composes its rows (ComposeStatement) and writes them.
// One party (the window's statement) or every party of the direction (the
// batch, which reads each input once for all parties); each party is
// composed by the same rules. The summary rows carry the direction (bzsm).
//
// A build validates its input first and then runs in one transaction: the
// work tables hold either the last build's rows or this build's, never a mix.
// No money entry is written.
#pragma once

#include <QDate>
#include <QString>

#include "finance/StatementComposer.h"
#include "finance/StatementDirection.h"
#include "platform/db/Connection.h"
#include "platform/db/Progress.h"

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
  // entries and names the party (StatementPartyName: the typed name only
  // where it is the code's own). Refusals, before anything is written: an
  // empty code, start or end, a date that does not convert, or a code that
  // names no party (NamesParty: none of the master table nor of the
  // direction's documents, as a party search finds nothing). Progress: one
  // step per goods line. Returns the name written.
  QString Build(const QString& code, const QString& name, const StatementPeriodText& period,
                ProgressSink& progress);

  // The statements of every party of the direction's master table and of
  // every code that no longer (or never) had a master record but has goods,
  // returns or money in the period or a balance before it (named as its
  // documents name it), in code order, each what Build writes for the party.
  // Refusals as Build's, without the code. Progress: one step per party of
  // the master table. Returns the number of parties built.
  int BuildAll(const StatementPeriodText& period, ProgressSink& progress);

  // Empties both work tables, in one transaction.
  static void Clear(Connection& conn);

 private:
  StatementDates ReadDates(const StatementPeriodText& period) const;
  MoneyMarkers Markers() const;
  // Runs body in one transaction; a database error rolls everything back and
  // is refused with a message saying the work tables were kept.
  void InOneTransaction(const std::function<void()>& body);

  Connection& conn_;
  const StatementDirection& direction_;
  QDate today_;
  QString operatorName_;
};
