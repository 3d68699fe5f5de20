// Whether a grid column's shown text holds a text, letter case aside, asked of
// a row as its statement returns it: the same answer as
// ValueText(value, column).contains(text, Qt::CaseInsensitive), without making
// the shown text of most cells. A number's text is made only where the text
// could be within it; a text of ASCII alone is compared as its bytes; any other
// text is decoded into space kept from row to row.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/db/StepRow.h"

class DataSetModel;

class ShownTextMatch {
 public:
  // text is not empty.
  ShownTextMatch(const DataSetModel& model, QString text);

  bool Has(const StepRow& row, int column) const;

 private:
  bool TextHas(QByteArrayView utf8) const;

  const DataSetModel& model_;
  QString text_;
  bool inNumbers_ = false;     // the text may be within a number's text
  bool foldsToAscii_ = false;  // each of its characters folds to an ASCII one
  QByteArray asciiFolded_;     // those, where so
  mutable QString decoded_;    // a stored text decoded, reused
};
