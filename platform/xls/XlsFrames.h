// What the reader process (zenvar-xlsread) writes on its standard output: the
// magic "ZVXL", then frames of one kind byte, a 32-bit little-endian payload
// length and the payload. The program trusts none of it: every frame is
// checked against the sheet's extent and the limits before it is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace xlsframes {

inline constexpr char kMagic[4] = {'Z', 'V', 'X', 'L'};

enum Kind : unsigned char {
  kSheet = 'S',    // u32 rows, u32 columns of the first sheet
  kText = 'T',     // u32 row, u32 column, the text in UTF-8
  kNumber = 'N',   // u32 row, u32 column, an IEEE double
  kFailure = 'F',  // u8 reason, u32 row, u32 column (of a damaged cell)
  kEnd = 'E',      // no payload: every cell was sent
};

enum Reason : unsigned char {
  kNotSpreadsheet = 1,
  kPassword = 2,
  kNoSheet = 3,
  kDamagedCell = 4,
  kOutOfMemory = 5,
};

// No single cell text is longer than this; a longer frame is damage.
inline constexpr std::uint32_t kMaxPayload = 1u << 20;
inline constexpr std::size_t kFrameHeader = 5;

inline void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::uint32_t GetU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void PutDouble(std::string& out, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  PutU32(out, static_cast<std::uint32_t>(bits));
  PutU32(out, static_cast<std::uint32_t>(bits >> 32));
}

inline double GetDouble(const unsigned char* p) {
  const std::uint64_t bits =
      static_cast<std::uint64_t>(GetU32(p)) | static_cast<std::uint64_t>(GetU32(p + 4)) << 32;
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Appends one frame: kind, length, payload.
inline void PutFrame(std::string& out, Kind kind, const std::string& payload) {
  out.push_back(static_cast<char>(kind));
  PutU32(out, static_cast<std::uint32_t>(payload.size()));
  out += payload;
}

}  // namespace xlsframes
