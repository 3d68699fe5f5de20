// The report designer: the template's page with its objects moved and edited
// with the mouse, a property panel and a toolbox, every change undoable; the
// template's text (JSON) as a second tab, "模板文本", for what the panel does
// not offer, and a preview against the print buffers as they stand.
#pragma once

#include <QDialog>
#include <QJsonValue>

#include "platform/reportcore/PreparedReport.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class ReportDesignCanvas;
class ReportDesignModel;
class ReportPageView;
class WindowReads;

class ReportDesigner : public QDialog {
  Q_OBJECT

 public:
  explicit ReportDesigner(const QString& path, QWidget* parent = nullptr);
  ~ReportDesigner() override;

  QTabWidget* tabs;
  ReportDesignCanvas* canvas;
  QToolBar* toolbar;
  QComboBox* cbZoom;
  QPlainTextEdit* memo;  // "模板文本": the template's text
  QPushButton* btnValidate;
  QPushButton* btnPreview;
  QPushButton* btnSave;
  QPushButton* btnClose;
  QSpinBox* sePage;
  QLabel* lblStatus;
  ReportPageView* view;  // the preview tab

  // The property panel.
  QPlainTextEdit* edText;
  QListWidget* lstFields;
  QComboBox* cbFont;
  QDoubleSpinBox* seFontSize;
  QCheckBox* chkBold;
  QCheckBox* chkItalic;
  QComboBox* cbAlign;
  QComboBox* cbFormat;
  QCheckBox* chkFrame[4];  // left, top, right, bottom
  QCheckBox* chkWrap;
  QDoubleSpinBox* seBox[4];  // x, y, w, h
  QDoubleSpinBox* seBandHeight;
  QCheckBox* chkRepeat;
  QLineEdit* edTitle;
  QDoubleSpinBox* sePageWidth;
  QDoubleSpinBox* sePageHeight;
  QComboBox* cbOrientation;
  QDoubleSpinBox* seMargin[4];  // left, top, right, bottom

  ReportDesignModel* Model() const { return model_; }
  QString Path() const { return path_; }
  bool Modified() const;
  const PreparedReport& Preview() const { return preview_; }

  // Checks the template against the format and the bridges; shows the verdict.
  void ValidateClick();
  // Prepares the template against the current buffers into the preview tab.
  void PreviewClick();
  // Checks, then writes the file; an invalid template is not saved.
  void SaveClick();
  void CloseClick();
  // A field of the list: into the selected text at its cursor, or as a new data field.
  void InsertField(const QString& field);
  // The toolbox: a new object of that type ("text", "field", "line", "rect", "image": a
  // picture chosen and copied beside the template) in the current band.
  void AddObject(const QString& type);

 protected:
  void reject() override;

 private:
  QWidget* BuildDesignTab();
  QWidget* BuildPropertyPanel();
  // The text tab's edits into the model; false (the user kept on that tab) when the text is wrong.
  bool TakeMemo(const QString& refusal = QStringLiteral("模板有错误："));
  void ShowModelText();
  void LoadProperties();
  void UpdateTitle();
  // Parses and prepares the model's text; false with the reason.
  bool Check(PreparedReport* out, QString* error) const;
  void ShowPreviewPage(int page);
  // The preview tab prepared afresh from the model; false (and the reason shown) when it cannot be.
  bool RefreshPreview();
  // 重新读取: the fields and the preview that another program's lock kept unread.
  void ReadAgain();
  void SetObjects(const QString& key, const QJsonValue& value);

  QString path_;
  ReportDesignModel* model_;
  WindowReads* reads_ = nullptr;
  PreparedReport preview_;
  bool memoEdited_ = false;
  bool loading_ = false;       // controls being filled, not edited
  bool readingAgain_ = false;  // 重新读取: the fields unread are read too
  int lastTab_ = 0;
};

// A small valid template to start a new one from.
QString BlankTemplateText();
