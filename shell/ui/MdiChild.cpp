#include "shell/ui/MdiChild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
QPointer<QMdiArea> host;
}

void SetMdiHost(QMdiArea* area) { host = area; }
QMdiArea* MdiHost() { return host; }

void ShowMdiChild(QWidget* window) {
  if (!host) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return;
  }
  auto* form = qobject_cast<TMdiChildForm*>(window);
  const Qt::WindowFlags flags = form && !form->HasCloseBox()
                                    ? Qt::SubWindow | Qt::CustomizeWindowHint |
                                          Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint
                                    : Qt::WindowFlags();
  QMdiSubWindow* frame = host->addSubWindow(window, flags);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(QApplication::windowIcon());
  // Maximised, so a list shows its columns; the frame's title then reads
  // "<program> - [<window>]".
  frame->showMaximized();
  host->setActiveSubWindow(frame);
}

void TMdiChildForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TMdiChildForm::closeEvent(QCloseEvent* event) {
  FormClose();
  ClearSlot();
  event->accept();
  // Closing the window itself closes its frame too; while the frame is the one
  // closing, Qt ignores the nested close.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
}
