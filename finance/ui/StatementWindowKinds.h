// What the two account statement windows (with a customer, with a supplier)
// show differently: captions, labels, grid titles, the party search and the
// template. The family window TAccountStatementForm does the rest.
#pragma once

#include <QString>

#include "finance/StatementDirection.h"
#include "masterdata/ui/PartySearch.h"

struct StatementWindowKind {
  const StatementDirection* direction;
  QString caption;
  QString singleTab, batchTab;
  QString nameLabel, codeLabel;
  // Grid titles of the quantity, price, amount and money columns (tab 1).
  QString quantityTitle, priceTitle, amountTitle, moneyTitle;
  // The word that ends the first hint: "收款金额" / "付款金额".
  QString moneyWord;
  // The party search: how the typed text matches, and whether a search moves
  // the focus on to the start date.
  SearchMatch partyMatch;
  bool searchFocusesStart;
  QString templateFile;
  // The batch tab: summary titles of the party and the period's figures, the
  // statement grid's amount titles and the caption of its export.
  QString summaryCodeTitle, summaryNameTitle, summarySalesTitle, summaryMoneyTitle;
  QString linesExportCaption;
};

const StatementWindowKind& ReceivableStatementWindow();
const StatementWindowKind& PayableStatementWindow();
