// Every list the window catalogue's windows read on demand, over tables whose
// rows tie on every order term (and again spread over many values, with the
// planner's statistics as the start gathers them): wherever a row is read
// (the last rows, the row before the last page, a page in the middle, a far
// Locate), it is the row the list's statement gives at that place read from
// the first row on, and where the plain statement's order decides, its row;
// read at its place and again from the marks a walk of the list took. Each
// window, idle after 查询 and after its far rows, holds nothing of the file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <limits>
#include <memory>

#include "app/WindowCatalogue.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocPickForm.h"
#include "platform/db/OrderMarks.h"
#include "platform/db/ReadsGiveWay.h"
#include "platform/grid/DBGridEh.h"
#include "shell/Global.h"
#include "shell/data/Statistics.h"
#include "shell/ui/WindowRegistry.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"
#include "support/PeriodReads.h"
#include "support/ProgramFixture.h"

namespace {

// Rows each business table gets: past a first read and the next pages.
constexpr int kRows = 1200;

// Tables the windows list; the company's row, the operators and their rights
// stay as the fresh file has them.
bool Filled(const QString& table) {
  return table.startsWith(QLatin1String("dd_")) && table != QLatin1String("dd_yfgsmcb") &&
         table != QLatin1String("dd_fzb");
}

QStringList UniqueColumns(Connection& db, const QString& table) {
  QStringList columns;
  Query indexes(&db);
  indexes.SetSQL(QStringLiteral("select name from pragma_index_list(:t) where \"unique\"=1"));
  indexes.SetParam("t", table);
  indexes.Open();
  for (indexes.First(); !indexes.Eof(); indexes.Next()) {
    Query info(&db);
    info.SetSQL(QStringLiteral("select name from pragma_index_info(:i)"));
    info.SetParam("i", indexes.AsString("name"));
    info.Open();
    for (info.First(); !info.Eof(); info.Next()) columns << info.AsString("name");
  }
  return columns;
}

// kRows rows in every listed table, dated today. tied: every text one of
// 't', 'T' and null, every number 0 or 1, so that each order term ties on
// hundreds of rows; else spread over hundreds of values in both letter cases.
// Columns of a unique index are unique.
void FillTables(Connection& db, bool tied) {
  Query tables(&db);
  tables.SetSQL(QStringLiteral("select name from sqlite_master where type='table' order by name"));
  tables.Open();
  for (tables.First(); !tables.Eof(); tables.Next()) {
    const QString table = tables.AsString("name");
    if (!Filled(table)) continue;
    const QStringList unique = UniqueColumns(db, table);
    Query columns(&db);
    columns.SetSQL(QStringLiteral("select name,type from pragma_table_info(:t) where pk=0"));
    columns.SetParam("t", table);
    columns.Open();
    QStringList names, values;
    int c = 0;
    for (columns.First(); !columns.Eof(); columns.Next(), ++c) {
      const QString name = columns.AsString("name");
      const QString type = columns.AsString("type").toUpper();
      names << name;
      if (unique.contains(name, Qt::CaseInsensitive))
        values << QStringLiteral("printf('U%05d', i)");
      else if (type == QLatin1String("TEXT") && name.endsWith(QLatin1String("rq")))
        values << QStringLiteral(":today");
      else if (type == QLatin1String("TEXT"))
        values << (tied ? QStringLiteral("case i % 3 when 0 then 't' when 1 then 'T' end")
                        : QStringLiteral("printf('%s%03d', case i % 2 when 0 then 'v' else 'V' "
                                         "end, (i * %1) % 499)")
                              .arg(c + 2));
      else if (type == QLatin1String("REAL"))
        values << (tied ? QStringLiteral("i % 2") : QStringLiteral("(i * %1) % 13 - 3").arg(c + 2));
      else
        values << QStringLiteral("0");
    }
    db.Execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                              "where i < %1) insert into %2 (%3) select %4 from n")
                   .arg(kRows)
                   .arg(table, names.join(','), values.join(',')),
               {{"today", QDate::currentDate().toString("yyyy-MM-dd")}});
  }
}

// The on-demand lists a window shows, each once.
std::vector<DataSet*> ListsReadOnDemand(QWidget* window) {
  std::vector<DataSet*> lists;
  for (DBGridEh* grid : window->findChildren<DBGridEh*>()) {
    DataSet* data = grid->GetDataSet();
    if (data && data->FetchOnDemand() && data->Active() &&
        std::find(lists.begin(), lists.end(), data) == lists.end())
      lists.push_back(data);
  }
  return lists;
}

// Rows tied or spread; far pages read at their place or from marks.
struct Case {
  bool tied;
  bool marked;
};

class FarRowsTest : public ProgramFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    RegisterWindows();
    AppGlobal->str_savedy = "否";
    FillTables(Db(), GetParam().tied);
    GatherStatistics(Db(), StatisticsToGather(Db()));
    OrderMarks::SetSpacing(100, GetParam().marked ? 0 : std::numeric_limits<int>::max(), 450);
  }
  void TearDown() override {
    OrderMarks::SetSpacing(256, 50'000);
    ProgramFixture::TearDown();
  }

  // Shows the window, asks its lists as the operator does (查询), and checks
  // each on-demand list's far rows; the lists with far rows are counted.
  void CheckWindow(QWidget* window, const QString& name) {
    window->show();
    QApplication::processEvents();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
      if (button->text() == QStringLiteral("查询") && button->isEnabled()) {
        dialogs_.OnExec([](QDialog*) { return 0; });  // a prompt for conditions: cancelled
        button->click();
      }
    ExpectAtRest(name + QStringLiteral(" after 查询"));
    for (DataSet* list : ListsReadOnDemand(window)) CheckList(*list, name);
    ExpectAtRest(name + QStringLiteral(" after its far rows"));
    window->close();
  }

  // The window open and idle, its counts and walks ended, holds nothing of
  // the file: another program writes at once.
  void ExpectAtRest(const QString& when) {
    // Idle: what a read's end hands to the window (a count that starts a
    // walk) handled, and no read under way at three checks in a row, each
    // after the events that came.
    int quiet = 0;
    ASSERT_TRUE(WaitUntil([&] {
      quiet = Db().Reads()->Reading() ? 0 : quiet + 1;
      return quiet > 2;
    })) << when.toStdString();
    EXPECT_EQ(StatementsUnderWay(Db().Handle()).join("; ").toStdString(), "") << when.toStdString();
    EXPECT_TRUE(OtherProgramWritesAtOnce(Db().Path())) << when.toStdString();
  }

  void CheckList(DataSet& list, const QString& name) {
    SCOPED_TRACE((name + ": " + list.SQL()).toStdString());
    // The statement as written, and in the order the list reads it (the
    // same order, its ties broken by the columns of the index it walks and
    // the key).
    Query plain(&Db());
    plain.SetSQL(list.SQL());
    plain.SetParams(list.ParamValues());
    plain.Open();
    Query ordered(&Db());
    ordered.SetSQL(list.OrderedSql());
    ordered.SetParams(list.ParamValues());
    ordered.Open();
    const int rows = plain.RecordCount();
    ASSERT_EQ(ordered.RecordCount(), rows);
    ASSERT_EQ(list.CountRows(), rows);
    if (rows <= 600) return;
    ++farLists_;
    if (list.MarkingFarRows()) {
      ASSERT_TRUE(WaitUntil([&] { return list.FarRowsMarked(); }));
      list.DropFarRows();
      ++markedLists_;
    }
    const int lastPage = (rows - 1) / 256 * 256;
    std::vector<int> places;
    for (int row = rows - 1; row >= rows - 3; --row) places.push_back(row);
    for (int row = lastPage - 2; row <= lastPage; ++row) places.push_back(row);
    for (int row = rows / 2 - 1; row <= rows / 2 + 1; ++row) places.push_back(row);
    const QStringList terms = OrderColumns(plain);
    for (const int row : places) {
      for (int col = 0; col < plain.FieldCount(); ++col)
        ASSERT_EQ(list.ValueAt(row, plain.FieldName(col)), ordered.ValueAt(row, col))
            << "row " << row << " " << plain.FieldName(col).toStdString();
      // The order's own terms compare as the order does: letter case aside.
      for (const QString& term : terms) {
        const QVariant shown = list.ValueAt(row, term), wanted = plain.ValueAt(row, term);
        ASSERT_TRUE(shown.isNull() == wanted.isNull() &&
                    shown.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0)
            << "row " << row << " " << term.toStdString() << ": " << shown.toString().toStdString()
            << " / " << wanted.toString().toStdString();
      }
    }
    // A far Locate of a key moves to its row.
    if (plain.HasField("iid")) {
      ASSERT_TRUE(list.Locate("iid", ordered.ValueAt(rows - 2, "iid")));
      EXPECT_EQ(list.RecNo(), rows - 2);
    }
  }

  // The columns the statement's final order names, where they are fields.
  static QStringList OrderColumns(const Query& plain) {
    const QString sql = plain.SQL();
    const qsizetype at = sql.lastIndexOf(QStringLiteral("order by"), -1, Qt::CaseInsensitive);
    QStringList columns;
    if (at < 0) return columns;
    for (QString term : sql.mid(at + 8).split(',')) {
      term = term.trimmed().section(' ', 0, 0).section('.', -1);
      if (plain.HasField(term)) columns << term;
    }
    return columns;
  }

  void CheckEveryWindow() {
    for (const QString& item : RegisteredWindowItems()) {
      std::unique_ptr<QWidget> window(FindWindowKind(item)->create());
      if (window) CheckWindow(window.get(), item);
    }
    QWidget owner;
    for (const QString& unit : RegisteredDocPickers()) {
      std::unique_ptr<TDocPickForm> picker(DocPickerOf(unit)(&owner));
      CheckWindow(picker.get(), unit);
    }
    // The document lists, batch windows, pickers, line queries and masters.
    EXPECT_GE(farLists_, 20);
    // Most lists read one table in its order: those are marked.
    if (GetParam().marked) EXPECT_GE(markedLists_, 15);
  }

  int farLists_ = 0;
  int markedLists_ = 0;
};

TEST_P(FarRowsTest, EveryFarRowOfEveryListIsThePlainStatementsRow) { CheckEveryWindow(); }

// The same with each period read from its first number where it can.
TEST_P(FarRowsTest, EveryFarRowOfAListReadFromItsFirstNumberIsThePlainStatementsRow) {
  const PeriodReadAs keyed(PeriodWay::FromFirstKey);
  CheckEveryWindow();
}

INSTANTIATE_TEST_SUITE_P(Rows, FarRowsTest,
                         ::testing::Values(Case{true, false}, Case{false, false}, Case{true, true},
                                           Case{false, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.tied ? "Tied" : "Spread") +
                                  (info.param.marked ? "Marked" : "");
                         });

}  // namespace
