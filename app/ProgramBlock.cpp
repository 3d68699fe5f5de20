#include "app/ProgramBlock.h"

#include <QApplication>
#include <QScreen>
#include <memory>

#include "app/WindowCatalogue.h"
#include "platform/ui/Application.h"
#include "shell/Global.h"
#include "shell/common/ts.h"
#include "shell/data/dbware.h"
#include "shell/main.h"

int RunProgram(QApplication& app) {
  AppGlobal = new TGlobal();
  SetUpApplication(app);
  RegisterWindows();
  int rc = 0;
  {
    auto mainWindow = std::make_unique<TFormmain>();
    dbhouse = new Tdbhouse();
    tsfm = new Ttsfm(mainWindow.get());
    // Without a window manager to maximise it, the window still fills the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
      mainWindow->setGeometry(screen->availableGeometry());
    mainWindow->showMaximized();  // opens the database
    if (!mainWindow->Terminating()) rc = app.exec();
    tsfm = nullptr;  // freed with the main window
  }
  delete dbhouse;
  dbhouse = nullptr;
  delete AppGlobal;
  AppGlobal = nullptr;
  return rc;
}
