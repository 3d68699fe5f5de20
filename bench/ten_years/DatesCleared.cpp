// The lists and queries with their dates cleared: their first rows, a title
// sort, a party text, a summary's filter texts, and the totals that follow.
#include <malloc.h>

#include <QLineEdit>

#include "bench/ten_years/Documents.h"
#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Screen.h"
#include "bench/ten_years/Sections.h"
#include "documents/ui/DocListForm.h"
#include "documents/ui/DocPickForm.h"
#include "inbound/ui/InboundLists.h"
#include "inbound/ui/PurchaseLinePick.h"
#include "outbound/ui/OutboundLists.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/FollowingTotals.h"
#include "queries/SummaryKinds.h"
#include "queries/ui/SummaryForm.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "shell/common/ui/DateEdit.h"

namespace bench {

namespace {

// The column a user sorts by: the party name where the grid has it.
int SortColumn(DBGridEh* grid) {
  for (int c = 0; c < grid->ColumnCount(); ++c)
    if (grid->Column(c).field == QStringLiteral("khmc")) return c;
  return std::min(1, grid->ColumnCount() - 1);
}

// The filter texts a summary is tried with: a text many groups match (a
// party name's first character, a goods material), and one that only a
// single party or goods item matches.
struct SummaryText {
  const char* unit;
  const char* component;
  const char* text;
};
const SummaryText kSummaryTexts[] = {
    {"khsphz", "Edit4", "华"},      {"khsphz", "Edit1", "不锈钢"}, {"khsphz", "Edit1", "12345"},
    {"sphzcx", "Edit1", "不锈钢"},  {"sphzcx", "Edit1", "12345"},  {"ckkhhzcx", "Edit1", "华"},
    {"ckkhhzcx", "Edit1", "80123"}, {"ywytj", "Edit1", "张"},      {"gystj", "Edit1", "华"},
    {"gystj", "Edit1", "90123"},    {"gyssphz", "Edit4", "华"},    {"gyssphz", "Edit1", "不锈钢"},
    {"gyssphz", "Edit1", "12345"}};

// A summary's statement as the system states it: grouped in its keys' order
// and ordered by the leading ones, where the program groups and orders in its
// index's order.
QString StatedSummarySql(const SummaryKind& kind, const DocConditions& conditions) {
  QString sql = SummarySql(kind, conditions);
  return sql.replace(QStringLiteral(" group by %1 order by %1").arg(kind.groupOrder),
                     QStringLiteral(" group by %1 order by %2").arg(kind.keys, kind.orderBy));
}

// A summary with its dates cleared beyond the first rows: every row read
// (the grid scrolled to its end) beside the stated statement to its first
// and its last row; then the first rows under its filter texts.
void SummaryPaths(TSummaryForm& w, const QString& name, QAbstractButton* query,
                  const std::function<bool(const QString&)>& measure) {
  const Timing all = Compare({.program = [&] {
    query->click();
    w.Rows().RecordCount();
  }});
  const DocConditions conditions = ConditionsOf(w.Kind().filters, w.GroupBox1->Values());
  const Stepped stated =
      StepStatement(StatedSummarySql(w.Kind(), conditions), conditions.params).value_or(Stepped{});
  Row(name + QStringLiteral(", dates cleared, every row read"), all, kNoTarget,
      QStringLiteral("%1 rows; the stated statement (grouped in the keys' order): first row "
                     "%2 ms, every row %3 ms;")
          .arg(w.Rows().FetchedCount())
          .arg(stated.firstMs, 0, 'f', 1)
          .arg(stated.ms, 0, 'f', 1));
  w.Rows().Close();
  malloc_trim(0);
  for (const SummaryText& t : kSummaryTexts) {
    if (w.Kind().unit != QLatin1String(t.unit)) continue;
    QLineEdit* field = w.GroupBox1->Edit(QString::fromLatin1(t.component));
    field->setText(QString::fromUtf8(t.text));
    const DocFilterSpec& filters = w.Kind().filters;
    const QString component = QString::fromLatin1(t.component);
    const QString caption = component == filters.partyComponent ? filters.partyCaption
                                                                : filters.Field(component)->caption;
    measure(QStringLiteral(", %1 \"%2\"").arg(caption, field->text()));
    field->clear();
  }
}

// The query of a window whose dates are cleared, then a sort by a column
// title (the party name where the grid has one); false when the window
// refuses the empty dates.
bool QueryThenSort(const QString& what, QAbstractButton* query, DBGridEh* grid, double opened) {
  const Timing t = Compare({.program = [&] {
    query->click();
    grid->repaint();
  }});
  if (!benchDialogs.lastMessage.isEmpty()) {
    Row(what, t, kNoTarget);
    return false;
  }
  const auto [afterQuery, queryNote] = Memory(opened);
  Row(what, t, Both(Under(t.program, 200), afterQuery), queryNote);
  if (grid->ColumnCount() == 0 || grid->Model()->rowCount() == 0) return true;
  const int column = SortColumn(grid);
  const Timing sorted = Compare({.program = [&] {
    grid->SortByColumn(column);
    grid->repaint();
  }});
  const auto [afterSort, sortNote] = Memory(opened);
  Row(what + QStringLiteral(", sorted by ") + grid->Column(column).title, sorted,
      Both(Under(sorted.program, 200), afterSort), sortNote);
  return true;
}

// The party name of a header table's latest document: a text that few of the
// years' documents match.
QString LatestPartysName(const QString& headerTable) {
  return Conn()
      .Scalar(QStringLiteral("select khmc from %1 order by iid desc limit 1").arg(headerTable))
      .toString();
}

// A window with its dates cleared and a party text: "华", which many parties'
// names hold, and the whole name of one party; 查询 until the first rows are
// painted, then the party name's title until sorted.
void PartyTextOverEveryDate(QWidget* w, const QString& name, QLineEdit* party,
                            const QString& headerTable) {
  QAbstractButton* query = QueryButton(w);
  DBGridEh* grid = MainGrid(w);
  const std::vector<TDateEdit*> dates = DateFields(w);
  if (!query || !grid || dates.empty() || !party) return;
  for (TDateEdit* d : dates) d->Edit()->clear();
  const double opened = ResidentMb();
  for (const QString& text : {QStringLiteral("华"), LatestPartysName(headerTable)}) {
    party->setText(text);
    QueryThenSort(name + QStringLiteral(", dates cleared, party text \"%1\"").arg(text), query,
                  grid, opened);
  }
}

}  // namespace

// With summariesOnly, the six summaries alone (the section "summaries").
void DatesCleared(bool summariesOnly) {
  Header(QStringLiteral("Dates cleared: the first rows shown (target < 200 ms, memory < 200 MB)"));
  static const QStringList summaries{"s_khhz", "s_sphz", "s_ywyhz", "s_khjsphz", "N9", "N13"};
  ForEachWindowWithPeriod([&](QWidget* w, const Item& item, const QString& name) {
    if (summariesOnly && !summaries.contains(QString::fromLatin1(item.item))) return;
    QAbstractButton* query = QueryButton(w);
    const std::vector<TDateEdit*> dates = DateFields(w);
    DBGridEh* grid = MainGrid(w);
    if (!query || dates.empty() || !grid) return;
    for (TDateEdit* d : dates) d->Edit()->clear();
    const double opened = ResidentMb();
    const auto measure = [&](const QString& what) {
      return QueryThenSort(name + QStringLiteral(", dates cleared") + what, query, grid, opened);
    };
    if (!measure(QString())) return;
    if (auto* list = qobject_cast<TDocListForm*>(w)) {
      list->Edit4->setText(QStringLiteral("华"));
      measure(QStringLiteral(", party text \"华\""));
      list->Edit4->clear();
    }
    if (auto* summary = qobject_cast<TSummaryForm*>(w))
      SummaryPaths(*summary, name, query, measure);
  });
}

// Every kind's list and every document picker so (the section "party"; the
// batch windows refuse empty dates).
void PartyTexts() {
  Header(
      QStringLiteral("A party text with the dates cleared: the first rows shown (target < "
                     "200 ms, memory < 200 MB)"));
  for (const KindCase& k : kKinds) {
    const QString name = Title(k.listItem);  // before the window: one instance at a time
    QWidget* w = OpenWindow(k.listItem);
    if (auto* list = qobject_cast<TDocListForm*>(w))
      PartyTextOverEveryDate(w, name, list->Edit4, k.kind().headerTable);
    CloseWindow(w);
  }
  for (const DocPickKind* kind :
       {&SalesOrderPickKind(), &PurchaseLinePickKind(), &OutboundPickKind(), &InboundPickKind()}) {
    auto* pick = new TDocPickForm(*kind, nullptr);
    pick->resize(1280, 720);
    Paint(pick);
    QWidget* w = pick;
    PartyTextOverEveryDate(w, pick->windowTitle() + QStringLiteral(" (picker)"), pick->Edit4,
                           kind->doc->headerTable);
    CloseWindow(w);
  }
}

// 查询 with the dates cleared: until the first rows are painted (the panels
// saying they count), and until the totals have arrived and are painted; the
// totals beside their statement run alone on the program's connection.
void TotalsFollow() {
  Header(
      QStringLiteral("Totals that follow the first rows, dates cleared (first rows < 200 ms; "
                     "totals < 3 s)"));
  for (const char* item : kTotalsWindows) {
    const QString name = Title(QString::fromLatin1(item));
    QWidget* w = OpenWindow(QString::fromLatin1(item));
    if (!w) continue;
    auto* totals = w->findChild<FollowingTotals*>();
    QAbstractButton* query = QueryButton(w);
    DBGridEh* grid = MainGrid(w);
    const std::vector<TDateEdit*> dates = DateFields(w);
    if (!totals || !query || !grid || dates.empty()) {
      CloseWindow(w);
      continue;
    }
    WaitForTotals(totals);
    for (TDateEdit* d : dates) d->Edit()->clear();
    const auto [first, arrived] = FirstRowsThenTotals(FollowingIn(w, *totals, [&] {
      query->click();
      grid->repaint();
    }));
    Row(name + QStringLiteral(", dates cleared: first rows painted"), first.timing,
        Under(first.timing.program, 200),
        first.counting ? QStringLiteral("the panels count") : QStringLiteral("totals at once"));
    if (arrived)
      Row(name + QStringLiteral(", dates cleared: totals arrived"), *arrived,
          Under(arrived->program, 3000),
          QStringLiteral("raw: the totals statement alone: ") + totals->LastStatement().sql);
    CloseWindow(w);
  }
}

}  // namespace bench
