// The generated table of pinyin initials by double-byte GBK code.
#pragma once

// Lead bytes 0x81-0xFE, trail bytes 0x40-0xFE (0x7F included, always empty).
inline constexpr int kGbkLeadFirst = 0x81;
inline constexpr int kGbkTrailFirst = 0x40;
inline constexpr int kGbkLeadCount = 0xFE - 0x81 + 1;
inline constexpr int kGbkTrailCount = 0xFE - 0x40 + 1;

// The initial at (lead - 0x81) * 191 + (trail - 0x40); '-' where there is none.
extern const char kGbkInitials[kGbkLeadCount * kGbkTrailCount + 1];
