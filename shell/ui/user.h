// The operators window: adds, changes and deletes operators and changes
// their passwords and names. The administrator "admin" cannot be deleted or
// changed through "修改".
#pragma once

#include "platform/db/Query.h"
#include "shell/ui/MdiChild.h"

class QLineEdit;
class QPushButton;
class DBGridEh;
class WindowReads;

class Tuserfm : public TMdiChild<Tuserfm> {
  Q_OBJECT

 public:
  enum class Mode { Browse, Insert, Edit };

  Tuserfm();

  DBGridEh* DBGridEh1;       // 用户代码, 用户姓名, 用户ID over quserk
  QLineEdit* DBEdit1;        // dm
  QLineEdit* DBEdit2;        // loginuser
  QLineEdit* DBEdit3;        // userid
  QPushButton* btnAdd;       // 新增
  QPushButton* btnModify;    // 修改
  QPushButton* btnDelete;    // 删除
  QPushButton* btnCancel;    // 取消
  QPushButton* btnSave;      // 保存
  QPushButton* btnPassword;  // 密码修改
  QPushButton* btnReturn;    // 返回
  QPushButton* btnRename;    // 修改操作员姓名

  void FormShow() override;
  void FormClose() override;
  void btnAddClick();
  void btnModifyClick();
  void btnDeleteClick();
  void btnCancelClick();
  void btnSaveClick();
  void btnPasswordClick();
  void btnReturnClick();
  void btnRenameClick();
  void DBGridEh1CellClick();  // the clicked row is the list's current row
  void DBEdit1Change();       // also on entering and leaving the code edit
  void DBEdit1KeyPress();     // Enter
  void DBEdit2KeyPress();     // Enter
  void DBEdit3KeyPress();     // Enter saves
  // The button "重新读取", shown while another program's lock kept the list unread.
  void ReadAgain();

  Mode CurrentMode() const { return mode_; }
  // The listed operators, the window's own.
  Query& Users() const { return users_; }

 private:
  void ReadUsers();  // the list, as the window's read
  void Reopen();
  void ShowCurrentRow();
  void SetEditable(bool editable);
  QString CurrentCode() const;

  Mode mode_ = Mode::Browse;
  QString editedCode_;  // the stored code of the row being changed
  mutable Query users_;
  WindowReads* reads_ = nullptr;
};
