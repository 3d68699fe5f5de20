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

void ProgressWindow::OfferStop(std::function<void()> stop) {
  stop_ = new QPushButton(QStringLiteral("停止"), this);
  layout()->addWidget(stop_);
  connect(stop_, &QPushButton::clicked, this, std::move(stop));
}

void ProgressWindow::SayUndoing() {
  Label1->setText(QStringLiteral("正在撤销，请稍候…"));
  StageLabel->hide();
  ProgressBar1->setRange(0, 0);
  if (stop_) stop_->hide();
  repaint();
  PaintPending();
}

void ProgressWindow::showEvent(QShowEvent* event) {
  if (!std::exchange(counted_, true)) ++shownNow;
  QWidget* active = QApplication::activeWindow();
  if (auto* wait = qobject_cast<ProgressWindow*>(active)) active = wait->WorkedIn();
  if (active && active != this) workedIn_ = active;
  // A window the window system keeps over the modal dialog the run goes on
  // in, or else over the window worked in: Qt gives no mouse input to a
  // window a modal dialog blocks, and a 停止 there would never be pressed.
  QWidget* over = QApplication::activeModalWidget();
  if (!over) over = workedIn_;
  if (over && over != this && windowHandle())
    windowHandle()->setTransientParent(over->window()->windowHandle());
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

ProgressAfterAMoment::ProgressAfterAMoment(QString text, StopButton stop)
    : text_(std::move(text)), stop_(stop) {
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
    if (stop_ != StopButton::None) window_->OfferStop([this] { stopped_ = true; });
    if (!stage_.isEmpty()) window_->Progress().Stage(stage_);
    window_->Progress().Start(total_);
    // On the screen now: the run keeps the event loop waiting until it ends.
    ShowPainted(*window_);
    since_.start();
  }
  if (!window_) return;
  window_->Progress().Step(done);
  // Its 停止 is the only input the run takes meanwhile (in this paint or in
  // any other of the run's waits); the rest waits for its end.
  if (since_.elapsed() >= ProgressBarSink::kRepaintMs) {
    PaintPending();
    since_.start();
  }
  if (stopped_) {
    // What the run wrote in its transaction is taken back as the exception
    // leaves it: the window says so until this sink ends.
    if (stop_ == StopButton::TakesBack)
      window_->SayUndoing();
    else
      window_->hide();
    throw RunStopped{};
  }
}

void ProgressAfterAMoment::Finish() {
  if (window_) window_->Progress().Finish();
}
