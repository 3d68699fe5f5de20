/*
 * Turns Enter in a watched field into the form's own step: the event filter asks it for the next
 * field, focuses that and swallows the key.
 */
#include "platform/ui/EnterKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool IsEnter(const QKeyEvent* key) {
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

EnterKeys::EnterKeys(QWidget* form, Step step) : QObject(form), step_(std::move(step)) {}

void EnterKeys::Watch(std::initializer_list<QWidget*> fields) {
  for (QWidget* w : fields) {
    w->installEventFilter(this);
    // A combo box has a line edit only while editable, so set that before this call.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
      combo->lineEdit()->installEventFilter(this);
  }
}

bool EnterKeys::PressFocusedButton(QKeyEvent* event) {
  if (!IsEnter(event)) return false;
  if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget())) button->click();
  return true;
}

bool EnterKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event))) {
    // The step may be handed a combo's inner line edit, so it must recognise that pointer too.
    if (QWidget* next = step_(static_cast<QWidget*>(watched))) FocusSelected(next);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void FocusSelected(QWidget* w) {
  w->setFocus(Qt::TabFocusReason);
  QLineEdit* edit = qobject_cast<QLineEdit*>(w);
  // Null for a combo that is not editable: it gets the focus with nothing selected.
  if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
  if (edit) edit->selectAll();
}
