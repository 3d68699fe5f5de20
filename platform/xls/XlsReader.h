// Reads the first sheet of an .xls file (Excel 2.1 to 97-2003), cells as text.
// The file is parsed by the reader process (XlsProcess.h) with limits on its
// memory and time; the reader keeps only the cells it sent back.
#pragma once

#include <QString>
#include <stdexcept>

#include "platform/xls/XlsProcess.h"

// A file that cannot be read as a spreadsheet; what() names the file, says
// that nothing was imported and is the text shown to the operator.
class XlsError : public std::runtime_error {
 public:
  explicit XlsError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

class XlsReader {
 public:
  XlsReader() = default;
  // Opens a file at once; throws XlsError.
  explicit XlsReader(const QString& fileName);
  ~XlsReader();
  XlsReader(const XlsReader&) = delete;
  XlsReader& operator=(const XlsReader&) = delete;

  // Reads the file's first sheet whole; throws XlsError for a missing,
  // unreadable, truncated, corrupted or non-spreadsheet file, and for one that
  // crashes the reader process or makes it hit a limit.
  void Open(const QString& fileName);
  void Close();
  bool IsOpen() const { return open_; }
  QString FileName() const { return fileName_; }

  // The first sheet's extent: the last used row and column plus one.
  int RowCount() const { return sheet_.rows; }
  int ColumnCount() const { return sheet_.columns; }

  // A cell as text: a text as it stands, a number as plain number text
  // (1001 gives "1001"), a date as "yyyy-MM-dd" (a time of day appended when it
  // has one), an empty cell or one outside the sheet as "".
  QString Cell(int row, int column) const;

 private:
  [[noreturn]] void Fail(const QString& reason) const;

  bool open_ = false;
  QString fileName_;
  XlsSheetCells sheet_;
};
