// A party text typed into a list, picker or batch window is looked up in the
// party table and the documents are found by the matching codes: the same rows
// in the same order, and the same totals, as the text matched against the
// documents' own copied party columns.
#include <gtest/gtest.h>

#include "documents/DocFilter.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "salesorders/ui/dcddxx.h"
#include "salesorders/ui/ddztcx.h"
#include "salesorders/ui/xsddgl.h"
#include "shell/common/ui/DateEdit.h"
#include "support/DocKinds.h"
#include "support/PartyTexts.h"

namespace {

class PartyLookupTest : public ProgramFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  // The rows and totals of one window's filters under text (with or
  // without a date range), matched as before and looked up.
  void ExpectSameRows(const DocFilterSpec& spec, const DocEditKind& doc, const QString& window) {
    for (const QString& text : PartyTexts())
      for (const bool dated : {false, true}) {
        FilterValues values{{spec.partyComponent, text}};
        for (const FilterField& f : spec.fields)  // the combos as a window opens them
          if (f.source == FilterSource::PickList || f.source == FilterSource::Salesmen)
            values[f.component] = kAllEntries;
        if (dated) values.insert({{"Edit2", "2024-01-01"}, {"Edit3", "2024-03-20"}});
        const DocConditions before = ConditionsOf(spec, values);
        const DocConditions looked = ConditionsOf(spec, values, doc.party);
        const auto list = [&](const DocConditions& c) {
          return RowsOf(Db(), ListSql(doc.headerTable, c, doc.ListOrder() + ",iid"), c) +
                 RowsOf(Db(), TotalsSql(doc.headerTable, doc.qtyColumn, doc.amountColumn, c), c);
        };
        const QStringList expected = list(before);
        EXPECT_EQ(list(looked).join("\n").toStdString(), expected.join("\n").toStdString())
            << window.toStdString() << " '" << text.toStdString() << "' " << dated << "\n"
            << looked.where.toStdString();
        if (!dated && (text == "K0" || text == "D9" || text == "ab")) {
          EXPECT_GT(expected.size(), 1) << text.toStdString() << " lists nothing";
        }
      }
  }
};

TEST_P(PartyLookupTest, ListsPickersAndBatchWindowsListWhatTheOwnColumnsMatched) {
  TestShop shop = Shop();
  StorePartyDocuments(shop, Db(), GetParam().kind());
  ExpectSameRows(GetParam().list().filters, *GetParam().list().doc, "list");
  if (GetParam().pick) ExpectSameRows(GetParam().pick().filters, *GetParam().pick().doc, "pick");
  if (GetParam().batch)
    ExpectSameRows(GetParam().batch().filters, *GetParam().batch().doc, "batch");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartyLookupTest, ::testing::ValuesIn(EveryKind()), KindName);

// The lookup finds the parties' documents by the party table's current names:
// a party renamed after its documents were saved is found by its new name,
// no longer by the name the documents copied.
class RenamedPartyTest : public ProgramFixture {};

TEST_F(RenamedPartyTest, ItsDocumentsAreFoundByItsCurrentName) {
  TestShop shop = Shop();
  StorePartyDocuments(shop, Db(), SalesOrderKind());
  shop.Customer("K01", "南京商贸");
  const DocFilterSpec& spec = SalesOrderListKind().filters;
  const auto listed = [&](const QString& text) {
    const DocConditions c = ConditionsOf(spec, {{"Edit4", text}}, PartyKind::Customer);
    return RowsOf(Db(), "select distinct khbh from dd_hzb where " + c.where, c);
  };
  EXPECT_EQ(listed("南京"), QStringList{"K01"});
  EXPECT_TRUE(listed("北京").isEmpty());
}

// The list, picker and batch window look the text up in their kind's party table.
TEST_F(RenamedPartyTest, TheWindowsFindItsDocumentsByItsCurrentName) {
  TestShop shop = Shop();
  StorePartyDocuments(shop, Db(), SalesOrderKind());
  shop.Customer("K01", "南京商贸");
  const auto look = [](auto& window, QLineEdit* party, TDateEdit* from, TDateEdit* to) {
    from->setText("2023-01-01");
    to->setText("2025-12-31");
    party->setText("南京");
    window.BitBtn1Click();
  };
  TFormxsddgl list;
  list.FormShow();
  look(list, list.Edit4, list.Edit2, list.Edit3);
  EXPECT_EQ(list.List().RecordCount(), 2);
  TFormdcddxx picker;
  picker.FormShow();
  look(picker, picker.Edit4, picker.Edit2, picker.Edit3);
  EXPECT_EQ(picker.Headers().RecordCount(), 2);
  TFormddztcx batch;
  batch.FormShow();
  look(batch, batch.Edit4, batch.Edit2, batch.Edit3);
  EXPECT_EQ(batch.List().RecordCount(), 2);
  list.FormClose();
  batch.FormClose();
}

}  // namespace
