// Reads the first sheet of an .xls file (Excel 2.1 to 97-2003), cells as text.
#pragma once

#include <QString>
#include <stdexcept>

// A file that cannot be read as a spreadsheet; what() names the file and is
// the text shown to the operator.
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

  // Opens the file and selects its first sheet; throws XlsError for a missing,
  // unreadable, truncated, corrupted or non-spreadsheet file.
  void Open(const QString& fileName);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }
  QString FileName() const { return fileName_; }

  // The first sheet's extent: the last used row and column plus one.
  int RowCount() const { return rows_; }
  int ColumnCount() const { return columns_; }

  // A cell as text: a text as it stands, a number as plain number text
  // (1001 gives "1001"), a date as "yyyy-MM-dd" (a time of day appended when it
  // has one), an empty cell or one outside the sheet as "". Throws XlsError
  // when the file's cell data is damaged.
  QString Cell(int row, int column) const;

 private:
  [[noreturn]] void Fail(const QString& reason) const;

  const void* handle_ = nullptr;
  QString fileName_;
  int rows_ = 0;
  int columns_ = 0;
};
