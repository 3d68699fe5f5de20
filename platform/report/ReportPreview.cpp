/*
 * Shows a prepared report page by page and sends it to the printer or to a file. Every page change
 * goes through GoToPage, which keeps the view, the page box and the buttons in step. The report is
 * held by reference and must outlive the window. One printer object lasts as long as the window,
 * so a page setup carries over to later prints, while the view and the exports work from the
 * report itself.
 */
#include "platform/report/ReportPreview.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "platform/report/Report.h"
#include "platform/report/ReportPageSetup.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportRender.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScreenFit.h"

namespace {

struct ZoomChoice {
  const char* caption;
  double zoom;
};
// The order is that of the zoom box, and the first entry is the zoom the window opens with. The
// first two values are the view's fitting modes, the others plain factors.
const ZoomChoice kZooms[] = {
    {"页宽", ReportPageView::kFitWidth},
    {"整页", ReportPageView::kWholePage},
    {"50%", 0.5},
    {"75%", 0.75},
    {"100%", 1.0},
    {"150%", 1.5},
    {"200%", 2.0},
};

// An edge button shows text in place of its arrow, which sets first and last apart from previous
// and next.
QToolButton* NavButton(Qt::ArrowType arrow, const QString& tip, bool edge) {
  auto* b = new QToolButton;
  b->setArrowType(arrow);
  b->setToolTip(tip);
  if (edge) b->setText(arrow == Qt::LeftArrow ? QStringLiteral("|<") : QStringLiteral(">|"));
  if (edge) b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

ReportPreview::ReportPreview(const PreparedReport& report, QWidget* parent)
    : QDialog(parent), report_(report), printer_(QPrinter::HighResolution) {
  setWindowTitle(report.title.isEmpty() ? QStringLiteral("打印预览")
                                        : QStringLiteral("打印预览 - %1").arg(report.title));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  ResizeWithinScreen(this, QSize(1000, 720));
  SetupPrinterFor(printer_, report);

  cbZoom = new QComboBox;
  for (const ZoomChoice& z : kZooms) cbZoom->addItem(QString::fromUtf8(z.caption), z.zoom);
  btnFirst = NavButton(Qt::LeftArrow, QStringLiteral("第一页"), true);
  btnPrior = NavButton(Qt::LeftArrow, QStringLiteral("上一页"), false);
  sePage = new QSpinBox;
  // An empty report still gets the range 1 to 1, beside a label that says 0 pages.
  sePage->setRange(1, std::max(1, PageCount()));
  lblPages = new QLabel(QStringLiteral("/ %1 页").arg(PageCount()));
  btnNext = NavButton(Qt::RightArrow, QStringLiteral("下一页"), false);
  btnLast = NavButton(Qt::RightArrow, QStringLiteral("最后一页"), true);
  btnPrint = new QPushButton(QStringLiteral("打印"));
  btnPageSetup = new QPushButton(QStringLiteral("页面设置"));
  btnExport = new QPushButton(QStringLiteral("导出"));
  btnClose = new QPushButton(QStringLiteral("关闭"));
  auto* exportMenu = new QMenu(btnExport);
  exportMenu->addAction(QStringLiteral("PDF 文件"), this, &ReportPreview::ExportPdfClick);
  exportMenu->addAction(QStringLiteral("JPEG 图片"), this, &ReportPreview::ExportJpegClick);
  exportMenu->addAction(QStringLiteral("BMP 图片"), this, &ReportPreview::ExportBmpClick);
  if (CurrentReportServices().writeXls)
    exportMenu->addAction(QStringLiteral("Excel 文件 (XLS)"), this, &ReportPreview::ExportXlsClick);
  btnExport->setMenu(exportMenu);
  view = new ReportPageView;

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(QStringLiteral("缩放")));
  bar->addWidget(cbZoom);
  bar->addSpacing(12);
  for (QWidget* w :
       std::initializer_list<QWidget*>{btnFirst, btnPrior, sePage, lblPages, btnNext, btnLast})
    bar->addWidget(w);
  bar->addSpacing(12);
  bar->addWidget(btnPrint);
  bar->addWidget(btnPageSetup);
  bar->addWidget(btnExport);
  bar->addStretch();
  bar->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(view, 1);

  connect(cbZoom, &QComboBox::currentIndexChanged, this, &ReportPreview::ZoomChange);
  connect(btnFirst, &QToolButton::clicked, this, &ReportPreview::FirstClick);
  connect(btnPrior, &QToolButton::clicked, this, &ReportPreview::PriorClick);
  connect(btnNext, &QToolButton::clicked, this, &ReportPreview::NextClick);
  connect(btnLast, &QToolButton::clicked, this, &ReportPreview::LastClick);
  connect(sePage, &QSpinBox::valueChanged, this, [this](int v) { GoToPage(v - 1); });
  connect(btnPrint, &QPushButton::clicked, this, &ReportPreview::PrintClick);
  connect(btnPageSetup, &QPushButton::clicked, this, &ReportPreview::PageSetupClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  // The zoom box already stood at its first item before its signal was connected, so both starting
  // states are applied by hand.
  ZoomChange(0);
  GoToPage(0);
}

// Takes a 0-based page and clamps it, so callers may step past either end: on the last of 5 pages,
// next asks for 5 and stays at 4. With no pages, last asks for -1 and gets 0; the view is then
// given no page and all four buttons are disabled.
void ReportPreview::GoToPage(int page) {
  page_ = std::clamp(page, 0, std::max(0, PageCount() - 1));
  view->SetPage(PageCount() ? &report_.pages[page_] : nullptr);
  // Without the blocker, setting the box would emit valueChanged and call this method again.
  const QSignalBlocker block(sePage);
  sePage->setValue(page_ + 1);
  btnFirst->setEnabled(page_ > 0);
  btnPrior->setEnabled(page_ > 0);
  btnNext->setEnabled(page_ + 1 < PageCount());
  btnLast->setEnabled(page_ + 1 < PageCount());
}

void ReportPreview::ZoomChange(int index) {
  // A combo box reports -1 when nothing is selected; the zoom then stays as it is.
  if (index < 0) return;
  view->SetZoom(cbZoom->itemData(index).toDouble());
}

// Sees only the keys that the focused child did not take for itself. Other keys go on to QDialog,
// which keeps Escape closing the window.
void ReportPreview::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      NextClick();
      return;
    case Qt::Key_PageUp:
      PriorClick();
      return;
    case Qt::Key_Home:
      FirstClick();
      return;
    case Qt::Key_End:
      LastClick();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void ReportPreview::PrintClick() { PrintWithDialog(report_, printer_, true, this); }

void ReportPreview::PageSetupClick() {
  // The first page's size is offered as the report's paper, so there must be a first page to read.
  if (!PageCount()) return;
  ReportPageSetup dialog(&printer_, report_.pages.front().size, this);
  Dialogs::Get().Exec(&dialog);
}

// Proposes the report's title, or "report" without one, in the home directory. A name typed
// without a suffix gets the given one, so "a" becomes "a.pdf", while "a.txt" is kept as typed. The
// callers take an empty result as cancelled and do nothing.
QString ReportPreview::ChooseExportFile(const QString& filter, const QString& suffix) {
  const QString base = report_.title.isEmpty() ? QStringLiteral("report") : report_.title;
  QString path = Dialogs::Get().SaveFile(
      QStringLiteral("导出"), QDir::home().filePath(base + QLatin1Char('.') + suffix), filter);
  if (path.isEmpty()) return path;
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
  return path;
}

// Cancelling is silent; a message appears only when the export itself returns false.
void ReportPreview::ExportPdfClick() {
  const QString path = ChooseExportFile(QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf"));
  QString error;
  if (!path.isEmpty() && !ExportPdf(report_, path, &error)) ShowMessage(error);
}

void ReportPreview::ExportJpegClick() {
  const QString path = ChooseExportFile(QStringLiteral("JPEG 图片 (*.jpg)"), QStringLiteral("jpg"));
  QString error;
  // ExportImages reports failure by an empty result, not by false as ExportPdf does.
  if (!path.isEmpty() && ExportImages(report_, path, "JPG", &error).isEmpty()) ShowMessage(error);
}

void ReportPreview::ExportBmpClick() {
  const QString path = ChooseExportFile(QStringLiteral("BMP 图片 (*.bmp)"), QStringLiteral("bmp"));
  QString error;
  if (!path.isEmpty() && ExportImages(report_, path, "BMP", &error).isEmpty()) ShowMessage(error);
}

// Checks for the writer again, since this can be called without the menu. The writer receives the
// report as cells, not as drawn pages, and the file is opened only after it was written; a failure
// shows the writer's error instead.
void ReportPreview::ExportXlsClick() {
  const auto& writeXls = CurrentReportServices().writeXls;
  if (!writeXls) return;
  const QString path =
      ChooseExportFile(QStringLiteral("Excel 文件 (*.xls)"), QStringLiteral("xls"));
  if (path.isEmpty()) return;
  QString error;
  if (!writeXls(path, ReportCells(report_), &error)) {
    ShowMessage(error);
    return;
  }
  Dialogs::Get().ShellOpen(path);
}
