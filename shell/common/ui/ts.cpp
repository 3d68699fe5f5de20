#include "shell/common/ui/ts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QThread>
#include <QVBoxLayout>

#include "platform/ui/OffThread.h"
#include "platform/ui/ProgressBarSink.h"

Ttsfm* tsfm = nullptr;

namespace {

ProgressSink* g_watcher = nullptr;

}  // namespace

Ttsfm::Ttsfm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("tsfm"));
  setWindowTitle(QStringLiteral("信息提示框"));
  Label1 = new QLabel(this);
  Label1->setStyleSheet(QStringLiteral("color: blue;"));
  Label2 = new QLabel(this);
  Animate1 = new QProgressBar(this);
  Animate1->setRange(0, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addWidget(Animate1);
  setMinimumWidth(360);
}

void Ttsfm::Run(const QString& message, const std::function<void(ProgressSink&)>& work) {
  Label1->setText(message);
  Label2->clear();
  Animate1->setRange(0, 0);  // busy until the work counts its steps
  // Nothing else can be started while the work runs; the box cannot be closed.
  setWindowModality(Qt::ApplicationModal);
  running_ = true;
  const auto done = qScopeGuard([this] {
    running_ = false;
    Animate1->setRange(0, 1);
    close();
  });
  painted_ = false;
  show();
  // The box is on screen with its text before the work starts (a window
  // manager maps it only through the event loop); a screen that never shows
  // it does not hold the work up for long.
  const QDeadlineTimer deadline(2000);
  while (!painted_ && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!painted_) QThread::msleep(5);
  }
  ProgressBarSink bar(Animate1, Label2);
  BothSinks shown(bar, g_watcher);
  // The bar of a stage that cannot count its steps moves by the style's timers.
  RunOffThread(work, shown, TimersDuringRun::Fire);
}

void Ttsfm::keyPressEvent(QKeyEvent* event) {
  if (running_) return;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Ttsfm::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void Ttsfm::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  painted_ = true;
}

void RunUnderWaitBox(const QString& message, const std::function<void(ProgressSink&)>& work) {
  if (tsfm) {
    tsfm->Run(message, work);
    return;
  }
  Ttsfm box(QApplication::activeWindow());
  box.Run(message, work);
}

void WatchWaitBox(ProgressSink* watcher) { g_watcher = watcher; }
