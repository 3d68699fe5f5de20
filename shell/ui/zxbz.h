// The support box of the help menu: who to ask, and an "automatic upgrade"
// that only shows its progress.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TFormzxbz : public QDialog {
  Q_OBJECT

 public:
  explicit TFormzxbz(QWidget* owner);

  QLabel* Label1;
  QProgressBar* ProgressBar1;
  QPushButton* spSkinButton1;  // 自动升级
  QPushButton* spSkinButton2;  // 返回

  void spSkinButton1Click();
  void spSkinButton2Click();
  // One step of the upgrade's progress: 0, 30, 60, 100, then done.
  void UpgradeStep();

 private:
  int step_ = 0;
};
