#include "shell/ui/UpgradeWindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <memory>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/OffThread.h"
#include "shell/data/DaySums.h"
#include "shell/data/Schema.h"
#include "shell/data/Statistics.h"
#include "shell/data/WriteCheck.h"

namespace {

ProgressSink* g_watcher = nullptr;

// The window over the start's run: up at once where the run upgrades, else
// once a stage other than a check is told, or once a check has lasted a
// moment; what it was told before it came up it shows as it comes up. The
// watcher is told what the window is.
class StartProgress final : public ProgressSink {
 public:
  StartProgress(bool atOnce, bool again, QSet<QString> checks)
      : again_(again), checks_(std::move(checks)) {
    since_.start();
    if (atOnce) Show();
  }

  void Stage(const QString& name) override {
    stage_ = name;
    total_.reset();
    done_.reset();
    if (window_)
      shown_->Stage(name);
    else if (!checks_.contains(name))
      Show();
  }
  void Start(int total) override {
    total_ = total;
    done_.reset();
    if (window_)
      shown_->Start(total);
    else
      ShowOnceItLasts();
  }
  void Step(int done) override {
    done_ = done;
    if (window_)
      shown_->Step(done);
    else
      ShowOnceItLasts();
  }
  void Finish() override {
    if (window_) shown_->Finish();
  }

 private:
  static constexpr int kMomentMs = 400;

  void ShowOnceItLasts() {
    if (since_.elapsed() >= kMomentMs) Show();
  }
  // Up with what it was told so far.
  void Show() {
    window_ = std::make_unique<TUpgradeWindow>(again_);
    window_->show();
    shown_.emplace(window_->Progress(), g_watcher);
    if (!stage_.isEmpty()) shown_->Stage(stage_);
    if (total_) shown_->Start(*total_);
    if (done_) shown_->Step(*done_);
  }

  bool again_;
  QSet<QString> checks_;
  QElapsedTimer since_;
  QString stage_;
  std::optional<int> total_, done_;
  std::unique_ptr<TUpgradeWindow> window_;
  std::optional<BothSinks> shown_;
};

// A file beside the database while the start writes it: one the next start
// finds tells that the last one was stopped part-way (its transaction left
// the file as it was). Made before the first write and removed once the work
// is done or has failed with its cause told.
class UnderWay {
 public:
  explicit UnderWay(const QString& database) : path_(database + QStringLiteral(".upgrading")) {}
  ~UnderWay() { QFile::remove(path_); }
  UnderWay(const UnderWay&) = delete;
  UnderWay& operator=(const UnderWay&) = delete;
  bool Found() const { return QFileInfo::exists(path_); }
  void Begin() {
    QFile mark(path_);
    if (mark.open(QIODevice::WriteOnly)) mark.close();
  }

 private:
  QString path_;
};

// Why a start that had an upgrade to make cannot go on.
QString CannotGoOnText(const QString& path, const DbError& e, const QString& cause) {
  const QString why = e.Locked()         ? QStringLiteral("另一个程序正在使用数据库")
                      : !cause.isEmpty() ? cause
                                         : QStringLiteral("升级时数据库出错");
  return QStringLiteral(
             "数据库文件 %1 没有升级：%2。数据库没有任何改动，程序不能继续。请%3后再启动程序。")
      .arg(path, why,
           e.Locked() ? QStringLiteral("关闭使用数据库的其他程序")
                      : QStringLiteral("检查这个文件、它所在的文件夹和磁盘"));
}

}  // namespace

TUpgradeWindow::TUpgradeWindow(bool again, QWidget* parent)
    : ProgressWindow(again ? UpgradeAgainText() : QStringLiteral("正在升级数据库，请稍候…"),
                     parent) {
  setObjectName(QStringLiteral("UpgradeWindow"));
}

bool UpgradeSchemaAtStart(Connection& conn) {
  const QString path = conn.Path();
  bool current = false;
  try {
    current = SchemaIsCurrent(conn);
  } catch (const DbError&) {
    return true;  // another program holds the file: the windows say so as they read
  }
  if (const QString cause = UnwritableCause(conn); !cause.isEmpty()) {
    ShowBox(UnwritableText(path, cause, current), AppTitle(), Dialogs::Icon::Warning);
    return current;
  }
  UnderWay underWay(path);
  const bool again = underWay.Found();
  std::vector<IndexOfTable> statistics;
  QSet<QString> checks;
  for (const DeclaredDaySums& sums : DeclaredDaySumsList())
    checks << UpgradeStageName(UpgradeStage::KeptSumsCheck, sums.caption);
  try {
    if (current) {
      EnsureSchema(conn);  // the journal mode still wants setting
      // After the schema: an index it builds has no statistics yet.
      statistics = StatisticsToGather(conn);
    }
    StartProgress progress(!current || !statistics.empty(), again, checks);
    // Nothing on the UI thread uses the connection meanwhile: the login waits
    // for the start to end, and the timers wait with it.
    RunOffThread(
        [&](ProgressSink& told) {
          if (!current) {
            underWay.Begin();
            told.Stage(UpgradeStageName(UpgradeStage::Schema));
            EnsureSchema(conn, told);
            statistics = StatisticsToGather(conn);
          }
          // What a tool's write the triggers did not see left in the kept sums.
          for (const DeclaredDaySums& sums : DeclaredDaySumsList()) {
            told.Stage(UpgradeStageName(UpgradeStage::KeptSumsCheck, sums.caption));
            if (DaySumsMatchTheirTable(conn, sums, told)) continue;
            underWay.Begin();
            told.Stage(UpgradeStageName(UpgradeStage::KeptSumsAgain, sums.caption));
            RemakeDaySums(conn, sums, told);
          }
          // The bar starts again for the statistics: the line says why.
          if (!statistics.empty()) {
            underWay.Begin();
            told.Stage(UpgradeStageName(UpgradeStage::Statistics));
          }
          GatherStatistics(conn, statistics, told);
        },
        progress, TimersDuringRun::Wait);
  } catch (const DbError& e) {
    // A file up to date goes on: only speed, or a check another program's
    // lock kept out, was at stake.
    if (current) return true;
    ShowBox(CannotGoOnText(path, e, e.Locked() ? QString() : UnwritableCause(conn)), AppTitle(),
            Dialogs::Icon::Warning);
    return false;
  }
  return true;
}

void WatchSchemaUpgrade(ProgressSink* watcher) { g_watcher = watcher; }

QString UpgradeStageName(UpgradeStage stage, const QString& sums) {
  switch (stage) {
    case UpgradeStage::Schema:
      return QStringLiteral("正在建立数据表和索引");
    case UpgradeStage::KeptSumsCheck:
      return QStringLiteral("正在核对%1的合计与单据").arg(sums);
    case UpgradeStage::KeptSumsAgain:
      return QStringLiteral("%1的合计与单据不符，正在按单据重新汇总").arg(sums);
    case UpgradeStage::Statistics:
      break;
  }
  return QStringLiteral("正在收集统计信息");
}

QString UpgradeAgainText() {
  return QStringLiteral("上次启动时数据库的升级被中止，现在重新升级，请稍候…");
}

QString UnwritableText(const QString& path, const QString& cause, bool goesOn) {
  return QStringLiteral("数据库文件 %1 不能写入：%2。").arg(path, cause) +
         (goesOn ? QStringLiteral("程序可以查看数据，但不能保存任何修改。请解决后重新启动程序。")
                 : QStringLiteral("这个文件要先升级才能使用，数据库没有任何改动，程序不能继续。"
                                  "请解决后再启动程序。"));
}
