/*
 * Reads values straight from the row its statement stands on and keeps no copy, so a view from
 * Utf8 lasts only until the statement moves on.
 */
#include "platform/db/StepRow.h"

#include <sqlite3.h>

#include "platform/db/Connection.h"

StepRow::Kind StepRow::KindOf(int field) const {
  switch (sqlite3_column_type(stmt_, field)) {
    case SQLITE_NULL:
      return Kind::Null;
    case SQLITE_INTEGER:
      return Kind::Integer;
    case SQLITE_FLOAT:
      return Kind::Real;
    default:
      return Kind::Text;
  }
}

QVariant StepRow::Value(int field) const { return ColumnValue(stmt_, field); }

QByteArrayView StepRow::Utf8(int field) const {
  // Asked before the length: this call may convert the value to text, and the byte count must be
  // that of the converted text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, field));
  return {text, sqlite3_column_bytes(stmt_, field)};
}
