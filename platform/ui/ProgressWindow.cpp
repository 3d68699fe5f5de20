#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/ui/ProgressBarSink.h"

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

ProgressWindow::~ProgressWindow() = default;

ProgressSink& ProgressWindow::Progress() { return *sink_; }

void ProgressWindow::closeEvent(QCloseEvent* event) { event->ignore(); }
