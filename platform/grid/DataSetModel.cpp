/*
 * Presents a data set as a Qt table: cell text, ticks, colours and column sums are worked out from
 * the data set when asked for, so no cell value is kept here. What the model does keep is a field
 * index per column and rows_, the row count the views have been told of, which the data set's
 * signals move forward between begin and end insert calls. Rebind recomputes both and belongs
 * inside a model reset. Reads go through data to Shown; edits go through setData to PostValue,
 * which posts at once. ValuesChanged follows resets, inserts and updates, so that anything derived
 * from the values, such as a footer sum, can be refreshed.
 */
#include "platform/grid/DataSetModel.h"

#include <algorithm>

#include "platform/db/PaintBreak.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"

namespace {

// Rows read at a time as the view scrolls towards the end of what it has.
const int kRowsPerFetch = 256;

// A number held as text is not a number here; callers that accept one parse it themselves. A bool
// falls outside too, and IsTrue reads it through its text form, "true".
bool IsNumberValue(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
      return true;
    default:
      return false;
  }
}

// Null is unticked and a number is ticked when it is not zero. Text is ticked only for the listed
// words, so the number 2 counts as ticked but the text "2" does not.
bool IsTrue(const QVariant& v) {
  if (v.isNull()) return false;
  if (IsNumberValue(v)) return v.toDouble() != 0;
  const QString t = v.toString().trimmed();
  return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
         t == QStringLiteral("是");
}

}  // namespace

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

// Setting the same set again returns at once, which also keeps its signals from being connected
// twice. The old set is disconnected first, so its later signals cannot change the rows of the new
// one.
void DataSetModel::SetDataSet(DataSet* data) {
  if (data_ == data) return;
  beginResetModel();
  if (data_) disconnect(data_, nullptr, this, nullptr);
  data_ = data;
  if (data_) {
    connect(data_, &Query::DataReset, this, [this] {
      beginResetModel();
      Rebind();
      endResetModel();
      emit ValuesChanged();
    });
    connect(data_, &Query::RowUpdated, this, &DataSetModel::OnRowUpdated);
    connect(data_, &Query::RowsFetched, this, &DataSetModel::OnRowsFetched);
    connect(data_, &Query::CountKnown, this, &DataSetModel::OnCountKnown);
    // When destroyed is emitted only the QObject part of the set is left, so the pointer is
    // cleared before Rebind, which then settles on zero rows without calling the set.
    connect(data_, &QObject::destroyed, this, [this] {
      beginResetModel();
      data_ = nullptr;
      Rebind();
      endResetModel();
      emit ValuesChanged();
    });
  }
  Rebind();
  endResetModel();
  emit ValuesChanged();
}

// The sort marks hold column numbers, which would point at the wrong titles once the columns are
// replaced. Footer totals are kept by field and stay.
void DataSetModel::SetColumns(std::vector<GridColumn> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  sortMarks_.clear();
  Rebind();
  endResetModel();
  emit ValuesChanged();
}

void DataSetModel::SetRowColor(RowColorFunc func) {
  rowColor_ = std::move(func);
  // Colours are not cached, so announcing a change of all rows is enough to have them asked for
  // anew. Without rows there is no valid index range to announce.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Changes rows_ without telling the views, so call it only between beginResetModel and
// endResetModel. Both per-column lists are sized even without a data set, which keeps lookups by
// column in range, with -1 standing for no field.
void DataSetModel::Rebind() {
  rows_ = data_ ? data_->KnownCount().value_or(data_->FetchedCount()) : 0;
  fieldOf_.assign(columns_.size(), -1);
  numeric_.assign(columns_.size(), false);
  if (!data_) return;
  for (size_t c = 0; c < columns_.size(); ++c) {
    fieldOf_[c] = data_->FieldIndex(columns_[c].field);
    numeric_[c] = data_->IsNumericField(fieldOf_[c]);
  }
}

void DataSetModel::OnRowUpdated(int row) {
  if (row < 0 || row >= rowCount()) return;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  emit ValuesChanged();
}

void DataSetModel::OnRowsFetched(int first, int last) {
  // Only a batch that starts right after the rows already announced is inserted: with rows_ at
  // 256, rows 256 to 511 raise it to 512. Once the whole count has been announced those rows exist
  // already, and inserting them again would double them.
  if (first != rows_ || last < first) return;
  beginInsertRows({}, first, last);
  rows_ = last + 1;
  endInsertRows();
  emit ValuesChanged();
}

// Announces the rows not read yet as well: with 256 rows known and a count of 1000, rows 256 to
// 999 are inserted. A count that is not larger changes nothing; rows are never removed here.
void DataSetModel::OnCountKnown(int rows) {
  if (rows <= rows_) return;
  beginInsertRows({}, rows_, rows - 1);
  rows_ = rows;
  endInsertRows();
  emit ValuesChanged();
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
  // Nothing is read within a paint the UI thread makes during a statement.
  return !parent.isValid() && data_ && data_->CanFetchMore() && !data_->KnownCount() &&
         !PaintBreak::Now();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
  // rows_ is not changed here; the new rows enter the model through OnRowsFetched.
  if (canFetchMore(parent)) data_->FetchMore(kRowsPerFetch);
}

int DataSetModel::FieldOf(int column) const {
  return column >= 0 && column < static_cast<int>(fieldOf_.size()) ? fieldOf_[column] : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !data_ ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// Only the part of the format after its first point matters, and only its length: "0.00" gives 2
// decimals, "#,##0.0" gives 1, and "0" gives none.
QString DataSetModel::FormatNumber(double value, const QString& format) {
  if (format.isEmpty()) return PlainNumberText(value);
  const qsizetype dot = format.indexOf('.');
  return FixedText(value, dot < 0 ? 0 : static_cast<int>(format.size() - dot - 1));
}

// A true answer is only a maybe: "12e" and even "nine" pass, since each character is looked at by
// itself, while "1,5" fails on its comma. Empty text passes.
bool DataSetModel::NumberTextMayHold(QStringView text) {
  // Digits, a sign, a point, an exponent's E, and inf: every form above.
  static const QString kNumberChars = QStringLiteral("0123456789-.einf");
  for (const QChar c : text)
    if (!kNumberChars.contains(c.toCaseFolded())) return false;
  return true;
}

bool DataSetModel::ShowsTextAsIs(int column) const {
  return column >= 0 && column < columnCount() && columns_[column].format.isEmpty();
}

bool DataSetModel::IsNumericColumn(int column) const {
  return column >= 0 && column < static_cast<int>(numeric_.size()) && numeric_[column];
}

// The column must be a valid one, as it indexes the column table directly.
Qt::Alignment DataSetModel::ColumnAlignment(int column) const {
  const GridColumn& col = columns_[column];
  if (col.alignment) return col.alignment;
  if (col.tick) return Qt::AlignCenter;
  return Qt::AlignVCenter | (IsNumericColumn(column) ? Qt::AlignRight : Qt::AlignLeft);
}

// A tick column's stored value comes back as text here; it is Shown that leaves it out of the
// display.
QString DataSetModel::CellText(int row, int column) const {
  const int f = FieldOf(column);
  if (f < 0 || row < 0 || row >= rowCount()) return {};
  return ValueText(data_->ValueAt(row, f), column);
}

// A format applies to text too when the text reads as a number: under "0.00" the text "3.14159"
// shows as 3.14, while "n/a" stays as it is.
QString DataSetModel::ValueText(const QVariant& v, int column) const {
  if (v.isNull() || column < 0 || column >= columnCount()) return {};
  const GridColumn& col = columns_[column];
  if (IsNumberValue(v)) {
    if (!col.format.isEmpty()) return FormatNumber(v.toDouble(), col.format);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
      return PlainNumberText(v.toDouble());
    // Whole numbers do not pass through a double, which would lose digits beyond 2^53.
    return QString::number(v.toLongLong());
  }
  if (!col.format.isEmpty()) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok) return FormatNumber(d, col.format);
  }
  return v.toString();
}

bool DataSetModel::IsTicked(int row, int column) const {
  const int f = FieldOf(column);
  return f >= 0 && row >= 0 && row < rowCount() && IsTrue(data_->ValueAt(row, f));
}

double DataSetModel::ColumnSum(int column) const {
  const int f = FieldOf(column);
  if (f < 0) return 0;
  double sum = 0;
  // The row count can run past the rows read once the whole count is known, so the smaller of the
  // two is the limit: 1000 rows known and 256 read sums 256. Text that is not a number adds 0.
  for (int r = 0; r < std::min(rowCount(), data_->FetchedCount()); ++r) {
    const QVariant v = data_->ValueAt(r, f);
    if (!v.isNull()) sum += IsNumberValue(v) ? v.toDouble() : v.toString().trimmed().toDouble();
  }
  return sum;
}

QString DataSetModel::FooterCellText(int column) const {
  if (column < 0 || column >= columnCount()) return {};
  const GridColumn& col = columns_[column];
  QString text = col.footerText;
  if (!col.footerSum) return text;
  // A given total takes precedence over the sum of the rows read. One that is null leaves just the
  // caption.
  const auto given = footerTotals_.find(col.field);
  if (given == footerTotals_.end()) return text + FormatNumber(ColumnSum(column), col.format);
  if (IsNumberValue(given->second))
    return text + FormatNumber(given->second.toDouble(), col.format);
  return text + given->second.toString();
}

// The totals outlast a reload, a new data set and new columns, so the caller has to replace or
// empty them when they no longer apply.
void DataSetModel::SetFooterTotals(std::map<QString, QVariant> byField) {
  footerTotals_ = std::move(byField);
  emit ValuesChanged();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !data_ || index.row() >= rowCount()) return {};
  // A row not read yet shows empty in a paint made during a statement: the
  // paint after it shows the row.
  if (PaintBreak::Now() && !data_->RowAtHand(index.row())) {
    // One paint asks for many cells and roles, and the flag lets only the first unread one post a
    // repaint. The posted call clears it, so a later paint can ask again, and checks the row count
    // because the model may have been emptied by then.
    if (!repaintAsked_) {
      repaintAsked_ = true;
      auto* self = const_cast<DataSetModel*>(this);
      PaintBreak::Post(self, [self] {
        self->repaintAsked_ = false;
        if (self->rowCount() > 0)
          emit self->dataChanged(self->index(0, 0),
                                 self->index(self->rowCount() - 1, self->columnCount() - 1));
      });
    }
    return {};
  }
  // A far row whose read failed (another program's lock) shows empty while
  // the view paints; the move to it said why.
  try {
    // An exception must not travel up through Qt's painting code, which is not built to pass it
    // on.
    return Shown(index, role);
  } catch (const std::exception&) {
    return {};
  }
}

QVariant DataSetModel::Shown(const QModelIndex& index, int role) const {
  const GridColumn& col = columns_[index.column()];
  switch (role) {
    case Qt::DisplayRole:
      return col.tick ? QVariant() : QVariant(CellText(index.row(), index.column()));
    case Qt::EditRole: {
      if (col.tick) return IsTicked(index.row(), index.column());
      const int f = FieldOf(index.column());
      if (f < 0) return QString();
      const QVariant v = data_->ValueAt(index.row(), f);
      // Edited at full precision, whatever the display format.
      if (v.typeId() == QMetaType::Double) return PlainNumberText(v.toDouble());
      return v.isNull() ? QString() : v.toString();
    }
    case Qt::CheckStateRole:
      if (!col.tick) return {};
      return IsTicked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ColumnAlignment(index.column()));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      if (!rowColor_) return {};
      // Called again for each cell and for both colour roles, so the function has to be quick.
      const RowColors colors = rowColor_(*data_, index.row());
      const QColor& c = role == Qt::BackgroundRole ? colors.background : colors.foreground;
      return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
      return {};
  }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const GridColumn& col = columns_[index.column()];
  // A tick column is checkable but never editable, so the view opens no text editor on it. A
  // column without a field is neither, as there is nothing to write to.
  if (!col.readOnly && FieldOf(index.column()) >= 0)
    f |= col.tick ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !data_ ||
      !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
    return false;
  const GridColumn& col = columns_[index.column()];
  if (col.tick) {
    if (role != Qt::CheckStateRole && role != Qt::EditRole) return false;
    // The check state role carries a Qt::CheckState, so it is compared with Checked: a partial
    // state counts as off. The edit role carries a plain bool.
    const bool on = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
    return PostValue(index.row(), index.column(), on);
  }
  if (role != Qt::EditRole) return false;
  const QString text = value.toString();
  // Both sides are in the full-precision edit form, so opening and leaving an editor on 1.23456
  // shown as 1.23 posts nothing and does not round the stored value.
  if (text == data(index, Qt::EditRole).toString()) return true;  // nothing typed
  QVariant stored = text;
  // Blank input is stored as null in text columns too; other text is stored untrimmed.
  if (text.trimmed().isEmpty()) {
    stored = QVariant();
  } else if (IsNumericColumn(index.column())) {
    bool ok = false;
    // This conversion ignores the system's locale: "1e3" is stored as 1000, while "1,5" is refused
    // and nothing is posted.
    const double number = text.trimmed().toDouble(&ok);
    if (!ok) {
      ShowMessage(QStringLiteral("“%1”不是有效的数值！").arg(text));
      return false;
    }
    stored = number;
  }
  return PostValue(index.row(), index.column(), stored);
}

bool DataSetModel::PostValue(int row, int column, const QVariant& value) {
  // A tick or a typed value kept out by another program's lock is said as
  // such, not as a save the user never asked for.
  const ActionNamed entering(columns_[column].tick ? Undone::Tick : Undone::Entry);
  // The cursor has to move first, since the edit applies to the data set's current row. On failure
  // the edit is cancelled and the row announced as changed before the message opens, so the grid
  // behind it shows the stored values again.
  try {
    data_->MoveTo(row);
    data_->Edit();
    data_->SetValue(columns_[column].field, value);
    data_->Post();
    return true;
  } catch (const std::exception& e) {
    data_->Cancel();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    ShowMessage(ShownText(e));
    return false;
  }
}

// Changes the titles only; the rows are not sorted here.
void DataSetModel::SetSortMarks(const std::vector<Query::SortKey>& keys) {
  sortMarks_ = keys;
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole) return QString::number(section + 1);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
  }
  if (section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) {
    QString title = columns_[section].title;
    // The number after the arrow is the key's rank, shown only when several columns are sorted:
    // keys on column 3 ascending, then column 1 descending, give " ▲1" on column 3 and " ▼2" on
    // column 1.
    for (size_t i = 0; i < sortMarks_.size(); ++i) {
      if (sortMarks_[i].col != section) continue;
      title += sortMarks_[i].ascending ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
      if (sortMarks_.size() > 1) title += QString::number(i + 1);
    }
    return title;
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
  return {};
}
