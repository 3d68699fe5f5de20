// The final order of a select's text: where it begins, its terms, the order
// turned, and the order written out so that it leaves no ties while the
// statement is read as before.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Connection.h"

// A name quoted for the statement's text.
QString QuotedName(const QString& name);

// Where the order by that ends the statement outside any parentheses and
// quotes begins; -1 when it has none or a limit follows it.
qsizetype FinalOrderAt(const QString& sql);

// The statement without the order by that ends it: a count needs no order,
// and SQLite would sort every row of a subquery before it counts the first.
QString WithoutFinalOrder(const QString& sql);

// The steps of the plan SQLite makes for sql, as EXPLAIN QUERY PLAN words
// them; empty when it cannot be prepared (a term naming no column). Asked of
// the handle itself: a plan is no statement the program runs.
QStringList PlanOf(Connection& conn, const QString& sql, const Params& params);
// True when the plan sorts the rows for their order.
bool SortsRows(const QStringList& plan);
// True when the plan sorts every row before its first (no index gives even
// the order's first term): a read from a row sorts every row past it again.
bool SortsEveryRow(const QStringList& plan);

// The statement in its final order reversed, term by term (nulls come first
// ascending and last descending, so the reversal is exact); empty where the
// order does not end the statement, leaves ties (its terms lack a column of
// unique) or cannot be turned (nulls placed by the order, a compound select).
QString ReversedOrder(const QString& sql, const QStringList& unique);

// The statement with its final order written out so that no two rows tie,
// read as the statement is: where the order names every column of unique
// already, the statement itself; where one table is read through one index
// with nothing sorted, the order then the rest of that index's columns and
// unique (the key, which the index ends with), provided the planner reads
// that order through the same index with nothing sorted either; where the
// rows of one table are sorted anyway, the order then unique, sorted in the
// same plan. Empty where none of these holds (a join, a compound select, no
// final order): its rows are then read forward from the first.
QString TotalOrder(Connection& conn, const QString& sql, const Params& params,
                   const QStringList& unique);

// A term of a final order that names a column: the column as named
// (unquoted, without its table), the term as it compares (the column as
// written with the collation the term names) and its direction.
struct ColumnTerm {
  QString column;
  QString compared;
  bool descending = false;
};

// The terms of the statement's own final order; empty where it has none or a
// term is more than a column (an expression, nulls placed by the order).
std::vector<ColumnTerm> ColumnTermsOf(const QString& sql);

// The statement with condition added to its own where (outside parentheses
// and quotes), so that it reads only the rows, or groups, that meet it
// besides; empty where it has no place (a compound select).
QString WithCondition(const QString& sql, const QString& condition);

// True when the statement groups its own rows (a group by outside parentheses).
bool GroupsRows(const QString& sql);

// A statement with as many rows as sql, for counting them. Where sql groups
// its rows by columns it lists as they are (no having, no distinct, one
// select), the distinct values of those columns over the same rows: as many
// as the groups, read without summing each group's figures (half the time
// over years of lines). Else sql without its final order.
QString CountedRows(const QString& sql);
// The statement that counts sql's rows (zvcount), through CountedRows.
QString CountStatement(const QString& sql);
