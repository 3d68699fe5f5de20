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
  explicit TUpgradeWindow(QWidget* parent = nullptr);
  // Label1: "正在升级数据库，请稍候…"
};

// Brings the file's schema up to date (EnsureSchema) and gathers the planner's
// statistics it lacks; when there is anything to do the upgrade window is shown
// over the work, which runs off the UI thread so that the window paints and its
// bar moves until it is done.
void UpgradeSchemaAtStart(Connection& conn);

// The parts of an upgrade, named on the window over its bar.
enum class UpgradeStage { Schema, Statistics };
QString UpgradeStageName(UpgradeStage stage);

// Tests watch the upgrade through a sink of their own, told every step the
// window's bar is told (on the UI thread); nullptr stops watching.
void WatchSchemaUpgrade(ProgressSink* watcher);
