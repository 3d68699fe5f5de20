#include "shell/ui/UpgradeWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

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
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("UpgradeWindow"));
  setWindowTitle(QApplication::applicationDisplayName());
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("正在升级数据库，请稍候…"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  layout->addWidget(Label1);
  layout->addWidget(ProgressBar1);
  resize(360, 90);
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
  // The work keeps the event loop waiting: the window is painted now.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  window.repaint();
  UpgradeProgress progress(window.ProgressBar1);
  if (!current) {
    EnsureSchema(conn, progress);
    statistics = StatisticsToGather(conn);
  }
  GatherStatistics(conn, statistics, progress);
}

void WatchSchemaUpgrade(ProgressSink* watcher) { g_watcher = watcher; }
