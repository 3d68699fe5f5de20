/*
 * Steps through a prepared SQLite statement in two ways. Rows binds its named parameters once, and
 * each Next makes one row current for the column readers. RepeatedStatement is bound by index and
 * run to its end many times, its result rows discarded. Both reset the statement and do not
 * finalize it here.
 */
#include "platform/db/Rows.h"

#include <sqlite3.h>

#include <cstdio>

Rows::Rows(Connection& conn, const QString& sql, const Params& params)
    : conn_(conn), stmt_(conn.Prepare(sql)) {
  conn.Bind(stmt_, params);
}

Rows::~Rows() { sqlite3_reset(stmt_); }

bool Rows::Next() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) throw conn_.Failure();
  return false;
}

bool Rows::IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

// The text is fetched before its length, so the byte count is that of the UTF-8 form. The view
// points into SQLite's memory and ends with the next step or reset. NULL gives an empty view.
QByteArrayView Rows::Utf8(int col) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
  return text ? QByteArrayView(text, sqlite3_column_bytes(stmt_, col)) : QByteArrayView("");
}

QString Rows::Text(int col) const {
  const QByteArrayView text = Utf8(col);
  return QString::fromUtf8(text.data(), text.size());
}

double Rows::Number(int col) const { return sqlite3_column_double(stmt_, col); }

// Number alone reads NULL as 0.
std::optional<double> Rows::OptionalNumber(int col) const {
  if (IsNull(col)) return std::nullopt;
  return Number(col);
}

// Ten characters drop a time part: "2024-03-05 10:20" gives 2024-03-05; NULL gives a null date.
QDate Rows::Date(int col) const { return QDate::fromString(Text(col).left(10), Qt::ISODate); }

RepeatedStatement::RepeatedStatement(Connection& conn, const QString& sql)
    : conn_(conn), stmt_(conn.Prepare(sql)) {}

void RepeatedStatement::Check(int rc) const {
  if (rc != SQLITE_OK) throw DbError(conn_.LastError());
}

void RepeatedStatement::Bind(int index, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // SQLite copies the bytes, since utf8 ends with this call.
  Check(sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT));
}

void RepeatedStatement::Bind(int index, double number) {
  Check(sqlite3_bind_double(stmt_, index, number));
}

void RepeatedStatement::Bind(int index, const std::optional<double>& number) {
  if (number)
    Bind(index, *number);
  else
    BindNull(index);
}

void RepeatedStatement::Bind(int index, const QDate& date) {
  if (date.isNull()) return BindNull(index);
  char text[16];
  const int n =
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year(), date.month(), date.day());
  Check(sqlite3_bind_text(stmt_, index, text, n, SQLITE_TRANSIENT));
}

void RepeatedStatement::BindNull(int index) { Check(sqlite3_bind_null(stmt_, index)); }

void RepeatedStatement::Run() {
  int rc;
  while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    const DbError failure = conn_.Failure(true);
    sqlite3_reset(stmt_);
    throw failure;
  }
  // A reset keeps the bindings, so an index not bound again keeps its last value.
  sqlite3_reset(stmt_);
}
