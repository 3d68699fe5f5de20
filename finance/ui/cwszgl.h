// The money register "财务收支管理": receipts and payments in two tabs, each
// with its own party-name filter, date range and list; the status bar shows
// the period's receipts, payments and balance under the active tab's filter.
// From each tab an entry is added (the entry dialogs), deleted, exported,
// and its voucher reprinted or designed.
#pragma once

#include <memory>

#include "documents/DocFilter.h"
#include "finance/MoneyEntryKind.h"
#include "platform/db/Query.h"
#include "platform/report/PrintJob.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class StatusPanels;
class TDateEdit;
class WindowReads;

// One tab of the register: its direction, fields, buttons and list.
struct MoneyRegisterTab {
  const MoneyEntryKind* kind = nullptr;
  QWidget* page = nullptr;
  QLineEdit* party = nullptr;
  QRadioButton* byMonth = nullptr;
  QRadioButton* byYear = nullptr;
  TDateEdit* from = nullptr;
  TDateEdit* to = nullptr;
  QPushButton* query = nullptr;
  QPushButton* add = nullptr;
  QPushButton* remove = nullptr;
  QPushButton* exportXls = nullptr;
  QPushButton* reprint = nullptr;
  QPushButton* design = nullptr;
  QPushButton* back = nullptr;
  DBGridEh* grid = nullptr;
  std::unique_ptr<Query> list;  // the tab's own rows, read as the grid shows them
  DocConditions conditions;     // the filter the list was last opened with
};

class TFormcwszgl : public TMdiChild<TFormcwszgl> {
 public:
  explicit TFormcwszgl(QWidget* parent = nullptr);
  ~TFormcwszgl() override;

  // --- components --------------------------------------------------------------
  QTabWidget* pgg1;
  // 收入管理
  QLineEdit* Edit1;                // 客户编号或名称
  QRadioButton *rbsr1, *rbsr2;     // 按月, 按年
  TDateEdit *Edit2, *Edit3;        // 日期从, 到
  QPushButton *BitBtn7, *BitBtn8;  // their ">>>"
  QPushButton *BitBtn1, *BitBtn2, *BitBtn4, *BitBtn5, *BitBtn17, *BitBtn19, *BitBtn6;
  DBGridEh* DBGridEh2;
  // 支出管理
  QLineEdit* Edit4;  // 供应商编号或名称
  QRadioButton *rbzc1, *rbzc2;
  TDateEdit *Edit5, *Edit6;
  QPushButton *BitBtn9, *BitBtn10;
  QPushButton *BitBtn11, *BitBtn12, *BitBtn14, *BitBtn15, *BitBtn18, *BitBtn20, *BitBtn16;
  DBGridEh* DBGridEh1;
  // 合计收入, receipts, 合计支出, payments, 结余金额, balance
  StatusPanels* sb1;

  // The report object of both tabs' vouchers (the last one previewed).
  PrintJob RMsdg{ReceiptKind().voucherTemplate};

  // The lists of the two tabs.
  Query& Receipts() const { return *receipts_.list; }
  Query& Payments() const { return *payments_.list; }

  // --- handlers ----------------------------------------------------------------
  void FormShow() override;
  void rbsr1Click();
  void rbsr2Click();
  void rbzc1Click();
  void rbzc2Click();
  void BitBtn1Click();   // 查询统计 (receipts)
  void BitBtn11Click();  // 查询统计 (payments)
  void pgg1Change();
  void BitBtn2Click();   // 新增收入
  void BitBtn12Click();  // 新增支出
  void BitBtn4Click();   // 删除收入
  void BitBtn14Click();  // 删除支出
  void BitBtn5Click();   // 导出Excel
  void BitBtn15Click();
  void BitBtn17Click();  // 重打印 (receipt voucher)
  void BitBtn18Click();  // 重打印 (payment voucher)
  void BitBtn19Click();  // 报表设计 (receipt voucher)
  void BitBtn20Click();  // 报表设计 (payment voucher)
  void BitBtn6Click();   // 返回
  void BitBtn16Click();
  void FormClose() override;

 private:
  void BuildTab(MoneyRegisterTab& tab, const MoneyEntryKind& kind, bool hints);
  // The tab's list and the totals, as a read of the window's.
  void RunQuery(MoneyRegisterTab& tab);
  void ReadList(MoneyRegisterTab& tab);
  // The status bar's totals under the filter of the tab's list.
  void ShowTotals(const MoneyRegisterTab& tab);
  void AddEntry(MoneyRegisterTab& tab, const QString& caption);
  void DeleteEntry(MoneyRegisterTab& tab);
  void Reprint(MoneyRegisterTab& tab);
  static void SetMonth(MoneyRegisterTab& tab);
  static void SetYear(MoneyRegisterTab& tab);

  MoneyRegisterTab receipts_, payments_;
  WindowReads* reads_ = nullptr;
};
