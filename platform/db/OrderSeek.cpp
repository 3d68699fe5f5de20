#include "platform/db/OrderSeek.h"

#include "platform/db/StatementOrder.h"

namespace {

QString SeekParam(size_t term) { return QStringLiteral("zvseek%1").arg(term); }

}  // namespace

std::optional<OrderSeek> OrderSeek::For(Connection& conn, const QString& sql, const Params& params,
                                        const QStringList& fields) {
  const std::vector<ColumnTerm> order = ColumnTermsOf(sql);
  if (order.empty()) return std::nullopt;
  std::vector<Term> terms;
  for (const ColumnTerm& term : order) {
    std::vector<int> at;
    for (int f = 0; f < fields.size(); ++f)
      if (fields[f].compare(term.column, Qt::CaseInsensitive) == 0) at.push_back(f);
    if (at.size() != 1) return std::nullopt;
    terms.push_back({term.column, term.compared, term.descending, at.front()});
  }
  OrderSeek seek(sql, params, std::move(terms));
  const std::vector<std::pair<QString, Params>> reads =
      seek.RowsFrom(Row(seek.terms_.size(), 0), true);
  if (reads.front().first.isEmpty()) return std::nullopt;
  const QStringList plan = PlanOf(conn, reads.front().first, reads.front().second);
  const QStringList own = PlanOf(conn, sql, params);
  seek.sorts_ = SortsRows(own);
  seek.sortsEvery_ = ::SortsEveryRow(own);
  if (plan.isEmpty() || SortsRows(plan) != seek.sorts_) return std::nullopt;
  return seek;
}

OrderSeek::Row OrderSeek::TermsOf(const Row& row) const {
  Row values;
  for (const Term& term : terms_) values.push_back(row[term.field]);
  return values;
}

OrderSeek::Row OrderSeek::TermsOf(const StepRow& row) const {
  Row values;
  for (const Term& term : terms_) values.push_back(row.Value(term.field));
  return values;
}

std::vector<std::pair<QString, Params>> OrderSeek::RowsFrom(const Row& terms, bool at) const {
  // Past the row's value in the term's direction, or level with it and at or
  // past it on the terms that follow. Nulls come first in an ascending term
  // and last in a descending one.
  Params params = params_;
  QString after = at ? QStringLiteral("1") : QStringLiteral("0");
  for (size_t i = terms_.size(); i-- > 0;) {
    const QString c = terms_[i].compared;
    const QString v = QLatin1Char(':') + SeekParam(i);
    if (terms[i].isNull())
      after = terms_[i].descending
                  ? QStringLiteral("(%1 is null and %2)").arg(c, after)
                  : QStringLiteral("(%1 is not null or (%1 is null and %2))").arg(c, after);
    else
      after = terms_[i].descending
                  ? QStringLiteral("(%1<%2 or %1 is null or (%1=%2 and %3))").arg(c, v, after)
                  : QStringLiteral("(%1>%2 or (%1=%2 and %3))").arg(c, v, after);
    if (!terms[i].isNull()) params.emplace_back(SeekParam(i), terms[i]);
  }
  // The first term bounds the read, so that it begins at the row through the
  // order's index; a descending one reads its nulls after the rest.
  const QString first = terms_.front().compared;
  if (terms.front().isNull()) return {{WithCondition(sql_, after), params}};
  const QString bound = first + (terms_.front().descending ? "<=" : ">=") + ':' + SeekParam(0);
  std::vector<std::pair<QString, Params>> reads{
      {WithCondition(sql_, bound + QStringLiteral(" and ") + after), params}};
  if (terms_.front().descending)
    reads.push_back({WithCondition(sql_, first + QStringLiteral(" is null")), params_});
  return reads;
}
