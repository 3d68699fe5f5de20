// Where the program's files live: the folder of the executable, unless a
// test set another one.
#pragma once

#include <QString>

// The program folder with a trailing '/'.
QString ProgramFolder();
// The program's file name ("zenvar"), from which the settings file takes its name.
QString ProgramName();
// The settings file: the program's base name without any extension, plus
// ".ini" (zenvar and zenvar.bin both read zenvar.ini).
QString SettingsFilePath();
// For the setup tool: lay out the files of a program of this name.
void SetProgramName(const QString& name);
// For tests and the setup tool: use another program folder.
void SetProgramFolder(const QString& folder);
// <program folder>dat/djdb.mdb
QString DatabasePath();
