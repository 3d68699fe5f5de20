// The backup window's tests: the window, shown, over a program folder whose
// database counts its entries in dd_fzb.
#pragma once

#include <QDir>

#include "shell/common/ui/ts.h"
#include "shell/ui/xtbf.h"
#include "tests/shell/ShellFixture.h"

class Backup : public ShellFixture {
 protected:
  void TearDown() override {
    WatchWaitBox(nullptr);
    delete window_;
    ShellFixture::TearDown();
  }
  TFormxtbf& Window() {
    if (!window_) {
      window_ = new TFormxtbf();
      window_->show();
    }
    return *window_;
  }
  int Entries(Connection& conn) {
    return conn.Scalar(QStringLiteral("select count(*) from dd_fzb")).toInt();
  }
  void AddEntry() {
    Db().Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('付款方式','现金')"));
  }
  QString MakeFolder(const QString& name) {
    QDir(Folder()).mkpath(name);
    return Folder() + name;
  }

  TFormxtbf* window_ = nullptr;
};
