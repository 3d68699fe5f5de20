#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QBasicTimer>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "platform/ui/KeepPainted.h"
#include "platform/ui/ProgressBarSink.h"

namespace {
int shownNow = 0;

// A bar with no count (range 0..0) is a busy bar: a block going to and fro,
// placed by the time at each paint and no number on it. It is moved by a
// timer of its own while the event loop runs, and by the repaints of a wait
// (KeepPainted, ProgressBarSink) while it does not.
class BusyBar final : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (minimum() != 0 || maximum() != 0) {
      move_.stop();
      QProgressBar::paintEvent(event);
      return;
    }
    if (!since_.isValid()) since_.start();
    if (!move_.isActive()) move_.start(kStepMs, this);
    QStylePainter painter(this);
    QStyleOptionProgressBar bar;
    initStyleOption(&bar);
    bar.textVisible = false;
    painter.drawControl(QStyle::CE_ProgressBarGroove, bar);
    // The contents of a full bar, seen through the block.
    QStyleOptionProgressBar full = bar;
    full.minimum = 0;
    full.maximum = 1;
    full.progress = 1;
    full.rect = style()->subElementRect(QStyle::SE_ProgressBarContents, &bar, this);
    const int block = std::max(8, full.rect.width() / 4);
    const int travel = std::max(1, full.rect.width() - block);
    const qint64 phase = since_.elapsed() % (2 * kCrossMs);
    const qint64 along = phase < kCrossMs ? phase : 2 * kCrossMs - phase;
    const int x = static_cast<int>(travel * along / kCrossMs);
    painter.setClipRect(QRect(full.rect.left() + x, full.rect.top(), block, full.rect.height()));
    painter.drawControl(QStyle::CE_ProgressBarContents, full);
  }
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != move_.timerId()) return QProgressBar::timerEvent(event);
    update();
  }
  void hideEvent(QHideEvent* event) override {
    move_.stop();
    QProgressBar::hideEvent(event);
  }

 private:
  static constexpr int kStepMs = 40;
  static constexpr qint64 kCrossMs = 1200;  // once across the bar
  QElapsedTimer since_;
  QBasicTimer move_;
};

}  // namespace

ProgressWindow::ProgressWindow(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowDoesNotAcceptFocus) {
  setWindowTitle(QApplication::applicationDisplayName());
  // Not modal and never the focus: what the user types goes on to the window
  // worked in (held until the run ends, KeepPainted.h), and a stoppable run's
  // paints can take the input meant for another window without Qt dropping it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(text, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  StageLabel = new QLabel(this);
  StageLabel->setObjectName(QStringLiteral("StageLabel"));
  StageLabel->hide();
  ProgressBar1 = new BusyBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  layout->addWidget(Label1);
  layout->addWidget(StageLabel);
  layout->addWidget(ProgressBar1);
  resize(360, 90);
  sink_ = std::make_unique<ProgressBarSink>(ProgressBar1, StageLabel);
}

ProgressWindow::~ProgressWindow() {
  // Hidden first, so the window worked in is active again.
  if (isVisible()) hide();
  if (counted_) --shownNow;
}

ProgressSink& ProgressWindow::Progress() { return *sink_; }

void ProgressWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

int ProgressWindow::ShownNow() { return shownNow; }

void ProgressWindow::showEvent(QShowEvent* event) {
  if (!std::exchange(counted_, true)) ++shownNow;
  QWidget* active = QApplication::activeWindow();
  if (auto* wait = qobject_cast<ProgressWindow*>(active)) active = wait->WorkedIn();
  if (active && active != this) workedIn_ = active;
  QWidget::showEvent(event);
}

void ProgressWindow::hideEvent(QHideEvent* event) {
  if (std::exchange(counted_, false)) --shownNow;
  // A platform that made it active all the same gives the focus back.
  const QWidget* active = QApplication::activeWindow();
  if (workedIn_ && workedIn_->isVisible() && (!active || active == this))
    workedIn_->activateWindow();
  QWidget::hideEvent(event);
}

ProgressAfterAMoment::ProgressAfterAMoment(QString text, bool stoppable)
    : text_(std::move(text)), stoppable_(stoppable) {
  since_.start();
}

ProgressAfterAMoment::~ProgressAfterAMoment() = default;

void ProgressAfterAMoment::Stage(const QString& name) {
  stage_ = name;
  if (window_) window_->Progress().Stage(name);
}

void ProgressAfterAMoment::Start(int total) {
  total_ = total;
  if (window_) window_->Progress().Start(total);
}

void ProgressAfterAMoment::Step(int done) {
  if (!window_ && since_.elapsed() >= kMomentMs) {
    window_ = std::make_unique<ProgressWindow>(text_);
    if (stoppable_) {
      auto* stop = new QPushButton(QStringLiteral("停止"), window_.get());
      window_->layout()->addWidget(stop);
      QObject::connect(stop, &QPushButton::clicked, [this] { stopped_ = true; });
    }
    if (!stage_.isEmpty()) window_->Progress().Stage(stage_);
    window_->Progress().Start(total_);
    // On the screen now: the run keeps the event loop waiting until it ends.
    ShowPainted(*window_);
    since_.start();
  }
  if (!window_) return;
  window_->Progress().Step(done);
  // Its 停止 is the only input the run takes meanwhile; the rest waits for its end.
  if (since_.elapsed() >= ProgressBarSink::kRepaintMs) {
    PaintPending(stoppable_ ? window_.get() : nullptr);
    since_.start();
  }
  if (stopped_) {
    // The run ends for the user at once; what it wrote in its transaction is
    // taken back after this, under the wait cursor.
    window_->hide();
    throw RunStopped{};
  }
}

void ProgressAfterAMoment::Finish() {
  if (window_) window_->Progress().Finish();
}
