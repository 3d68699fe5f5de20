// The stock movement report "进销存报表": the goods filter and period, the
// rebuild of dd_jxcb with its progress, the report shown and exported.
#pragma once

#include "platform/db/Query.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TDateEdit;
class WindowReads;

class TFormjxcgl : public TMdiChild<TFormjxcgl> {
 public:
  TFormjxcgl();

  QPushButton* BitBtn1;  // 统计
  QPushButton* BitBtn2;  // 导出Excel
  QPushButton* BitBtn3;  // 返回
  QGroupBox* GroupBox1;  // 统计条件
  QLineEdit* Edit1;      // 商编号或名称
  TDateEdit* Edit2;      // 日期从 (its ">>>" is BitBtn4)
  TDateEdit* Edit3;      // 到 (its ">>>" is BitBtn5)
  QLabel* Label4;
  QLabel* Label5;
  QProgressBar* pg1;
  DBGridEh* dbgrid3;
  // The report's rows, this window's own.
  Query qjxc;

  // The month of today, and the report the last run left.
  void FormShow() override;
  void FormClose() override;

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

 private:
  WindowReads* reads_ = nullptr;
};
