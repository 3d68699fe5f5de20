#include "platform/ui/WindowReads.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"

namespace {

// The box comes this long after the action: a close the user clicked while
// the action waited is handled first, and a closed window gets no box.
constexpr int kBoxAfterMs = 50;

bool Holds(const std::vector<Undone>& list, Undone what) {
  return std::find(list.begin(), list.end(), what) != list.end();
}

}  // namespace

WindowReads::WindowReads(QWidget* window, const QString& readAgain)
    : QObject(window), window_(window), readAgain_(readAgain), line_(new QLabel(window)) {
  setObjectName(QStringLiteral("WindowReads"));
  line_->setObjectName(QStringLiteral("UnreadLine"));
  line_->setWordWrap(true);
  line_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
  line_->hide();
  window->installEventFilter(this);
}

WindowReads& WindowReads::Install(QWidget* window, const QString& readAgain, QBoxLayout* at,
                                  int index) {
  auto* reads = new WindowReads(window, readAgain);
  if (!at) at = qobject_cast<QBoxLayout*>(window->layout());
  if (at) {
    // The line and, where the window offers one, its button on one row.
    reads->row_ = new QHBoxLayout;
    reads->row_->setContentsMargins(0, 0, 0, 0);
    reads->row_->addWidget(reads->line_, 1);
    at->insertLayout(index, reads->row_);
  }
  return *reads;
}

QString WindowReads::ReadAgainWords() { return QStringLiteral("请点击“重新读取”"); }

QPushButton* WindowReads::OfferReadAgain(const std::function<void()>& readAgain) {
  again_ = new QPushButton(QStringLiteral("重新读取"), window_);
  again_->setObjectName(QStringLiteral("ReadAgain"));
  again_->setAutoDefault(false);
  again_->hide();
  readAgain_ = ReadAgainWords();
  if (row_) row_->addWidget(again_);
  connect(again_, &QPushButton::clicked, this, [readAgain] { Guarded(readAgain); });
  return again_;
}

WindowReads* WindowReads::Find(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* reads = w->findChild<WindowReads*>(QString(), Qt::FindDirectChildrenOnly))
      return reads;
    if (w->isWindow()) break;
  }
  return nullptr;
}

bool WindowReads::Read(Undone what, const std::function<void()>& read) {
  try {
    read();
  } catch (const DbError& e) {
    if (!e.Locked()) throw;
    // A read made by a tick or an entry (the move to the row it is set on):
    // the line says what is unread, and the value's own box, which follows
    // at once, is the action's one box.
    if (e.Named() && (e.What() == Undone::Tick || e.What() == Undone::Entry)) {
      Unboxed(what);
    } else {
      Failed(what);
    }
    return false;
  }
  Succeeded(what);
  return true;
}

bool WindowReads::Unread(Undone what) const { return Holds(unread_, what); }

void WindowReads::Failed(Undone what) {
  if (!Holds(boxed_, what)) boxed_.push_back(what);
  Unboxed(what);
  BoxSoon();
}

void WindowReads::Unboxed(Undone what) {
  const bool was = Unread();
  if (!Holds(unread_, what)) unread_.push_back(what);
  ShowLine();
  if (!was) emit UnreadChanged(true);
}

void WindowReads::Succeeded(Undone what) {
  if (!Unread(what)) return;
  unread_.erase(std::remove(unread_.begin(), unread_.end(), what), unread_.end());
  ShowLine();
  if (!Unread()) emit UnreadChanged(false);
}

void WindowReads::Begins() { ++underWay_; }

void WindowReads::Ends() {
  if (underWay_ > 0) --underWay_;
  if (underWay_ == 0 && !boxed_.empty()) BoxSoon();
}

void WindowReads::ShowLine() {
  line_->setText(Unread() ? LockedReadsText(unread_, readAgain_) : QString());
  line_->setVisible(Unread());
  if (again_) again_->setVisible(Unread());
}

void WindowReads::BoxSoon() {
  if (boxDue_) return;
  boxDue_ = true;
  QTimer::singleShot(kBoxAfterMs, this, [this] {
    boxDue_ = false;
    ShowBox();
  });
}

void WindowReads::ShowBox() {
  // A read still under way belongs to the same action: its box waits for it.
  if (underWay_ > 0 || boxed_.empty()) return;
  const std::vector<Undone> unread = std::exchange(boxed_, {});
  if (closed_) return;
  ShowMessage(LockedReadsText(unread, readAgain_));
}

bool WindowReads::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close) closed_ = true;
  return QObject::eventFilter(watched, event);
}
