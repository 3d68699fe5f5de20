// The rights window: grants and revokes an operator's rights rows, one per
// menu or menu item of the catalogue fcd/scd. The administrator's rights
// cannot be revoked.
#pragma once

#include "platform/db/Query.h"
#include "shell/ui/MdiChild.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class WindowReads;

class Tyhsqglfm : public TMdiChild<Tyhsqglfm> {
  Q_OBJECT

 public:
  enum class ActiveList { None, Main, Sub, Current };

  Tyhsqglfm();

  QComboBox* ComboBox1;  // user code
  QLineEdit* Edit1;      // operator name
  QLabel* Label1;        // 主要功能
  QLabel* Label2;        // 相关子功能
  QLabel* Label3;        // 当前使用功能
  QListWidget* Look1;    // main functions (fcd)
  QListWidget* look3;    // sub-functions of the chosen main function (scd)
  QListWidget* Look2;    // the operator's rights rows (yhqxb)
  QPushButton* SB1;      // 授权
  QPushButton* sb2;      // 全部授权
  QPushButton* SB3;      // 撤消
  QPushButton* SB4;      // 全部撤消
  QPushButton* BitBtn1;  // 关闭

  void FormShow() override;
  void FormClose() override;
  void ComboBox1Change();
  void ComboBox1Exit();
  void Look1Enter();
  void look3Enter();
  void Look2Enter();
  void Look1Click();  // a main function chosen: its sub-functions show
  void SB1Click();
  void Look1DblClick();
  void look3DblClick();
  void sb2Click();
  void SB3Click();
  void SB4Click();
  void BitBtn1Click();
  // The catalogue, the operator's rights and name and the codes, each as the
  // window's read: on opening, and on "重新读取" after another program's lock.
  void ReadAll();

  ActiveList Active() const { return active_; }
  // The main functions listed (Look1), the window's own.
  Query& Functions() const { return functions_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenGrants(const QString& user);
  void ReadGrants(const QString& user);
  void ReadOperator(const QString& code);
  void ShowSubFunctions();
  void MarkActive(ActiveList list);
  void GrantChosen(bool withAllSubs);
  bool RefuseRevoke();

  ActiveList active_ = ActiveList::None;
  // The main functions, the sub-functions of the current one, the operator's rights.
  mutable Query functions_, subFunctions_, grants_;
  WindowReads* reads_ = nullptr;
};
