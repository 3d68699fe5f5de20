/*
 * Finds the database under the application's folder, or under one set instead.
 */
#include "platform/ui/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString overridden;
}

QString ProgramFolder() {
  QString folder = overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

QString ProgramName() { return QStringLiteral("zenvar"); }

// Made absolute now, so a later change of working directory moves nothing.
void SetProgramFolder(const QString& folder) { overridden = QDir(folder).absolutePath(); }

QString DatabasePath() { return ProgramFolder() + QStringLiteral("dat/djdb.mdb"); }
