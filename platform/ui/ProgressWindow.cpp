#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/KeepPainted.h"
#include "platform/ui/ProgressBarSink.h"

namespace {
int shownNow = 0;
}  // namespace

ProgressWindow::ProgressWindow(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QApplication::applicationDisplayName());
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(text, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  StageLabel = new QLabel(this);
  StageLabel->setObjectName(QStringLiteral("StageLabel"));
  StageLabel->hide();
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  layout->addWidget(Label1);
  layout->addWidget(StageLabel);
  layout->addWidget(ProgressBar1);
  resize(360, 90);
  sink_ = std::make_unique<ProgressBarSink>(ProgressBar1, StageLabel);
}

ProgressWindow::~ProgressWindow() {
  if (counted_) --shownNow;
}

ProgressSink& ProgressWindow::Progress() { return *sink_; }

void ProgressWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

int ProgressWindow::ShownNow() { return shownNow; }

void ProgressWindow::showEvent(QShowEvent* event) {
  if (!std::exchange(counted_, true)) ++shownNow;
  QWidget::showEvent(event);
}

void ProgressWindow::hideEvent(QHideEvent* event) {
  if (std::exchange(counted_, false)) --shownNow;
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
  // The window is modal: its 停止 is the only input the run takes meanwhile.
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
