// The find dialog of a data grid (Ctrl+F): a text looked for in one column or
// in every visible column, from the row after the current one down or up; a
// hit becomes the grid's current row. Past the rows an on-demand set has read,
// the search looks at the rest through a statement of its own, keeping none
// (a window with a 停止 once it lasts), and the set reads on only to a hit.
#pragma once

#include <QDialog>

class DBGridEh;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The row of the first cell from `from` on (in the direction) whose shown text
// contains text, ignoring case; column -1 looks in every visible column. -1
// when there is none.
int FindGridRow(const DBGridEh& grid, const QString& text, int column, int from, bool down);

class GridFindDialog : public QDialog {
  Q_OBJECT

 public:
  explicit GridFindDialog(DBGridEh* grid);

  QLineEdit* Edit1;      // 查找内容
  QComboBox* ComboBox1;  // 查找范围: "所有列" or one column's title
  QCheckBox* CheckBox1;  // 向上查找
  QPushButton* BitBtn1;  // 查找下一个
  QPushButton* BitBtn2;  // 关闭
  QLabel* Label1;        // "未找到" after a search without a hit

  // Fills the column choice from the grid's visible columns (kept when the same).
  void Refresh();
  // Finds the next hit after the current row; true when the grid moved to one.
  bool BitBtn1Click();

 private:
  DBGridEh* grid_;
};
