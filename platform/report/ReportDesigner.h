// The template editor: the template's text, checked, saved and previewed live
// against the print buffers as they stand.
#pragma once

#include <QDialog>
#include <QTimer>

#include "platform/reportcore/PreparedReport.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class ReportPageView;

class ReportDesigner : public QDialog {
  Q_OBJECT

 public:
  explicit ReportDesigner(const QString& path, QWidget* parent = nullptr);

  QPlainTextEdit* memo;
  QPushButton* btnValidate;
  QPushButton* btnPreview;
  QPushButton* btnSave;
  QPushButton* btnClose;
  QSpinBox* sePage;
  QLabel* lblStatus;
  ReportPageView* view;

  QString Path() const { return path_; }
  bool Modified() const;
  const PreparedReport& Preview() const { return preview_; }

  // Checks the text against the format and the bridges; shows the verdict.
  void ValidateClick();
  // Prepares the text against the current buffers into the preview pane.
  void PreviewClick();
  // Checks, then writes the file; an invalid text is not saved.
  void SaveClick();
  void CloseClick();

 protected:
  void reject() override;

 private:
  // Parses and prepares the editor's text; false with the reason.
  bool Check(PreparedReport* out, QString* error) const;
  void ShowPreviewPage(int page);

  QString path_;
  QString savedText_;
  PreparedReport preview_;
  QTimer live_;
};

// A small valid template to start a new one from.
QString BlankTemplateText();
