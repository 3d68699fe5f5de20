// Runs the reader process zenvar-xlsread over a file and decodes the cells it
// sends back. XlsReader uses this; the spreadsheet library never runs inside
// the program.
#pragma once

#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

struct XlsReadLimits {
  int memoryMiB = 128;        // address space of the reader process: millions of cells
  int cpuSeconds = 20;        // processor time of the reader process
  int wallSeconds = 30;       // the program waits no longer than this
  qint64 maxCells = 1000000;  // cells the program keeps
  qint64 maxTextBytes = 32 << 20;
};

XlsReadLimits CurrentXlsReadLimits();
void SetXlsReadLimits(const XlsReadLimits& limits);

// The reader program: zenvar-xlsread beside the running executable, unless
// set (tests and the fuzzer, whose executables live elsewhere).
QString XlsReaderProgram();
void SetXlsReaderProgram(const QString& path);

// The first sheet as the reader process sent it.
struct XlsSheetCells {
  int rows = 0;
  int columns = 0;
  QHash<quint64, QString> cells;  // key: row << 32 | column; empty cells absent

  static quint64 Key(int row, int column) {
    return static_cast<quint64>(row) << 32 | static_cast<quint32>(column);
  }
};

// Decodes the reader's output as it arrives. Fails (with a reason for the
// operator) on anything but a well-formed stream within the limits.
class XlsFrameDecoder {
 public:
  enum class State { Reading, Done, Failed };

  explicit XlsFrameDecoder(const XlsReadLimits& limits) : limits_(limits) {}
  // Takes more bytes; returns the state after them.
  State Feed(const char* data, std::size_t size);
  State state() const { return state_; }
  // The reason of a failure, in the operator's words.
  QString reason() const { return reason_; }
  XlsSheetCells& sheet() { return sheet_; }

 private:
  void Fail(const QString& reason);
  void Frame(unsigned char kind, const unsigned char* payload, std::uint32_t size);
  bool CellPosition(const unsigned char* payload, std::uint32_t size, int& row, int& column);

  XlsReadLimits limits_;
  State state_ = State::Reading;
  QString reason_;
  std::string pending_;
  bool magicSeen_ = false;
  bool sheetSeen_ = false;
  qint64 textBytes_ = 0;
  qint64 cellFrames_ = 0;
  XlsSheetCells sheet_;
};

// Runs the reader over the file and returns its first sheet; on a crash, a
// limit hit, a damaged file or a garbled reply returns false and the reason.
bool ReadXlsInReaderProcess(const QString& fileName, XlsSheetCells& sheet, QString& reason);
