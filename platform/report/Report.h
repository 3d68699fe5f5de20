// The report object a window holds: loads a template file, prepares it
// against the data bridges, and previews, prints or designs it.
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

// Fits the printer to the report's paper (unless the operator chose other paper).
void SetupPrinterFor(QPrinter& printer, const PreparedReport& report);
// The print dialog over printer; confirmed, raises the printed hook for the
// report's context (and the preview's own step when fromPreview) and prints the
// chosen pages. True when it printed.
bool PrintWithDialog(const PreparedReport& report, QPrinter& printer, bool fromPreview,
                     QWidget* parent);
// Prints the pages the printer's range names, each scaled down only if the paper is smaller.
bool PrintPages(const PreparedReport& report, QPrinter& printer);
