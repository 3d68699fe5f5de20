/*
 * Takes a report template from its file to paper: the path is resolved, the file parsed, the pages
 * prepared, then shown or printed. The free loading and preparing functions throw a Refusal; the
 * Report object catches it, shows the message and returns false, with loaded_ and prepared_ reset
 * beforehand so that old pages are not printed. PrintWithDialog ties the marking of a document to
 * the start of the printer, while PrintPages asks nothing and marks nothing. Both end in
 * RenderPages.
 */
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/db/Connection.h"
#include "platform/db/Refusal.h"
#include "platform/program/ProgramFolder.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRender.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

QString Report::TemplatePath(const QString& file) {
  QString path =
      QFileInfo(file).isAbsolute() ? file : ProgramFolder() + QStringLiteral("report/") + file;
  // Only a name without a suffix gets one: sdgdz becomes sdgdz.rmf, and a name with another suffix
  // stays as it is.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".rmf");
  return path;
}

ReportTemplate LoadReportTemplate(const QString& path) {
  QFile f(path);
  if (!f.exists())
    throw Refusal(QStringLiteral("报表模板不存在：%1").arg(QDir::toNativeSeparators(path)));
  if (!f.open(QIODevice::ReadOnly))
    throw Refusal(QStringLiteral("报表模板文件无法读取：%1").arg(QDir::toNativeSeparators(path)));
  ReportTemplate tpl;
  QString error;
  if (!ReportTemplate::Parse(f.readAll(), &tpl, &error))
    throw Refusal(
        QStringLiteral("报表模板文件有错误：%1\n%2").arg(QDir::toNativeSeparators(path), error));
  return tpl;
}

PreparedReport PrepareReportPages(const ReportTemplate& tpl, const QString& path,
                                  const PrintContext& ctx) {
  PreparedReport prepared;
  prepared.source = path;
  prepared.context = ctx;
  QString error;
  // The leading :: names the free function of the report engine, not the member
  // Report::PrepareReport. On failure the partly filled result is dropped with the exception.
  if (!::PrepareReport(tpl, &prepared, &error))
    throw Refusal(
        QStringLiteral("报表模板文件有错误：%1\n%2").arg(QDir::toNativeSeparators(path), error));
  return prepared;
}

bool Report::LoadFromFile(const QString& file) {
  path_ = TemplatePath(file);
  // Reset before the load: after a failure template_ still holds the previous template, and
  // loaded_ is what keeps it from being used.
  loaded_ = false;
  prepared_ = PreparedReport();
  try {
    template_ = LoadReportTemplate(path_);
  } catch (const Refusal& r) {
    ShowMessage(r.message());
    return false;
  }
  loaded_ = true;
  return true;
}

bool Report::PrepareReport(const PrintContext& ctx) {
  // Emptied before the check, so a call without a loaded template also leaves no old pages behind.
  prepared_ = PreparedReport();
  if (!loaded_) return false;
  const WaitCursor wait;
  try {
    prepared_ = PrepareReportPages(template_, path_, ctx);
  } catch (const Refusal& r) {
    ShowMessage(r.message());
    return false;
  }
  return true;
}

void Report::ShowPreparedReport(QWidget* parent) {
  if (!loaded_) return;
  ReportPreview preview(prepared_, parent);
  Dialogs::Get().Exec(&preview);
}

bool Report::PrintPreparedReport(QWidget* parent) {
  if (!loaded_ || prepared_.IsEmpty()) return false;
  QPrinter printer(QPrinter::HighResolution);
  SetupPrinterFor(printer, prepared_);
  return PrintWithDialog(prepared_, printer, false, parent);
}

void Report::DesignReport(const QString& file, QWidget* parent) {
  const QString path = TemplatePath(file);
  if (!QFileInfo::exists(path)) {
    // The default template is an optional service, asked by bare file name. No service or an empty
    // answer both lead to a blank template, and the question to the user says which of the two it
    // will be.
    const auto& services = CurrentReportServices();
    QString text =
        services.defaultTemplate ? services.defaultTemplate(QFileInfo(path).fileName()) : QString();
    const bool shipped = !text.isEmpty();
    const QString ask = shipped ? QStringLiteral("报表模板文件 %1 不存在，是否用系统默认模板创建？")
                                : QStringLiteral("报表模板文件 %1 不存在，是否新建一个空白模板？");
    if (!AskYesNo(ask.arg(QDir::toNativeSeparators(path)))) return;
    if (!shipped) text = BlankTemplateText();
    // The result is not looked at here: without the folder the open below fails, and that is what
    // the user is told.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // f closes at the end of this block, so the text is written out before the designer is given
    // the path.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) {
      ShowMessage(QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(path)));
      return;
    }
  }
  ReportDesigner designer(path, parent);
  Dialogs::Get().Exec(&designer);
}

void SetupPrinterFor(QPrinter& printer, const PreparedReport& report) {
  // Puts the painter's origin at the corner of the paper rather than of the printable area, since
  // page positions are measured from the paper's edge.
  printer.setFullPage(true);
  printer.setDocName(report.title);
  // The first page decides the paper; a later page too large for it is scaled down in RenderPages.
  if (!report.IsEmpty()) printer.setPageLayout(ReportPageLayout(report.pages.front().size));
  // Zero for both means no page range, so the whole report is printed until the dialog sets one.
  printer.setFromTo(0, 0);
}

namespace {

// The pages the printer's range names (1-based, inclusive); from > to when none.
std::pair<int, int> ChosenPages(const PreparedReport& report, const QPrinter& printer) {
  const int count = static_cast<int>(report.pages.size());
  int from = 1, to = count;
  // With 5 pages, a range of 2 to 9 becomes {2, 5}, and 7 to 9 becomes {7, 5}, which the callers
  // take as nothing to print. A missing last page means up to the end.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = std::max(1, printer.fromPage());
    to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
  }
  return {from, to};
}

// The painter must already have begun on the printer; it is ended here, which closes the print
// job.
void RenderPages(const PreparedReport& report, QPrinter& printer, QPainter& p, int from, int to) {
  const WaitCursor wait;
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  // An inch is 25.4 mm, so 600 dots per inch give about 23.6 per mm.
  const double pixelsPerMm = printer.resolution() / 25.4;
  for (int i = from; i <= to; ++i) {
    // Beginning the painter has opened the first sheet, so a new one is needed only from the
    // second page on.
    if (i > from) printer.newPage();
    const PreparedPage& page = report.pages[i - 1];
    // Capped at 1, so pages are shrunk but never enlarged. A 210 x 297 mm page on 148 x 210 mm
    // paper gets the smaller of 0.705 and 0.707, which keeps its proportions.
    const double fit = std::min({1.0, paper.width() / (page.size.width() * pixelsPerMm),
                                 paper.height() / (page.size.height() * pixelsPerMm)});
    RenderPage(p, page, pixelsPerMm * fit);
  }
  p.end();
}

const QString kPrinterWontStart = QStringLiteral("打印机无法开始打印。");

QString PrintedButNotMarked(const DbError& e) {
  const QString undone = QStringLiteral(
      "单据已经打印，但“已打印”的标记没有存入：单据仍显示为未打印，不必再打印一次。");
  // A locked database is explained in plain words; for other errors the database's own message is
  // added below.
  if (e.Locked()) return QStringLiteral("数据库正被另一个程序使用，") + undone;
  return undone + QLatin1Char('\n') + e.message();
}

}  // namespace

bool PrintWithDialog(const PreparedReport& report, QPrinter& printer, bool fromPreview,
                     QWidget* parent) {
  if (report.IsEmpty()) return false;
  const QPageLayout page = printer.pageLayout();
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("打印"));
  dialog.setMinMax(1, static_cast<int>(report.pages.size()));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (Dialogs::Get().Exec(&dialog) != QDialog::Accepted) return false;
  // The platform's dialog puts its default paper in place of a custom size; the
  // page is the template's (or the one chosen in the page setup), on any printer.
  printer.setPageLayout(page);
  const auto [from, to] = ChosenPages(report, printer);
  // A range outside the document ends here, before anything is marked or the printer is started.
  if (from > to) return false;
  // The document counts as printed once the printer has taken the job: the
  // marking and the printer's start are one step, undone when the printer
  // cannot start; a marking that fails prints nothing.
  QPainter p;
  // Handed over as a function so that the marking service can start the printer in the middle of
  // its own step. Without a document to mark, or without such a service, it is called directly.
  const std::function<bool()> start = [&] { return p.begin(&printer); };
  const auto& printed = CurrentReportServices().printed;
  bool started = false;
  try {
    started =
        report.context.IsSet() && printed ? printed(report.context, fromPreview, start) : start();
  } catch (const DbError& e) {
    // An active painter shows that the printer had started before the exception came. An inactive
    // one means nothing went to the printer, so the print simply counts as failed.
    if (!p.isActive()) {
      ShowMessage(e.Shown());
      return false;
    }
    // Only the mark's commit comes after the printer's start: the job is the
    // user's and prints whole; the document still reads unprinted.
    RenderPages(report, printer, p, from, to);
    ShowMessage(PrintedButNotMarked(e));
    return true;
  }
  if (!started) {
    ShowMessage(kPrinterWontStart);
    return false;
  }
  RenderPages(report, printer, p, from, to);
  return true;
}

// Takes the range already set on the printer and ignores report.context, so a document printed
// this way is not marked here.
bool PrintPages(const PreparedReport& report, QPrinter& printer) {
  const auto [from, to] = ChosenPages(report, printer);
  if (from > to) return false;
  QPainter p;
  if (!p.begin(&printer)) {
    ShowMessage(kPrinterWontStart);
    return false;
  }
  RenderPages(report, printer, p, from, to);
  return true;
}
