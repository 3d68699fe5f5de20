#!/usr/bin/env python3
"""Generates HzSpellTable.cpp: the pinyin initial of every double-byte GBK code.

Source: the Mandarin readings of the Unihan database as Debian's package
`unicode-data` ships them (/usr/share/unicode/Unihan_Readings.txt.bz2,
Unicode License). Install it with `apt-get install unicode-data`, then run
    python3 shell/common/gen_hzspell_table.py > shell/common/HzSpellTable.cpp

One reading per character: kMandarin's first (most customary) reading, else
the first of kHanyuPinyin, kXHC1983 or kTGHZ2013. A compatibility ideograph
takes the reading of the character it stands for. A few pinned readings below
hold over the database. The symbol rows (lead bytes 0xA1-0xA9) stay empty:
HzSpell.cpp maps the few symbols it knows by rule.
"""

import bz2
import sys
import unicodedata

READINGS = "/usr/share/unicode/Unihan_Readings.txt.bz2"
COPYRIGHT = "/usr/share/doc/unicode-data/copyright"
KEYS = ("kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013")

# Readings this system relies on, where a character has several in speech.
PINNED = {
    "销": "xiao", "售": "shou", "订": "ding", "单": "dan", "客": "ke", "户": "hu",
    "北": "bei", "京": "jing", "长": "zhang", "重": "zhong", "行": "hang", "厦": "sha",
    "藏": "cang", "曾": "ceng", "会": "hui", "朝": "chao", "还": "hai", "查": "cha",
    "解": "jie", "率": "lv", "沈": "shen", "仇": "chou", "尉": "wei", "女": "nv",
}

# Units of measure written as one character and read as two syllables; Unihan
# gives them no Mandarin reading.
UNITS = {
    "兙": "shike", "兡": "baike", "嗧": "jialun", "瓧": "shiwa", "瓰": "fenwa",
    "瓱": "maowa", "瓼": "baiwa", "甅": "liwa",
}

LEAD_FIRST, LEAD_LAST = 0x81, 0xFE
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFE
SYMBOL_ROWS = range(0xA1, 0xAA)


def load_readings():
    fields = {key: {} for key in KEYS}
    with bz2.open(READINGS, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, key, value = line.rstrip("\n").split("\t")
            if key in fields:
                fields[key][chr(int(code[2:], 16))] = value
    return fields


def notice():
    """The Unicode copyright and permission notice, as the package states it."""
    with open(COPYRIGHT, encoding="utf-8") as f:
        lines = [line.strip() for line in f]
    start = next(i for i, line in enumerate(lines) if line == "COPYRIGHT AND PERMISSION NOTICE")
    end = next(i for i, line in enumerate(lines) if "authorization of the copyright holder" in line)
    return [line for line in lines[start:end + 1] if line]


def source_header():
    """The Unicode version and the copyright line of the readings file."""
    version, copyright_line = "?", ""
    with bz2.open(READINGS, "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                break
            if line.startswith("# Unicode version:"):
                version = line.split(":", 1)[1].strip()
            elif line.startswith("# \u00a9"):
                copyright_line = line[2:].strip()
    return version, copyright_line


def first_reading(key, value):
    if key in ("kHanyuPinyin", "kXHC1983"):
        value = value.split(":", 1)[1]  # "10642.060:shòu,shú"
        value = value.split(",")[0]
    return value.split()[0]


def plain(reading):
    """Lower-case ASCII letters of a reading: tone marks dropped, ü as v."""
    reading = reading.lower().replace("ü", "v")
    out = "".join(c for c in unicodedata.normalize("NFD", reading) if c.isascii())
    return out


def reading_of(ch, fields):
    if ch in PINNED:
        return PINNED[ch]
    if ch in UNITS:
        return UNITS[ch]
    candidates = [ch]
    canonical = unicodedata.normalize("NFC", ch)
    if canonical != ch:
        candidates.append(canonical)
    for c in candidates:
        for key in KEYS:
            if c in fields[key]:
                return plain(first_reading(key, fields[key][c]))
    return ""


def main():
    fields = load_readings()
    version, copyright_line = source_header()
    rows = []
    counted = 0
    for lead in range(LEAD_FIRST, LEAD_LAST + 1):
        row = []
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            initial = "-"
            if lead not in SYMBOL_ROWS and trail != 0x7F:
                try:
                    ch = bytes([lead, trail]).decode("gbk")
                except UnicodeDecodeError:
                    ch = ""
                if ch and unicodedata.category(ch) == "Lo":
                    reading = reading_of(ch, fields)
                    if reading:
                        assert reading[0].isascii() and reading[0].isalpha(), (ch, reading)
                        initial = reading[0]
                        counted += 1
            row.append(initial)
        rows.append("".join(row))

    for ch, reading in PINNED.items():
        lead, trail = ch.encode("gbk")
        assert rows[lead - LEAD_FIRST][trail - TRAIL_FIRST] == reading[0], ch

    out = sys.stdout
    out.write("// Generated by gen_hzspell_table.py from the Unihan database; do not edit.\n")
    out.write("//\n")
    out.write("// The pinyin initial of every double-byte GBK code (lead 0x81-0xFE, trail\n")
    out.write("// 0x40-0xFE), '-' where there is none; %d codes have one.\n" % counted)
    out.write("// Derived from Unihan_Readings.txt of the Unicode Character Database %s,\n" % version)
    out.write("// modified: one reading per character reduced to its initial letter.\n")
    out.write("// %s\n" % copyright_line)
    out.write("//\n")
    for line in notice():
        out.write(("// " + line).rstrip() + "\n")
    out.write("\n")
    out.write('#include "shell/common/HzSpellTable.h"\n\n')
    out.write("// clang-format off\n")
    out.write("const char kGbkInitials[kGbkLeadCount * kGbkTrailCount + 1] =\n")
    for lead, row in zip(range(LEAD_FIRST, LEAD_LAST + 1), rows):
        out.write('    // 0x%02X\n' % lead)
        for start in range(0, len(row), 64):
            out.write('    "%s"\n' % row[start:start + 64])
    out.write("    ;\n")
    out.write("// clang-format on\n")
    out.write("\n")
    out.write("static_assert(sizeof kGbkInitials == %d);\n" % (len(rows) * len(rows[0]) + 1))


if __name__ == "__main__":
    main()
