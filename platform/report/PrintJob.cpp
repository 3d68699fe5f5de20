/*
 * Carries one template through loading and preparing to the preview or the printer, with the steps
 * themselves done by the report functions. Preview and Print each prepare again, so they show the
 * data as it is at that call.
 */
#include "platform/report/PrintJob.h"

#include <QPrinter>

#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

PrintJob::PrintJob(QString templateFile, PrintContext context)
    : path_(Report::TemplatePath(templateFile)), context_(std::move(context)) {}

void PrintJob::Prepare() {
  const WaitCursor wait;
  // Emptied first, so that an exception from the next line leaves no pages of an earlier run.
  prepared_ = PreparedReport();
  prepared_ = PrepareReportPages(LoadReportTemplate(path_), path_, context_);
}

void PrintJob::Preview(QWidget* parent) {
  Prepare();
  ReportPreview preview(prepared_, parent);
  Dialogs::Get().Exec(&preview);
}

bool PrintJob::Print(QWidget* parent) {
  Prepare();
  QPrinter printer(QPrinter::HighResolution);
  SetupPrinterFor(printer, prepared_);
  return PrintWithDialog(prepared_, printer, false, parent);
}

void PrintJob::Design(const QString& templateFile, QWidget* parent) {
  Report::DesignReport(templateFile, parent);
}
