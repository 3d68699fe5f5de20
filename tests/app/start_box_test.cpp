// The start's box about a file the program cannot write, in order: it comes
// alone, before any window, and is answered before the login comes; for a
// file that needs its upgrade the program ends after it, with no login.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "app/ProgramBlock.h"
#include "platform/program/ProgramFolder.h"
#include "shell/data/Schema.h"
#include "shell/data/dbware.h"
#include "shell/ui/login.h"
#include "shell/ui/main.h"
#include "support/ProgramFixture.h"
#include "support/UnwritableFile.h"

namespace {

// Boxes as a user meets them: one stays up, the program's events served as a
// modal box serves them, until it has been read (past the login's 1 s
// timer). What came up meanwhile is logged in order, and what else was on
// screen as each box came up.
class ReadBoxes : public ScriptedDialogs {
 public:
  QStringList log;
  QStringList shownWithBox;

  void Message(const QString& caption, const QString& text, Icon icon) override {
    ScriptedDialogs::Message(caption, text, icon);
    log << QStringLiteral("box");
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shownWithBox << QString::fromLatin1(w->metaObject()->className());
    QElapsedTimer read;
    read.start();
    while (read.elapsed() < 1300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    log << QStringLiteral("answered");
  }
  int Exec(QDialog* dialog) override {
    log << (qobject_cast<Tloginfm*>(dialog)
                ? QStringLiteral("login")
                : QString::fromLatin1(dialog->metaObject()->className()));
    return ScriptedDialogs::Exec(dialog);
  }
};

class StartBox : public ProgramFixture {};

TEST_F(StartBox, ComesAloneAndIsAnsweredBeforeTheLoginOrTheEnd) {
  const struct Case {
    UnwritableFile::Cause cause;
    bool current;
    const char* name;
  } cases[] = {{UnwritableFile::Cause::ReadOnlyFile, true, "read-only file, up to date"},
               {UnwritableFile::Cause::FullDisk, true, "full disk, up to date"},
               {UnwritableFile::Cause::ReadOnlyFolder, false, "read-only folder, to upgrade"},
               {UnwritableFile::Cause::DiskError, false, "disk error, to upgrade"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!dbhouse->adoconn.Connected()) dbhouse->adoconn.Open(DatabasePath());
    EnsureSchema(Db());
    if (!c.current) Db().Execute(QStringLiteral("drop table dd_ckhzb_ywy_days"));
    dbhouse->adoconn.Close();
    ReadBoxes boxes;
    boxes.OnExec([](QDialog* d) {  // the login given up: the program ends
      auto* login = static_cast<Tloginfm*>(d);
      login->spSkinButton1Click();
      return login->result();
    });
    Dialogs::Install(&boxes);
    {
      const UnwritableFile unwritable(c.cause);
      TFormmain main;
      EXPECT_EQ(RunMainWindow(*qApp, main), 0);
      // One to upgrade never showed its main window.
      EXPECT_EQ(main.windowHandle() == nullptr, !c.current);
      dbhouse->adoconn.Close();
    }
    Dialogs::Install(&dialogs_);
    EXPECT_EQ(boxes.log, c.current ? QStringList({"box", "answered", "login"})
                                   : QStringList({"box", "answered"}));
    EXPECT_TRUE(boxes.shownWithBox.isEmpty()) << boxes.shownWithBox.join(' ').toStdString();
    EXPECT_EQ(boxes.AllUsed(), c.current);  // the login given up, or never come
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("不能写入")))
        << boxes.LastText().toStdString();
  }
}

}  // namespace
