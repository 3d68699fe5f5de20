// The window over the start's schema upgrade: a file made by an earlier
// version may lack indexes that take a while to build on a large file, and a
// start with nothing on screen looks like a program that hangs.
#pragma once

#include <QString>

#include "platform/ui/ProgressWindow.h"

class Connection;
class ProgressSink;

class TUpgradeWindow : public ProgressWindow {
  Q_OBJECT

 public:
  // again: the last start was stopped while it brought the file up to date.
  explicit TUpgradeWindow(bool again = false, QWidget* parent = nullptr);
  // Label1: "正在升级数据库，请稍候…", or UpgradeAgainText()
};

// Brings the file's schema up to date (EnsureSchema), checks the sums kept
// beside their tables against them and makes those that differ again, and
// gathers the planner's statistics it lacks. The work runs off the UI thread
// under the upgrade window, shown at once where there is an upgrade to make
// and else only once the check lasts, so that the window paints and its bar
// moves until it is done. Before anything, a file the program cannot write is
// named with the cause in a box, and nothing is changed; false when the
// program cannot go on with the file (it cannot be brought up to date: it
// cannot be written, another program holds it), the box saying why.
bool UpgradeSchemaAtStart(Connection& conn);

// The parts of an upgrade, named on the window over its bar; the kept sums'
// parts name what reads them ("业务员销售汇总").
enum class UpgradeStage { Schema, KeptSumsCheck, KeptSumsAgain, Statistics };
QString UpgradeStageName(UpgradeStage stage, const QString& sums = QString());

// The window's line where the last start was stopped during the upgrade.
QString UpgradeAgainText();
// The box of a start on a file it cannot write: the file, the cause, and
// whether the program goes on (the file up to date) or ends.
QString UnwritableText(const QString& path, const QString& cause, bool goesOn);

// Tests watch the upgrade through a sink of their own, told every step the
// window's bar is told (on the UI thread); nullptr stops watching.
void WatchSchemaUpgrade(ProgressSink* watcher);
