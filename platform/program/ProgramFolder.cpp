/*
 * Builds the paths of the program folder, settings file and database from Qt's application path,
 * unless a non-empty override is set. Nothing is cached, so an override counts from the next call
 * on.
 */
#include "platform/program/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString overridden;
QString overriddenName;
}  // namespace

QString ProgramFolder() {
  QString folder = overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

// The executable's file name: a renamed program reads the settings file of its new name.
QString ProgramName() {
  if (!overriddenName.isEmpty()) return overriddenName;
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  return name.isEmpty() ? QStringLiteral("zenvar") : name;
}

QString SettingsFilePath() {
  // baseName cuts at the first dot, so a.b.bin gives a.ini.
  return ProgramFolder() + QFileInfo(ProgramName()).baseName() + QStringLiteral(".ini");
}

void SetProgramName(const QString& name) { overriddenName = name; }

// A relative folder is resolved against the working directory now, so a later change of directory
// does not move it. An empty one means the working directory, not a return to the executable's
// folder.
void SetProgramFolder(const QString& folder) { overridden = QDir(folder).absolutePath(); }

QString DatabasePath() { return ProgramFolder() + QStringLiteral("dat/djdb.mdb"); }
