#include "platform/db/StatementOrder.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>

QString QuotedName(const QString& name) {
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Calls visit(i) for each character of sql outside parentheses and quotes.
template <typename Visit>
void ForEachTopLevel(const QString& sql, Visit visit) {
  int depth = 0;
  QChar quote;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
      quote = c;
    else if (c == QLatin1Char('['))
      quote = QLatin1Char(']');
    else if (c == QLatin1Char('('))
      ++depth;
    else if (c == QLatin1Char(')'))
      --depth;
    else if (depth == 0)
      visit(i);
  }
}

}  // namespace

// Where the order by that ends the statement outside any parentheses and
// quotes begins; -1 when it has none or a limit follows it.
qsizetype FinalOrderAt(const QString& sql) {
  static const QRegularExpression orderBy(QStringLiteral("order\\s+by\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression limit(QStringLiteral("\\b(limit|offset)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  qsizetype at = -1;
  ForEachTopLevel(sql, [&](qsizetype i) {
    if (sql[i].toLower() == QLatin1Char('o') && (i == 0 || !IsWordChar(sql[i - 1])) &&
        orderBy
            .match(sql, i, QRegularExpression::NormalMatch,
                   QRegularExpression::AnchorAtOffsetMatchOption)
            .hasMatch())
      at = i;
  });
  if (at < 0 || limit.match(sql, at).hasMatch()) return -1;
  return at;
}

// The statement without the order by that ends it outside any parentheses,
// quotes and limit: a count needs no order, and SQLite would sort every row
// of a subquery before it counts the first of them.
QString WithoutFinalOrder(const QString& sql) {
  const qsizetype at = FinalOrderAt(sql);
  return at < 0 ? sql : sql.left(at);
}

namespace {

// The terms of a list split at its commas outside parentheses and quotes.
QStringList SplitTerms(const QString& list) {
  QStringList terms;
  qsizetype from = 0;
  ForEachTopLevel(list, [&](qsizetype i) {
    if (list[i] != QLatin1Char(',')) return;
    terms << list.mid(from, i - from).trimmed();
    from = i + 1;
  });
  terms << list.mid(from).trimmed();
  return terms;
}

// An order term's column as named (unquoted, without its table), its
// direction and collation left out.
QString TermColumn(const QString& term) {
  static const QRegularExpression tail(QStringLiteral("\\s+(asc|desc|collate\\s+\\w+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
  QString column = term;
  for (QRegularExpressionMatch m; (m = tail.match(column)).hasMatch();)
    column = column.left(m.capturedStart());
  column = column.trimmed();
  if (column.size() > 1 && column.startsWith(QLatin1Char('"')) && column.endsWith(QLatin1Char('"')))
    column = column.mid(1, column.size() - 2);
  return column.mid(column.lastIndexOf(QLatin1Char('.')) + 1);
}

// A statement's own final order: where its terms begin, and the terms;
// no terms where it has none of its own (none, a compound select's, one a
// limit follows).
struct FinalOrder {
  qsizetype termsAt = -1;
  QStringList terms;
};

FinalOrder FinalOrderOf(const QString& sql) {
  static const QRegularExpression compound(QStringLiteral("\\b(union|except|intersect)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression by(QStringLiteral("\\bby\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
  const qsizetype at = FinalOrderAt(sql);
  if (at < 0 || compound.match(sql.left(at)).hasMatch()) return {};
  const qsizetype termsAt = sql.indexOf(by, at) + 2;
  const QStringList terms = SplitTerms(sql.mid(termsAt));
  for (const QString& term : terms)
    if (term.isEmpty()) return {};
  return {termsAt, terms};
}

// True when the terms name every column of unique.
bool NamesAll(const QStringList& terms, const QStringList& unique) {
  QStringList columns;
  for (const QString& term : terms) columns << TermColumn(term);
  for (const QString& column : unique)
    if (!columns.contains(column, Qt::CaseInsensitive)) return false;
  return true;
}

// True for a plan step that sorts the rows for their order.
bool Sorts(const QString& step) {
  return step.contains(QLatin1String("TEMP B-TREE")) && step.contains(QLatin1String("ORDER BY"));
}

}  // namespace

QStringList PlanOf(Connection& conn, const QString& sql, const Params& params) {
  sqlite3_stmt* stmt = nullptr;
  const QByteArray utf8 = (QStringLiteral("explain query plan ") + sql).toUtf8();
  if (sqlite3_prepare_v2(conn.Handle(), utf8.constData(), utf8.size(), &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    return {};
  }
  conn.Bind(stmt, params);
  QStringList steps;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
  sqlite3_finalize(stmt);
  return steps;
}

namespace {

// An index's key columns as order terms in the index's own order and, with
// turned, each one the other way; empty when a column is an expression.
QStringList IndexTerms(Connection& conn, const QString& index, bool turned) {
  sqlite3_stmt* stmt = nullptr;
  const QByteArray utf8 = QStringLiteral("pragma index_xinfo(%1)").arg(QuotedName(index)).toUtf8();
  if (sqlite3_prepare_v2(conn.Handle(), utf8.constData(), utf8.size(), &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    return {};
  }
  QStringList terms;
  bool expression = false;
  // Columns: seqno, cid, name, desc, coll, key.
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    if (sqlite3_column_int(stmt, 5) == 0) continue;
    if (sqlite3_column_type(stmt, 2) == SQLITE_NULL) expression = true;
    const QString name =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    const QString collation =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4)));
    const bool descending = (sqlite3_column_int(stmt, 3) != 0) != turned;
    terms << QuotedName(name) + QStringLiteral(" collate ") + collation +
                 (descending ? QStringLiteral(" desc") : QString());
  }
  sqlite3_finalize(stmt);
  return expression ? QStringList() : terms;
}

// True for a plan step that reads a table (or its index); one such step is
// one table's rows.
bool ReadsATable(const QString& step) {
  return (step.startsWith(QLatin1String("SCAN ")) || step.startsWith(QLatin1String("SEARCH "))) &&
         !step.startsWith(QLatin1String("SCAN CONSTANT ROW"));
}

}  // namespace

std::vector<ColumnTerm> ColumnTermsOf(const QString& sql) {
  static const QRegularExpression columnTerm(
      QStringLiteral("^((?:\\w+|\"[^\"]+\")\\.)?(\\w+|\"[^\"]+\")(?:\\s+collate\\s+(\\w+))?"
                     "(?:\\s+(asc|desc))?$"),
      QRegularExpression::CaseInsensitiveOption);
  std::vector<ColumnTerm> terms;
  for (const QString& term : FinalOrderOf(sql).terms) {
    const QRegularExpressionMatch m = columnTerm.match(term);
    if (!m.hasMatch()) return {};
    QString column = m.captured(2);
    if (column.startsWith(QLatin1Char('"'))) column = column.mid(1, column.size() - 2);
    const QString collation =
        m.captured(3).isEmpty() ? QString() : QStringLiteral(" collate ") + m.captured(3);
    terms.push_back({column, m.captured(1) + m.captured(2) + collation,
                     m.captured(4).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0});
  }
  return terms;
}

bool SortsRows(const QStringList& plan) { return std::any_of(plan.begin(), plan.end(), Sorts); }

bool SortsEveryRow(const QStringList& plan) {
  return std::any_of(plan.begin(), plan.end(), [](const QString& step) {
    return step.contains(QLatin1String("TEMP B-TREE FOR ORDER BY"));
  });
}

QString ReversedOrder(const QString& sql, const QStringList& unique) {
  static const QRegularExpression nulls(QStringLiteral("\\bnulls\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression direction(QStringLiteral("\\s+(asc|desc)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
  const FinalOrder order = FinalOrderOf(sql);
  if (order.terms.isEmpty() || !NamesAll(order.terms, unique)) return {};
  QStringList turned;
  for (const QString& term : order.terms) {
    if (nulls.match(term).hasMatch()) return {};
    const QRegularExpressionMatch m = direction.match(term);
    if (!m.hasMatch())
      turned << term + QStringLiteral(" desc");
    else
      turned << term.left(m.capturedStart()) +
                    (m.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral(" asc")
                         : QStringLiteral(" desc"));
  }
  return sql.left(order.termsAt) + QLatin1Char(' ') + turned.join(QLatin1Char(','));
}

QString TotalOrder(Connection& conn, const QString& sql, const Params& params,
                   const QStringList& unique) {
  const FinalOrder order = FinalOrderOf(sql);
  if (order.terms.isEmpty() || unique.isEmpty()) return {};
  if (NamesAll(order.terms, unique)) return sql;
  const QStringList plan = PlanOf(conn, sql, params);
  const auto read = std::find_if(plan.begin(), plan.end(), ReadsATable);
  if (read == plan.end() || std::count_if(plan.begin(), plan.end(), ReadsATable) != 1) return {};
  const QString head = sql.trimmed() + QLatin1Char(',');
  QStringList keys;
  for (const QString& column : unique) keys << QuotedName(column);
  // Sorted anyway: the key orders the rows the order leaves tied, in the same sort.
  if (SortsRows(plan)) {
    const QString total = head + keys.join(QLatin1Char(','));
    return PlanOf(conn, total, params) == plan ? total : QString();
  }
  // Read through an index in its order: the index's columns, then the key it
  // ends with, walked either way; the order that the same walk gives.
  static const QRegularExpression usingIndex(QStringLiteral(" USING (?:COVERING )?INDEX (\\S+)"));
  const QRegularExpressionMatch walked = usingIndex.match(*read);
  if (!walked.hasMatch()) return {};
  for (const bool turned : {false, true}) {
    QStringList more;
    for (const QString& term : IndexTerms(conn, walked.captured(1), turned))
      if (!NamesAll(order.terms, {TermColumn(term)})) more << term;
    for (const QString& key : keys) more << key + (turned ? QStringLiteral(" desc") : QString());
    const QString total = head + more.join(QLatin1Char(','));
    if (PlanOf(conn, total, params) == plan) return total;
  }
  return {};
}

namespace {

// Where each of the words (a regular expression each, matched at a word's
// start) first stands in sql outside parentheses and quotes; -1 when it does not.
std::vector<qsizetype> TopLevelWords(const QString& sql, const std::vector<QString>& words) {
  std::vector<QRegularExpression> patterns;
  for (const QString& word : words)
    patterns.emplace_back(word, QRegularExpression::CaseInsensitiveOption);
  std::vector<qsizetype> at(words.size(), -1);
  ForEachTopLevel(sql, [&](qsizetype i) {
    if (i > 0 && IsWordChar(sql[i - 1])) return;
    for (size_t w = 0; w < patterns.size(); ++w)
      if (at[w] < 0 && patterns[w]
                           .match(sql, i, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption)
                           .hasMatch())
        at[w] = i;
  });
  return at;
}

}  // namespace

QString WithCondition(const QString& sql, const QString& condition) {
  const std::vector<qsizetype> at =
      TopLevelWords(sql, {QStringLiteral("(union|except|intersect)\\b"), QStringLiteral("where\\b"),
                          QStringLiteral("(group\\s+by|order\\s+by|limit|window)\\b")});
  if (at[0] >= 0) return {};
  const qsizetype whereAt = at[1], endAt = at[2] < 0 ? sql.size() : at[2];
  if (whereAt >= 0 && whereAt > endAt) return {};
  const QString tail = sql.mid(endAt);
  if (whereAt < 0)
    return sql.left(endAt).trimmed() + QStringLiteral(" where ") + condition + QLatin1Char(' ') +
           tail;
  const qsizetype from = whereAt + 5;
  return sql.left(from) + QStringLiteral(" (") + condition + QStringLiteral(") and (") +
         sql.mid(from, endAt - from).trimmed() + QStringLiteral(") ") + tail;
}

bool GroupsRows(const QString& sql) {
  return TopLevelWords(sql, {QStringLiteral("group\\s+by\\b")}).front() >= 0;
}

QString CountedRows(const QString& sql) {
  const QString every = WithoutFinalOrder(sql);
  static const QRegularExpression plainSelect(
      QStringLiteral("^\\s*select\\s+(?!(distinct|all)\\b)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression groupBy(QStringLiteral("group\\s+by\\s+"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  const std::vector<qsizetype> at =
      TopLevelWords(sql, {QStringLiteral("from\\b"), QStringLiteral("group\\s+by\\b"),
                          QStringLiteral("order\\s+by\\b"),
                          QStringLiteral("(having|window|limit|union|except|intersect)\\b")});
  const qsizetype fromAt = at[0], groupAt = at[1], endAt = at[2] < 0 ? sql.size() : at[2];
  const QRegularExpressionMatch select = plainSelect.match(sql);
  if (!select.hasMatch() || fromAt < 0 || groupAt < fromAt || endAt < groupAt || at[3] >= 0)
    return every;
  const QStringList items =
      SplitTerms(sql.mid(select.capturedEnd(), fromAt - select.capturedEnd()));
  const qsizetype keysAt = groupBy
                               .match(sql, groupAt, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption)
                               .capturedEnd();
  const QStringList keys = SplitTerms(sql.mid(keysAt, endAt - keysAt));
  for (const QString& key : keys) {
    // Each key a column listed as it is, and no other item named after it.
    if (!name.match(key).hasMatch() || !items.contains(key)) return every;
    const QRegularExpression alias(QStringLiteral("\\s%1$").arg(key),
                                   QRegularExpression::CaseInsensitiveOption);
    for (const QString& item : items)
      if (item != key && alias.match(item).hasMatch()) return every;
  }
  return QStringLiteral("select distinct %1 %2")
      .arg(keys.join(QLatin1Char(',')), sql.mid(fromAt, groupAt - fromAt).trimmed());
}

QString CountStatement(const QString& sql) {
  return QStringLiteral("select count(*) as zvcount from (%1)").arg(CountedRows(sql));
}
