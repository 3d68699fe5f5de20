#include "app/ProgramBlock.h"

#include <QApplication>
#include <QLabel>

#include "platform/ui/Dialogs.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"

int RunProgram(QApplication& app) {
  AppGlobal = new TGlobal();
  app.setApplicationName(AppTitle());
  dbhouse = new Tdbhouse();
  QLabel placeholder(AppTitle());
  placeholder.show();
  const int rc = app.exec();
  delete dbhouse;
  dbhouse = nullptr;
  delete AppGlobal;
  AppGlobal = nullptr;
  return rc;
}
