// Lets only some typed characters reach an edit field, as the key-press
// filters of the system do; keys without text (arrows, Delete, Tab) pass.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

class KeyFilter : public QObject {
 public:
  // accept decides per typed character; rejected runs for a dropped one.
  KeyFilter(QWidget* edit, std::function<bool(QChar)> accept, std::function<void()> rejected = {});

  // The character a key event would type (backspace 8 and escape 27 included), or 0.
  static QChar TypedChar(const class QKeyEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool(QChar)> accept_;
  std::function<void()> rejected_;
};

// Installs a filter owned by the edit field.
KeyFilter* InstallKeyFilter(QWidget* edit, std::function<bool(QChar)> accept,
                            std::function<void()> rejected = {});
