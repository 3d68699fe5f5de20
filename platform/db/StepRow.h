// A row of a statement under way, each of its values read only when asked: a
// search over years of rows looks at a few columns of each row, and answers
// most of them from the stored bytes without making a value of them.
#pragma once

#include <QByteArrayView>
#include <QVariant>

struct sqlite3_stmt;

class StepRow {
 public:
  // A blob is read as a text, as the set reads it.
  enum class Kind { Null, Integer, Real, Text };

  explicit StepRow(sqlite3_stmt* stmt) : stmt_(stmt) {}

  Kind KindOf(int field) const;
  // The value as the set would hold it.
  QVariant Value(int field) const;
  // A text's bytes as stored (UTF-8, not checked).
  QByteArrayView Utf8(int field) const;

 private:
  sqlite3_stmt* stmt_;
};
