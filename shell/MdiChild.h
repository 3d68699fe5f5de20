// The base of every business window the main window opens: an MDI child of
// the main window whose open instance sits in a static slot of its class,
// cleared when it closes. A window class derives from TMdiChild<itself>.
#pragma once

#include <QWidget>

class QMdiArea;

class TMdiChildForm : public QWidget {
  Q_OBJECT

 public:
  explicit TMdiChildForm(QWidget* parent = nullptr) : QWidget(parent) {}

  // Runs once, when the window is first shown.
  virtual void FormShow() {}
  // Runs when the window closes: close the data-module queries it used.
  virtual void FormClose() {}

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Clears the class's slot; TMdiChild<T> provides it.
  virtual void ClearSlot() = 0;

 private:
  bool shown_ = false;
};

template <class T>
class TMdiChild : public TMdiChildForm {
 public:
  // The open window of this kind, or nullptr.
  static T* Instance() { return instance_; }

 protected:
  explicit TMdiChild(QWidget* parent = nullptr) : TMdiChildForm(parent) {
    instance_ = static_cast<T*>(this);
  }
  ~TMdiChild() override { ClearSlot(); }
  void ClearSlot() override {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

// The MDI area of the main window (none in window tests: windows then show on
// their own).
void SetMdiHost(QMdiArea* area);
QMdiArea* MdiHost();
// Shows a business window as an MDI child of the main window; it is freed when
// it closes.
void ShowMdiChild(QWidget* window);
