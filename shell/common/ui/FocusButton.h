// The small button beside an edit field that shows only while the field or
// the button itself has the focus (the ">>>" of date fields, the "..." of a
// file field).
#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

class FocusButton : public QObject {
  Q_OBJECT

 public:
  // The button starts hidden; the helper is owned by the field.
  FocusButton(QWidget* field, QAbstractButton* button);

  // An always-shown button (the editors' header date) ignores the focus.
  void SetAlwaysShown(bool shown);
  bool AlwaysShown() const { return alwaysShown_; }
  // Hides the button unless it is always shown.
  void Hide();

 private:
  void FocusChanged(QWidget* now);

  QWidget* field_;
  QAbstractButton* button_;
  bool alwaysShown_ = false;
};
