#include "platform/ui/Application.h"

#include <exception>

#include "platform/ui/Dialogs.h"

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    Dialogs::Get().Message(AppTitle(), QString::fromUtf8(e.what()), Dialogs::Icon::Error);
  } catch (...) {
    Dialogs::Get().Message(AppTitle(), QStringLiteral("未知错误"), Dialogs::Icon::Error);
  }
  return false;
}
