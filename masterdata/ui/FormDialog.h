// A modal dialog of the stock and salesmen windows with the form's show and
// close steps: FormShow on its first showing, FormClose whenever it ends.
#pragma once

#include <QDialog>

class TFormDialog : public QDialog {
 public:
  // "确定" and "取消" of the pickers and prompts.
  enum { mrOk = 6, mrCancel = 7 };

  explicit TFormDialog(QWidget* owner) : QDialog(owner) {}

  virtual void FormShow() {}
  virtual void FormClose() {}

  void done(int result) override {
    FormClose();
    QDialog::done(result);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
  }

 private:
  bool shown_ = false;
};
