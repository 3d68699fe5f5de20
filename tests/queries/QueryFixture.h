// Stored document lines and headers for the query and summary windows, and
// what the tests read back: statements run, exported rows.
#pragma once

#include <QStringList>
#include <QVariantMap>

#include "support/ProgramFixture.h"

class QueryFixture : public ProgramFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  static QDate Ago(int days) { return QDate::currentDate().addDays(-days); }
  static QString Day(int days) { return Ago(days).toString("yyyy-MM-dd"); }

  // Inserts one row: column names to values.
  void Insert(const QString& table, const QVariantMap& values);

  // Records the statements prepared from now on.
  void RecordStatements();
  // The recorded statements, blanks collapsed; Normal() of a text likewise.
  QStringList Statements() const;
  static QString Normal(const QString& sql);

  // Exports the grid's rows to a file and reads them back, one text per row
  // (cells joined by "|"), titles first.
  QStringList Exported(const std::function<void()>& exportGrid);

 private:
  QStringList statements_;
  int exports_ = 0;
};
