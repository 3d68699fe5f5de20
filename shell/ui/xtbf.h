// The backup and restore window: copies the database into a backup folder,
// lets the administrator put a backup back in place of the database, and
// holds the folder of the automatic backup made at exit.
#pragma once

#include "shell/DatabaseCopy.h"
#include "shell/ui/MdiChild.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFormxtbf : public TMdiChild<TFormxtbf> {
  Q_OBJECT

 public:
  TFormxtbf();

  QRadioButton* RadioButton1;  // 备份到系统默认路径
  QRadioButton* RadioButton2;  // 备份到指定路径
  QRadioButton* rb3;           // 数据恢复时需选择的源数据路径(备份时的路径)
  QLabel* Label1;              // 路径:
  QLineEdit* Edit1;            // the backup folder
  QPushButton* BitBtn4;        // "..." folder picker
  QLineEdit* Edit2;            // the backup file to restore
  QPushButton* BitBtn5;        // "..." file choice
  QPushButton* spb1;           // 备份
  QPushButton* spb2;           // 恢复
  QPushButton* spSkinButton3;  // 返回
  QPushButton* BitBtn1;        // hidden: the backup
  QPushButton* BitBtn2;        // hidden: the restore
  QPushButton* BitBtn3;        // hidden: 关闭
  QGroupBox* GroupBox2;        // 自动备份目录设置
  QLabel* Label237;
  QLineEdit* Edit213;      // the automatic backup folder
  QPushButton* BitBtn151;  // 选择备份目录

  void FormShow() override;
  void FormClose() override;
  void RadioButton1Click();
  void RadioButton2Click();
  void rb3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn151Click();
  void BitBtn1Click();  // 备份
  void BitBtn2Click();  // 恢复
  void spSkinButton3Click();

  // The message of a failed backup copy, naming its cause.
  static QString BackupFailureText(CopyResult cause);
};
