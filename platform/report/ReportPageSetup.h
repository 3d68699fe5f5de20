// The page setup of a report's printer: paper and orientation. Our own dialog,
// since the platform's one serves only its native printers (not the PDF printer).
#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;
class QPrinter;
class QPushButton;
class QRadioButton;

class ReportPageSetup : public QDialog {
  Q_OBJECT

 public:
  // reportPage: the template's page size (mm), offered as the first paper.
  ReportPageSetup(QPrinter* printer, const QSizeF& reportPage, QWidget* parent = nullptr);

  QComboBox* cbPaper;  // the report's paper, standard sizes, 自定义
  QDoubleSpinBox* seWidth;
  QDoubleSpinBox* seHeight;
  QRadioButton* rbPortrait;
  QRadioButton* rbLandscape;
  QPushButton* btnOk;
  QPushButton* btnCancel;

  // The page the fields describe.
  QPageLayout Layout() const;
  // Gives the printer the chosen page and closes.
  void OkClick();

 private:
  void PaperChange(int index);

  QPrinter* printer_;
};
