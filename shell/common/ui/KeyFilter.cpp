/*
 * Judges each key press on one widget before the widget sees it. TypedChar reduces the event to a
 * single character, accept_ decides on it, and a refused press runs rejected_ if given and is
 * swallowed.
 */
#include "shell/common/ui/KeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

KeyFilter::KeyFilter(QWidget* edit, std::function<bool(QChar)> accept,
                     std::function<void()> rejected)
    : QObject(edit), accept_(std::move(accept)), rejected_(std::move(rejected)) {
  edit->installEventFilter(this);
}

QChar KeyFilter::TypedChar(const QKeyEvent* event) {
  // Both reach accept_, so a predicate has to allow 8 for Backspace to work.
  if (event->key() == Qt::Key_Backspace) return QChar(8);
  if (event->key() == Qt::Key_Escape) return QChar(27);
  const QString text = event->text();
  // The 0 makes eventFilter pass the key without asking accept_; Enter, whose text is a control
  // character, ends here.
  if (text.size() != 1 || text[0].category() == QChar::Other_Control) return QChar(0);
  return text[0];
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Shortcuts such as Ctrl+C are no typed characters.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QChar c = TypedChar(key);
  if (c.isNull() || accept_(c)) return false;
  if (rejected_) rejected_();
  return true;
}

KeyFilter* InstallKeyFilter(QWidget* edit, std::function<bool(QChar)> accept,
                            std::function<void()> rejected) {
  return new KeyFilter(edit, std::move(accept), std::move(rejected));
}
