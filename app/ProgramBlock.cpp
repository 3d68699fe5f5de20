#include "app/ProgramBlock.h"

#include <QApplication>
#include <QScreen>
#include <memory>

#include "app/SubsystemCatalogue.h"
#include "app/WindowCatalogue.h"
#include "platform/program/ProgramFolder.h"
#include "platform/program/ProgramLock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/DatabaseCopy.h"
#include "shell/Global.h"
#include "shell/common/ui/ts.h"
#include "shell/data/PrintServices.h"
#include "shell/data/dbware.h"
#include "shell/ui/main.h"

bool ClaimProgramFolder(ProgramLock& lock) {
  if (!lock.TryAcquire(ProgramFolder())) {
    // An exit copying a large file has hidden its main window already.
    ShowBox(ProgramEnding::Marked(ProgramFolder())
                ? QStringLiteral("上次退出时的自动备份还在复制数据库，请等它完成后再启动程序。")
                : QStringLiteral("程序已经在运行，不能同时运行两个！"),
            AppTitle(), Dialogs::Icon::Warning);
    return false;
  }
  RemoveStagingFiles();
  return true;
}

int RunMainWindow(QApplication& app, TFormmain& mainWindow) {
  mainWindow.FormShow();
  if (mainWindow.Terminating()) return 0;
  // Without a window manager to maximise it, the window still fills the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    mainWindow.setGeometry(screen->availableGeometry());
  mainWindow.showMaximized();
  return app.exec();
}

int RunProgram(QApplication& app) {
  SetUpApplication(app);
  // Before the settings are read: a second program must not write them at its end.
  ProgramLock lock;
  if (!ClaimProgramFolder(lock)) return 1;
  AppGlobal = new TGlobal();
  RegisterWindows();
  RegisterSubsystems();
  int rc = 0;
  {
    auto mainWindow = std::make_unique<TFormmain>();
    dbhouse = new Tdbhouse();
    InstallPrintServices();
    tsfm = new Ttsfm(mainWindow.get());
    rc = RunMainWindow(app, *mainWindow);
    tsfm = nullptr;  // freed with the main window
  }
  delete dbhouse;
  dbhouse = nullptr;
  delete AppGlobal;
  AppGlobal = nullptr;
  return rc;
}
