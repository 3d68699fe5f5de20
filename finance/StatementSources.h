// What an account statement is composed of, read from the documents and the
// money entries of the direction: the sums before the period, the period's
// goods lines, return lines and money entries, and the party's contact. For
// one party by its code, or for every party with each input read once.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "finance/StatementComposer.h"
#include "finance/StatementDirection.h"
#include "platform/db/Connection.h"

// The contact person and phone of a party's master record (the first by
// entry order); empty texts when there is none.
struct PartyContact {
  QString person;  // lxr
  QString phone;   // lxdh
};

// One party's inputs, found by its code (the code column's comparison: ASCII
// letters in either case).
StatementInputs ReadStatementInputs(Connection& conn, const StatementDirection& direction,
                                    const QString& code, const QDate& start, const QDate& end);

PartyContact ReadPartyContact(Connection& conn, const StatementDirection& direction,
                              const QString& code);

// The name the party's documents of the direction carry: that of its latest
// goods line, return line or money entry with a name (by date, then entry
// order); "" when none has one. Names a party that is no longer (or never
// was) in the master data.
QString ReadDocumentsPartyName(Connection& conn, const StatementDirection& direction,
                               const QString& code);

// Whether the code names a party: one of the master table, or one that its
// goods lines, return lines or money entries of the direction carry (a party
// deleted from the master data, or typed by hand).
bool NamesParty(Connection& conn, const StatementDirection& direction, const QString& code);

// The name a statement of the code is written under: the name of the code's
// master record (the typed name where it is one of the code's records'), or
// for a code without one the name its documents carry. A typed name is never
// taken on its own: it may belong to another party.
QString StatementPartyName(Connection& conn, const StatementDirection& direction,
                           const QString& code, const QString& typedName);

// Every party's inputs, each input read once for all of them in the order of
// the party codes: the parties are asked for in that order (the party
// table's code order, equal codes one after the other), and each input is
// read on to the party's rows. A party's inputs are those ReadStatementInputs
// finds for its code.
class StatementInputStream {
 public:
  // Runs each input's read up to its first row: each reads and sorts every
  // row of its dates, the long part of the stream.
  StatementInputStream(Connection& conn, const StatementDirection& direction, const QDate& start,
                       const QDate& end);
  // SQLite's steps that construction takes, estimated from each input
  // table's rows and the part of its dates the input covers: a bar's pace.
  static qint64 EstimatedWork(Connection& conn, const StatementDirection& direction,
                              const QDate& start, const QDate& end);
  ~StatementInputStream();

  // The inputs of the party with that code; valid until the next call.
  const StatementInputs& Inputs(const QString& code);
  // The first code of the inputs not yet read (after the last code asked
  // for), whether or not a party of the master table has it; none after the
  // last. Rows without a code belong to no party and are passed.
  std::optional<QString> NextCode();

 private:
  struct Sources;
  std::unique_ptr<Sources> sources_;
  QByteArray code_;  // of inputs_, as UTF-8
  bool read_ = false;
  StatementInputs inputs_;
};

// The contact of every party (ReadPartyContact's), read at once.
class PartyContacts {
 public:
  PartyContacts(Connection& conn, const StatementDirection& direction);
  PartyContact Of(const QString& code) const;

 private:
  QHash<QString, PartyContact> byCode_;  // by the code's equality key; the first by entry order
};
