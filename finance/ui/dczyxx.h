// The summary-text picker "摘要信息查询": the remembered summary texts that the
// calling entry dialog found, searched again by "查询", one deleted by "删除";
// "选择" closes it with 6 on the chosen row, "返回" with 7.
#pragma once

#include "masterdata/ui/FormDialog.h"

class DBGridEh;
class Query;
class QLineEdit;
class QPushButton;
class WindowReads;

class TFormdczyxx : public TFormDialog {
  Q_OBJECT

 public:
  // texts: the caller's data set, opened on the texts it found; the picker
  // searches it again and leaves it on the chosen row.
  TFormdczyxx(QWidget* owner, Query& texts);

  QLineEdit* Edit1;            // 摘要名称
  QPushButton* spSkinButton1;  // 查询
  QPushButton* BitBtn1;        // 选择
  QPushButton* BitBtn2;        // 返回
  QPushButton* BitBtn3;        // 删除
  DBGridEh* DBGrid1;

  void FormShow() override;
  void spSkinButton1Click();
  void DBGrid1DblClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Query& texts_;
  WindowReads* reads_ = nullptr;  // the texts 查询 could not read
};
