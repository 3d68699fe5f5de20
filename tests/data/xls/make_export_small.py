#!/usr/bin/env python3
"""Writes export_small.xls, the bytes a two-row grid export must produce.

Built record by record from the BIFF2 layout, apart from the program's writer:
columns 名称 (text), 编号 (hidden), 单价 (real), 数量 (integer), 日期 (text);
row 1 北京销售 / A1 / 12.5 / 3 / 2026-12-12, row 2 all empty but the code: its
texts are empty labels, its numbers no cell at all.
"""
import struct

FORMATS = ["General", "0", "0.00", "#,##0", "#,##0.00",
           '/"$/"#,##0_);//(/"$/"#,##0//)', '/"$/"#,##0_);[Red]//(/"$/"#,##0//)',
           '/"$/"#,##0.00_);//(/"$/"#,##0.00//)', '/"$/"#,##0.00_);[Red]//(/"$/"#,##0.00//)',
           "0%", "0.00%", "0.00E+00", "m/d/yy", "d//-mmm//-yy", "d//-mmm", "mmm//-yy",
           "h:mm// AM/PM", "h:mm:ss// AM/PM", "h:mm", "h:mm:ss", "m/d/yy// h:mm"]


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def cell(kind, row, col, data):
    return record(kind, struct.pack("<HH", row, col) + b"\0\0\0" + data)


def label(row, col, text):
    b = text.encode("gbk")
    return cell(0x0004, row, col, bytes([len(b)]) + b)


def number(row, col, value):
    return cell(0x0003, row, col, struct.pack("<d", value))


def integer(row, col, value):
    return cell(0x0002, row, col, struct.pack("<H", value))


def fmt(text):
    return record(0x001E, bytes([len(text)]) + text.encode("ascii"))


out = record(0x0009, struct.pack("<HH", 0x0005, 0x0010))
out += record(0x0042, struct.pack("<H", 936))
out += record(0x001F, struct.pack("<H", 21))
out += b"".join(fmt(f) for f in FORMATS)
out += fmt("yyyy-mm-dd hh:mm:ss")
out += label(0, 0, "名称") + label(0, 2, "单价") + label(0, 3, "数量") + label(0, 4, "日期")
out += label(1, 0, "北京销售") + number(1, 2, 12.5) + integer(1, 3, 3) + label(1, 4, "2026-12-12")
out += label(2, 0, "") + label(2, 4, "")
out += record(0x000A)
with open("export_small.xls", "wb") as f:
    f.write(out)
