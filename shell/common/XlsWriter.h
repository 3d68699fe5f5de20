// Writes a one-sheet BIFF2 spreadsheet (.xls) record by record, text as GBK.
#pragma once

#include <QSaveFile>
#include <QString>
#include <cstdint>

class XlsWriter {
 public:
  // The format holds row and column numbers 0-65535 and 0-255.
  static constexpr int kMaxRow = 0xFFFF;
  static constexpr int kMaxColumn = 0xFF;
  // A label holds at most this many bytes of text.
  static constexpr int kMaxLabelBytes = 255;

  XlsWriter() = default;
  ~XlsWriter();
  XlsWriter(const XlsWriter&) = delete;
  XlsWriter& operator=(const XlsWriter&) = delete;

  // Starts the file: beginning of file, code page and the 21 built-in number
  // formats. The file replaces any file of that name only when Close succeeds.
  bool Create(const QString& fileName);
  // One number format record after the built-in ones.
  void WriteFormat(const QString& text);
  // Cells with general format and no attributes. A text longer than a label
  // holds is cut at the last whole character that fits.
  void WriteLabel(int row, int column, const QString& text);
  void WriteNumber(int row, int column, double value);
  void WriteInteger(int row, int column, uint16_t value);
  // Ends the sheet and commits the file; false when anything failed.
  bool Close();
  // Drops the file being written; an existing file stays as it was.
  void Cancel();

  // Why the file could not be written, empty when nothing failed.
  QString ErrorText() const { return error_; }

  // The GBK bytes a label stores for a text.
  static QByteArray LabelBytes(const QString& text);

 private:
  void WriteRecordHeader(uint16_t type, uint16_t length);
  void WriteWord(uint16_t value);
  void WriteByte(uint8_t value);
  void WriteBytes(const QByteArray& bytes);
  void WriteDouble(double value);
  void WriteCellStart(uint16_t type, uint16_t length, int row, int column);
  void WriteBof();
  void WriteCodePage();
  void WriteFormatCount();
  void WriteEof();
  void Fail();

  QSaveFile file_;
  QString error_;
  // The three cell-attribute bytes: unprotected, format 0, font 0, general alignment.
  uint8_t attributes_[3] = {0, 0, 0};
};
