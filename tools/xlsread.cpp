// zenvar-xlsread FILE MEMORY_MIB CPU_SECONDS
// Reads the first sheet of an .xls file and writes its cells on standard
// output as frames (platform/xls/XlsFrames.h). The program runs it for every
// .xls it reads, so that a file that crashes the spreadsheet library or makes
// it allocate without end takes down this process and never the program. The
// limits are set before the file is touched.
#include <freexl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/xls/XlsFrames.h"

namespace {

using namespace xlsframes;

// Frames are gathered and written in blocks; a broken pipe ends the process.
class Output {
 public:
  ~Output() { Flush(); }
  void Frame(Kind kind, const std::string& payload) {
    PutFrame(buffer_, kind, payload);
    if (buffer_.size() >= (1u << 16)) Flush();
  }
  void Flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size())
      std::_Exit(3);
    buffer_.clear();
    std::fflush(stdout);
  }

 private:
  std::string buffer_;
};

void Limit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  if (setrlimit(resource, &limit) != 0) std::_Exit(4);
}

int Failure(Output& out, Reason reason, unsigned row = 0, unsigned column = 0) {
  std::string payload(1, static_cast<char>(reason));
  PutU32(payload, row);
  PutU32(payload, column);
  out.Frame(kFailure, payload);
  out.Flush();
  return 2;
}

std::string CellAt(unsigned row, unsigned column) {
  std::string payload;
  PutU32(payload, row);
  PutU32(payload, column);
  return payload;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zenvar-xlsread FILE MEMORY_MIB CPU_SECONDS\n");
    return 64;
  }
  const long memoryMiB = std::strtol(argv[2], nullptr, 10);
  const long cpuSeconds = std::strtol(argv[3], nullptr, 10);
  if (memoryMiB <= 0 || cpuSeconds <= 0) return 64;
  Limit(RLIMIT_AS, static_cast<rlim_t>(memoryMiB) << 20);
  Limit(RLIMIT_CPU, static_cast<rlim_t>(cpuSeconds));
  Limit(RLIMIT_CORE, 0);
  Limit(RLIMIT_FSIZE, 0);  // it writes no file

  Output out;
  if (std::fwrite(kMagic, 1, sizeof kMagic, stdout) != sizeof kMagic) return 3;

  const void* handle = nullptr;
  const int opened = freexl_open(argv[1], &handle);
  if (opened != FREEXL_OK) {
    if (handle) freexl_close(handle);
    return Failure(out, opened == FREEXL_INSUFFICIENT_MEMORY ? kOutOfMemory : kNotSpreadsheet);
  }
  unsigned int value = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK &&
      value == FREEXL_BIFF_OBFUSCATED)
    return Failure(out, kPassword);
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &value) != FREEXL_OK || value == 0)
    return Failure(out, kNoSheet);
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
    return Failure(out, kNotSpreadsheet);
  std::string sheet;
  PutU32(sheet, rows);
  PutU32(sheet, columns);
  out.Frame(kSheet, sheet);

  for (unsigned r = 0; r < rows; ++r) {
    for (unsigned c = 0; c < columns; ++c) {
      FreeXL_CellValue cell;
      if (freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &cell) != FREEXL_OK)
        return Failure(out, kDamagedCell, r, c);
      std::string payload = CellAt(r, c);
      switch (cell.type) {
        case FREEXL_CELL_INT:
          PutDouble(payload, cell.value.int_value);
          out.Frame(kNumber, payload);
          break;
        case FREEXL_CELL_DOUBLE:
          PutDouble(payload, cell.value.double_value);
          out.Frame(kNumber, payload);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          if (cell.value.text_value && *cell.value.text_value) {
            std::string text(cell.value.text_value);
            if (text.size() > kMaxPayload - 8) return Failure(out, kDamagedCell, r, c);
            out.Frame(kText, payload + text);
          }
          break;
        default:
          break;
      }
    }
  }
  out.Frame(kEnd, {});
  out.Flush();
  freexl_close(handle);
  return 0;
}
