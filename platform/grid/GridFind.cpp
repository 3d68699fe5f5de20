/*
 * Looks for text in a grid as its cells show it, ignoring case, and moves the data set to the row
 * found. FindGridRow walks up or down from a given row and, going down past the rows read, has the
 * data set test the remaining rows against the same column choice. The dialog starts each search
 * one row beyond the cursor, so repeated clicks go from hit to hit, and it reports a miss or a
 * stopped search in its label. Its column list stores grid column numbers, so Refresh has to run
 * again when the columns change.
 */
#include "platform/grid/GridFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "platform/grid/DBGridEh.h"
#include "platform/grid/DataSetModel.h"
#include "platform/grid/ShownTextMatch.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ProgressWindow.h"

namespace {

const int kReadAhead = 256;

// Compares with the formatted text: a value of 3.14159 under the format "0.00" is found by "3.14"
// but not by "3.1415".
bool CellHas(const DBGridEh& grid, int row, int column, const QString& text) {
  return grid.Model()->CellText(row, column).contains(text, Qt::CaseInsensitive);
}

}  // namespace

// The start row is itself searched, and a negative column means all visible ones. The walk does
// not wrap round at either end; -1 means no hit.
int FindGridRow(const DBGridEh& grid, const QString& text, int column, int from, bool down) {
  DataSet* data = grid.GetDataSet();
  // Empty text finds nothing, though every cell would contain it. A start below 0 is normal: it is
  // what an upward search from the first row passes in.
  if (!data || !data->Active() || text.isEmpty() || from < 0) return -1;
  for (int row = from; row >= 0; row += down ? 1 : -1) {
    // Past the rows read, the rest of a list of years is looked at without
    // being read into it: the grid reads on only as far as a hit.
    if (down && row >= data->FetchedCount() && data->CanFetchMore()) {
      const ShownTextMatch match(*grid.Model(), text);
      // A column named by number is searched even when hidden; only a search of all columns skips
      // hidden ones. The list is built once, as the test below runs for each row.
      std::vector<int> looked{column};
      if (column < 0) {
        looked.clear();
        for (int c = 0; c < grid.ColumnCount(); ++c)
          if (grid.Column(c).visible) looked.push_back(c);
      }
      ProgressAfterAMoment progress(QStringLiteral("正在查找，请稍候…"), StopButton::Ends);
      const std::optional<int> hit = data->FindAfterRead(
          row,
          [&](const StepRow& values) {
            return std::any_of(looked.begin(), looked.end(),
                               [&](int c) { return match.Has(values, c); });
          },
          progress);
      if (hit) return *hit;
    }
    // Reading is tried only once the walk is past the rows read; when it brings no more rows, the
    // search is over.
    if (row >= data->FetchedCount() && data->FetchMore(kReadAhead) == 0) break;
    if (column >= 0) {
      if (CellHas(grid, row, column, text)) return row;
      continue;
    }
    for (int c = 0; c < grid.ColumnCount(); ++c)
      if (grid.Column(c).visible && CellHas(grid, row, c, text)) return row;
  }
  return -1;
}

// The grid is the dialog's parent and deletes it, so grid_ stays valid for the dialog's life.
GridFindDialog::GridFindDialog(DBGridEh* grid) : QDialog(grid), grid_(grid) {
  setWindowTitle(QStringLiteral("查找"));
  Edit1 = new QLineEdit(this);
  ComboBox1 = new QComboBox(this);
  CheckBox1 = new QCheckBox(QStringLiteral("向上查找"), this);
  BitBtn1 = new QPushButton(QStringLiteral("查找下一个"), this);
  BitBtn2 = new QPushButton(QStringLiteral("关闭"), this);
  Label1 = new QLabel(this);
  // Lets Return in the text field start the search.
  BitBtn1->setDefault(true);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("查找内容"), this), 0, 0);
  fields->addWidget(Edit1, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("查找范围"), this), 1, 0);
  fields->addWidget(ComboBox1, 1, 1);
  fields->addWidget(CheckBox1, 2, 1);
  fields->addWidget(Label1, 3, 1);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QGridLayout(this);
  layout->addLayout(fields, 0, 0);
  layout->addLayout(buttons, 1, 0);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
  Refresh();
}

void GridFindDialog::Refresh() {
  // The choice is kept by title, since a column's number may have changed. If the title is gone,
  // the list falls back to its first entry, all columns.
  const QString kept = ComboBox1->currentText();
  ComboBox1->clear();
  ComboBox1->addItem(QStringLiteral("所有列"), -1);
  // Each entry carries its grid column number because hidden columns shift the list: with columns
  // 0 and 1 hidden, entry 1 stands for column 2.
  for (int c = 0; c < grid_->ColumnCount(); ++c)
    if (grid_->Column(c).visible) ComboBox1->addItem(grid_->Column(c).title, c);
  const int keep = ComboBox1->findText(kept);
  ComboBox1->setCurrentIndex(keep >= 0 ? keep : 0);
}

// Returns true only when a hit was found and the data set moved to it; otherwise the cursor stays
// where it was.
bool GridFindDialog::BitBtn1Click() {
  Label1->clear();
  DataSet* data = grid_->GetDataSet();
  if (!data || !data->Active()) return false;
  const bool down = !CheckBox1->isChecked();
  // Leaves out the current row, which would otherwise be found again: from row 4 the search starts
  // at 5 going down or 3 going up.
  const int from = data->RecNo() + (down ? 1 : -1);
  int row = -1;
  try {
    row = FindGridRow(*grid_, Edit1->text(), ComboBox1->currentData().toInt(), from, down);
  } catch (const RunStopped&) {
    Label1->setText(QStringLiteral("已停止查找"));
    return false;
  }
  if (row < 0) {
    Label1->setText(QStringLiteral("未找到"));
    return false;
  }
  data->MoveTo(row);
  return true;
}
