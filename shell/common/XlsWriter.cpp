/*
 * Builds a BIFF2 sheet as a stream of records, each a type word, a length word and that many bytes
 * of body. Create opens the file and writes the preamble, the cell methods append records, and
 * Close adds the end record and commits. All output passes through WriteBytes, which goes silent
 * once error_ is set, so callers may write on without checks and learn the outcome from Close.
 * QSaveFile keeps the data in a temporary file until the commit.
 */
#include "shell/common/XlsWriter.h"

#include <QDir>
#include <QFileInfo>
#include <bit>
#include <cstring>

#include "platform/text/Gbk.h"

namespace {

constexpr uint16_t kBof = 0x0009;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kCodePage = 0x0042;
constexpr uint16_t kFormatCount = 0x001F;
constexpr uint16_t kFormat = 0x001E;
constexpr uint16_t kLabel = 0x0004;
constexpr uint16_t kNumber = 0x0003;
constexpr uint16_t kInteger = 0x0002;

constexpr uint16_t kBiffVersion = 0x0005;
constexpr uint16_t kWorksheet = 0x0010;
// Code page 936 (GBK): spreadsheet programs and readers in any locale then
// decode the labels' Chinese text correctly.
constexpr uint16_t kGbkCodePage = 936;

// The built-in number formats 0-20, byte for byte as the sheet expects them.
constexpr const char* kBuiltInFormats[] = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    "/\"$/\"#,##0_);//(/\"$/\"#,##0//)",
    "/\"$/\"#,##0_);[Red]//(/\"$/\"#,##0//)",
    "/\"$/\"#,##0.00_);//(/\"$/\"#,##0.00//)",
    "/\"$/\"#,##0.00_);[Red]//(/\"$/\"#,##0.00//)",
    "0%",
    "0.00%",
    "0.00E+00",
    "m/d/yy",
    "d//-mmm//-yy",
    "d//-mmm",
    "mmm//-yy",
    "h:mm// AM/PM",
    "h:mm:ss// AM/PM",
    "h:mm",
    "h:mm:ss",
    "m/d/yy// h:mm",
};
constexpr uint16_t kBuiltInFormatCount = std::size(kBuiltInFormats);
static_assert(kBuiltInFormatCount == 21);

// A cell record's fixed part: row, column and the three attribute bytes.
constexpr uint16_t kCellHeaderBytes = 7;

}  // namespace

XlsWriter::~XlsWriter() { Cancel(); }

QByteArray XlsWriter::LabelBytes(const QString& text) {
  QByteArray bytes = gbk::Encode(text);
  if (bytes.size() <= kMaxLabelBytes) return bytes;
  // Cut after the last whole character that fits: walk the characters, since
  // a trail byte may look like a lead byte.
  qsizetype end = 0;
  // With two-byte characters only, 127 of them fill 254 bytes; the next would reach 256, so the
  // cut falls at 254 rather than through a character.
  while (end < bytes.size()) {
    const qsizetype next = end + (static_cast<unsigned char>(bytes[end]) >= 0x81 ? 2 : 1);
    if (next > kMaxLabelBytes) break;
    end = next;
  }
  bytes.truncate(end);
  return bytes;
}

bool XlsWriter::Create(const QString& fileName) {
  // A sheet still being written is dropped first, since file_ must be closed before it takes a new
  // name.
  Cancel();
  error_.clear();
  file_.setFileName(fileName);
  if (!file_.open(QIODevice::WriteOnly)) {
    Fail();
    return false;
  }
  WriteBof();
  WriteCodePage();
  WriteFormatCount();
  for (const char* format : kBuiltInFormats) WriteFormat(QString::fromLatin1(format));
  std::memset(attributes_, 0, sizeof attributes_);
  return error_.isEmpty();
}

void XlsWriter::WriteFormat(const QString& text) {
  const QByteArray bytes = LabelBytes(text);
  WriteRecordHeader(kFormat, static_cast<uint16_t>(1 + bytes.size()));
  WriteByte(static_cast<uint8_t>(bytes.size()));
  WriteBytes(bytes);
}

void XlsWriter::WriteLabel(int row, int column, const QString& text) {
  const QByteArray bytes = LabelBytes(text);
  // The body is 7 fixed bytes, 1 count byte and the text: a label of two bytes gives 10.
  // LabelBytes caps the text at 255, so the count fits its byte.
  WriteCellStart(kLabel, static_cast<uint16_t>(kCellHeaderBytes + 1 + bytes.size()), row, column);
  WriteByte(static_cast<uint8_t>(bytes.size()));
  WriteBytes(bytes);
}

void XlsWriter::WriteNumber(int row, int column, double value) {
  WriteCellStart(kNumber, kCellHeaderBytes + 8, row, column);
  WriteDouble(value);
}

void XlsWriter::WriteInteger(int row, int column, uint16_t value) {
  WriteCellStart(kInteger, kCellHeaderBytes + 2, row, column);
  WriteWord(value);
}

bool XlsWriter::Close() {
  if (!file_.isOpen()) return false;
  WriteEof();
  // After cancelWriting, commit discards the temporary file and closes it, so a partly written
  // sheet never replaces the existing one.
  if (!error_.isEmpty()) {
    file_.cancelWriting();
    file_.commit();
    return false;
  }
  if (!file_.commit()) {
    Fail();
    return false;
  }
  return true;
}

void XlsWriter::Cancel() {
  if (!file_.isOpen()) return;
  file_.cancelWriting();
  file_.commit();  // discards the temporary file
}

void XlsWriter::WriteCellStart(uint16_t type, uint16_t length, int row, int column) {
  // Setting error_ here stops all later output, so the narrowed row and column below never reach
  // the file. The message counts from 1: row 65536 is shown as 65537.
  if (row < 0 || row > kMaxRow || column < 0 || column > kMaxColumn) {
    if (error_.isEmpty())
      error_ =
          QStringLiteral("单元格位置超出范围（第 %1 行，第 %2 列）").arg(row + 1).arg(column + 1);
  }
  WriteRecordHeader(type, length);
  WriteWord(static_cast<uint16_t>(row));
  WriteWord(static_cast<uint16_t>(column));
  for (const uint8_t attribute : attributes_) WriteByte(attribute);
}

void XlsWriter::WriteBof() {
  WriteRecordHeader(kBof, 4);
  WriteWord(kBiffVersion);
  WriteWord(kWorksheet);
}

void XlsWriter::WriteCodePage() {
  WriteRecordHeader(kCodePage, 2);
  WriteWord(kGbkCodePage);
}

void XlsWriter::WriteFormatCount() {
  WriteRecordHeader(kFormatCount, 2);
  WriteWord(kBuiltInFormatCount);
}

void XlsWriter::WriteEof() { WriteRecordHeader(kEof, 0); }

void XlsWriter::WriteRecordHeader(uint16_t type, uint16_t length) {
  WriteWord(type);
  WriteWord(length);
}

void XlsWriter::WriteWord(uint16_t value) {
  // Low byte first: 0x03A8 goes out as A8 03.
  const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  // The array is borrowed, not copied, so it must outlive the call.
  WriteBytes(QByteArray::fromRawData(bytes, 2));
}

void XlsWriter::WriteByte(uint8_t value) {
  const char byte = static_cast<char>(value);
  WriteBytes(QByteArray::fromRawData(&byte, 1));
}

void XlsWriter::WriteDouble(double value) {
  uint64_t bits = std::bit_cast<uint64_t>(value);
  char bytes[8];
  // Peels the bits off from the low end: 1.0 is 3FF0000000000000 and is written as six zero bytes,
  // then F0, then 3F.
  for (char& b : bytes) {
    b = static_cast<char>(bits & 0xFF);
    bits >>= 8;
  }
  WriteBytes(QByteArray::fromRawData(bytes, 8));
}

void XlsWriter::WriteBytes(const QByteArray& bytes) {
  if (!file_.isOpen() || !error_.isEmpty() || bytes.isEmpty()) return;
  // A short write counts as a failure too, not just -1.
  if (file_.write(bytes) != bytes.size()) Fail();
}

void XlsWriter::Fail() {
  // Keeps the first error, so a later failure cannot hide the original reason.
  if (!error_.isEmpty()) return;
  error_ = QStringLiteral("无法写入文件 %1：%2")
               .arg(QDir::toNativeSeparators(QFileInfo(file_.fileName()).absoluteFilePath()),
                    file_.errorString());
}
