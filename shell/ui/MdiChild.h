// The base of every business window the main window opens: an MDI child of
// the main window whose open instance sits in a static slot of its class,
// cleared when it closes. A window class derives from TMdiChild<itself>.
#pragma once

#include <QWidget>
#include <type_traits>
#include <utility>

class QMdiArea;

class TMdiChildForm : public QWidget {
  Q_OBJECT

 public:
  explicit TMdiChildForm(QWidget* parent = nullptr) : QWidget(parent) {}

  // Runs once, when the window is first shown.
  virtual void FormShow() {}
  // Runs when the window closes: close the data-module queries it used.
  virtual void FormClose() {}
  // False for a window that closes only through its own "返回" (or when the
  // main window closes every child): its frame shows no close box.
  virtual bool HasCloseBox() const { return true; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Clears the class's slot; TMdiChild<T> provides it.
  virtual void ClearSlot() = 0;

 private:
  bool shown_ = false;
};

// Base may be a window family's skeleton derived from TMdiChildForm; the
// constructor's arguments go to it.
template <class T, class Base = TMdiChildForm>
class TMdiChild : public Base {
 public:
  // The open window of this kind, or nullptr. The slot holds the window while
  // it is being built and torn down too; only a finished T is cast to T.
  static T* Instance() { return instance_ ? static_cast<T*>(instance_) : nullptr; }

 protected:
  explicit TMdiChild(QWidget* parent = nullptr) : Base(parent) { instance_ = this; }
  // A family's skeleton takes its descriptor first (not a parent, not a window).
  template <class First, class... Rest,
            class = std::enable_if_t<!std::is_convertible_v<First, QWidget*> &&
                                     !std::is_base_of_v<TMdiChildForm, std::remove_cvref_t<First>>>>
  explicit TMdiChild(First&& first, Rest&&... rest)
      : Base(std::forward<First>(first), std::forward<Rest>(rest)...) {
    instance_ = this;
  }
  ~TMdiChild() override { ClearSlot(); }
  void ClearSlot() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  // Held as this base, which exists from before T's constructor runs until
  // after T's destructor ran: a downcast there would be undefined.
  static inline TMdiChild* instance_ = nullptr;
};

// The MDI area of the main window (none in window tests: windows then show on
// their own).
void SetMdiHost(QMdiArea* area);
QMdiArea* MdiHost();
// Shows a business window as an MDI child of the main window; it is freed when
// it closes.
void ShowMdiChild(QWidget* window);
// Closes every business window but kept, as the menu closes them, and frees
// each one shown by ShowMdiChild at once, so none reads the file from then on
// (the restore, before it puts another file in place). False when a window
// asked and was kept open.
bool CloseMdiChildrenBut(const QWidget* kept);
