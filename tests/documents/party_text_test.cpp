// A party text typed into a list, picker or batch window finds the documents
// by their own copied party columns, each column by the window's pattern,
// whatever the party table holds today: a party renamed, deleted or never
// stored, null columns, letter case and the wildcards "%" and "_" give the
// same rows in the same order, and the same totals, as the plain condition.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <set>

#include "app/WindowCatalogue.h"
#include "documents/DocFilter.h"
#include "documents/DocListStore.h"
#include "documents/DocPartyTuples.h"
#include "documents/ui/DocBatchForm.h"
#include "documents/ui/DocListForm.h"
#include "documents/ui/DocPickForm.h"
#include "platform/text/NumberText.h"
#include "platform/ui/StatusPanels.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/ui/WindowRegistry.h"
#include "support/DocKinds.h"
#include "support/PartyTexts.h"

namespace {

enum class Window { List, Pick, Batch };

// Each window's party condition as its kind's documentation gives it: the
// own columns, "column%" by prefix and "%column%" by substring.
struct WindowParty {
  const char* kind;
  Window window;
  const char* patterns;
  const char* menuItem = "";  // a list's or batch window's
};
const WindowParty kWindowParties[] = {
    {"SalesOrder", Window::List, "khbh% %khmc% pyzjh% lxdh%", "s_ddgl"},
    {"SalesOrder", Window::Pick, "khbh% %khmc% pyzjh%"},
    {"SalesOrder", Window::Batch, "khbh% %khmc% pyzjh%", "s_ddpl"},
    {"Quotation", Window::List, "khbh% %khmc% %pyzjh% lxdh%", "s_bjdgl"},
    {"Contract", Window::List, "khbh% %khmc% %pyzjh% lxdh%", "s_htgl"},
    {"Contract", Window::Batch, "khbh% %khmc% pyzjh%", "s_htpl"},
    {"PurchaseOrder", Window::List, "khbh% %khmc% %pyzjh% lxdh%", "s_cggl"},
    {"PurchaseOrder", Window::Pick, "khbh% %khmc% pyzjh%"},
    {"PurchaseOrder", Window::Batch, "khbh% %khmc% pyzjh%", "s_cgpl"},
    {"Outbound", Window::List, "khbh% %khmc% pyzjh% lxdh%", "s_ckdgl"},
    {"Outbound", Window::Pick, "khbh% %khmc% pyzjh%"},
    {"Outbound", Window::Batch, "khbh% %khmc% pyzjh%", "s_ckpl"},
    {"OutboundReturn", Window::List, "khbh% %khmc% pyzjh%", "N18"},
    {"Inbound", Window::List, "khbh% %khmc% %pyzjh% lxdh%", "N1"},
    {"Inbound", Window::Pick, "khbh% %khmc% pyzjh%"},
    {"Inbound", Window::Batch, "khbh% %khmc% pyzjh%", "N4"},
    {"InboundReturn", Window::List, "khbh% %khmc% pyzjh%", "N17"},
};

const char* WindowName(Window w) {
  return w == Window::List ? "list" : w == Window::Pick ? "pick" : "batch";
}

const WindowParty& PartyOf(const KindCase& kind, Window window) {
  for (const WindowParty& p : kWindowParties)
    if (QLatin1String(p.kind) == QLatin1String(kind.name) && p.window == window) return p;
  ADD_FAILURE() << kind.name << " " << WindowName(window) << " has no party patterns";
  static const WindowParty none{"", window, ""};
  return none;
}

QString PatternsOf(const KindCase& kind, Window window) {
  return QString::fromLatin1(PartyOf(kind, window).patterns);
}

// The list or batch window of the kind, as its menu item opens it.
template <typename Form>
std::unique_ptr<Form> MenuWindow(const KindCase& kind, Window window) {
  const TWindowKind* item = FindWindowKind(QString::fromLatin1(PartyOf(kind, window).menuItem));
  std::unique_ptr<QWidget> w(item ? item->create() : nullptr);
  auto* form = qobject_cast<Form*>(w.get());
  EXPECT_NE(form, nullptr) << kind.name << " " << WindowName(window);
  if (form) w.release();
  return std::unique_ptr<Form>(form);
}

const QString kFrom = QStringLiteral("2024-01-01"), kTo = QStringLiteral("2024-03-20");

// The dates a window is queried with ("" for a cleared field).
struct Period {
  QString from, to;
};
const Period kEveryDate{}, kPeriod{kFrom, kTo};
Period Dated(bool dated) { return dated ? kPeriod : kEveryDate; }

// The plain condition: "(khbh like :khbh or khmc like :khmc ... )" with the
// text put into each pattern, and the dates.
DocConditions Specified(const QString& patterns, const QString& text, const Period& period) {
  DocConditions c;
  QStringList ors;
  for (QString pattern : patterns.split(' ')) {
    const QString column = QString(pattern).remove('%');
    ors << column + " like :" + column;
    c.params.emplace_back(column, pattern.replace(column, text));
  }
  c.where = "(" + ors.join(" or ") + " )";
  if (!period.from.isEmpty()) {
    c.where += " and drq>= :rq0";
    c.params.emplace_back("rq0", QDate::fromString(period.from, Qt::ISODate));
  }
  if (!period.to.isEmpty()) {
    c.where += " and drq<= :rq1";
    c.params.emplace_back("rq1", QDate::fromString(period.to, Qt::ISODate));
  }
  return c;
}
DocConditions Specified(const QString& patterns, const QString& text, bool dated) {
  return Specified(patterns, text, Dated(dated));
}

// The window's filter values: the party text, the combos as a window opens
// them, the dates.
FilterValues ValuesOf(const DocFilterSpec& spec, const QString& text, const Period& period) {
  FilterValues values{{spec.partyComponent, text}};
  for (const FilterField& f : spec.fields)
    if (f.source == FilterSource::PickList || f.source == FilterSource::Salesmen)
      values[f.component] = kAllEntries;
  values.insert({{"Edit2", period.from}, {"Edit3", period.to}});
  return values;
}
FilterValues ValuesOf(const DocFilterSpec& spec, const QString& text, bool dated) {
  return ValuesOf(spec, text, Dated(dated));
}

struct Found {
  QStringList rows;    // the headers in the list's order
  QStringList totals;  // quantity and amount
};

Found Listed(Connection& db, const DocEditKind& doc, const DocConditions& c) {
  return {RowsOf(db, ListSql(doc.headerTable, c, doc.ListOrder() + ",iid"), c),
          RowsOf(db, TotalsSql(doc.headerTable, doc.qtyColumn, doc.amountColumn, c), c)};
}

struct WindowCase {
  Window window;
  const DocFilterSpec* spec;
  const DocEditKind* doc;
};

std::vector<WindowCase> WindowsOf(const KindCase& k) {
  std::vector<WindowCase> windows{{Window::List, &k.list().filters, k.list().doc}};
  if (k.pick) windows.push_back({Window::Pick, &k.pick().filters, k.pick().doc});
  if (k.batch) windows.push_back({Window::Batch, &k.batch().filters, k.batch().doc});
  return windows;
}

class PartyTextTest : public ProgramFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PartyTextTest, ListsPickersAndBatchWindowsFindWhatTheOwnColumnsMatch) {
  TestShop shop = Shop();
  StorePartyDocuments(shop, Db(), GetParam().kind());
  for (const WindowCase& w : WindowsOf(GetParam())) {
    const QString patterns = PatternsOf(GetParam(), w.window);
    for (const QString& text : PartyTexts())
      for (const bool dated : {false, true}) {
        const DocConditions found = ConditionsOf(*w.spec, ValuesOf(*w.spec, text, dated));
        const Found expected = Listed(Db(), *w.doc, Specified(patterns, text, dated));
        const Found got = Listed(Db(), *w.doc, found);
        EXPECT_EQ(got.rows.join("\n").toStdString(), expected.rows.join("\n").toStdString())
            << WindowName(w.window) << " '" << text.toStdString() << "' " << dated << "\n"
            << found.where.toStdString();
        EXPECT_EQ(got.totals, expected.totals)
            << WindowName(w.window) << " '" << text.toStdString() << "' " << dated;
      }
  }
}

// A party text over the years is read through the distinct party columns
// the headers carry: its totals, its list by row ids and the list in its own
// order by the plain condition are the plain condition's rows and totals,
// in the list's order and sorted by the party name (ties by number), with
// the dates cleared or one of them given; the window's store takes one of
// the two lists by the count.
TEST_P(PartyTextTest, OverTheYearsThePartyCombinationsFindWhatThePlainConditionFinds) {
  TestShop shop = Shop();
  StorePartyDocuments(shop, Db(), GetParam().kind());
  for (const WindowCase& w : WindowsOf(GetParam())) {
    const QString patterns = PatternsOf(GetParam(), w.window);
    const DocEditKind& doc = *w.doc;
    const QString table = doc.headerTable;
    for (const QString& text : PartyTexts())
      for (const Period& period : {kEveryDate, Period{kFrom, {}}, Period{{}, kTo}}) {
        const std::string what = std::string(WindowName(w.window)) + " '" + text.toStdString() +
                                 "' " + period.from.toStdString() + "-" + period.to.toStdString();
        const DocConditions c = ConditionsOf(*w.spec, ValuesOf(*w.spec, text, period));
        ASSERT_TRUE(ReadsPartyTuples(c)) << what;
        const DocConditions plain = Specified(patterns, text, period);
        const QString sums =
            QStringLiteral(
                "select sum(%1),sum(%2),count(*),(select max(iid) from %3) from %3 where %4")
                .arg(doc.qtyColumn, doc.amountColumn, table, plain.where);
        EXPECT_EQ(RowsOf(Db(), PartyTupleTotalsSql(table, doc.qtyColumn, doc.amountColumn, c), c),
                  RowsOf(Db(), sums, plain))
            << what;
        for (const QString& order :
             {doc.ListOrder() + ",iid", "khmc," + doc.ListOrder() + ",iid"}) {
          const QStringList expected = RowsOf(Db(), ListSql(table, plain, order), plain);
          EXPECT_EQ(RowsOf(Db(), PartyTupleListSql(table, c, order), c), expected) << what;
          EXPECT_EQ(RowsOf(Db(), ListSql(table, c, order), c), expected) << what;
        }
        // The window's store: the same rows, in the list's order (which
        // leaves the order of rows of one key free).
        Query list(&Db()), totals(&Db());
        const DocTotals t = OpenDocList(list, totals, doc, c);
        QStringList keys, rows;
        for (list.First(); !list.Eof(); list.Next()) {
          keys << list.AsString(doc.ListOrder());
          rows << list.AsString("iid");
        }
        const QString plainRows = "select " + doc.ListOrder() + ",iid from " + table + " where " +
                                  plain.where + " order by " + doc.ListOrder() + ",iid";
        QStringList expectedKeys, expectedRows;
        for (const QString& row : RowsOf(Db(), plainRows, plain)) {
          expectedKeys << row.section('|', 0, 0);
          expectedRows << row.section('|', 1);
        }
        EXPECT_EQ(keys, expectedKeys) << what;
        rows.sort();
        expectedRows.sort();
        EXPECT_EQ(rows, expectedRows) << what;
        const QStringList expectedSums = RowsOf(Db(), sums, plain).front().split('|');
        EXPECT_EQ(PlainNumberText(t.quantity), PlainNumberText(expectedSums[0].toDouble()));
        EXPECT_EQ(PlainNumberText(t.amount), PlainNumberText(expectedSums[1].toDouble()));
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartyTextTest, ::testing::ValuesIn(EveryKind()), KindName);

// The documents of a party renamed, deleted or never stored are found by
// the texts they copied, each field by its pattern, and not by the party's
// new name; null columns match nothing, the other columns still do.
class PartyTextFieldsTest : public ProgramFixture {};

TEST_F(PartyTextFieldsTest, EachFieldFindsTheDocumentsThatHoldIt) {
  TestShop shop = Shop();
  StorePartyDocuments(shop, Db(), EveryKind().front().kind());  // the sales order
  const DocFilterSpec& spec = EveryKind().front().list().filters;
  const auto codes = [&](const QString& text) {
    const DocConditions c = ConditionsOf(spec, {{"Edit4", text}});
    return RowsOf(Db(), "select khbh from dd_hzb where " + c.where + " order by khbh,iid", c);
  };
  const struct {
    const char* text;
    QStringList codes;
  } cases[] = {
      {"华天", {"R05", "R05"}},    // renamed: the name it had
      {"bjht", {"R05", "R05"}},    // its initials
      {"010-1", {"R05", "R05"}},   // its phone
      {"R0", {"R05", "R05"}},      // its code
      {"南京", {}},                // its new name is not the documents'
      {"025", {}},                 // nor its new phone
      {"将删除", {"D99", "D99"}},  // deleted
      {"jsc", {"D99", "D99"}},
      {"077", {"D99", "D99"}},
      {"未登记", {"N07", "N07"}},  // never stored
      {"wdj", {"N07", "N07"}},
      {"0311", {"N07", "N07"}},
      {"q7", {"Q7", "Q7", "q7", "q7"}},  // letter case
      {"空列", {"Z01"}},                 // one document's name is null
      {"0999", {"Z01"}},                 // the other's phone
      {"Z0", {"Z01", "Z01", "Z02"}},     // a document without any party
      {"zzz", {}},
  };
  for (const auto& c : cases) {
    const QStringList got = codes(QString::fromUtf8(c.text));
    EXPECT_EQ(got, c.codes) << c.text;
  }
}

// The windows themselves, through their query buttons: what they list and
// their totals are the plain condition's, with and without dates (a batch
// window always has its dates).
class PartyTextWindowsTest : public PartyTextTest {
 protected:
  QStringList Texts() const { return {"华天", "bjht", "将删除", "未登记", "南京", "0311"}; }

  template <typename Form>
  void Query(Form& form, const QString& text, bool dated) {
    form.Edit4->setText(text);
    form.Edit2->setText(dated ? kFrom : QString());
    form.Edit3->setText(dated ? kTo : QString());
    form.BitBtn1Click();
  }

  void Expect(const DataSet& list, const StatusPanels* totals, const DocEditKind& doc,
              Window window, const QString& text, bool dated) {
    const Found expected =
        Listed(Db(), doc, Specified(PatternsOf(GetParam(), window), text, dated));
    EXPECT_EQ(list.RecordCount(), expected.rows.size())
        << WindowName(window) << " '" << text.toStdString() << "' " << dated;
    if (!totals) return;
    const QStringList sums = expected.totals.front().split('|');
    EXPECT_EQ(totals->PanelText(1), PlainNumberText(sums[0].toDouble())) << text.toStdString();
    EXPECT_EQ(totals->PanelText(3), PlainNumberText(sums[1].toDouble())) << text.toStdString();
  }
};

TEST_P(PartyTextWindowsTest, ListPickerAndBatchWindowListWhatTheOwnColumnsMatch) {
  TestShop shop = Shop();
  StorePartyDocuments(shop, Db(), GetParam().kind());
  RegisterWindows();
  const std::unique_ptr<TDocListForm> list = MenuWindow<TDocListForm>(GetParam(), Window::List);
  ASSERT_TRUE(list);
  list->FormShow();
  std::unique_ptr<TDocPickForm> pick;
  if (GetParam().pick) {
    pick = std::make_unique<TDocPickForm>(GetParam().pick(), nullptr);
    pick->FormShow();
  }
  std::unique_ptr<TDocBatchForm> batch;
  if (GetParam().batch) {
    batch = MenuWindow<TDocBatchForm>(GetParam(), Window::Batch);
    ASSERT_TRUE(batch);
    batch->FormShow();
  }
  for (const QString& text : Texts())
    for (const bool dated : {false, true}) {
      Query(*list, text, dated);
      Expect(list->List(), list->sb1, *GetParam().list().doc, Window::List, text, dated);
      if (pick) {
        Query(*pick, text, dated);
        Expect(pick->Headers(), pick->sb1, *GetParam().pick().doc, Window::Pick, text, dated);
      }
      if (batch && dated) {
        Query(*batch, text, dated);
        Expect(batch->List(), nullptr, *GetParam().batch().doc, Window::Batch, text, dated);
      }
    }
  EXPECT_TRUE(dialogs_.Boxes().empty());
  list->FormClose();
  if (batch) batch->FormClose();
  ClearWindowRegistry();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartyTextWindowsTest, ::testing::ValuesIn(EveryKind()), KindName);

}  // namespace
