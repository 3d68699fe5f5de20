// Enter in a form's fields as the document editors take it: each field has
// its step (a search, or on to the next field, whose text is then selected so
// that typing replaces it), and a button presses on Enter only while it has
// the focus. The editors and the money-entry dialogs share it.
#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>

class QKeyEvent;
class QWidget;

class EnterKeys : public QObject {
 public:
  // Enter in the field from: the field the focus moves on to, or none when
  // the step did its work itself (a search that places the focus) or Enter
  // does nothing there.
  using Step = std::function<QWidget*(QWidget* from)>;

  EnterKeys(QWidget* form, Step step);

  // Enter in these widgets is taken here and never reaches a button. An
  // editable combo box takes the focus itself and passes keys to its line
  // edit, so both are watched.
  void Watch(std::initializer_list<QWidget*> fields);

  // The form's key handler: Enter presses the button that has the focus;
  // true when the key was Enter.
  static bool PressFocusedButton(QKeyEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Step step_;
};

// Puts the focus on w as Tab does, its text selected.
void FocusSelected(QWidget* w);
