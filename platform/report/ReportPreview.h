// The preview window of a prepared report: zoom, page navigation, print,
// page setup and export to PDF, JPEG, BMP and XLS.
#pragma once

#include <QDialog>
#include <QPrinter>

#include "platform/reportcore/PreparedReport.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class ReportPageView;

class ReportPreview : public QDialog {
  Q_OBJECT

 public:
  explicit ReportPreview(const PreparedReport& report, QWidget* parent = nullptr);

  QComboBox* cbZoom;
  QToolButton* btnFirst;
  QToolButton* btnPrior;
  QSpinBox* sePage;
  QLabel* lblPages;
  QToolButton* btnNext;
  QToolButton* btnLast;
  QPushButton* btnPrint;
  QPushButton* btnPageSetup;
  QPushButton* btnExport;
  QPushButton* btnClose;
  ReportPageView* view;

  int CurrentPage() const { return page_; }  // 0-based
  QPrinter& Printer() { return printer_; }

  void GoToPage(int page);
  void FirstClick() { GoToPage(0); }
  void PriorClick() { GoToPage(page_ - 1); }
  void NextClick() { GoToPage(page_ + 1); }
  void LastClick() { GoToPage(PageCount() - 1); }
  void ZoomChange(int index);
  // Print dialog, marking and print; the window stays open.
  void PrintClick();
  void PageSetupClick();
  void ExportPdfClick();
  void ExportJpegClick();
  void ExportBmpClick();
  // Only offered when a spreadsheet writer is installed.
  void ExportXlsClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int PageCount() const { return static_cast<int>(report_.pages.size()); }
  // The file to export to, with its suffix; empty when cancelled.
  QString ChooseExportFile(const QString& filter, const QString& suffix);

  const PreparedReport& report_;
  QPrinter printer_;
  int page_ = 0;
};
