// The program's side of the reader process: any reply decodes to a sheet
// within the limits or to a failure, and never crashes or grows without end.
#include <cstddef>
#include <cstdint>

#include "platform/xls/XlsProcess.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  XlsReadLimits limits;
  limits.maxCells = 10000;
  limits.maxTextBytes = 1 << 20;
  XlsFrameDecoder decoder(limits);
  // Fed in two pieces, as a pipe may hand them over.
  const std::size_t half = size / 2;
  decoder.Feed(reinterpret_cast<const char*>(data), half);
  decoder.Feed(reinterpret_cast<const char*>(data) + half, size - half);
  if (decoder.state() == XlsFrameDecoder::State::Done) {
    const XlsSheetCells& sheet = decoder.sheet();
    if (sheet.cells.size() > limits.maxCells) __builtin_trap();
  }
  return 0;
}
