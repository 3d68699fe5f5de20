#include "shell/common/QueryToXls.h"

#include <QDate>
#include <QDateTime>

#include "shell/common/XlsWriter.h"

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");

bool IsIntegerType(int type) {
  return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::UInt ||
         type == QMetaType::ULongLong || type == QMetaType::Short || type == QMetaType::UShort;
}

bool IsFloatType(int type) { return type == QMetaType::Double || type == QMetaType::Float; }

// The type a column's nulls take: that of its first non-null value, so a
// missing number leaves its cell empty and a missing text writes an empty
// label; a column null on every row goes by its declared type.
int ColumnType(const DataSet& data, int col, int rows) {
  for (int row = 0; row < rows; ++row) {
    const QVariant& value = data.ValueAt(row, col);
    if (!value.isNull()) return value.typeId();
  }
  return data.IsNumericField(col) ? QMetaType::Double : QMetaType::QString;
}

void WriteCell(XlsWriter& writer, int row, int column, const QVariant& value, int columnType) {
  const int type = value.isNull() ? columnType : value.typeId();
  // A number the grid shows as an empty cell (a money row's quantity) is no 0.
  if (value.isNull() && (IsIntegerType(type) || IsFloatType(type))) return;
  if (IsIntegerType(type)) {
    const qint64 n = value.toLongLong();
    // An integer cell holds 0-65535; a number cell keeps any other value exactly.
    if (n >= 0 && n <= 0xFFFF)
      writer.WriteInteger(row, column, static_cast<uint16_t>(n));
    else
      writer.WriteNumber(row, column, static_cast<double>(n));
  } else if (IsFloatType(type)) {
    writer.WriteNumber(row, column, value.toDouble());
  } else if (type == QMetaType::QDate) {
    writer.WriteLabel(row, column, value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
  } else if (type == QMetaType::QDateTime) {
    writer.WriteLabel(row, column,
                      value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
  } else {
    writer.WriteLabel(row, column, value.toString());
  }
}

}  // namespace

QString XlsExportLimitError(int rowCount, int columnCount) {
  if (rowCount > XlsWriter::kMaxRow)
    return QStringLiteral("共有 %1 行数据，超过 Excel 文件最多 %2 行的限制，未导出。")
        .arg(rowCount)
        .arg(XlsWriter::kMaxRow);
  if (columnCount > XlsWriter::kMaxColumn + 1)
    return QStringLiteral("共有 %1 列，超过 Excel 文件最多 %2 列的限制，未导出。")
        .arg(columnCount)
        .arg(XlsWriter::kMaxColumn + 1);
  return {};
}

QString XlsExportLimitError(const DataSet& data, int columnCount, ProgressSink& counted,
                            int* rowCount) {
  const int rows = data.CountUpTo(XlsWriter::kMaxRow, counted);
  if (rowCount) *rowCount = rows;
  // Past a sheet the count stopped: how many more rows there are is not known.
  if (rows > XlsWriter::kMaxRow && data.CanFetchMore())
    return QStringLiteral("数据超过 Excel 文件最多 %1 行的限制，未导出。").arg(XlsWriter::kMaxRow);
  return XlsExportLimitError(rows, columnCount);
}

bool WriteQueryToXls(const QString& fileName, const DataSet& data,
                     const std::vector<XlsColumn>& columns, QString* error,
                     ProgressSink& progress) {
  auto fail = [error](const QString& text) {
    if (error) *error = text;
    return false;
  };
  if (const QString refused = XlsExportLimitError(data, static_cast<int>(columns.size()));
      !refused.isEmpty())
    return fail(refused);
  // Within a sheet: every row is read now, so nothing read later moves the rows under the walk.
  const int rows = data.RecordCount();

  // Field of each visible column; an unknown field stops the export before any write.
  std::vector<int> fields(columns.size(), -1);
  std::vector<int> types(columns.size(), QMetaType::QString);
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i].visible) continue;
    try {
      data.Value(columns[i].field);
    } catch (const DbError& e) {
      return fail(e.Shown());
    }
    fields[i] = data.FieldIndex(columns[i].field);
    types[i] = ColumnType(data, fields[i], rows);
  }

  XlsWriter writer;
  if (!writer.Create(fileName)) return fail(writer.ErrorText());
  writer.WriteFormat(kDateTimeFormat);
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].visible) writer.WriteLabel(0, static_cast<int>(i), columns[i].title);
  progress.Start(rows);
  for (int row = 0; row < rows; ++row) {
    for (size_t i = 0; i < columns.size(); ++i)
      if (fields[i] >= 0)
        WriteCell(writer, row + 1, static_cast<int>(i), data.ValueAt(row, fields[i]), types[i]);
    progress.Step(row + 1);
  }
  if (!writer.Close()) return fail(writer.ErrorText());
  progress.Finish();
  return true;
}
