// Pinyin initials of Chinese text, for the pinyin-initials search columns.
#pragma once

#include <QByteArray>
#include <QString>

// One lower-case initial per Chinese character; ASCII letters, digits and most
// ASCII marks kept; full-width brackets, digits and letters become ASCII;
// blanks, the other marks and characters without a reading are dropped.
QString PinyinInitials(const QString& text);
// The same over GBK bytes. A lone byte from 0x81 up is dropped together with
// the byte after it.
QString PinyinInitialsOfGbk(const QByteArray& gbk);

// True when the byte may start a double-byte GBK character.
inline bool IsHighByte(unsigned char byte) { return byte >= 0x81; }
// The initial of one character given by its one or two GBK bytes; 0 when none.
char CharPinyinInitial(const char* bytes, int count);
