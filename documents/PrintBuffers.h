// The print buffers tb_khb/tb_mxb and page groups, shared by the editors'
// print of a document and the batch windows' print of stored documents.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"

class Query;
class TGlobal;

// The own company as the prints show it.
struct PrintCompany {
  QString name, phone, address;
};
// The one row of dd_yfgsmcb.
PrintCompany ReadOwnCompany(Connection& conn);
// From dd_yfgsmcb, or from the settings for kinds that print those.
PrintCompany ReadPrintCompany(Connection& conn, const DocEditKind& kind, const TGlobal& settings);

// Page-group keys over the rows of table that where selects (all rows when
// empty), in entry order: each row's number + "_" + n, groupSize rows a group
// (0 or less: one row a group); the keys of those rows are cleared first.
// Returns the last key given ("" without rows).
QString AssignPageGroups(Connection& conn, const QString& table, const QString& numberColumn,
                         const QString& where, const Params& params, int groupSize);

// Empties both buffers.
void ClearPrintBuffers(Connection& conn);
// How a tb_mxb column is made from a row of the printed rows.
enum class PrintValue {
  Text,          // its text; none as empty text
  PlainNumber,   // plain number text; none as "0"
  NumberText,    // plain number text; none as empty text
  FixedTwo,      // "0.00" text; none as "0.00"
  Number,        // the number; none as 0
  Cents,         // rounded to cents; none stays none
  NonZeroCents,  // rounded to cents; none, and 0, as none
  AsStored,      // the value as the row holds it
  Zero,          // 0
  Empty,         // empty text
  Null           // no value
};
struct PrintField {
  QString column;  // of tb_mxb
  PrintValue value;
  QString source{};  // the row's column
  // A row's column: where it holds a true value, a value made none is 0.
  QString noneAsZeroWhere{};
};
using PrintFields = std::vector<PrintField>;

// One tb_mxb row of the current row of line: each field as made from it, the
// date given, and the running number ixh.
Params PrintLineRow(const PrintFields& fields, const Query& line, const QVariant& date, int ixh);
// "insert into tb_mxb ... select ... from (rowsSql)": a tb_mxb row as
// PrintLineRow writes it for every row of rowsSql (a select whose text
// columns hold text or null), in the order it gives them, numbered from 1;
// the date is dateSql over a row.
QString PrintLinesInsertSql(const PrintFields& fields, const QString& dateSql,
                            const QString& rowsSql);

// The same for a document's line: its number (the field numberField),
// party, goods and figures as the prints format them.
Params PrintLineRow(const DocEditKind& kind, const Query& line, const QString& numberField,
                    const QVariant& date, int ixh);
// The same over a line table named by its figure columns: quantity and
// amount (sl/je or ddsl/ddje), and whether its lines carry yjrq and yjsl.
struct PrintLineColumns {
  QString quantity, amount;
  bool expectedDate = false;
};
Params PrintLineRow(const PrintLineColumns& columns, const Query& line, const QString& numberField,
                    const QVariant& date, int ixh);
QString PrintLinesInsertSql(const PrintLineColumns& columns, const QString& numberField,
                            const QString& dateSql, const QString& linesSql);
// Whether a header writes its amount in words (jedx) or leaves them empty.
enum class AmountWords { Written, Omitted };
// One tb_khb row of a page group: the header, the whole document's totals
// (quantity and amount as printed; the words are made from the amount text,
// so figures and words agree) and the own company.
Params PrintHeaderRow(const DocHeader& header, const QString& quantityText,
                      const QString& amountText, const QVariant& date, const QString& operatorName,
                      const QString& groupKey, const PrintCompany& company,
                      AmountWords words = AmountWords::Written);
// "insert into tb_khb ... select ... from (fromSql)": a tb_khb row as
// PrintHeaderRow writes it for every row of fromSql, in its order, with each
// header field, the totals' texts and the date as SQL expressions over a
// row (fieldSql: every field an expression, a null one written empty), and
// the operator, group key and company bound as PrintHeaderParams gives them
// (named print_<column>, apart from the parameters of fromSql).
QString PrintHeadersInsertSql(const DocHeader& fieldSql, const QString& quantitySql,
                              const QString& amountSql, const QString& dateSql,
                              const QString& fromSql, AmountWords words = AmountWords::Written);
Params PrintHeaderParams(const QString& operatorName, const QString& groupKey,
                         const PrintCompany& company);
// "insert into table(...) values(...)" of a buffer row.
void InsertPrintRow(Connection& conn, const QString& table, const Params& row);
