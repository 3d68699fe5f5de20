/*
 * Signs the operator in and turns the stored rights into enabled menu items. Timer3Timer of the
 * main window creates the dialog, calls FormShow to prepare the hint and the last user code, then
 * runs it modally. BitBtn1Click looks the code up in userk, fills the global operator state and,
 * once the password matches, sets LoginOk and applies the operator's yhqxb rows to the menu.
 * Timer3Timer tests LoginOk afterwards and ends the program when it is false.
 */
#include "shell/ui/login.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"
#include "shell/data/dbware.h"
#include "shell/ui/main.h"

const QString Tloginfm::kFactoryPassword = QStringLiteral("1");

namespace {
const char* const kAdminRowSql = "select * from userk where dm=:dm";
const char* const kOperatorSql = "select * from userk where dm=:tj1 ";
// Here loginuser is matched against the operator's code (dm), while in userk the column of that
// name gives the operator name for the status bar.
const char* const kRightsSql = "select * from yhqxb where loginuser= :tjq1";
}  // namespace

Tloginfm::Tloginfm(TFormmain* owner) : QDialog(owner), main_(owner) {
  setObjectName(QStringLiteral("loginfm"));
  setWindowTitle(QStringLiteral("用户登录"));
  // Reset for each new dialog, so leaving by 退出 or closing the window keeps it false.
  LoginOk = false;  // FormCreate
  Edit1 = new QLineEdit(this);
  Edit2 = new QLineEdit(this);
  Edit2->setEchoMode(QLineEdit::Password);
  lts = new QLabel(this);
  lts->setText(
      QStringLiteral("提示：初次使用请以用户名 admin、密码 %1 登录").arg(kFactoryPassword));
  lts->setStyleSheet(QStringLiteral("color: #b00000;"));
  spSkinButton3 = new QPushButton(QStringLiteral("登录"), this);
  spSkinButton1 = new QPushButton(QStringLiteral("退出"), this);
  BitBtn1 = new QPushButton(QStringLiteral("登陆"), this);
  BitBtn2 = new QPushButton(QStringLiteral("退出"), this);
  BitBtn1->hide();
  BitBtn2->hide();
  // QDialog would otherwise take an auto-default button as its default, and Enter in Edit1 would
  // click it as well as move the focus.
  spSkinButton3->setAutoDefault(false);
  spSkinButton1->setAutoDefault(false);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(500);

  auto* title = new QLabel(AppTitle(), this);
  QFont font = title->font();
  font.setPointSize(font.pointSize() + 4);
  font.setBold(true);
  title->setFont(font);
  title->setAlignment(Qt::AlignCenter);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("用户名："), Edit1);
  form->addRow(QStringLiteral("密  码："), Edit2);
  QHBoxLayout* buttons = RightAlignedButtons({spSkinButton3, spSkinButton1});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(form);
  layout->addWidget(lts);
  layout->addLayout(buttons);
  setMinimumWidth(360);

  connect(Timer1, &QTimer::timeout, this, &Tloginfm::Timer1Timer);
  connect(Edit1, &QLineEdit::returnPressed, this, &Tloginfm::Edit1KeyPress);
  connect(Edit2, &QLineEdit::returnPressed, this, &Tloginfm::Edit2KeyPress);
  connect(BitBtn1, &QPushButton::clicked, this, &Tloginfm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &Tloginfm::BitBtn2Click);
  connect(spSkinButton3, &QPushButton::clicked, this, &Tloginfm::spSkinButton3Click);
  connect(spSkinButton1, &QPushButton::clicked, this, &Tloginfm::spSkinButton1Click);
  Timer1->start();
}

void Tloginfm::FormShow() {
  Query q(&dbhouse->adoconn);
  q.Close();
  q.SetSQL(QString::fromUtf8(kAdminRowSql));
  q.SetParam(QStringLiteral("dm"), QStringLiteral("admin"));
  q.Open();
  // With no admin row there is no field to read, so an empty text is compared instead.
  const QString password = q.IsEmpty() ? QString() : q.AsString(QStringLiteral("pd"));
  q.Close();
  lts->setVisible(password == kFactoryPassword);
  Edit1->setText(AppGlobal->str_jczy);
  Edit1->setFocus();
}

void Tloginfm::Timer1Timer() {
  Timer1->stop();
  Edit1->setFocus();
}

void Tloginfm::Edit1KeyPress() {
  if (!Edit1->text().isEmpty()) Edit2->setFocus();
}

void Tloginfm::Edit2KeyPress() {
  if (!Edit1->text().isEmpty() && !Edit2->text().isEmpty()) BitBtn1Click();
}

void Tloginfm::spSkinButton3Click() { BitBtn1Click(); }
void Tloginfm::spSkinButton1Click() { BitBtn2Click(); }

void Tloginfm::BitBtn1Click() {
  if (Edit2->text().isEmpty() || Edit1->text().isEmpty()) {
    ShowMessage(QStringLiteral("请输和用户名和密码"));
    Edit1->setFocus();
    return;
  }
  // Cleared before the lookup, so an unknown code leaves no name from an earlier attempt.
  OperatorName.clear();
  Query q(&dbhouse->adoconn);
  q.Close();
  q.SetSQL(QString::fromUtf8(kOperatorSql));
  q.SetParam(QStringLiteral("tj1"), Edit1->text());
  q.Open();
  if (q.IsEmpty()) {
    ShowMessage(QStringLiteral("用户或密码输入不对！"));
    q.Close();
    return;
  }
  UserCode = q.AsString(QStringLiteral("dm"));
  UserPassword = q.AsString(QStringLiteral("pd"));
  OperatorName = q.AsString(QStringLiteral("loginuser"));
  if (UserPassword != Edit2->text()) {
    ShowMessage(QStringLiteral("口令错误!,请核对后重新输入！"));
    return;
  }
  // accept() hides the dialog but does not leave this method: the rights, the status bar and the
  // saved user code are all done before the caller tests LoginOk.
  accept();
  LoginOk = true;
  ApplyRights();
  if (main_) {
    main_->sb1->SetPanelText(1, OperatorName);
    main_->sb1->SetPanelText(3, DateText(QDate::currentDate()));
  }
  AppGlobal->str_jczy = Edit1->text();
  AppGlobal->Save();
}

void Tloginfm::BitBtn2Click() {
  // The main window ends the program once the login window has closed unsuccessfully.
  reject();
}

void Tloginfm::ApplyRights() {
  if (main_) ApplyRights(main_->MainMenu1, UserCode);
}

// Rows are matched by objectName, which BuildMenu sets to the component name. Two passes are
// needed: the first switches the items off again for each row, so enabling them there would lose
// what earlier rows had granted. PanelButtonClick tests the same flags, so the rights govern the
// gated navigation buttons too.
void Tloginfm::ApplyRights(QMenuBar* menu, const QString& userCode) {
  Query q(&dbhouse->adoconn);
  q.Close();
  q.SetSQL(QString::fromUtf8(kRightsSql));
  q.SetParam(QStringLiteral("tjq1"), userCode);
  q.Open();
  const QList<QAction*> menus = menu->actions();
  // First pass: every menu that rights can grant starts with all its items off
  // ("帮助" and "退出管理", the last two, are left alone).
  for (q.First(); !q.Eof(); q.Next()) {
    const QString name = q.AsString(QStringLiteral("funcename"));
    // With the six menus of BuildMenu this covers indexes 0 to 3; the second pass, up to size() -
    // 1, also takes in index 4, "帮助".
    for (int i = 0; i < menus.size() - 2; ++i) {
      if (name == menus[i]->objectName()) menus[i]->setEnabled(true);
      // Each action of the bar has to carry a menu. Only its direct items are visited: the
      // summaries inside s_ckhzcx are reached through that submenu's own action.
      for (QAction* item : menus[i]->menu()->actions()) item->setEnabled(false);
    }
  }
  // Second pass: the menus and items the rows name come back on ("退出管理" untouched).
  for (q.First(); !q.Eof(); q.Next()) {
    const QString name = q.AsString(QStringLiteral("funcename"));
    for (int i = 0; i < menus.size() - 1; ++i) {
      if (name == menus[i]->objectName()) menus[i]->setEnabled(true);
      for (QAction* item : menus[i]->menu()->actions())
        if (name == item->objectName()) item->setEnabled(true);
    }
  }
  q.Close();
}
