#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <optional>

#include "platform/db/PaintBreak.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridFind.h"
#include "platform/grid/GridFooter.h"
#include "platform/text/NumberText.h"
#include "platform/ui/WaitCursor.h"
#include "support/ScriptedDialogs.h"

namespace {

// A small line table on its own database file, shown by one grid.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    conn_.Create(dir_.filePath("grid.db"));
    conn_.Execute(
        "create table lines (iid integer primary key autoincrement, spbh text collate nocase, "
        "spmc text collate nocase, sl real, dj real, je real, sfxz integer not null default 0)");
    const struct {
      const char* spbh;
      const char* spmc;
      double sl, dj;
    } rows[] = {{"C", "螺丝", 2, 1.5},
                {"A", "垫片", 10, 0.125},
                {"B", "螺母", 3, 2.675},
                {"D", "扳手", 1, 30}};
    for (const auto& r : rows)
      conn_.Execute("insert into lines (spbh, spmc, sl, dj, je) values (:b, :m, :s, :d, :j)",
                    {{"b", r.spbh},
                     {"m", QString::fromUtf8(r.spmc)},
                     {"s", r.sl},
                     {"d", r.dj},
                     {"j", r.sl * r.dj}});
    Dialogs::Install(&dialogs_);
    query_.SetSQL("select * from lines order by iid");
    query_.Open();
    grid_.resize(560, 220);
    grid_.SetDataSet(&query_);
    grid_.SetColumns({
        GridColumn("sfxz", "选择", 40).Tick(),
        GridColumn("spbh", "商品编号", 80).FooterText("合计"),
        GridColumn("spmc", "商品名称", 100),
        GridColumn("sl", "数量", 70).Editable().Sum(),
        GridColumn("dj", "单价", 70).Editable(),
        GridColumn("je", "金额", 80).Format("0.00").Sum(),
        GridColumn("iid", "序号", 40).Hidden(),
    });
  }
  void TearDown() override { Dialogs::Install(nullptr); }

  QVariant Stored(const QString& sql) { return conn_.Scalar(sql); }
  // 6,000 lines after the four: 6,004 rows, far more than a screen.
  void AddLongList() {
    conn_.Execute(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
        "insert into lines (spbh, sl, je) select printf('X%05d', i), 1, 1 from n");
  }
  QModelIndex Cell(int row, int column) { return grid_.Model()->index(row, column); }
  QStringList Codes() {
    QStringList codes;
    for (int r = 0; r < query_.RecordCount(); ++r) codes << query_.ValueAt(r, "spbh").toString();
    return codes;
  }
  // A left click in the middle of a cell, as the mouse delivers it.
  void Click(const QModelIndex& index) {
    const QPointF at = grid_.visualRect(index).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, grid_.viewport()->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(grid_.viewport(), &e);
    }
  }
  void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  void Show() {
    grid_.show();
    grid_.activateWindow();
    grid_.setFocus();
    QApplication::processEvents();
  }

  QTemporaryDir dir_;
  Connection conn_;
  Query query_{&conn_};
  ScriptedDialogs dialogs_;
  DBGridEh grid_;
};

TEST_F(GridTest, CellsShowFormatsTicksAndRowNumbers) {
  conn_.Execute("update lines set sfxz=1, dj=null where spbh='B'");
  query_.Open();
  const DataSetModel& m = *grid_.Model();
  EXPECT_EQ(m.data(Cell(0, 1)).toString(), "C");
  EXPECT_EQ(m.data(Cell(0, 3)).toString(), "2");  // plain number text
  EXPECT_EQ(m.data(Cell(1, 4)).toString(), "0.125");
  EXPECT_EQ(m.data(Cell(1, 5)).toString(), "1.25");  // "0.00": 1.25
  EXPECT_EQ(m.data(Cell(3, 5)).toString(), "30.00");
  EXPECT_EQ(m.data(Cell(2, 4)).toString(), "");  // null
  EXPECT_FALSE(m.data(Cell(2, 0)).isValid());    // a tick shows no text
  EXPECT_EQ(m.data(Cell(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(m.data(Cell(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(m.data(Cell(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
            Qt::AlignRight);
  EXPECT_EQ(m.data(Cell(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft,
            Qt::AlignLeft);
  EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), "1");
  EXPECT_EQ(m.headerData(3, Qt::Vertical).toString(), "4");
  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "商品编号");
  EXPECT_TRUE(grid_.isColumnHidden(6));
  EXPECT_EQ(grid_.columnWidth(2), 100);
  // Only editable columns and ticks take input.
  EXPECT_FALSE(m.flags(Cell(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m.flags(Cell(0, 3)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m.flags(Cell(0, 0)) & Qt::ItemIsUserCheckable);
}

// A title sort of years of grouped rows takes seconds: the wait cursor shows
// while it runs and goes with it.
TEST_F(GridTest, ATitleSortShowsTheWaitCursorWhileItSorts) {
  const int before = WaitCursor::TimesShown();
  grid_.SortByColumn(2);
  EXPECT_EQ(WaitCursor::TimesShown(), before + 1);
  EXPECT_FALSE(WaitCursor::Shown());
}

TEST_F(GridTest, FooterSumsTheShownRowsFormattedLikeTheColumn) {
  ASSERT_TRUE(grid_.FooterShown());
  EXPECT_EQ(grid_.FooterText(1), "合计");
  EXPECT_EQ(grid_.FooterText(2), "");
  grid_.SortByColumn(5);
  double je = 0, sl = 0;
  for (int r = 0; r < query_.RecordCount(); ++r) {
    je += query_.ValueAt(r, "je").toDouble();
    sl += query_.ValueAt(r, "sl").toDouble();
  }
  EXPECT_EQ(grid_.FooterSum(5), je);
  EXPECT_EQ(grid_.FooterText(5), FixedTwoText(je));
  EXPECT_EQ(grid_.FooterText(5), "42.28");  // 3 + 1.25 + 8.025 + 30
  EXPECT_EQ(grid_.FooterText(3), PlainNumberText(sl));
  // Fewer rows shown: the footer follows the rows, not the table.
  query_.SetSQL("select * from lines where spbh in ('A','B') order by iid");
  query_.Open();
  EXPECT_EQ(grid_.FooterText(3), "13");
  EXPECT_EQ(grid_.FooterText(5), "9.28");
  // A posted edit changes the footer at once.
  ASSERT_TRUE(grid_.Model()->setData(Cell(0, 3), "20"));
  EXPECT_EQ(grid_.FooterText(3), "23");
  query_.Close();
  EXPECT_EQ(grid_.FooterText(3), "0");
}

// A figure wider than its column widens the column, whether it comes with the
// rows, from outside or after the column was dragged narrower; the other
// columns keep their widths.
TEST_F(GridTest, FooterFigureTooWideForItsColumnWidensItAndShowsEveryDigit) {
  Show();
  auto* footer = grid_.findChild<GridFooter*>();
  ASSERT_NE(footer, nullptr);
  const auto shownWhole = [&](int column) {
    const QString text = grid_.FooterText(column);
    return footer->TextRect(column).width() >=
           QFontMetricsF(footer->font()).horizontalAdvance(text);
  };
  conn_.Execute("update lines set je = case when spbh='D' then 308767179.34 else 0 end");
  query_.Open();
  EXPECT_EQ(grid_.FooterText(5), "308767179.34");
  EXPECT_TRUE(shownWhole(5));
  EXPECT_GT(grid_.columnWidth(5), 80);
  grid_.setColumnWidth(5, 30);
  EXPECT_TRUE(shownWhole(5));
  grid_.Model()->SetFooterTotals({{"sl", 123456789012.5}});
  EXPECT_EQ(grid_.FooterText(3), "123456789012.5");
  EXPECT_TRUE(shownWhole(3));
  EXPECT_EQ(grid_.columnWidth(1), 80);  // "合计" fits
  EXPECT_EQ(grid_.columnWidth(2), 100);
  EXPECT_EQ(grid_.columnWidth(4), 70);
}

TEST_F(GridTest, TickToggledInTheGridIsStoredAtOnce) {
  Show();
  int clicked = -1;
  QObject::connect(&grid_, &DBGridEh::CellClick, [&](int column) {
    clicked = column;
    // The click handler already sees the stored tick.
    if (column == 0) {
      EXPECT_EQ(Stored("select sfxz from lines where spbh='A'").toInt(), 1);
    }
  });
  Click(Cell(1, 0));
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(Stored("select sfxz from lines where spbh='A'").toInt(), 1);
  EXPECT_EQ(Stored("select count(*) from lines where sfxz=1").toInt(), 1);
  EXPECT_EQ(query_.GetState(), Query::State::Browse);
  EXPECT_EQ(query_.RecNo(), 1);
  // Space toggles the current row's tick back.
  Key(&grid_, Qt::Key_Space);
  EXPECT_EQ(Stored("select sfxz from lines where spbh='A'").toInt(), 0);
  // A click elsewhere in a row does not tick it.
  Click(Cell(2, 2));
  EXPECT_EQ(clicked, 2);
  EXPECT_EQ(Stored("select count(*) from lines where sfxz=1").toInt(), 0);
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(GridTest, ReadOnlyTickDoesNotChange) {
  std::vector<GridColumn> columns = grid_.Columns();
  columns[0].ReadOnly();
  grid_.SetColumns(columns);
  Show();
  Click(Cell(1, 0));
  EXPECT_EQ(Stored("select count(*) from lines where sfxz=1").toInt(), 0);
}

TEST_F(GridTest, TypedCellIsPostedThroughBeforePost) {
  int hooks = 0;
  query_.BeforePost = [&](Query& q) {
    ++hooks;
    q.SetValue("je", q.AsFloat("sl") * q.AsFloat("dj"));
  };
  grid_.SetRowSelect(false);
  Show();
  const QModelIndex cell = Cell(2, 3);
  grid_.setCurrentIndex(cell);
  std::vector<int> exits;
  QObject::connect(&grid_, &DBGridEh::ColExit, [&](int column) {
    exits.push_back(column);
    // Leaving the column comes after its edit was posted.
    EXPECT_EQ(Stored("select sl from lines where spbh='B'").toDouble(), 4);
  });
  grid_.edit(cell);
  auto* editor = grid_.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "3");
  editor->setText("4");
  Key(editor, Qt::Key_Tab);  // commits and moves to the price column
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(Stored("select sl from lines where spbh='B'").toDouble(), 4);
  EXPECT_DOUBLE_EQ(Stored("select je from lines where spbh='B'").toDouble(), 4 * 2.675);
  EXPECT_EQ(grid_.Model()->data(Cell(2, 5)).toString(), "10.70");
  EXPECT_EQ(exits, std::vector<int>{3});
  EXPECT_EQ(grid_.SelectedColumn(), 4);

  // Text that is no number is refused with a message, nothing is written.
  EXPECT_FALSE(grid_.Model()->setData(Cell(2, 4), "abc"));
  EXPECT_EQ(dialogs_.LastText(), "“abc”不是有效的数值！");
  EXPECT_DOUBLE_EQ(Stored("select dj from lines where spbh='B'").toDouble(), 2.675);
  EXPECT_EQ(hooks, 1);
}

TEST_F(GridTest, FailedPostShowsTheErrorAndKeepsTheStoredRow) {
  query_.BeforePost = [](Query&) { throw DbError("数量不能为负数"); };
  EXPECT_FALSE(grid_.Model()->setData(Cell(0, 3), "-1"));
  EXPECT_EQ(dialogs_.LastText(), "数量不能为负数");
  EXPECT_EQ(query_.GetState(), Query::State::Browse);
  EXPECT_EQ(grid_.Model()->data(Cell(0, 3)).toString(), "2");
  EXPECT_EQ(Stored("select sl from lines where spbh='C'").toDouble(), 2);
}

TEST_F(GridTest, SortingMovesTheQueryRowsAndKeepsTheCurrentRow) {
  Show();
  grid_.setCurrentIndex(Cell(2, 2));  // "B"
  ASSERT_EQ(query_.AsString("spbh"), "B");
  grid_.horizontalHeader()->sectionClicked(1);  // title click on 商品编号
  EXPECT_EQ(Codes(), QStringList({"A", "B", "C", "D"}));
  EXPECT_EQ(query_.AsString("spbh"), "B");
  EXPECT_EQ(grid_.currentIndex().row(), query_.RecNo());
  EXPECT_EQ(grid_.currentIndex().column(), 2);
  EXPECT_EQ(grid_.Model()->headerData(1, Qt::Horizontal).toString(), "商品编号 ▲");
  grid_.horizontalHeader()->sectionClicked(1);  // again: descending
  EXPECT_EQ(Codes(), QStringList({"D", "C", "B", "A"}));
  EXPECT_EQ(query_.AsString("spbh"), "B");
  EXPECT_EQ(grid_.currentIndex().row(), 2);
  // Chinese names sort by pinyin: 扳 垫 螺母 螺丝.
  grid_.SortByColumn(2);
  EXPECT_EQ(Codes(), QStringList({"D", "A", "B", "C"}));
  // Several titles combined: quantity first, then code descending.
  conn_.Execute("update lines set sl=1");
  query_.Open();
  grid_.SortByColumn(3);
  grid_.SortByColumn(1, true);
  grid_.SortByColumn(1, true);
  EXPECT_EQ(Codes(), QStringList({"D", "C", "B", "A"}));
  EXPECT_EQ(grid_.Model()->headerData(1, Qt::Horizontal).toString(), "商品编号 ▼2");
  // Reopening the query drops the sort marks.
  query_.Open();
  EXPECT_TRUE(grid_.SortKeys().empty());
  EXPECT_EQ(grid_.Model()->headerData(1, Qt::Horizontal).toString(), "商品编号");
  // Rows that look alike: the cursor keeps its own row, not the first look-alike.
  query_.SetSQL("select sl from lines");
  query_.Open();
  grid_.SetColumns({GridColumn("sl", "数量")});
  query_.MoveTo(2);
  grid_.SortByColumn(0);
  EXPECT_EQ(query_.RecNo(), 2);
  EXPECT_EQ(grid_.currentIndex().row(), 2);
}

TEST_F(GridTest, AnOnDemandSetShowsItsFirstRowsAndReadsOnAsTheGridScrolls) {
  {
    Transaction t(conn_);
    for (int i = 0; i < 5000; ++i)
      conn_.Execute("insert into lines (spbh, sl) values (:b, :s)",
                    {{"b", QStringLiteral("X%1").arg(i, 5, 10, QChar('0'))}, {"s", i}});
    t.Commit();
  }
  query_.SetFetchOnDemand(true);
  query_.SetSQL("select * from lines order by iid");
  query_.Open();
  Show();
  const int first = grid_.Model()->rowCount();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 1000);
  grid_.scrollToBottom();
  QApplication::processEvents();
  EXPECT_GT(grid_.Model()->rowCount(), first);
  // Moving the cursor far down reads on; the grid follows it.
  query_.MoveTo(3000);
  EXPECT_EQ(grid_.currentIndex().row(), 3000);
  EXPECT_EQ(grid_.Model()->CellText(3000, 1), "X02996");
  // A title click sorts in the query: the largest quantity comes first at once.
  grid_.SortByColumn(3);
  grid_.SortByColumn(3);
  EXPECT_EQ(grid_.Model()->CellText(0, 1), "X04999");
  EXPECT_LT(query_.FetchedCount(), 1000);
  EXPECT_EQ(grid_.Model()->headerData(3, Qt::Horizontal).toString(), "数量 ▼");
}

// An on-demand set reads about a screen when it opens; a taller grid reads on
// until its last row is out of view, so no screen shows empty below its rows.
TEST_F(GridTest, ATallGridReadsOnUntilItsScreenIsFull) {
  {
    Transaction t(conn_);
    for (int i = 0; i < 2000; ++i)
      conn_.Execute("insert into lines (spbh, sl) values (:b, :s)",
                    {{"b", QStringLiteral("X%1").arg(i)}, {"s", i}});
    t.Commit();
  }
  query_.SetFetchOnDemand(true);
  query_.SetSQL("select * from lines order by iid");
  query_.Open();
  grid_.resize(400, 5000);
  Show();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  const int rows = grid_.Model()->rowCount();
  ASSERT_GT(grid_.viewport()->height(), 3000);
  EXPECT_LT(rows, 2000);
  EXPECT_GT(grid_.rowViewportPosition(rows - 1) + grid_.rowHeight(rows - 1),
            grid_.viewport()->height());
}

// The whole of a long list read on demand within one move: Ctrl+End goes to
// its last row and shows it, the thumb taken and dragged to the bottom shows
// the last rows, Ctrl+Home comes back; neither reads the rows between, and
// the footer sums the rows read without reading on.
TEST_F(GridTest, CtrlEndAndTheThumbReachTheLastRowsOfAListReadOnDemand) {
  AddLongList();
  const int rows = 6004;
  query_.SetFetchOnDemand(true);
  query_.Open();
  Show();
  ASSERT_LT(grid_.Model()->rowCount(), 1000);
  const auto keys = [&](int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&grid_, &press);
    QApplication::processEvents();
  };
  // The last row above the footer.
  const auto lastShownRow = [&] { return grid_.rowAt(grid_.viewport()->height() - 40); };

  keys(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid_.Model()->rowCount(), rows);
  EXPECT_EQ(grid_.currentIndex().row(), rows - 1);
  EXPECT_EQ(query_.RecNo(), rows - 1);
  EXPECT_EQ(query_.AsString("spbh"), "X06000");
  EXPECT_EQ(grid_.Model()->CellText(rows - 1, 1), "X06000");
  EXPECT_GT(lastShownRow(), rows - 20);
  EXPECT_LT(query_.FetchedCount(), 1000);
  EXPECT_EQ(grid_.FooterSum(3), query_.FetchedCount() - 4 + 16);  // the rows read: 2+10+3+1

  keys(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid_.currentIndex().row(), 0);
  EXPECT_EQ(query_.AsString("spbh"), "C");
  EXPECT_EQ(grid_.verticalScrollBar()->value(), 0);

  // Another opening: the count is asked when the thumb is taken.
  query_.Open();
  QApplication::processEvents();
  ASSERT_LT(grid_.Model()->rowCount(), 1000);
  emit grid_.verticalScrollBar()->sliderPressed();
  EXPECT_EQ(grid_.Model()->rowCount(), rows);
  QApplication::processEvents();
  grid_.verticalScrollBar()->setValue(grid_.verticalScrollBar()->maximum());
  QApplication::processEvents();
  const int last = lastShownRow();
  EXPECT_GT(last, rows - 20);
  EXPECT_EQ(grid_.Model()->data(Cell(last, 1)).toString(),
            QStringLiteral("X%1").arg(last - 3, 5, 10, QChar('0')));
  EXPECT_LT(query_.FetchedCount(), 1000);

  // Ctrl+Home after the thumb: the first row shown, though it was current already.
  ASSERT_EQ(grid_.currentIndex().row(), 0);
  keys(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid_.verticalScrollBar()->value(), 0);
}

// Ctrl+End while the list's count is awaited (under way beside the totals):
// the wait cursor is on and the grid painted as the new list stands before
// the wait begins.
TEST_F(GridTest, CtrlEndWhileTheCountIsAwaitedShowsTheWaitAtOnce) {
  AddLongList();
  query_.SetFetchOnDemand(true);
  query_.Open();
  Show();
  struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++count;
      return false;
    }
  } paints;
  grid_.viewport()->installEventFilter(&paints);
  bool cursor = false;
  int paintedBefore = 0;
  query_.AwaitCount([&]() -> std::optional<qint64> {
    cursor = WaitCursor::Shown();
    paintedBefore = paints.count;
    return 6004;
  });
  grid_.viewport()->update();  // the list as opened, not painted yet
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(&grid_, &end);
  EXPECT_TRUE(cursor);
  EXPECT_GT(paintedBefore, 0);
  EXPECT_EQ(grid_.currentIndex().row(), 6003);
  EXPECT_FALSE(WaitCursor::Shown());
}

// The rows the thumb brings into view are read as it moves, before any paint;
// a paint the UI thread makes within a statement reads nothing (the row shows
// empty), and the grid paints again after it.
TEST_F(GridTest, FarRowsAreReadBeforeTheyArePaintedNeverWithinAPaintBreak) {
  AddLongList();
  query_.SetFetchOnDemand(true);
  query_.Open();
  Show();
  emit grid_.verticalScrollBar()->sliderPressed();
  ASSERT_EQ(grid_.Model()->rowCount(), 6004);
  QApplication::processEvents();
  grid_.verticalScrollBar()->setValue(grid_.verticalScrollBar()->maximum() / 2);
  const int top = grid_.rowAt(0);
  EXPECT_GT(top, 2000);
  EXPECT_TRUE(query_.RowAtHand(top));
  EXPECT_TRUE(query_.RowAtHand(grid_.rowAt(grid_.viewport()->height() - 1)));

  const int far = 5000;
  ASSERT_FALSE(query_.RowAtHand(far));
  int repaints = 0;
  QObject::connect(grid_.Model(), &QAbstractItemModel::dataChanged, [&] { ++repaints; });
  {
    const PaintBreak paintOnly;
    EXPECT_EQ(grid_.Model()->data(Cell(far, 1)), QVariant());
    EXPECT_FALSE(grid_.Model()->canFetchMore({}));
    EXPECT_THROW(conn_.Scalar("select count(*) from lines"), DbError);
    QApplication::processEvents();
    EXPECT_EQ(repaints, 0);
  }
  EXPECT_FALSE(query_.RowAtHand(far));
  QApplication::processEvents();
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(grid_.Model()->data(Cell(far, 1)).toString(), "X04997");
}

TEST_F(GridTest, FindDialogMovesToTheNextShownCellHoldingTheText) {
  grid_.SetFindDialog(true);
  Show();
  grid_.setFocus();
  QKeyEvent find(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
  QApplication::sendEvent(&grid_, &find);
  GridFindDialog* dialog = grid_.findChild<GridFindDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  // Visible columns only, by their titles.
  EXPECT_EQ(dialog->ComboBox1->count(), 7);
  EXPECT_EQ(dialog->ComboBox1->findText("序号"), -1);

  dialog->Edit1->setText("螺");  // 螺丝 (row 0) and 螺母 (row 2); the search starts below
  EXPECT_TRUE(dialog->BitBtn1Click());
  EXPECT_EQ(query_.RecNo(), 2);
  EXPECT_EQ(grid_.currentIndex().row(), 2);
  EXPECT_FALSE(dialog->BitBtn1Click());
  EXPECT_EQ(dialog->Label1->text(), "未找到");
  EXPECT_EQ(query_.RecNo(), 2);
  dialog->CheckBox1->setChecked(true);  // upwards
  EXPECT_TRUE(dialog->BitBtn1Click());
  EXPECT_EQ(query_.RecNo(), 0);
  // In one column: the formatted text shows, "3.75" is the amount of row 0.
  dialog->CheckBox1->setChecked(false);
  dialog->Edit1->setText("30.00");
  dialog->ComboBox1->setCurrentText("金额");
  EXPECT_TRUE(dialog->BitBtn1Click());
  EXPECT_EQ(query_.RecNo(), 3);
  dialog->ComboBox1->setCurrentText("单价");
  query_.First();
  EXPECT_FALSE(dialog->BitBtn1Click());  // 30 in 单价 shows as "30"
  // The search reads on through rows read on demand.
  {
    Transaction t(conn_);
    for (int i = 0; i < 3000; ++i)
      conn_.Execute("insert into lines (spbh, sl) values (:b, 1)", {{"b", QString("Y%1").arg(i)}});
    t.Commit();
  }
  query_.SetFetchOnDemand(true);
  query_.Open();
  dialog->ComboBox1->setCurrentText("所有列");
  dialog->Edit1->setText("y2999");
  EXPECT_TRUE(dialog->BitBtn1Click());
  EXPECT_EQ(query_.AsString("spbh"), "Y2999");
}

// A find through a list of many rows read on demand, sorted by a title click:
// the rows past those read are looked at without being kept; a hit is read
// up to, a text no row holds leaves the list as it was.
TEST_F(GridTest, FindLooksPastTheRowsReadWithoutReadingThem) {
  conn_.Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
      "insert into lines (spbh, sl, je) select printf('Z%05d', i), i % 7, i * 2 from n");
  grid_.SetFindDialog(true);
  query_.SetFetchOnDemand(true);
  query_.Open();
  grid_.SortByColumn(1);
  grid_.SortByColumn(1);  // descending: Z20000 first
  Show();
  GridFindDialog* dialog = grid_.OpenFindDialog();
  const int read = query_.FetchedCount();
  ASSERT_LT(read, 1000);
  dialog->Edit1->setText("没有");
  EXPECT_FALSE(dialog->BitBtn1Click());
  EXPECT_EQ(dialog->Label1->text(), "未找到");
  EXPECT_EQ(query_.FetchedCount(), read);
  EXPECT_EQ(query_.RecNo(), 0);

  dialog->Edit1->setText("z10000");
  EXPECT_TRUE(dialog->BitBtn1Click());
  EXPECT_EQ(query_.AsString("spbh"), "Z10000");
  EXPECT_EQ(query_.RecNo(), 10000);
  EXPECT_LT(query_.FetchedCount(), 12000);
  // In one column, by its shown text: the first amount below that shows
  // "8642.00" is 2 × 9321, "18642.00".
  dialog->Edit1->setText("8642.00");
  dialog->ComboBox1->setCurrentText("金额");
  EXPECT_TRUE(dialog->BitBtn1Click());
  EXPECT_EQ(query_.AsString("spbh"), "Z09321");
}

TEST_F(GridTest, CurrentRowAndCursorFollowEachOther) {
  Show();
  grid_.setCurrentIndex(Cell(3, 1));
  EXPECT_EQ(query_.RecNo(), 3);
  query_.MoveTo(1);
  EXPECT_EQ(grid_.currentIndex().row(), 1);
  EXPECT_TRUE(grid_.selectionModel()->isRowSelected(1, {}));
  ASSERT_TRUE(query_.Locate("spbh", "d"));
  EXPECT_EQ(grid_.currentIndex().row(), 3);
  Key(&grid_, Qt::Key_Up);
  EXPECT_EQ(query_.AsString("spbh"), "B");
  // A reopened query puts both on the first row.
  query_.Open();
  EXPECT_EQ(grid_.currentIndex().row(), 0);
  // An appended row becomes the current one.
  query_.Append();
  query_.SetValue("spbh", "E");
  query_.Post();
  EXPECT_EQ(grid_.Model()->rowCount(), 5);
  EXPECT_EQ(grid_.currentIndex().row(), 4);
  query_.Delete();
  EXPECT_EQ(grid_.currentIndex().row(), 3);
}

TEST_F(GridTest, WheelBecomesUpOrDownWhenAskedFor) {
  Show();
  grid_.setCurrentIndex(Cell(1, 1));
  const auto wheel = [&](int dy) {
    const QPointF at = grid_.viewport()->rect().center();
    QWheelEvent e(at, grid_.viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid_.viewport(), &e);
  };
  wheel(-120);  // without the option the wheel only scrolls
  EXPECT_EQ(query_.RecNo(), 1);
  grid_.SetWheelAsArrowKeys(true);
  ASSERT_TRUE(grid_.hasFocus());
  wheel(-120);  // towards the user
  EXPECT_EQ(query_.RecNo(), 2);
  wheel(-120);
  EXPECT_EQ(query_.RecNo(), 3);
  wheel(120);  // away from the user
  EXPECT_EQ(query_.RecNo(), 2);
  // Without the focus the wheel is left alone.
  grid_.clearFocus();
  ASSERT_FALSE(grid_.hasFocus());
  wheel(-120);
  EXPECT_EQ(query_.RecNo(), 2);
}

TEST_F(GridTest, RowColoursComeFromTheCallback) {
  grid_.SetRowColor([](const DataSet& data, int row) {
    RowColors c;
    if (data.ValueAt(row, "sl").toDouble() >= 10) c.foreground = QColor(0, 128, 0);
    if (data.ValueAt(row, "sl").toDouble() < 2) c.foreground = QColor(255, 0, 0);
    return c;
  });
  const DataSetModel& m = *grid_.Model();
  EXPECT_EQ(m.data(Cell(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
  EXPECT_EQ(m.data(Cell(3, 5), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_FALSE(m.data(Cell(0, 2), Qt::ForegroundRole).isValid());
  EXPECT_FALSE(m.data(Cell(0, 2), Qt::BackgroundRole).isValid());
}

TEST_F(GridTest, FooterNeverHidesTheLastRow) {
  for (int i = 0; i < 30; ++i)
    conn_.Execute("insert into lines (spbh, spmc, sl, dj, je) values ('Z', '扳手', 1, 2, 2)");
  grid_.SetRowColor([](const DataSet& data, int row) {
    RowColors c;
    if (data.ValueAt(row, "sl").toDouble() >= 10) c.foreground = QColor(0, 128, 0);
    if (data.ValueAt(row, "spbh").toString() == "D") c.background = QColor(255, 230, 230);
    return c;
  });
  query_.Open();
  Show();
  auto* footer = grid_.findChild<GridFooter*>();
  ASSERT_NE(footer, nullptr);
  const int footerTop = grid_.viewport()->mapFrom(&grid_, footer->geometry().topLeft()).y();
  query_.Last();
  EXPECT_LE(grid_.visualRect(Cell(query_.RecNo(), 1)).bottom(), footerTop);
  grid_.scrollToBottom();
  EXPECT_LE(grid_.visualRect(Cell(query_.RecNo(), 1)).bottom(), footerTop);
  EXPECT_LE(footer->geometry().bottom(), grid_.viewport()->geometry().bottom());
  query_.First();
  const QImage shot = grid_.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  // Look at it: ZV_GRID_SNAPSHOT=/tmp/grid.png
  if (qEnvironmentVariableIsSet("ZV_GRID_SNAPSHOT"))
    shot.save(qEnvironmentVariable("ZV_GRID_SNAPSHOT"));
}

}  // namespace
