#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/db/Connection.h"
#include "platform/program/ProgramFolder.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRender.h"
#include "platform/ui/Dialogs.h"

QString Report::TemplatePath(const QString& file) {
  QString path =
      QFileInfo(file).isAbsolute() ? file : ProgramFolder() + QStringLiteral("report/") + file;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".rmf");
  return path;
}

bool Report::LoadFromFile(const QString& file) {
  path_ = TemplatePath(file);
  loaded_ = false;
  prepared_ = PreparedReport();
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) {
    ShowMessage(
        QStringLiteral("报表模板文件不存在或无法读取：%1").arg(QDir::toNativeSeparators(path_)));
    return false;
  }
  QString error;
  if (!ReportTemplate::Parse(f.readAll(), &template_, &error)) {
    ShowMessage(
        QStringLiteral("报表模板文件有错误：%1\n%2").arg(QDir::toNativeSeparators(path_), error));
    return false;
  }
  loaded_ = true;
  return true;
}

bool Report::PrepareReport(const PrintContext& ctx) {
  prepared_ = PreparedReport();
  if (!loaded_) return false;
  prepared_.source = path_;
  prepared_.context = ctx;
  QString error;
  if (!::PrepareReport(template_, &prepared_, &error)) {
    prepared_ = PreparedReport();
    ShowMessage(
        QStringLiteral("报表模板文件有错误：%1\n%2").arg(QDir::toNativeSeparators(path_), error));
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
    const auto& services = CurrentReportServices();
    QString text =
        services.defaultTemplate ? services.defaultTemplate(QFileInfo(path).fileName()) : QString();
    const bool shipped = !text.isEmpty();
    const QString ask = shipped ? QStringLiteral("报表模板文件 %1 不存在，是否用系统默认模板创建？")
                                : QStringLiteral("报表模板文件 %1 不存在，是否新建一个空白模板？");
    if (!AskYesNo(ask.arg(QDir::toNativeSeparators(path)))) return;
    if (!shipped) text = BlankTemplateText();
    QDir().mkpath(QFileInfo(path).absolutePath());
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
  printer.setFullPage(true);
  printer.setDocName(report.title);
  if (!report.IsEmpty()) printer.setPageLayout(ReportPageLayout(report.pages.front().size));
  printer.setFromTo(0, 0);
}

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
  // The document counts as printed once the dialog is confirmed.
  const auto& printed = CurrentReportServices().printed;
  if (report.context.IsSet() && printed) {
    try {
      printed(report.context, PrintStage::PrintDialog);
      if (fromPreview) printed(report.context, PrintStage::PreviewCommand);
    } catch (const DbError& e) {
      ShowMessage(e.message());
      return false;
    }
  }
  return PrintPages(report, printer);
}

bool PrintPages(const PreparedReport& report, QPrinter& printer) {
  const int count = static_cast<int>(report.pages.size());
  int from = 1, to = count;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = std::max(1, printer.fromPage());
    to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
  }
  if (from > to) return false;
  QPainter p;
  if (!p.begin(&printer)) {
    ShowMessage(QStringLiteral("打印机无法开始打印。"));
    return false;
  }
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const double pixelsPerMm = printer.resolution() / 25.4;
  for (int i = from; i <= to; ++i) {
    if (i > from) printer.newPage();
    const PreparedPage& page = report.pages[i - 1];
    const double fit = std::min({1.0, paper.width() / (page.size.width() * pixelsPerMm),
                                 paper.height() / (page.size.height() * pixelsPerMm)});
    RenderPage(p, page, pixelsPerMm * fit);
  }
  p.end();
  return true;
}
