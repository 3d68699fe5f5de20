// The document-line dialog with which every document editor changes one
// scratch line ("修改"). ModalResult 6 (确定) or 7 (取消).
#pragma once

#include <QDate>
#include <QDialog>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TDateEdit;

// One scratch line as the dialog shows and returns it.
struct TLineChange {
  QString spbh, spmc, xhgg, dw;
  double sl = 0;  // ddsl on sales orders, quotations and contracts, sl elsewhere
  double dj = 0;
  double je = 0;  // ddje or je
  QString bzsm;
  bool withDate = false;  // sales orders only: the expected delivery date yjrq
  QDate yjrq;             // null when the line has none
};

class TFormrkxg : public QDialog {
  Q_OBJECT

 public:
  enum { mrOk = 6, mrCancel = 7 };

  explicit TFormrkxg(QWidget* owner);
  ~TFormrkxg() override;

  QGroupBox* GroupBox1;
  QLineEdit* Edit6;   // 商品编号
  QLineEdit* Edit7;   // 商品名称
  QLineEdit* Edit8;   // 型号规格
  QLineEdit* Edit9;   // 单位
  QLineEdit* Edit12;  // 数量
  QLineEdit* Edit13;  // 单价
  QLineEdit* Edit14;  // 金额
  QLineEdit* Edit15;  // 备注说明
  QLabel* Label1;     // 预交日期
  TDateEdit* Edit1;
  QPushButton* BitBtn3;  // Edit1's ">>>"
  QPushButton* comje;    // hidden: amount := quantity x price
  QPushButton* BitBtn1;  // 确定
  QPushButton* BitBtn2;  // 取消

  void comjeClick();
  void BitBtn1Click();
  void BitBtn2Click();

  // The editors' side of the dialog: fills it from line, runs it and, on 确定,
  // reads quantity, price, amount, remark (and date) back. A text that is no
  // number or date shows one message and gives false, like 取消: the caller
  // changes nothing.
  static bool EditLine(QWidget* owner, TLineChange& line);

 protected:
  // Enter moves through quantity, price, amount and remark, then presses 确定.
  void keyPressEvent(QKeyEvent* event) override;
};

// The dialog while it is shown (nullptr otherwise).
extern TFormrkxg* Formrkxg;
