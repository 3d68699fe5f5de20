#include "platform/xls/XlsReader.h"

#include <freexl.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/text/NumberText.h"

XlsReader::XlsReader(const QString& fileName) { Open(fileName); }

XlsReader::~XlsReader() { Close(); }

void XlsReader::Close() {
  if (handle_) freexl_close(handle_);
  handle_ = nullptr;
  rows_ = columns_ = 0;
}

void XlsReader::Fail(const QString& reason) const {
  throw XlsError(QStringLiteral("无法读取 Excel 文件 %1：%2").arg(fileName_, reason));
}

void XlsReader::Open(const QString& fileName) {
  Close();
  fileName_ = fileName;
  const QFileInfo info(fileName);
  if (!info.exists()) Fail(QStringLiteral("文件不存在。"));
  if (!info.isFile()) Fail(QStringLiteral("这不是一个文件。"));
  QFile probe(fileName);
  if (!probe.open(QIODevice::ReadOnly))
    Fail(QStringLiteral("文件无法打开（%1），可能正被其他程序使用。").arg(probe.errorString()));
  probe.close();

  const void* handle = nullptr;
  if (freexl_open(QFile::encodeName(fileName).constData(), &handle) != FREEXL_OK) {
    if (handle) freexl_close(handle);
    Fail(QStringLiteral("文件已损坏，或不是 Excel 文件。"));
  }
  handle_ = handle;

  unsigned int value = 0;
  if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK &&
      value == FREEXL_BIFF_OBFUSCATED) {
    Close();
    Fail(QStringLiteral("文件设有密码。"));
  }
  if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &value) != FREEXL_OK || value == 0) {
    Close();
    Fail(QStringLiteral("文件中没有工作表。"));
  }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(handle_, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) {
    Close();
    Fail(QStringLiteral("文件已损坏，或不是 Excel 文件。"));
  }
  rows_ = static_cast<int>(std::min(rows, 0x7FFFFFFFu));
  columns_ = columns;
}

QString XlsReader::Cell(int row, int column) const {
  if (!handle_ || row < 0 || column < 0 || row >= rows_ || column >= columns_) return {};
  FreeXL_CellValue cell;
  if (freexl_get_cell_value(handle_, static_cast<unsigned int>(row),
                            static_cast<unsigned short>(column), &cell) != FREEXL_OK)
    Fail(QStringLiteral("第 %1 行第 %2 列的数据已损坏。").arg(row + 1).arg(column + 1));
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return PlainNumberText(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return PlainNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
      return {};
  }
}
