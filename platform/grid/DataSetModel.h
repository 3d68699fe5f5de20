// The table model a data grid shows: the configured columns over the rows
// of a data set, with ticks and edits posted through the data set at once.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "platform/db/GridColumn.h"
#include "platform/db/Query.h"

// Colours of one row; an invalid colour keeps the grid's own.
struct RowColors {
  QColor background;
  QColor foreground;
};

// Asked for every row drawn; reads the row's fields through data.ValueAt(row, ...).
using RowColorFunc = std::function<RowColors(const DataSet& data, int row)>;

class DataSetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DataSetModel(QObject* parent = nullptr);

  void SetDataSet(DataSet* data);
  DataSet* GetDataSet() const { return data_; }
  void SetColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& Columns() const { return columns_; }
  void SetRowColor(RowColorFunc func);

  // Index of a column's field in the data set; -1 when it has none.
  int FieldOf(int column) const;
  // A cell as the grid shows it (number formats applied, ticks empty).
  QString CellText(int row, int column) const;
  // The text a cell of the column shows for value (a row not read into the set).
  QString ValueText(const QVariant& value, int column) const;
  bool IsNumericColumn(int column) const;
  // The column's own alignment, else numbers right, ticks centred, text left.
  Qt::Alignment ColumnAlignment(int column) const;
  bool IsTicked(int row, int column) const;
  // Sum of a column over the rows of the data set read (every row of a set
  // not read on demand); never reads further.
  double ColumnSum(int column) const;
  // The footer cell's text: its caption, then the sum formatted like the column.
  QString FooterCellText(int column) const;
  // Footer sums given from outside, by field: a total of every row the data
  // set's select returns, counted by a query of its own, where the set reads
  // its rows on demand and the rows read are not all. A number is shown as
  // the column's sum would be, a text as it is ("统计中…" while counting).
  // A footer column without one sums the rows read; an empty map goes back
  // to that.
  void SetFooterTotals(std::map<QString, QVariant> byField);
  // A number formatted by a column's display format.
  static QString FormatNumber(double value, const QString& format);
  // Whether text, letter case aside, may be within the text a number shows in
  // any column (ValueText): a search skips numbers where it may not.
  static bool NumberTextMayHold(QStringView text);
  // Whether the column shows a text value as it is (ValueText), not as a
  // number its format reads in it.
  bool ShowsTextAsIs(int column) const;

  // The rows read so far, or the whole list once its count is known (rows
  // far from those read are read as they are shown); until then an
  // on-demand data set reads on as the view scrolls.
  int rowCount(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Title marks of the sorted columns, set by the grid.
  void SetSortMarks(const std::vector<Query::SortKey>& keys);

 signals:
  // Any shown value may have changed (rows reset, one row posted).
  void ValuesChanged();

 private:
  void Rebind();
  void OnRowUpdated(int row);
  void OnRowsFetched(int first, int last);
  void OnCountKnown(int rows);
  QVariant Shown(const QModelIndex& index, int role) const;
  // Edit, set, post the field of a row; reports a failure and cancels the edit.
  bool PostValue(int row, int column, const QVariant& value);

  QPointer<DataSet> data_;
  std::vector<GridColumn> columns_;
  std::vector<int> fieldOf_;
  std::vector<bool> numeric_;  // per column, taken when the rows are (re)loaded
  std::vector<Query::SortKey> sortMarks_;
  std::map<QString, QVariant> footerTotals_;
  RowColorFunc rowColor_;
  int rows_ = 0;                       // rows of the data set the views know of
  mutable bool repaintAsked_ = false;  // rows left empty by a paint during a statement
};
