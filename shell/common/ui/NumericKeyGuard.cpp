#include "shell/common/ui/NumericKeyGuard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "shell/common/temp.h"

void NumericKeyGuard::Install(QLineEdit* edit) {
  edit->installEventFilter(new NumericKeyGuard(edit));
}

namespace {

// A character that would be typed into the field, as opposed to a control key.
bool IsTyped(QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7f; }

QString KeptText(const QString& text) {
  QString kept;
  for (QChar c : text)
    if (!IsTyped(c) || NumericKeyFilter(c)) kept += c;
  return kept;
}

}  // namespace

bool NumericKeyGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    return KeptText(key->text()) != key->text();
  }
  if (event->type() == QEvent::InputMethod) {
    // Text committed by an input method (Chinese input) is filtered the same way.
    auto* input = static_cast<QInputMethodEvent*>(event);
    const QString kept = KeptText(input->commitString());
    if (kept != input->commitString())
      input->setCommitString(kept, input->replacementStart(), input->replacementLength());
  }
  return QObject::eventFilter(watched, event);
}
