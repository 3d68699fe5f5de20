// The file chooser with which the document lists attach a file to a
// document. ModalResult 6 (确定) or 7 (取消).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the operator chose: the file's full path, its shown name and a remark.
struct TAttachmentChoice {
  QString path;
  QString name;
  QString remark;
};

class TFormxzddwj : public QDialog {
  Q_OBJECT

 public:
  enum { mrOk = 6, mrCancel = 7 };
  static constexpr int kRemarkLimit = 250;

  explicit TFormxzddwj(QWidget* owner);
  ~TFormxzddwj() override;

  QLabel* Label1;         // the number label, "订单号" by default
  QLineEdit* Edit1;       // the document number (read-only)
  QLineEdit* Edit2;       // 文件名
  QPushButton* BitBtn1;   // 选择文件
  QPlainTextEdit* Memo1;  // 文件说明
  QLineEdit* epath;       // hidden, read-only: the full path
  QPushButton* BitBtn2;   // 确定
  QPushButton* BitBtn3;   // 取消

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void Memo1Change();

  // The lists' side: runs the chooser for a document; true with the choice on
  // 确定. No existing file chosen shows "请选择文件" and gives false.
  static bool Choose(QWidget* owner, const QString& numberLabel, const QString& docNo,
                     TAttachmentChoice& choice);
};

extern TFormxzddwj* Formxzddwj;
