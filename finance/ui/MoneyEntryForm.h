// The money-entry dialog family TMoneyEntryForm: one receipt or payment per
// save, configured by its direction's MoneyEntryKind (TFormxzsr receipts,
// TFormxzzc payments). The register creates one, presses ini and shows it
// modally; each save leaves it open on a fresh entry until "返回".
#pragma once

#include <functional>

#include "finance/MoneyEntryKind.h"
#include "masterdata/ui/FormDialog.h"
#include "platform/db/Query.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class TDateEdit;

class TMoneyEntryForm : public TFormDialog {
  Q_OBJECT

 public:
  TMoneyEntryForm(const MoneyEntryKind& kind, QWidget* owner);

  const MoneyEntryKind& Kind() const { return kind_; }

  // --- components --------------------------------------------------------------
  QLineEdit* edjh;       // hidden: the entry number
  QLineEdit* Edit1;      // 摘要
  QPushButton* BitBtn4;  // 选择 (summary texts)
  QLineEdit* Edit2;      // 收入金额 / 支出金额
  TDateEdit* Edit3;      // 登记日期 / 日期
  QPushButton* BitBtn3;  // ">>>" of the date, always shown
  QComboBox* ComboBox5;  // 结算方式
  QLineEdit* Edit6;      // 手工单据号
  QGroupBox* GroupBox1;  // 客户信息（必填） / 供应商信息（必填）
  QLineEdit* Edit4;      // party code
  QPushButton* BitBtn5;  // ">>>" party search
  QLineEdit* Edit5;      // party name
  QLineEdit* Edit7;      // 联系电话
  QPushButton* BitBtn1;  // 保存
  QPushButton* BitBtn2;  // 返回
  QPushButton* ini;      // hidden: a fresh entry

  // --- handlers ----------------------------------------------------------------
  void iniClick();
  void BitBtn1Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn3Click();
  void BitBtn2Click();

  // Run after each save, before the fresh entry: the register re-opens its
  // list of this direction.
  std::function<void()> OnSaved;

  // The summary texts a choice found (the picker shows them).
  Query& SummaryTexts() { return summaries_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Empties the entry's fields (its number too) and dates it today.
  void ClearEntry();
  // The field Enter in from moves on to; none after the party search, which
  // places the focus itself.
  QWidget* NextOnEnter(QWidget* from);

  const MoneyEntryKind& kind_;
  Query summaries_;
};
