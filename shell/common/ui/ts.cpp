#include "shell/common/ui/ts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

Ttsfm* tsfm = nullptr;

Ttsfm::Ttsfm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("tsfm"));
  setWindowTitle(QStringLiteral("信息提示框"));
  Label1 = new QLabel(this);
  Label1->setStyleSheet(QStringLiteral("color: blue;"));
  Animate1 = new QProgressBar(this);
  Animate1->setTextVisible(false);
  Animate1->setRange(0, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Animate1);
  setMinimumWidth(320);
}

void Ttsfm::Start(const QString& message) {
  Label1->setText(message);
  Animate1->setRange(0, 0);  // busy
  show();
  repaint();
}

void Ttsfm::Stop() {
  Animate1->setRange(0, 1);
  close();
}

void Ttsfm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}
