// One print of a template: the template read and prepared over the current
// print buffers, then previewed or printed; every print of the program runs
// through one. A job marks its document printed only when the printer took it.
#pragma once

#include <QString>

#include "platform/db/Refusal.h"
#include "platform/reportcore/PreparedReport.h"
#include "platform/reportcore/ReportServices.h"

class QWidget;

class PrintJob {
 public:
  // templateFile: "sdgdz", "sdgdz.rmf" (under report/ of the program folder) or an absolute path.
  // context: the document a confirmed print marks printed; PrintContext{} marks nothing.
  explicit PrintJob(QString templateFile, PrintContext context = {});

  // Loads and prepares over the current print buffers. Throws
  // Refusal("报表模板不存在：<path>") when the file is missing, a Refusal naming
  // the file when it is no template or does not fit the data; the job then
  // holds no pages.
  void Prepare();
  const PreparedReport& Prepared() const { return prepared_; }
  // The template's full path.
  QString FileName() const { return path_; }

  // Prepare(), then the preview window (modal).
  void Preview(QWidget* parent);
  // Prepare(), then the print dialog; true when the printer took the job.
  bool Print(QWidget* parent);
  // Opens the template in the designer (a missing file is offered to be created).
  static void Design(const QString& templateFile, QWidget* parent);

 private:
  QString path_;
  PrintContext context_;
  PreparedReport prepared_;
};
