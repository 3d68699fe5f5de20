// The status prompt of the batch windows: the new status of the ticked
// documents, from the pick list "单据状态" or typed. ModalResult 6 or 7.
#pragma once

#include <QDialog>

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

  void FormShow();  // fills the list from dd_fzb
  void BitBtn1Click();
  void BitBtn2Click();

  // The batch windows' side: true with a non-empty status on 确定.
  static bool ChooseStatus(QWidget* owner, QString& status);
};

extern TFormztts* Formztts;
