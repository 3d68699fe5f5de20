// The report engine's steps: a template file loaded, prepared against the data
// bridges, previewed, printed or designed. Windows print through PrintJob; the
// Report object here shows its failures as message boxes instead of throwing.
#pragma once

#include <QString>

#include "platform/reportcore/PreparedReport.h"
#include "platform/reportcore/ReportTemplate.h"

class QPrinter;
class QWidget;

class Report {
 public:
  // Loads report/<file> of the program folder (or an absolute path); ".rmf" is
  // added when the name has none. A missing or invalid file shows a message
  // naming it and returns false; the report then prepares and prints nothing.
  bool LoadFromFile(const QString& file);
  bool Loaded() const { return loaded_; }
  QString FileName() const { return path_; }
  const ReportTemplate& Template() const { return template_; }

  // Prepares the pages from the bridges' current rows. ctx names the document
  // a confirmed print marks printed; leave it empty for prints that mark nothing.
  // Shows the error and returns false when the template does not fit the data.
  bool PrepareReport(const PrintContext& ctx = PrintContext());
  const PreparedReport& Prepared() const { return prepared_; }

  // Shows the prepared report in the preview window (modal).
  void ShowPreparedReport(QWidget* parent = nullptr);
  // The print dialog; confirmed, it marks the context's document and prints.
  // True when it printed.
  bool PrintPreparedReport(QWidget* parent = nullptr);

  // The full path of a template file name.
  static QString TemplatePath(const QString& file);
  // Opens the template editor on a file; a missing file is offered to be
  // created from the shipped default.
  static void DesignReport(const QString& file, QWidget* parent = nullptr);

 private:
  QString path_;
  bool loaded_ = false;
  ReportTemplate template_;
  PreparedReport prepared_;
};

// Reads and checks a template file; a Refusal naming the file when it is
// missing ("报表模板不存在：<path>"), unreadable or not a template.
ReportTemplate LoadReportTemplate(const QString& path);
// Prepares the pages of tpl (read from path) from the bridges' current rows; a
// Refusal naming the file when the template does not fit the data.
PreparedReport PrepareReportPages(const ReportTemplate& tpl, const QString& path,
                                  const PrintContext& ctx);

// Fits the printer to the report's paper (unless the operator chose other paper).
void SetupPrinterFor(QPrinter& printer, const PreparedReport& report);
// The print dialog over printer; confirmed, starts the printer and prints the
// chosen pages, marking the report's context printed (with the preview's own
// step when fromPreview) only once the printer took the job. True when it printed.
bool PrintWithDialog(const PreparedReport& report, QPrinter& printer, bool fromPreview,
                     QWidget* parent);
// Prints the pages the printer's range names, each scaled down only if the paper is smaller.
bool PrintPages(const PreparedReport& report, QPrinter& printer);
