// The small prompts of the master-data windows: the category name, the
// caption change and the search text. Each returns 6 for its OK button and 7
// for its other one.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr int kModalOk = 6;
inline constexpr int kModalCancel = 7;

// A prompt with one text field and two buttons; the captions are the caller's.
class TPromptForm : public QDialog {
  Q_OBJECT

 public:
  TPromptForm(const QString& caption, const QString& ok, const QString& cancel,
              QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // What the OK button stores, run in its click: the prompt closes once it
  // returns true and stays open with its text when it returns false (having
  // said why). None: OK only closes.
  std::function<bool()> Write;

 protected:
  QLayout* Body() const { return body_; }

 private:
  QLayout* body_;
};

// The category-name dialog: the new name beside the selected category and its parent.
class TFormxzqy : public TPromptForm {
  Q_OBJECT

 public:
  explicit TFormxzqy(QWidget* parent = nullptr);
  QLabel* lblNodeCaption;
  QLabel* lblParentCaption;
};

// "修改": a new text for the selected category.
class TFormxgt : public TPromptForm {
  Q_OBJECT

 public:
  explicit TFormxgt(QWidget* parent = nullptr);
};

// "提示": the search text of a master-data window; the caller sets Label1.
class TFormspcxts : public TPromptForm {
  Q_OBJECT

 public:
  explicit TFormspcxts(QWidget* parent = nullptr);
};
