// The basic parameters window: the documents' pick lists (dd_fzb), the own
// company's data (dd_yfgsmcb) and the printing and entry options, which are
// saved to the settings file the moment they are clicked.
#pragma once

#include <QDialog>
#include <functional>

#include "platform/db/Query.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class DBGridEh;
class WindowReads;

class TFormcssz : public QDialog {
  Q_OBJECT

 public:
  explicit TFormcssz(QWidget* owner);
  ~TFormcssz() override;

  QTabWidget* PageControl1;
  // 辅助设置
  QComboBox* ComboBox1;   // 标志: the list name
  QLineEdit* Edit23;      // 内容: the entry
  DBGridEh* DBGrid5;      // the rows of qnr
  QPushButton* BitBtn17;  // 保存
  QPushButton* BitBtn18;  // 删除
  QPushButton* BitBtn19;  // 刷新所有
  QPushButton* BitBtn23;  // 返回
  QCheckBox* cbjg;        // 自动带出最近成交价格
  QCheckBox* cbsavedy;    // 点保存按钮自动打印
  // 公司信息设置: Edit24..Edit31 = gsmc, gsdz, gsdh, gscz, gslxr, gskhyh, gszh, gssh
  QLineEdit *Edit24, *Edit25, *Edit26, *Edit27, *Edit28, *Edit29, *Edit30, *Edit31;
  QPushButton* BitBtn20;  // 保存
  QPushButton* BitBtn21;  // 返回
  // 打印纸张选择
  QRadioButton* rrbb1;    // A4三等份
  QRadioButton* rrbb2;    // A4二等份
  QRadioButton* rrbb3;    // A4整张纸
  QCheckBox* ccbb1;       // 启用打印商品编号
  QCheckBox* ccbb2;       // 启用出库单打印单价和金额
  QPushButton* BitBtn22;  // 返回

  void FormShow();
  void FormClose();
  void ComboBox1Change();
  void BitBtn17Click();
  void BitBtn18Click();
  void BitBtn19Click();
  void BitBtn20Click();
  void ReturnClick();  // every 返回
  void cbjgClick();
  void cbsavedyClick();
  void ccbb1Click();
  void ccbb2Click();
  void rrbb1Click();
  void rrbb2Click();
  void rrbb3Click();

 private:
  // The company's name, address and phone into the settings file as well,
  // then commit; either failing undoes both.
  void SaveCompanySettings(const std::function<void()>& commit);
  // The entries listed, as the window's read (刷新所有 reads what a lock kept out).
  void OpenEntries(const QString& sql, const QString& list = QString());
  // The company's fields, as the window's read.
  void ReadCompany();
  QLineEdit* CompanyEdit(int i) const;

  Query entries_;  // the pick-list entries listed
  WindowReads* reads_ = nullptr;
};
