// A temporary program folder with a fresh database and settings file, the
// data module connected to it and the scripted dialog service installed.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/db/Query.h"
#include "support/ScriptedDialogs.h"
#include "support/TestShop.h"

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The folder with a trailing '/'.
  QString Folder() const;
  Connection& Db();
  // Runs a select and returns the first column of the first row.
  QVariant Scalar(const QString& sql, const Params& params = {});
  int Count(const QString& table);
  // The test builder over this program's database.
  TestShop Shop() { return TestShop(Db()); }

  std::unique_ptr<QTemporaryDir> dir_;
  ScriptedDialogs dialogs_;
};

// Ticks the row's sfxz and posts it, as a click on the tick column does.
void TickRow(DataSet& list, int row);

// The document number of today's serial under a kind's prefix: "DD" + yyMMdd + "0001".
QString TodaysNumber(const QString& prefix, const QString& serial);
