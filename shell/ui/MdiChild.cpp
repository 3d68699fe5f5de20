#include "shell/ui/MdiChild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <vector>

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

bool CloseMdiChildrenBut(const QWidget* kept) {
  std::vector<QPointer<QWidget>> windows;
  if (host) {
    for (QMdiSubWindow* frame : host->subWindowList())
      if (frame->widget() != kept) windows.emplace_back(frame);
  } else {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TMdiChildForm*>(w) && w != kept) windows.emplace_back(w);
  }
  bool closed = true;
  for (const QPointer<QWidget>& window : windows) {
    if (window && !window->close()) {
      closed = false;  // it asked and was kept: it stays as it is
      continue;
    }
    // Its lists' walks and counts end with it, not at the next turn of the event loop.
    if (window && window->testAttribute(Qt::WA_DeleteOnClose)) delete window;
  }
  return closed;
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
