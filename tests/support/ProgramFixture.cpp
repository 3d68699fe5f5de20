/*
 * Builds and takes down the program's global state around each test, so every test starts with its
 * own folder and database. AppGlobal and dbhouse are process-wide pointers that exist only between
 * SetUp and TearDown.
 */
#include "support/ProgramFixture.h"

#include <QDate>
#include <QDir>

#include "app/SubsystemCatalogue.h"
#include "platform/program/ProgramFolder.h"
#include "shell/Global.h"
#include "shell/data/PrintServices.h"
#include "shell/data/Schema.h"
#include "shell/data/dbware.h"

void ProgramFixture::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  // Folder and name are set before DatabasePath() is first asked for.
  SetProgramFolder(dir_->path());
  SetProgramName(QStringLiteral("zenvar"));
  QDir(dir_->path()).mkpath(QStringLiteral("dat"));
  RegisterSubsystems();
  CreateDatabase(DatabasePath());
  ResetSharedState();
  AppGlobal = new TGlobal();
  dbhouse = new Tdbhouse();
  InstallPrintServices();
  dbhouse->adoconn.Open(DatabasePath());
  Dialogs::Install(&dialogs_);
}

void ProgramFixture::TearDown() {
  // The service points at a member of this fixture, so it is withdrawn before the fixture goes.
  Dialogs::Install(nullptr);
  delete dbhouse;
  dbhouse = nullptr;
  delete AppGlobal;
  AppGlobal = nullptr;
  dir_.reset();
}

QString ProgramFixture::Folder() const { return ProgramFolder(); }

Connection& ProgramFixture::Db() { return dbhouse->adoconn; }

QVariant ProgramFixture::Scalar(const QString& sql, const Params& params) {
  return Db().Scalar(sql, params);
}

int ProgramFixture::Count(const QString& table) {
  return Scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

void TickRow(DataSet& list, int row) {
  list.MoveTo(row);
  list.Edit();
  list.SetValue("sfxz", true);
  list.Post();
}

// For prefix "DD" and serial "0001" on 2024-01-15 this gives "DD2401150001".
QString TodaysNumber(const QString& prefix, const QString& serial) {
  return prefix + QDate::currentDate().toString("yyMMdd") + serial;
}
