#include "shell/ui/UpgradeWindow.h"

#include "platform/ui/OffThread.h"
#include "shell/data/Schema.h"
#include "shell/data/Statistics.h"

namespace {

ProgressSink* g_watcher = nullptr;

}  // namespace

TUpgradeWindow::TUpgradeWindow(QWidget* parent)
    : ProgressWindow(QStringLiteral("正在升级数据库，请稍候…"), parent) {
  setObjectName(QStringLiteral("UpgradeWindow"));
}

void UpgradeSchemaAtStart(Connection& conn) {
  const bool current = SchemaIsCurrent(conn);
  if (current) EnsureSchema(conn);  // the journal mode still wants setting
  // After the schema: an index it builds has no statistics yet.
  std::vector<IndexOfTable> statistics =
      current ? StatisticsToGather(conn) : std::vector<IndexOfTable>{};
  if (current && statistics.empty()) {
    GatherStatistics(conn, statistics);  // marks a file that needs none
    return;
  }
  TUpgradeWindow window;
  window.show();
  BothSinks progress(window.Progress(), g_watcher);
  // Nothing on the UI thread uses the connection meanwhile: the login waits
  // for the start to end, and the timers wait with it.
  RunOffThread(
      [&](ProgressSink& told) {
        if (!current) {
          told.Stage(UpgradeStageName(UpgradeStage::Schema));
          EnsureSchema(conn, told);
          statistics = StatisticsToGather(conn);
        }
        // The bar starts again for the statistics: the line says why.
        if (!statistics.empty()) told.Stage(UpgradeStageName(UpgradeStage::Statistics));
        GatherStatistics(conn, statistics, told);
      },
      progress, TimersDuringRun::Wait);
}

void WatchSchemaUpgrade(ProgressSink* watcher) { g_watcher = watcher; }

QString UpgradeStageName(UpgradeStage stage) {
  return stage == UpgradeStage::Schema ? QStringLiteral("正在建立数据表和索引")
                                       : QStringLiteral("正在收集统计信息");
}
