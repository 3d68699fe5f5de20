// The print buffers tb_khb/tb_mxb and page groups, shared by the editors'
// print of a document and the batch windows' print of stored documents.
#pragma once

#include <QString>
#include <QVariant>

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
// One tb_mxb row of the current row of line: its number (the field
// numberField), party, goods and figures as the prints format them, the
// date given, and the running number ixh.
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
// "insert into tb_mxb ... select ... from (linesSql)": a tb_mxb row as
// PrintLineRow writes it for every row of linesSql (a select of lines whose
// text columns hold text or null), in the order it gives them, numbered from
// 1; the date is dateSql over a line.
QString PrintLinesInsertSql(const PrintLineColumns& columns, const QString& numberField,
                            const QString& dateSql, const QString& linesSql);
// One tb_khb row of a page group: the header, the whole document's totals
// (quantity and amount as printed; the words are made from the amount text,
// so figures and words agree) and the own company.
Params PrintHeaderRow(const DocHeader& header, const QString& quantityText,
                      const QString& amountText, const QVariant& date, const QString& operatorName,
                      const QString& groupKey, const PrintCompany& company);
// "insert into tb_khb ... select ... from (fromSql)": a tb_khb row as
// PrintHeaderRow writes it for every row of fromSql, in its order, with each
// header field, the totals' texts and the date as SQL expressions over a
// row (fieldSql: every field an expression, a null one written empty), and
// the operator, group key and company bound as PrintHeaderParams gives them
// (named print_<column>, apart from the parameters of fromSql).
QString PrintHeadersInsertSql(const DocHeader& fieldSql, const QString& quantitySql,
                              const QString& amountSql, const QString& dateSql,
                              const QString& fromSql);
Params PrintHeaderParams(const QString& operatorName, const QString& groupKey,
                         const PrintCompany& company);
// "insert into table(...) values(...)" of a buffer row.
void InsertPrintRow(Connection& conn, const QString& table, const Params& row);
