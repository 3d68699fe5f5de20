// What a window could not read while another program held the database: a
// line in the window says so (and how to read again) until a later read of
// it succeeds, and the reads one user action could not make are named in one
// box once they have all ended (the list and, off the UI thread, its
// categories), unless the user closed the window meanwhile. A window with no
// button that reads again gets one beside the line (OfferReadAgain).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/Connection.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

class WindowReads : public QObject {
  Q_OBJECT

 public:
  // Gives window its reads (a child of it). readAgain names the way to read
  // again, as the line and the box say it: "请点击“查询”". The line goes to the
  // top of at (by default the window's own box layout), hidden while all is read.
  static WindowReads& Install(QWidget* window, const QString& readAgain, QBoxLayout* at = nullptr,
                              int index = 0);
  // A button "重新读取" beside the line, shown with it, whose click (a user
  // action of its own) runs readAgain; the line and box name it.
  QPushButton* OfferReadAgain(const std::function<void()>& readAgain);
  // The reads of the window that widget is part of; nullptr when it has none.
  static WindowReads* Find(const QWidget* widget);

  // Runs read as the window's read of what: true when it read. Another
  // program's lock is noted (the line, the action's box; within a tick or an
  // entry, whose own box says it, the line alone); other errors pass on.
  bool Read(Undone what, const std::function<void()>& read);
  // The same for a read that ended elsewhere (off the UI thread).
  void Failed(Undone what);
  void Succeeded(Undone what);
  // A read of the window off the UI thread begins or ends: the action's box
  // waits for every read under way.
  void Begins();
  void Ends();

  bool Unread() const { return !unread_.empty(); }
  bool Unread(Undone what) const;
  QLabel* Line() const { return line_; }
  QPushButton* ReadAgainButton() const { return again_; }

  // The way to read again a window's own button offers, as its line says it.
  static QString ReadAgainWords();

 signals:
  // The window came to show what it did not read, or shows all read again.
  void UnreadChanged(bool unread);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowReads(QWidget* window, const QString& readAgain);
  void Unboxed(Undone what);  // the line alone
  void ShowLine();
  void BoxSoon();
  void ShowBox();

  QWidget* window_;
  QString readAgain_;
  QLabel* line_;
  QPushButton* again_ = nullptr;
  QHBoxLayout* row_ = nullptr;  // the line's row in the window
  std::vector<Undone> unread_;  // what the window shows unread, in the order it failed
  std::vector<Undone> boxed_;   // what the action's box will name
  int underWay_ = 0;
  bool boxDue_ = false;
  bool closed_ = false;
};
