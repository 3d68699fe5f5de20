// A new document made from a stored one (copy as new, order into outbound
// note, quotation into order, ...): the source's lines go into the target
// kind's scratch table under the target's next number, and the target
// editor is opened on them in load mode with the source's header values. The
// source document is never changed.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"

class Query;

// A scratch column and the SQL expression that gives it from a source line
// (the line's columns as s.<column>, the target's fresh number as :number).
struct LineColumn {
  QString column;
  QString expression;
};

// The scratch line another kind makes from a source line, as SQL: the
// lines are written by one insert ... select.
struct LineSql {
  std::vector<LineColumn> columns;
  QString condition;  // the lines taken ("" = every line), over s.<column>
};

// A source line's value as a line maker reads it: a text ("" for none), a
// number (0 for none).
QString TextOf(const QString& column);
QString NumberOf(const QString& column);

// The scratch line another kind makes from a stored line: keys (the target's
// number, the source number), the line's party and goods (khbh ... dw), the
// figures given (expressions; the amount refused beyond the exact range), and
// the line's czy, drq, bzsm and htbh.
LineSql FromSourceLine(std::vector<LineColumn> keys, const QString& quantity, const QString& price,
                       const QString& amount, const QString& purchasePrice);

// The goods' purchase price jhdj (0 for goods not on file) of the line's goods,
// as GoodsPurchasePrice reads it.
QString GoodsPurchasePriceOf(const QString& goodsColumn);

struct DocConversion {
  const DocEditKind* source = nullptr;  // whose stored document is converted
  QString sourceLines;  // the table its lines are read from; "" = the source's line table
  QString question;     // the Yes/No question, the source number as %1
  // The source header's column the question names ("" = its number; the
  // contract's typed contract number htbh).
  QString questionColumn;
  // The target scratch row made from one source line (the line's columns by
  // name) under the target's fresh number; empty Params skip the line.
  std::function<Params(Connection&, const Query& line, const QString& number)> line;
  // The same as SQL; set, it is used in place of line: a conversion writes
  // its scratch lines in one statement.
  LineSql lineSql;
  // The target editor's header from the source's stored header; unset: the
  // source's header with today's date and the fresh number.
  std::function<DocHeader(const DocHeader& source, const QString& number)> header;
};

struct ConvertedDocument {
  QString number;    // the target's fresh number
  DocHeader header;  // what the target editor's fields get
};

// The text the conversion's question names for the source document.
QString QuestionSubject(Connection& conn, const DocConversion& conversion,
                        const QString& sourceNumber);

// The named columns of a source line with their stored values, for a
// conversion's line maker.
Params SourceLineValues(const Query& line, const QStringList& columns);

// In one transaction: empties the target's scratch table, takes its next
// number, writes one scratch row per source line in stored order (lineSql:
// all in one statement), and makes the header from the source's stored header.
ConvertedDocument FillConversion(Connection& conn, const DocConversion& conversion,
                                 const DocEditKind& target, const QString& sourceNumber);

// A source pick: the lines a picker hands back (the source's lines of one
// document) replace the target's scratch lines under number, only the
// ticked ones (sfxz), each made by c.line, in one transaction; the header
// is made from the stored header of the document the lines belong to.
// Nothing (and no change) when the picker had no line.
std::optional<DocHeader> TakePickedLines(Connection& conn, const DocConversion& c,
                                         const DocEditKind& target, Query& picked,
                                         const QString& number);
