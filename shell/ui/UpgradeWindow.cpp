#include "shell/ui/UpgradeWindow.h"

#include "platform/ui/BesideEventLoop.h"
#include "platform/ui/ProgressBarSink.h"
#include "shell/data/Schema.h"
#include "shell/data/Statistics.h"

namespace {

ProgressSink* g_watcher = nullptr;

// The window's bar and the watching test, told the same.
class UpgradeProgress final : public ProgressSink {
 public:
  explicit UpgradeProgress(QProgressBar* bar) : bar_(bar) {}
  void Start(int total) override {
    bar_.Start(total);
    if (g_watcher) g_watcher->Start(total);
  }
  void Step(int done) override {
    bar_.Step(done);
    if (g_watcher) g_watcher->Step(done);
  }
  void Finish() override {
    bar_.Finish();
    if (g_watcher) g_watcher->Finish();
  }

 private:
  ProgressBarSink bar_;
};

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
  UpgradeProgress progress(window.ProgressBar1);
  // Nothing on the UI thread uses the connection meanwhile: the login waits
  // for the start to end, and the timers wait with it.
  RunBesideEventLoop(
      [&](ProgressSink& told) {
        if (!current) {
          EnsureSchema(conn, told);
          statistics = StatisticsToGather(conn);
        }
        GatherStatistics(conn, statistics, told);
      },
      progress);
}

void WatchSchemaUpgrade(ProgressSink* watcher) { g_watcher = watcher; }
