// A spreadsheet's first sheet as one text, to compare an export or a read
// with what it should hold.
#pragma once

#include <QString>

class XlsReader;

// Every cell, rows joined by '\n' and cells by '|'.
QString SheetText(const XlsReader& reader);
// The same for the file, read through the reader process.
QString SheetText(const QString& file);
