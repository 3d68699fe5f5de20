// The window over the start's schema upgrade: a file made by an earlier
// version may lack indexes that take a while to build on a large file, and a
// start with nothing on screen looks like a program that hangs.
#pragma once

#include <QWidget>

class Connection;
class ProgressSink;
class QLabel;
class QProgressBar;

class TUpgradeWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TUpgradeWindow(QWidget* parent = nullptr);

  QLabel* Label1;  // "正在升级数据库，请稍候…"
  QProgressBar* ProgressBar1;
};

// Brings the file's schema up to date (EnsureSchema); when there is anything
// to build the upgrade window is shown over the work until it is done.
void UpgradeSchemaAtStart(Connection& conn);

// Tests watch the upgrade through a sink of their own, told every step the
// window's bar is told; nullptr stops watching.
void WatchSchemaUpgrade(ProgressSink* watcher);
