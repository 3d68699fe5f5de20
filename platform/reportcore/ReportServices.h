// What the report engine takes from the program: the data bridges templates
// bind to by name, the hook a confirmed print raises, the shipped default
// templates the designer offers, and the spreadsheet writer of the XLS export.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Query;

// The document a prepared report prints: its kind code and number. A report
// prepared without one (batch prints, statements, vouchers) marks nothing.
struct PrintContext {
  int kind = 0;
  QString docNo;
  bool IsSet() const { return kind != 0 && !docNo.isEmpty(); }
};

// Where the confirmed print came from: the print dialog, or the preview's print command.
enum class PrintStage { PrintDialog, PreviewCommand };

// A named data set a template prints. A detail bridge names its master and the
// column linking a line to its master row (the same name on both sides).
struct ReportBridge {
  QString name;
  std::function<Query*()> dataset;
  QString master;       // empty for a master bridge
  QString linkField;    // detail bridges
  QStringList orderBy;  // rows sorted by these columns, digits compared as numbers
  // What a column holds, in words, for the designer's field list ("gsdh": "本公司电话").
  QHash<QString, QString> captions;
};

// Cells of a spreadsheet: rows of texts.
using CellGrid = std::vector<QStringList>;

struct ReportServices {
  std::vector<ReportBridge> bridges;
  // Raised once a print is confirmed: marks the context's document printed (the
  // preview's own step too when fromPreview) and calls startPrinter, as one
  // unit kept only when startPrinter returns true (the printer took the job).
  // Returns what startPrinter returned; may throw DbError, before starting it.
  std::function<bool(const PrintContext&, bool fromPreview,
                     const std::function<bool()>& startPrinter)>
      printed;
  // The shipped default text of a template file name ("sdgdd.rmf"); empty when none.
  std::function<QString(const QString& fileName)> defaultTemplate;
  // Writes cells to an .xls file; false with a message. Unset: the XLS export is not offered.
  std::function<bool(const QString& path, const CellGrid& cells, QString* error)> writeXls;
};

void InstallReportServices(ReportServices services);
const ReportServices& CurrentReportServices();
const ReportBridge* FindReportBridge(const QString& name);
