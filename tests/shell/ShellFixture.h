// Shared pieces of the shell's window tests: a main window with its login
// timer stopped, a login through the real login window, and stand-in
// business windows for the registry.
#pragma once

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "shell/ui/MdiChild.h"
#include "shell/ui/WindowRegistry.h"
#include "shell/ui/login.h"
#include "shell/ui/main.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"
#include "support/ProgramFixture.h"

// A business window of some kind N, counting its opens and closes.
template <int N>
class TTestWindow : public TMdiChild<TTestWindow<N>> {
 public:
  TTestWindow() { ++created; }
  void FormClose() override { ++closed; }
  static inline int created = 0;
  static inline int closed = 0;
  static void Reset() { created = closed = 0; }
};

class ShellFixture : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ClearWindowRegistry();
  }
  void TearDown() override {
    main_.reset();
    ClearWindowRegistry();
    ProgramFixture::TearDown();
  }

  // The main window, shown (database opened), its login timer stopped.
  TFormmain& Main() {
    if (!main_) {
      main_ = std::make_unique<TFormmain>();
      main_->show();  // arms the login
      main_->Timer3->stop();
    }
    return *main_;
  }

  // Runs the main window's login with the given code and password typed.
  void Login(const QString& code, const QString& password) {
    dialogs_.OnExec([code, password](QDialog* d) {
      auto* login = static_cast<Tloginfm*>(d);
      login->Edit1->setText(code);
      login->Edit2->setText(password);
      login->BitBtn1Click();
      return login->result();
    });
    Main().Timer3Timer();
  }

  // Types text into a widget key by key, as the keyboard would.
  static void TypeKeys(QWidget* widget, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
      QApplication::sendEvent(widget, &release);
    }
  }

  // Lets closed windows be freed.
  static void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  int OpenFrames() { return static_cast<int>(Main().MDIArea->subWindowList().size()); }

  // Runs open (a window made and shown) as the menu's click while another
  // program holds the database exclusively, then waits for the one box its
  // reads bring, and a moment for any box after it.
  void OpenBehindExclusiveLock(const std::function<void()>& open) {
    {
      const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive,
                                std::chrono::seconds(30));
      const UserAction menuClick;
      open();
    }
    ASSERT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
    WaitUntil([] { return false; }, 300);
  }
  // The line in which a window says what it did not read.
  static QLabel* UnreadLine(const QWidget* window) {
    return window->findChild<QLabel*>(QStringLiteral("UnreadLine"));
  }

  std::unique_ptr<TFormmain> main_;
};
