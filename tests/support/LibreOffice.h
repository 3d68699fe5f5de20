// Converts files with a real spreadsheet program (LibreOffice, headless) so
// tests can check what such a program makes of the files we write and read.
#pragma once

#include <QString>

// True when LibreOffice can be run.
bool HaveLibreOffice();
// A spreadsheet as UTF-8 CSV text (comma, double quotes); empty on failure.
QString SpreadsheetAsCsv(const QString& file);
// Converts a UTF-8 CSV file to an Excel 97-2003 .xls in outDir; the new path,
// empty on failure.
QString CsvToXls(const QString& csvFile, const QString& outDir);
