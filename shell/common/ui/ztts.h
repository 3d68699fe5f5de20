// The status prompt of the batch windows: the new status of the ticked
// documents, from the pick list "单据状态" or typed. ModalResult 6 or 7.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class TFormztts : public QDialog {
  Q_OBJECT

 public:
  enum { mrOk = 6, mrCancel = 7 };

  explicit TFormztts(QWidget* owner);
  ~TFormztts() override;

  QLabel* Label1;
  QComboBox* ComboBox1;
  QPushButton* BitBtn1;  // 确定
  QPushButton* BitBtn2;  // 取消

  // The change of status 确定 makes; the prompt closes once it is done.
  std::function<void(const QString& status)> Apply;

  void FormShow();  // fills the list from dd_fzb
  // 确定: a status is applied at once; a change that failed is shown and the
  // prompt stays open with the status typed. An empty text changes nothing.
  void BitBtn1Click();
  void BitBtn2Click();
  bool Applied() const { return applied_; }

  // The batch windows' side: true once apply has changed the status chosen.
  static bool ChooseStatus(QWidget* owner, const std::function<void(const QString&)>& apply);

 private:
  bool applied_ = false;
};

extern TFormztts* Formztts;
