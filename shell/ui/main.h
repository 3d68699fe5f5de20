// The main window: the MDI parent of every business window, with the main
// menu, the navigation panel and the status bar. It opens the database,
// asks for the login, opens one business window at a time and copies the
// database into the automatic backup folder when it closes.
#pragma once

#include <QDateTime>
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QToolButton;
class StatusPanels;
enum class CopyResult;

class TFormmain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFormmain(QWidget* parent = nullptr);
  ~TFormmain() override;

  QMenuBar* MainMenu1;
  // The six top-level menus, in order.
  QMenu* m_jcsjgl;  // 基础数据管理
  QMenu* m_ddgl;    // 订单管理(日常管理)
  QMenu* m_ddcx;    // 查询管理
  QMenu* m_xtwh;    // 系统维护管理
  QMenu* m_help;    // 帮助
  QMenu* N10;       // 退出管理
  // 基础数据管理
  QAction *s_khgl, *s_gysgl, *s_spsz, *s_ywygl, *s_jcsz;
  // 订单管理(日常管理)
  QAction *s_bjdgl, *s_ddgl, *s_htgl, *s_cggl, *N1, *s_ckdgl, *s_cgddgl, *s_xsddgl, *s_yskgl,
      *s_yfkgl, *N30, *s_ddpl, *s_ckpl, *s_cgpl, *N4, *s_htpl, *N3, *N17, *N18;
  // 查询管理 (s_ckhzcx is the submenu of the four sales summaries)
  QAction *N34, *s_ddwjcx, *s_ckhzcx, *s_khhz, *s_sphz, *s_ywyhz, *s_khjsphz, *N9, *N13, *N22, *N23,
      *N24, *N28, *N26, *N27, *NJXC, *NJXC2;
  // 系统维护管理, 帮助, 退出管理
  QAction *N49, *N50, *N51, *N12, *N6, *N11;

  QMdiArea* MDIArea;
  // The navigation panel "导航向导" (rolls up on its caption).
  QWidget* NavPanel;
  QToolButton* NavCaption;
  QPushButton *spSkinButton8, *spSkinButton6, *spSkinButton10, *spSkinButton5, *spSkinButton3,
      *spSkinButton7, *spSkinButton2, *spSkinButton9, *spSkinButton4, *spSkinButton13,
      *spSkinButton11;

  // Panels: 0 "操作员名", 1 the operator, 2 "日期", 3 the login date.
  StatusPanels* sb1;
  QTimer* Timer3;  // the one-shot login timer

  // A menu item or panel button by component name (nullptr when none).
  QAction* MenuItem(const QString& name) const;
  QPushButton* PanelButton(const QString& name) const;

  // Opens the database and brings it up to date, once: the program block runs
  // it before the window shows, so that a box about the file comes alone and
  // is answered first (else the first show runs it). Arms the login after,
  // unless the program ends (Terminating).
  void FormShow();
  void Timer3Timer();
  // Closes every open business window.
  void CloseChildForms();
  // A menu item that opens a business window: closes the open ones first.
  void MenuItemClick(const QString& item);
  // A navigation button: the permission gate, then what its menu item does.
  void PanelButtonClick(const QString& button);
  void s_jcszClick();         // 基础数据设置: the modal parameters window
  void spSkinButton5Click();  // 采购入库管理 beside the open windows
  void N11Click();            // 退出
  void N12Click();            // 软件使用说明: the manual folder
  void N6Click();             // 在线帮助: the support box
  void FormClose();
  // The automatic copy of the database for the hour of now, under a small
  // window that says so; errors are ignored.
  void AutoBackup(const QDateTime& now);
  // The line of the small window over the exit copy.
  static inline const QString kExitCopyText =
      QStringLiteral("正在退出：正在把数据库复制到自动备份文件夹，请稍候…");
  // What the user reads when the exit copy could not be made.
  static QString AutoBackupFailureText(CopyResult cause);

  // True after the database could not be opened: the program ends.
  bool Terminating() const { return terminating_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu();
  void BuildPanel();
  void BuildStatusBar();

  bool shown_ = false;
  bool terminating_ = false;
};

// The main window of the run (nullptr before it is created).
extern TFormmain* Formmain;
