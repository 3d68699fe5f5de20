#include "shell/ui/main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/program/ProgramFolder.h"
#include "platform/program/ProgramLock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/OffThread.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/StatusPanels.h"
#include "shell/DatabaseCopy.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "shell/ui/MdiChild.h"
#include "shell/ui/UpgradeWindow.h"
#include "shell/ui/WindowRegistry.h"
#include "shell/ui/cssz.h"
#include "shell/ui/login.h"
#include "shell/ui/zxbz.h"

TFormmain* Formmain = nullptr;

namespace {

enum class Click { Window, Submenu, Parameters, Manual, Support, Exit };

struct MenuItemDef {
  QMenu* TFormmain::*menu;  // the top-level menu, or nullptr for the submenu s_ckhzcx
  QAction* TFormmain::*member;
  const char* name;
  const char* caption;
  bool off;  // disabled until a rights row enables it
  Click click;
};

// The main menu in order.
const MenuItemDef kMenuItems[] = {
    {&TFormmain::m_jcsjgl, &TFormmain::s_khgl, "s_khgl", "客户管理", true, Click::Window},
    {&TFormmain::m_jcsjgl, &TFormmain::s_gysgl, "s_gysgl", "供应商管理", true, Click::Window},
    {&TFormmain::m_jcsjgl, &TFormmain::s_spsz, "s_spsz", "商品资料设置", true, Click::Window},
    {&TFormmain::m_jcsjgl, &TFormmain::s_ywygl, "s_ywygl", "业务员管理", true, Click::Window},
    {&TFormmain::m_jcsjgl, &TFormmain::s_jcsz, "s_jcsz", "基础数据设置", true, Click::Parameters},
    {&TFormmain::m_ddgl, &TFormmain::s_bjdgl, "s_bjdgl", "报价单管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_ddgl, "s_ddgl", "销售订单管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_htgl, "s_htgl", "合同管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_cggl, "s_cggl", "采购单管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::N1, "N1", "采购入库管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_ckdgl, "s_ckdgl", "销售出库单管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_cgddgl, "s_cgddgl", "采购对帐单管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_xsddgl, "s_xsddgl", "出库对帐单管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_yskgl, "s_yskgl", "财务收支管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_yfkgl, "s_yfkgl", "财务应收款对账管理(和客户对账)", true,
     Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::N30, "N30", "财务应付款对账(和供应商对账)", false,
     Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_ddpl, "s_ddpl", "订单批量操作管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_ckpl, "s_ckpl", "出库单批量操作管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_cgpl, "s_cgpl", "采购单批量操作管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::N4, "N4", "入库单批量操作管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::s_htpl, "s_htpl", "合同批量操作管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::N3, "N3", "库存管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::N17, "N17", "入库退货管理", true, Click::Window},
    {&TFormmain::m_ddgl, &TFormmain::N18, "N18", "出库退货管理", true, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::N34, "N34", "采购单执行情况查询", true, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::s_ddwjcx, "s_ddwjcx", "销售订单未交货查询", true,
     Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::s_ckhzcx, "s_ckhzcx", "销售出库汇总查询", true,
     Click::Submenu},
    {nullptr, &TFormmain::s_khhz, "s_khhz", "客户销售出库汇总", false, Click::Window},
    {nullptr, &TFormmain::s_sphz, "s_sphz", "商品销售出库汇总", false, Click::Window},
    {nullptr, &TFormmain::s_ywyhz, "s_ywyhz", "业务员销售汇总", false, Click::Window},
    {nullptr, &TFormmain::s_khjsphz, "s_khjsphz", "客户及商品销售汇总", false, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::N9, "N9", "供货商采购汇总", true, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::N13, "N13", "供货商及商品采购汇总", true, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::N22, "N22", "报价单明细查询", false, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::N23, "N23", "合同明细查询", false, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::N24, "N24", "采购单明细查询", false, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::N28, "N28", "订单明细查询", false, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::N26, "N26", "入库明细查询", false, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::N27, "N27", "出库明细查询", false, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::NJXC, "NJXC", "年月日进销存报表", false, Click::Window},
    {&TFormmain::m_ddcx, &TFormmain::NJXC2, "NJXC2", "单个商品进销存明细表", false, Click::Window},
    {&TFormmain::m_xtwh, &TFormmain::N49, "N49", "操作员管理", false, Click::Window},
    {&TFormmain::m_xtwh, &TFormmain::N50, "N50", "操作员授权管理", false, Click::Window},
    {&TFormmain::m_xtwh, &TFormmain::N51, "N51", "数据备份与恢复", false, Click::Window},
    {&TFormmain::m_help, &TFormmain::N12, "N12", "软件使用说明", false, Click::Manual},
    {&TFormmain::m_help, &TFormmain::N6, "N6", "在线帮助", false, Click::Support},
    {&TFormmain::N10, &TFormmain::N11, "N11", "退出", false, Click::Exit},
};

// Items with a separator line above them.
const char* const kSeparatedItems[] = {"N26"};

bool SeparatedItem(const QString& name) {
  for (const char* item : kSeparatedItems)
    if (name == QLatin1String(item)) return true;
  return false;
}

struct PanelButtonDef {
  QPushButton* TFormmain::*member;
  const char* name;
  const char* caption;
  const char* gate;  // the menu item whose Enabled flag it tests ("" = none)
};

// The navigation panel from top to bottom.
const PanelButtonDef kPanelButtons[] = {
    {&TFormmain::spSkinButton8, "spSkinButton8", "报价单管理", "s_bjdgl"},
    {&TFormmain::spSkinButton6, "spSkinButton6", "销售订单管理", "s_ddgl"},
    {&TFormmain::spSkinButton10, "spSkinButton10", "采购单管理", "s_cggl"},
    {&TFormmain::spSkinButton5, "spSkinButton5", "采购入库管理", "N1"},
    {&TFormmain::spSkinButton3, "spSkinButton3", "销售出库管理", "s_ckdgl"},
    {&TFormmain::spSkinButton7, "spSkinButton7", "财务收支管理", "s_yskgl"},
    {&TFormmain::spSkinButton2, "spSkinButton2", "财务应收款对账", "s_yfkgl"},
    {&TFormmain::spSkinButton9, "spSkinButton9", "财务应付款对账", "N30"},
    {&TFormmain::spSkinButton4, "spSkinButton4", "库存管理", "N3"},
    {&TFormmain::spSkinButton13, "spSkinButton13", "基础数据管理", "s_jcsz"},
    {&TFormmain::spSkinButton11, "spSkinButton11", "出库退货明细查询", ""},
};

const PanelButtonDef* FindPanelButton(const QString& name) {
  for (const PanelButtonDef& def : kPanelButtons)
    if (name == QLatin1String(def.name)) return &def;
  return nullptr;
}

}  // namespace

TFormmain::TFormmain(QWidget* parent) : QMainWindow(parent) {
  Formmain = this;
  setObjectName(QStringLiteral("Formmain"));
  setWindowTitle(AppTitle());
  MDIArea = new QMdiArea(this);
  MDIArea->setBackground(QColor(0xc8, 0xd8, 0xe8));  // a plain background in place of a picture
  setCentralWidget(MDIArea);
  SetMdiHost(MDIArea);
  BuildMenu();
  BuildPanel();
  BuildStatusBar();

  // FormCreate: the date format needs no system setting here (every date field
  // shows and reads "yyyy-MM-dd" itself). The login is armed once the start
  // is through with the file (FormShow): a box about it comes first, alone.
  Timer3 = new QTimer(this);
  Timer3->setSingleShot(true);
  Timer3->setInterval(1000);
  connect(Timer3, &QTimer::timeout, this, &TFormmain::Timer3Timer);
}

TFormmain::~TFormmain() {
  // Business windows go before the data module they use.
  for (QMdiSubWindow* frame : MDIArea->subWindowList()) delete frame;
  if (MdiHost() == MDIArea) SetMdiHost(nullptr);
  if (Formmain == this) Formmain = nullptr;
}

void TFormmain::BuildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  auto addMenu = [this](QMenu* TFormmain::*member, const char* name, const char* caption) {
    QMenu* menu = MainMenu1->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    this->*member = menu;
  };
  addMenu(&TFormmain::m_jcsjgl, "m_jcsjgl", "基础数据管理");
  addMenu(&TFormmain::m_ddgl, "m_ddgl", "订单管理(日常管理)");
  addMenu(&TFormmain::m_ddcx, "m_ddcx", "查询管理");
  addMenu(&TFormmain::m_xtwh, "m_xtwh", "系统维护管理");
  addMenu(&TFormmain::m_help, "m_help", "帮助");
  addMenu(&TFormmain::N10, "N10", "退出管理");

  QMenu* submenu = nullptr;
  for (const MenuItemDef& def : kMenuItems) {
    const QString name = QString::fromUtf8(def.name);
    const QString caption = QString::fromUtf8(def.caption);
    QAction* action;
    if (def.click == Click::Submenu) {
      submenu = (this->*def.menu)->addMenu(caption);
      submenu->setObjectName(name);
      action = submenu->menuAction();
    } else {
      QMenu* menu = def.menu ? this->*def.menu : submenu;
      if (SeparatedItem(name)) menu->addSeparator();
      action = menu->addAction(caption);
    }
    action->setObjectName(name);
    action->setEnabled(!def.off);
    this->*def.member = action;
    switch (def.click) {
      case Click::Window:
        connect(action, &QAction::triggered, this, [this, name] { MenuItemClick(name); });
        break;
      case Click::Parameters:
        connect(action, &QAction::triggered, this, &TFormmain::s_jcszClick);
        break;
      case Click::Manual:
        connect(action, &QAction::triggered, this, &TFormmain::N12Click);
        break;
      case Click::Support:
        connect(action, &QAction::triggered, this, &TFormmain::N6Click);
        break;
      case Click::Exit:
        connect(action, &QAction::triggered, this, &TFormmain::N11Click);
        break;
      case Click::Submenu:
        break;
    }
  }
}

void TFormmain::BuildPanel() {
  NavPanel = new QWidget(this);
  NavPanel->setObjectName(QStringLiteral("NavPanel"));
  NavCaption = new QToolButton(NavPanel);
  NavCaption->setText(QStringLiteral("导航向导"));
  NavCaption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  NavCaption->setArrowType(Qt::DownArrow);
  NavCaption->setCheckable(true);
  NavCaption->setChecked(true);
  NavCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* buttons = new QWidget(NavPanel);
  auto* buttonLayout = new QVBoxLayout(buttons);
  buttonLayout->setContentsMargins(4, 4, 4, 4);
  for (const PanelButtonDef& def : kPanelButtons) {
    auto* button = new QPushButton(QString::fromUtf8(def.caption), buttons);
    button->setObjectName(QString::fromUtf8(def.name));
    button->setMinimumHeight(34);
    this->*def.member = button;
    buttonLayout->addWidget(button);
    const QString name = QString::fromUtf8(def.name);
    connect(button, &QPushButton::clicked, this, [this, name] { PanelButtonClick(name); });
  }
  buttonLayout->addStretch();
  // The panel rolls up to its caption.
  connect(NavCaption, &QToolButton::toggled, this, [this, buttons](bool open) {
    buttons->setVisible(open);
    NavCaption->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  });
  auto* layout = new QVBoxLayout(NavPanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(NavCaption);
  layout->addWidget(buttons, 1);
  NavPanel->setFixedWidth(150);

  auto* dock = new QDockWidget(this);
  dock->setObjectName(QStringLiteral("NavDock"));
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock->setTitleBarWidget(new QWidget(dock));
  dock->setWidget(NavPanel);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
}

void TFormmain::BuildStatusBar() {
  sb1 = new StatusPanels(this);
  sb1->setObjectName(QStringLiteral("sb1"));
  sb1->AddPanel(200, true, QStringLiteral("操作员名"));
  sb1->AddPanel(200);
  sb1->AddPanel(200, true, QStringLiteral("日期"));
  sb1->AddPanel(200);
  setStatusBar(sb1);
}

QAction* TFormmain::MenuItem(const QString& name) const {
  for (const MenuItemDef& def : kMenuItems)
    if (name == QLatin1String(def.name)) return this->*def.member;
  return nullptr;
}

QPushButton* TFormmain::PanelButton(const QString& name) const {
  const PanelButtonDef* def = FindPanelButton(name);
  return def ? this->*def->member : nullptr;
}

void TFormmain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
}

void TFormmain::FormShow() {
  if (shown_) return;
  shown_ = true;
  try {
    dbhouse->adoconn.Close();
    dbhouse->adoconn.Open(DatabasePath());
  } catch (const DbError&) {
    // The program ends here: no login, no settings written now, no backup copy.
    terminating_ = true;
    ShowMessage(QStringLiteral("data error"));
    return;
  }
  // A file it cannot bring up to date the program cannot use (a summary reads
  // sums the upgrade makes); the box has said why. One up to date that it
  // cannot write still opens, to be looked at.
  if (!UpgradeSchemaAtStart(dbhouse->adoconn)) {
    terminating_ = true;
    return;
  }
  if (AppGlobal->strautopath.isEmpty()) AppGlobal->strautopath = DefaultBackupFolder();
  AppGlobal->Save();
  // What an exit copy or a backup cut off by a crash or a power cut left behind.
  if (QFileInfo(AppGlobal->strautopath).isDir()) TidyAutoBackups(AppGlobal->strautopath);
  for (const QString& folder : {AppGlobal->strautopath, DefaultBackupFolder()})
    TidyBackupFolder(folder);
  Timer3->start();
}

void TFormmain::Timer3Timer() {
  Timer3->stop();
  {
    Tloginfm login(this);
    login.FormShow();
    Dialogs::Get().Exec(&login);
  }
  if (LoginOk) return;
  close();
  QCoreApplication::quit();
}

void TFormmain::CloseChildForms() {
  for (QMdiSubWindow* frame : MDIArea->subWindowList()) frame->close();
}

void TFormmain::MenuItemClick(const QString& item) {
  CloseChildForms();
  const TWindowKind* kind = FindWindowKind(item);
  if (!kind) return;  // its window comes with a later part of the program
  if (QWidget* window = kind->create()) ShowMdiChild(window);
}

void TFormmain::PanelButtonClick(const QString& button) {
  const PanelButtonDef* def = FindPanelButton(button);
  if (!def) return;
  const QString gate = QString::fromUtf8(def->gate);
  if (!gate.isEmpty() && !MenuItem(gate)->isEnabled()) {
    ShowMessage(QStringLiteral("您没有此权限！"));
    return;
  }
  if (button == QLatin1String("spSkinButton5")) return spSkinButton5Click();
  if (button == QLatin1String("spSkinButton13")) return s_jcszClick();
  MenuItemClick(gate.isEmpty() ? button : gate);
}

void TFormmain::spSkinButton5Click() {
  // The inbound list opens beside the open windows, and only once.
  const TWindowKind* kind = FindWindowKind(QStringLiteral("N1"));
  if (!kind || (kind->isOpen && kind->isOpen())) return;
  if (QWidget* window = kind->create()) ShowMdiChild(window);
}

void TFormmain::s_jcszClick() {
  CloseChildForms();
  TFormcssz form(this);
  form.FormShow();
  Dialogs::Get().Exec(&form);
}

void TFormmain::N11Click() { close(); }

void TFormmain::N12Click() {
  Dialogs::Get().ShellOpen(ProgramFolder() + QStringLiteral("操作说明"));
}

void TFormmain::N6Click() {
  TFormzxbz box(this);
  Dialogs::Get().Exec(&box);
}

void TFormmain::closeEvent(QCloseEvent* event) {
  if (!terminating_) FormClose();
  event->accept();
}

void TFormmain::FormClose() {
  CloseChildForms();
  // The user is done: the window goes at once, the copy of a large file and
  // the removal of the copies it supersedes follow without it.
  hide();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  AutoBackup(QDateTime::currentDateTime());
}

namespace {

// The copy of a large file takes a while after the main window has gone: a
// small window says what runs until it is done, and a second start is told.
CopyResult ExitCopyShown(const QString& folder, const QDateTime& now) {
  ProgramEnding ending(ProgramFolder());
  ProgressWindow window(TFormmain::kExitCopyText);
  window.setObjectName(QStringLiteral("ExitCopyWindow"));
  window.show();
  const QString database = DatabasePath();
  CopyResult copied = CopyResult::Ok;
  // The program's windows and its connection are closed: the timers left
  // (the status bar's) may run.
  RunOffThread(
      [&](ProgressSink& told) {
        told.Start(0);  // the kernel copies: no steps to tell
        copied = AutoBackupCopy(database, folder, now);
        told.Finish();
      },
      window.Progress(), TimersDuringRun::Fire);
  return copied;
}

}  // namespace

void TFormmain::AutoBackup(const QDateTime& now) {
  try {
    dbhouse->adoconn.Close();
    const QString folder = AppGlobal->strautopath;
    if (folder.trimmed().isEmpty()) return;
    const CopyResult copied = ExitCopyShown(folder, now);
    // The window is gone, but a copy the user counts on is not there: say so
    // before the program ends (the earlier copies are all kept).
    if (copied != CopyResult::Ok)
      ShowBox(AutoBackupFailureText(copied), AppTitle(), Dialogs::Icon::Warning);
  } catch (...) {
    // The program ends all the same.
  }
}

QString TFormmain::AutoBackupFailureText(CopyResult cause) {
  return QStringLiteral(
             "退出时的自动备份没有完成：%1。以前的自动备份都已保留，请检查自动备份路径。")
      .arg(CopyFailureCause(cause));
}
