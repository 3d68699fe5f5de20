/*
 * Checks the path in this process, then lets the reader process fill sheet_. Failures on the way
 * leave through Fail as an XlsError naming fileName_, which Open therefore sets before its first
 * check.
 */
#include "platform/xls/XlsReader.h"

#include <QFile>
#include <QFileInfo>

XlsReader::XlsReader(const QString& fileName) { Open(fileName); }

XlsReader::~XlsReader() { Close(); }

void XlsReader::Close() {
  open_ = false;
  sheet_ = {};
}

void XlsReader::Fail(const QString& reason) const {
  throw XlsError(
      QStringLiteral("无法读取 Excel 文件 %1：%2未导入任何数据。").arg(fileName_, reason));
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

  QString reason;
  if (!ReadXlsInReaderProcess(fileName, sheet_, reason)) Fail(reason);
  // Set last: when a step above throws, the reader stays closed and Cell returns "" for every
  // position.
  open_ = true;
}

QString XlsReader::Cell(int row, int column) const {
  if (!open_ || row < 0 || column < 0 || row >= sheet_.rows || column >= sheet_.columns) return {};
  return sheet_.cells.value(XlsSheetCells::Key(row, column));
}
