// The two directions of the money and the statements: what customers owe
// (receivable: receipts, outbound notes) and what is owed to suppliers
// (payable: payments, inbound notes). One descriptor per direction holds
// everything the two differ in: the money entries' kind, the statement
// build's tables and markers, the statement window's captions and the
// statement's template. Every caption and template name is spelled once here.
#pragma once

#include <QString>

#include "finance/MoneyEntryKind.h"

struct StatementDirection {
  // The money entries taken (receipts / payments): their bz, the party kind,
  // the party captions, the entry dialog's and the register's texts.
  const MoneyEntryKind* money;

  // The build.
  QString headerTable;        // goods notes' headers (opening balance)
  QString returnHeaderTable;  // return notes' headers (opening balance)
  QString lineTable;          // goods lines of the period
  QString returnLineTable;    // return lines of the period
  QString numberColumn;       // the note's own number, copied into djh
  QString moneyMarker;        // spmc of a money row: "客户付款"
  QString lateMoneyMarker;    // spmc of a money row placed after the goods months
  QString partyTable;         // the master table: the batch's parties, the summary's contact
  QString partyCodeColumn;
  QString partyNameColumn;

  // The window (TFormcwskgl / TFormcwskgl_fk).
  QString caption;
  QString singleTab, batchTab;
  QString nameLabel;  // beside the party name ("客户名称", "供应商名")
  // Grid titles of the quantity, the single tab's price and the goods
  // amount; the money column takes money->amountColumnCaption.
  QString quantityTitle, priceTitle, amountTitle;
  QString summaryMoneyTitle;   // the batch summary's money of the period
  QString linesExportCaption;  // the batch tab's export of the statement rows
  bool searchAllByPrefix;      // the party search: name and initials by prefix too
  bool searchFocusesStart;     // a found party moves the focus on to the start date

  // The printed statement.
  QString templateFile;  // "sdgck2w_dz.rmf"

  // Texts made of the ones above.
  QString CodeLabel() const { return money->CodeCaption(); }
  QString SummaryNameTitle() const { return money->NameCaption(); }
  QString SummarySalesTitle() const { return QStringLiteral("本账期") + amountTitle; }
  QString StatementTitle() const { return money->partyWord + QStringLiteral("对账单"); }
  QString SignatureCaption() const { return money->partyWord + QStringLiteral("确认(签字盖章)："); }
};

const StatementDirection& ReceivableDirection();
const StatementDirection& PayableDirection();
