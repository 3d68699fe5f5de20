// The main window: menu and rights, the window-opening protocol, the panel's
// permission gate, the start without a database and the automatic backup.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "app/WindowCatalogue.h"
#include "platform/db/Progress.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StatusPanels.h"
#include "shell/DatabaseCopy.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"
#include "shell/data/Schema.h"
#include "shell/data/Statistics.h"
#include "shell/data/dbware.h"
#include "shell/ui/UpgradeWindow.h"
#include "shell/ui/cssz.h"
#include "shell/ui/user.h"
#include "shell/ui/xtbf.h"
#include "shell/ui/yhsqgl.h"
#include "shell/ui/zxbz.h"
#include "support/OtherProgram.h"
#include "support/SlowReads.h"
#include "support/UnwritableFile.h"
#include "tests/shell/ShellFixture.h"

namespace {

using Window1 = TTestWindow<1>;
using Window2 = TTestWindow<2>;
using Inbound = TTestWindow<3>;

const QStringList kPanelButtons = {"spSkinButton8",  "spSkinButton6", "spSkinButton10",
                                   "spSkinButton5",  "spSkinButton3", "spSkinButton7",
                                   "spSkinButton2",  "spSkinButton9", "spSkinButton4",
                                   "spSkinButton13", "spSkinButton11"};

QStringList EnabledItems(QMenu* menu) {
  QStringList names;
  for (QAction* a : menu->actions())
    if (a->isEnabled() && !a->isSeparator()) names << a->objectName();
  return names;
}

class MainWindow : public ShellFixture {
 protected:
  void AddOperator(const QString& code, const QString& password, const QStringList& rights) {
    Db().Execute(
        QStringLiteral("insert into userk(dm,loginuser,userid,pd) values(:dm,:dm,'002',:pd)"),
        {{QStringLiteral("dm"), code}, {QStringLiteral("pd"), password}});
    for (const QString& right : rights)
      Db().Execute(
          QStringLiteral("insert into yhqxb(loginuser,funcename,funccname) values(:u,:f,:f)"),
          {{QStringLiteral("u"), code}, {QStringLiteral("f"), right}});
  }
};

TEST_F(MainWindow, MenuHasEveryItemWithItsDesignTimeState) {
  TFormmain& main = Main();
  QStringList menus;
  for (QAction* a : main.MainMenu1->actions()) menus << a->objectName() + ":" + a->text();
  EXPECT_EQ(menus,
            QStringList({"m_jcsjgl:基础数据管理", "m_ddgl:订单管理(日常管理)", "m_ddcx:查询管理",
                         "m_xtwh:系统维护管理", "m_help:帮助", "N10:退出管理"}));
  EXPECT_EQ(main.m_ddgl->actions().size(), 19);
  EXPECT_EQ(main.m_ddcx->actions().size(), 14);  // a separator above N26
  EXPECT_EQ(main.s_ckhzcx->menu()->actions().size(), 4);
  EXPECT_EQ(main.s_khgl->text(), QStringLiteral("客户管理"));
  // Before any login only the items that need no right are usable.
  EXPECT_EQ(EnabledItems(main.m_jcsjgl), QStringList());
  EXPECT_EQ(EnabledItems(main.m_ddgl), QStringList({"N30"}));
  EXPECT_EQ(EnabledItems(main.m_ddcx),
            QStringList({"N22", "N23", "N24", "N28", "N26", "N27", "NJXC", "NJXC2"}));
  EXPECT_EQ(EnabledItems(main.m_xtwh), QStringList({"N49", "N50", "N51"}));
  EXPECT_EQ(EnabledItems(main.s_ckhzcx->menu()),
            QStringList({"s_khhz", "s_sphz", "s_ywyhz", "s_khjsphz"}));
  EXPECT_EQ(main.sb1->PanelCount(), 4);
  EXPECT_EQ(main.sb1->PanelText(0), QStringLiteral("操作员名"));
  EXPECT_EQ(main.sb1->PanelText(2), QStringLiteral("日期"));
  EXPECT_EQ(main.sb1->Panel(1)->width(), 200);
  EXPECT_EQ(main.NavCaption->text(), QStringLiteral("导航向导"));
  EXPECT_EQ(main.spSkinButton5->text(), QStringLiteral("采购入库管理"));
  EXPECT_EQ(main.windowTitle(), AppTitle());
}

TEST_F(MainWindow, AdministratorLoginEnablesEveryCatalogueItem) {
  AppGlobal->str_jczy = QStringLiteral("nobody");
  Login(QStringLiteral("admin"), QStringLiteral("1"));
  TFormmain& main = Main();
  ASSERT_TRUE(LoginOk);
  Query q(&Db());
  q.SetSQL(QStringLiteral("select funcename from scd"));
  q.Open();
  ASSERT_EQ(q.RecordCount(), 40);  // every direct item of the four menus
  for (q.First(); !q.Eof(); q.Next()) {
    QAction* item = main.MenuItem(q.AsString(QStringLiteral("funcename")));
    ASSERT_NE(item, nullptr) << q.AsString(QStringLiteral("funcename")).toStdString();
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
  }
  EXPECT_EQ(main.sb1->PanelText(1), QStringLiteral("admin"));
  EXPECT_EQ(main.sb1->PanelText(3), DateText(QDate::currentDate()));
  EXPECT_EQ(AppGlobal->str_jczy, QStringLiteral("admin"));
  EXPECT_TRUE(QFileInfo(AppGlobal->IniFileName).isFile());
  EXPECT_TRUE(main.isVisible());
}

TEST_F(MainWindow, OneRightLeavesOneMenuItemAndOnePanelButton) {
  AddOperator(QStringLiteral("u1"), QStringLiteral("7"), {QStringLiteral("s_ddgl")});
  Login(QStringLiteral("u1"), QStringLiteral("7"));
  TFormmain& main = Main();
  EXPECT_EQ(EnabledItems(main.m_jcsjgl), QStringList());
  EXPECT_EQ(EnabledItems(main.m_ddgl), QStringList({"s_ddgl"}));
  EXPECT_EQ(EnabledItems(main.m_ddcx), QStringList());
  EXPECT_EQ(EnabledItems(main.m_xtwh), QStringList());
  EXPECT_EQ(EnabledItems(main.m_help), QStringList({"N12", "N6"}));
  EXPECT_TRUE(main.N11->isEnabled());

  RegisterMdiWindow<Window1>(QStringLiteral("s_ddgl"));
  RegisterMdiWindow<Window2>(QStringLiteral("spSkinButton11"));
  for (const QString& button : kPanelButtons) {
    dialogs_.ClearBoxes();
    main.PanelButton(button)->click();
    const bool allowed =
        button == QLatin1String("spSkinButton6") || button == QLatin1String("spSkinButton11");
    EXPECT_EQ(dialogs_.Texts(),
              allowed ? QStringList() : QStringList({QStringLiteral("您没有此权限！")}))
        << button.toStdString();
  }
  // A refused button left the window it found open.
  EXPECT_NE(Window2::Instance(), nullptr);
  EXPECT_EQ(OpenFrames(), 1);
}

TEST_F(MainWindow, OperatorWithoutRightsKeepsTheDesignTimeStates) {
  AddOperator(QStringLiteral("u2"), QStringLiteral("5"), {});
  Login(QStringLiteral("u2"), QStringLiteral("5"));
  TFormmain& main = Main();
  EXPECT_EQ(EnabledItems(main.m_ddgl), QStringList({"N30"}));
  EXPECT_EQ(EnabledItems(main.m_xtwh), QStringList({"N49", "N50", "N51"}));
  EXPECT_FALSE(main.s_ckhzcx->isEnabled());
}

TEST_F(MainWindow, OpeningAWindowClosesTheOpenOneEvenOfTheSameKind) {
  Window1::Reset();
  Window2::Reset();
  Inbound::Reset();
  RegisterMdiWindow<Window1>(QStringLiteral("s_ddgl"));
  RegisterMdiWindow<Window2>(QStringLiteral("s_bjdgl"));
  RegisterMdiWindow<Inbound>(QStringLiteral("N1"));
  Login(QStringLiteral("admin"), QStringLiteral("1"));
  TFormmain& main = Main();

  main.s_ddgl->trigger();
  Window1* first = Window1::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parentWidget(), main.MDIArea->subWindowList().value(0));
  main.s_ddgl->trigger();  // the same kind: closed and opened afresh
  EXPECT_EQ(Window1::created, 2);
  EXPECT_EQ(Window1::closed, 1);
  EXPECT_NE(Window1::Instance(), nullptr);
  EXPECT_EQ(OpenFrames(), 1);
  main.s_bjdgl->trigger();
  EXPECT_EQ(Window1::Instance(), nullptr);
  EXPECT_NE(Window2::Instance(), nullptr);
  EXPECT_EQ(OpenFrames(), 1);

  // "采购入库管理" from the panel opens beside the open window, and only once.
  main.spSkinButton5->click();
  EXPECT_NE(Window2::Instance(), nullptr);
  EXPECT_NE(Inbound::Instance(), nullptr);
  EXPECT_EQ(OpenFrames(), 2);
  main.spSkinButton5->click();
  EXPECT_EQ(Inbound::created, 1);
  EXPECT_EQ(OpenFrames(), 2);
  // The menu item of the same list closes everything first.
  main.N1->trigger();
  EXPECT_EQ(Window2::Instance(), nullptr);
  EXPECT_EQ(Inbound::created, 2);
  EXPECT_EQ(OpenFrames(), 1);

  // A window closing itself clears its slot and takes its frame along.
  Inbound::Instance()->close();
  EXPECT_EQ(Inbound::Instance(), nullptr);
  EXPECT_EQ(OpenFrames(), 0);
  FlushDeletes();
  // An item without a window yet only closes the open ones.
  main.s_ddgl->trigger();
  main.s_khgl->trigger();
  EXPECT_EQ(Window1::Instance(), nullptr);
  EXPECT_EQ(OpenFrames(), 0);
}

TEST_F(MainWindow, BusinessWindowsOpenMaximisedWithTheProgramIconAndOneTitle) {
  Window1::Reset();
  RegisterMdiWindow<Window1>(QStringLiteral("s_ddgl"));
  const QIcon appIcon = QApplication::windowIcon();
  QApplication::setWindowIcon(ProgramIcon());
  Login(QStringLiteral("admin"), QStringLiteral("1"));
  TFormmain& main = Main();
  main.s_ddgl->trigger();
  Window1* window = Window1::Instance();
  ASSERT_NE(window, nullptr);
  window->setWindowTitle(QStringLiteral("销售订单管理"));
  QMdiSubWindow* frame = main.MDIArea->subWindowList().value(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isMaximized());
  EXPECT_FALSE(frame->windowIcon().isNull());
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Zenvar销售订单管理软件 - [销售订单管理]"));
  QApplication::setWindowIcon(appIcon);
}

TEST(Application, TitlesGetNoSecondProgramNameAndQtDialogsSpeakChinese) {
  const QString name = QCoreApplication::applicationName();
  SetUpApplication(*qApp);
  // The platform appends the display name to every window title.
  EXPECT_NE(QGuiApplication::applicationDisplayName(), AppTitle());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("打印"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
  for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  QCoreApplication::setApplicationName(name);
  QApplication::setWindowIcon(QIcon());
}

TEST_F(MainWindow, WalkingTheMenuOpensEveryShellWindow) {
  RegisterWindows();
  Login(QStringLiteral("admin"), QStringLiteral("1"));
  TFormmain& main = Main();
  main.N49->trigger();
  ASSERT_NE(Tuserfm::Instance(), nullptr);
  EXPECT_TRUE(Tuserfm::Instance()->isVisible());
  main.N50->trigger();
  EXPECT_EQ(Tuserfm::Instance(), nullptr);
  ASSERT_NE(Tyhsqglfm::Instance(), nullptr);
  main.N51->trigger();
  EXPECT_EQ(Tyhsqglfm::Instance(), nullptr);
  ASSERT_NE(TFormxtbf::Instance(), nullptr);
  EXPECT_EQ(OpenFrames(), 1);

  // The parameters window is modal and closes the open windows first.
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_NE(qobject_cast<TFormcssz*>(d), nullptr);
    return 0;
  });
  main.s_jcsz->trigger();
  EXPECT_EQ(OpenFrames(), 0);
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_NE(qobject_cast<TFormcssz*>(d), nullptr);
    return 0;
  });
  main.spSkinButton13->click();

  // Every other business item: its window is wired by its own part of the program.
  for (QAction* top : main.MainMenu1->actions().mid(0, 4))
    for (QAction* item : top->menu()->actions())
      if (item->isEnabled() && !item->menu() && item != main.s_jcsz) item->trigger();
  EXPECT_NE(TFormxtbf::Instance(), nullptr);  // N51 came last
  EXPECT_TRUE(dialogs_.AllUsed());

  main.N12->trigger();
  EXPECT_EQ(dialogs_.Opened(), QStringList({Folder() + QStringLiteral("操作说明")}));
  dialogs_.OnExec([](QDialog* d) {
    auto* box = qobject_cast<TFormzxbz*>(d);
    EXPECT_NE(box, nullptr);
    box->spSkinButton1Click();
    EXPECT_TRUE(box->ProgressBar1->isVisibleTo(box));
    EXPECT_EQ(box->ProgressBar1->value(), 0);
    for (int step = 0; step < 4; ++step) box->UpgradeStep();
    EXPECT_FALSE(box->ProgressBar1->isVisibleTo(box));
    box->spSkinButton2Click();
    return box->result();
  });
  main.N6->trigger();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("已升级完成！"));
  EXPECT_EQ(OpenFrames(), 1);  // the support box closes nothing

  main.N11->trigger();
  EXPECT_FALSE(main.isVisible());
  EXPECT_FALSE(dbhouse->adoconn.Connected());
  EXPECT_EQ(QDir(AppGlobal->strautopath).entryList(QDir::Files).size(), 1);
}

TEST_F(MainWindow, StartFillsTheDefaultBackupFolderAndWritesTheSettings) {
  AppGlobal->strautopath.clear();
  QFile::remove(AppGlobal->IniFileName);
  Main();
  EXPECT_EQ(AppGlobal->strautopath, Folder() + QStringLiteral("backup"));
  QFile ini(AppGlobal->IniFileName);
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(ini.readAll())
                  .contains(QStringLiteral("strautopath=") + Folder() + "backup"));
  EXPECT_TRUE(Main().Timer3->isSingleShot());
}

TEST_F(MainWindow, MissingDatabaseGivesDataErrorAndNoBackup) {
  dbhouse->adoconn.Close();
  ASSERT_TRUE(QFile::remove(DatabasePath()));
  AppGlobal->strautopath = Folder() + QStringLiteral("backup");
  TFormmain& main = Main();
  EXPECT_EQ(dialogs_.Texts(), QStringList({QStringLiteral("data error")}));
  EXPECT_TRUE(main.Terminating());
  EXPECT_FALSE(main.Timer3->isActive());
  main.close();
  EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("backup")));
}

TEST_F(MainWindow, AbandonedLoginClosesTheWindowWithABackup) {
  AppGlobal->strautopath = Folder() + QStringLiteral("backup");
  dialogs_.OnExec([](QDialog* d) {
    auto* login = static_cast<Tloginfm*>(d);
    login->spSkinButton1Click();
    return login->result();
  });
  Main().Timer3Timer();
  EXPECT_FALSE(LoginOk);
  EXPECT_FALSE(Main().isVisible());
  EXPECT_EQ(QDir(Folder() + QStringLiteral("backup")).entryList(QDir::Files).size(), 1);
}

// Calls back when the watched window is hidden.
class HideWatch : public QObject {
 public:
  explicit HideWatch(std::function<void()> onHide) : onHide_(std::move(onHide)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) onHide_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onHide_;
};

// Copying a large file takes a while: the user sees the window go first.
TEST_F(MainWindow, TheWindowIsGoneBeforeTheExitCopyIsWritten) {
  const QString folder = Folder() + QStringLiteral("backup");
  AppGlobal->strautopath = folder;
  TFormmain& main = Main();
  main.show();
  qsizetype copiesWhenHidden = -1;
  HideWatch watch([&] { copiesWhenHidden = QDir(folder).entryList(QDir::Files).size(); });
  main.installEventFilter(&watch);
  main.close();
  main.removeEventFilter(&watch);
  EXPECT_EQ(copiesWhenHidden, 0);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST_F(MainWindow, AutomaticBackupKeepsOneCopyPerHourHoldingTheLaterOne) {
  const QString folder = Folder() + QStringLiteral("auto");
  AppGlobal->strautopath = folder;
  TFormmain& main = Main();
  const QDate day(2026, 12, 12);
  main.AutoBackup(QDateTime(day, QTime(4, 10)));
  dbhouse->adoconn.Open(DatabasePath());
  Db().Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('付款方式','现金')"));
  main.AutoBackup(QDateTime(day, QTime(4, 59)));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files),
            QStringList({QStringLiteral("2026121204djdb.mdb")}));
  {
    Connection copy;
    copy.Open(folder + QStringLiteral("/2026121204djdb.mdb"));
    EXPECT_EQ(copy.Scalar(QStringLiteral("select count(*) from dd_fzb")).toInt(), 1);
  }
  main.AutoBackup(QDateTime(day, QTime(5, 0)));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);

  // A folder whose parent is missing: no copy, and the user is told.
  AppGlobal->strautopath = Folder() + QStringLiteral("no/such");
  main.AutoBackup(QDateTime(day, QTime(6, 0)));
  EXPECT_FALSE(QFileInfo::exists(AppGlobal->strautopath));
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(AutoBackupName(QDateTime(day, QTime(23, 5))), QStringLiteral("2026121223djdb.mdb"));
}

TEST_F(MainWindow, AutomaticBackupKeepsTheNewestThirtyCopiesAndNoOtherFiles) {
  const QString folder = Folder() + QStringLiteral("auto");
  QDir().mkpath(folder);
  AppGlobal->strautopath = folder;
  const QDateTime first(QDate(2026, 11, 1), QTime(8, 0));
  const QStringList others{QStringLiteral("djdb.mdb"), QStringLiteral("2026djdb.mdb"),
                           QStringLiteral("2026110107djdb.mdb.bak"), QStringLiteral("备份.mdb")};
  for (const QString& name : others) QFile(folder + '/' + name).open(QIODevice::WriteOnly);
  for (int hour = 0; hour < 34; ++hour) {
    QFile copy(folder + '/' + AutoBackupName(first.addSecs(hour * 3600)));
    copy.open(QIODevice::WriteOnly);
  }
  Main().AutoBackup(first.addDays(3));
  QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
  for (const QString& name : others) EXPECT_TRUE(left.removeOne(name)) << name.toStdString();
  ASSERT_EQ(left.size(), kKeptAutoBackups);
  EXPECT_EQ(left.first(), AutoBackupName(first.addSecs(5 * 3600)));
  EXPECT_EQ(left.last(), AutoBackupName(first.addDays(3)));
  Connection copy;
  copy.Open(folder + '/' + left.last());
  EXPECT_GT(copy.Scalar(QStringLiteral("select count(*) from userk")).toInt(), 0);
}

}  // namespace

// An exit copy cut off part-way leaves its temporary file, or a 31st and 32nd
// copy when stopped between the rename and the pruning: the next start removes both.
TEST_F(MainWindow, StartRemovesWhatACutOffExitCopyLeft) {
  const QString folder = Folder() + QStringLiteral("auto");
  QDir().mkpath(folder);
  AppGlobal->strautopath = folder;
  AppGlobal->Save();
  const QDateTime first(QDate(2026, 11, 1), QTime(8, 0));
  for (int hour = 0; hour < kKeptAutoBackups + 2; ++hour)
    QFile(folder + '/' + AutoBackupName(first.addSecs(hour * 3600))).open(QIODevice::WriteOnly);
  const QString cutOff = folder + '/' + AutoBackupName(first.addDays(2)) + QStringLiteral(".part");
  {
    QFile part(cutOff);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    QFile database(DatabasePath());
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    part.write(database.read(database.size() / 2));
  }
  QFile(folder + QStringLiteral("/notes.part")).open(QIODevice::WriteOnly);
  Main();
  QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
  EXPECT_TRUE(left.removeOne(QStringLiteral("notes.part")));  // not ours
  ASSERT_EQ(left.size(), kKeptAutoBackups);
  EXPECT_EQ(left.first(), AutoBackupName(first.addSecs(2 * 3600)));
  EXPECT_FALSE(QFileInfo::exists(cutOff));
}

// A database an earlier version left in WAL mode, its log holding committed
// rows: the start keeps them and leaves the file in rollback-journal mode.
TEST_F(MainWindow, StartTakesTheDatabaseOutOfWalModeKeepingItsData) {
  dbhouse->adoconn.Close();
  const QString database = DatabasePath(), log = DatabasePath() + QStringLiteral("-wal");
  {
    Connection other;
    other.Open(database);
    other.Execute(QStringLiteral("pragma journal_mode=wal"));
    other.Execute(QStringLiteral("pragma wal_autocheckpoint=0"));
    other.Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('付款方式','现金')"));
    // The files as a program killed now leaves them.
    ASSERT_TRUE(QFile::copy(database, Folder() + QStringLiteral("killed.mdb")));
    ASSERT_TRUE(QFile::copy(log, Folder() + QStringLiteral("killed.mdb-wal")));
  }
  ASSERT_TRUE(QFile::remove(database));
  ASSERT_TRUE(QFile::rename(Folder() + QStringLiteral("killed.mdb"), database));
  ASSERT_TRUE(QFile::rename(Folder() + QStringLiteral("killed.mdb-wal"), log));
  Main();
  EXPECT_EQ(Scalar(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("delete"));
  EXPECT_EQ(Scalar(QStringLiteral("select count(*) from dd_fzb")).toInt(), 1);
  EXPECT_EQ(QDir(Folder() + QStringLiteral("dat")).entryList(QDir::Files),
            QStringList({QStringLiteral("djdb.mdb")}));
}

// A file an earlier version made lacks indexes that take a while to build on a
// large file: the start builds them under the upgrade window, before the login.
TEST_F(MainWindow, StartBuildsMissingIndexesUnderTheUpgradeWindow) {
  const QStringList dropped{QStringLiteral("ix_dd_ckmxbls_xsdh_spbh"),
                            QStringLiteral("ix_dd_ckmxb_spbh_drq"),
                            QStringLiteral("ix_dd_ckhzb_drq")};
  for (const QString& index : dropped) {
    ASSERT_EQ(Scalar(QStringLiteral("select count(*) from sqlite_master where name=:n"),
                     {{QStringLiteral("n"), index}})
                  .toInt(),
              1)
        << index.toStdString();
    Db().Execute(QStringLiteral("drop index ") + index);
  }
  struct Watcher : ProgressSink {
    int starts = 0, steps = 0, finishes = 0;
    QString shownText;
    void Start(int) override {
      ++starts;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TUpgradeWindow*>(w); window && window->isVisible())
          shownText = window->Label1->text();
    }
    void Step(int) override { ++steps; }
    void Finish() override { ++finishes; }
  } watcher;
  WatchSchemaUpgrade(&watcher);
  Main();
  WatchSchemaUpgrade(nullptr);
  EXPECT_EQ(watcher.starts, 2);  // the schema, the kept sums' check
  EXPECT_GT(watcher.steps, 0);
  EXPECT_EQ(watcher.finishes, 2);
  EXPECT_EQ(watcher.shownText, QStringLiteral("正在升级数据库，请稍候…"));
  for (const QString& index : dropped)
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from sqlite_master where name=:n"),
                     {{QStringLiteral("n"), index}})
                  .toInt(),
              1)
        << index.toStdString();
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<TUpgradeWindow*>(w), nullptr);  // gone before the login

  // A start on a current file shows no window.
  main_.reset();
  Watcher again;
  WatchSchemaUpgrade(&again);
  Main();
  WatchSchemaUpgrade(nullptr);
  EXPECT_EQ(again.starts, 0);
}

// An upgrade that builds an index of a table with rows then gathers its
// statistics: two parts on one bar, each named over it as its bar starts.
TEST_F(MainWindow, TheUpgradeWindowNamesEachPartItsBarCounts) {
  Db().Execute(
      QStringLiteral("insert into dd_ckmxb (xsdh, spbh, spmc, sl) values ('CK1', 'A', "
                     "'螺丝', 2)"));
  Db().Execute(QStringLiteral("drop index ix_dd_ckmxb_spbh_drq"));
  struct Watcher : ProgressSink {
    QStringList seen;  // each part named, and what the window said as its bar started
    void Stage(const QString& name) override { seen << QStringLiteral("stage ") + name; }
    void Start(int) override {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TUpgradeWindow*>(w); window && window->isVisible())
          seen << QStringLiteral("start ") + (window->StageLabel->isVisible()
                                                  ? window->StageLabel->text()
                                                  : QStringLiteral("(no part)"));
    }
    void Step(int) override {}
    void Finish() override {}
  } watcher;
  WatchSchemaUpgrade(&watcher);
  Main();
  WatchSchemaUpgrade(nullptr);
  const QString schema = UpgradeStageName(UpgradeStage::Schema);
  const QString check = UpgradeStageName(UpgradeStage::KeptSumsCheck, "业务员销售汇总");
  const QString statistics = UpgradeStageName(UpgradeStage::Statistics);
  EXPECT_EQ(watcher.seen,
            QStringList({"stage " + schema, "start " + schema, "stage " + check, "start " + check,
                         "stage " + statistics, "start " + statistics}));
  EXPECT_EQ(Scalar(QStringLiteral("select count(*) from sqlite_stat1 where "
                                  "idx='ix_dd_ckmxb_spbh_drq'"))
                .toInt(),
            1);
}

// On a desktop the window shown over the upgrade is put on screen, and asks
// to be painted, only once the work has begun: the window is served while the
// work runs. Here the work waits behind another program's write lock until
// the window has painted after the upgrade began.
TEST_F(MainWindow, TheUpgradeWindowPaintsWhileTheUpgradeRuns) {
  Db().Execute(QStringLiteral("drop index ix_dd_ckhzb_drq"));
  Connection other;
  other.Open(DatabasePath());
  other.Execute(QStringLiteral("begin immediate"));
  struct PaintWatch : QObject {
    Connection* other = nullptr;
    bool held = true;
    bool eventFilter(QObject*, QEvent* event) override {
      if (held && event->type() == QEvent::Paint) {
        held = false;
        other->Execute(QStringLiteral("rollback"));
      }
      return false;
    }
  } watch;
  watch.other = &other;
  struct Watcher : ProgressSink {
    PaintWatch* watch = nullptr;
    int finishes = 0;
    bool paintedBeforeFinish = false, timerBeforeFinish = false;
    QTimer timer;  // as the login's: it waits for the upgrade's end
    void Start(int) override {
      timer.setSingleShot(true);
      QObject::connect(&timer, &QTimer::timeout, [this] { timerBeforeFinish = finishes == 0; });
      timer.start(0);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TUpgradeWindow*>(w); window && window->isVisible()) {
          window->Label1->installEventFilter(watch);
          window->update();  // as the desktop asks when it puts the window on screen
        }
    }
    void Step(int) override {}
    void Finish() override {
      ++finishes;
      paintedBeforeFinish = !watch->held;
    }
  } watcher;
  watcher.watch = &watch;
  WatchSchemaUpgrade(&watcher);
  Main();
  WatchSchemaUpgrade(nullptr);
  if (watch.held) other.Execute(QStringLiteral("rollback"));
  EXPECT_TRUE(watcher.paintedBeforeFinish);
  EXPECT_FALSE(watcher.timerBeforeFinish);
  EXPECT_EQ(watcher.finishes, 2);  // the schema, the kept sums' check
  EXPECT_EQ(Scalar(QStringLiteral("select count(*) from sqlite_master where name=:n"),
                   {{QStringLiteral("n"), QStringLiteral("ix_dd_ckhzb_drq")}})
                .toInt(),
            1);
}

// A file an earlier version started holds statistics it sampled: the next
// start (its schema current) drops them and gathers whole ones where they are
// needed, under the upgrade window; the exit leaves them as they are.
TEST_F(MainWindow, StartGathersWholeStatisticsInPlaceOfSampledOnesAndTheExitKeepsThem) {
  // Goods A's 1,100 lines, then 100 goods items of one line each; the
  // figures an earlier version's sample left on the ten-years set.
  Db().Begin();
  for (int i = 0; i < 1200; ++i)
    Db().Execute(
        QStringLiteral("insert into dd_ckmxb (xsdh, spbh, drq, sl) values ('CK1', :g, "
                       "'2026-01-02', 1)"),
        {{QStringLiteral("g"), i < 1100 ? QStringLiteral("A") : QStringLiteral("B%1").arg(i)}});
  Db().Commit();
  Db().Execute(QStringLiteral("analyze sqlite_master"));
  Db().Execute(
      QStringLiteral("insert into sqlite_stat1 (tbl, idx, stat) values "
                     "('dd_ckmxb', 'ix_dd_ckmxb_spbh_drq', '2002104 1001 5 1'), "
                     "('dd_ckmxb', 'ix_dd_ckmxb_drq', '2002104 1001')"));
  const auto figures = [&](const QString& index) {
    return Scalar(QStringLiteral("select stat from sqlite_stat1 where idx=:i"),
                  {{QStringLiteral("i"), index}})
        .toString();
  };
  struct Watcher : ProgressSink {
    int starts = 0;
    bool shown = false;
    void Start(int) override {
      ++starts;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TUpgradeWindow*>(w); window && window->isVisible())
          shown = true;
    }
    void Step(int) override {}
    void Finish() override {}
  } watcher;
  WatchSchemaUpgrade(&watcher);
  TFormmain& main = Main();
  WatchSchemaUpgrade(nullptr);
  EXPECT_EQ(watcher.starts, 2);  // the kept sums' check, the statistics
  EXPECT_TRUE(watcher.shown);
  const QString whole = figures(QStringLiteral("ix_dd_ckmxb_spbh_drq"));
  EXPECT_EQ(whole.section(' ', 0, 1), QStringLiteral("1200 12"));  // 101 goods items
  EXPECT_EQ(figures(QStringLiteral("ix_dd_ckmxb_drq")), QString());
  main.close();
  dbhouse->adoconn.Open(DatabasePath());
  EXPECT_EQ(figures(QStringLiteral("ix_dd_ckmxb_spbh_drq")), whole);
  EXPECT_EQ(figures(QStringLiteral("ix_dd_ckmxb_drq")), QString());
}

// Where the program cannot write the file (read-only, its folder read-only, a
// full disk, a disk error: what SQLite reports for each), the start names the file and the
// cause before the login and writes nothing; a file up to date opens to be
// looked at, one that needs its upgrade ends the program there.
TEST_F(MainWindow, AFileItCannotWriteIsNamedBeforeTheLoginAndNothingChanges) {
  const struct Case {
    UnwritableFile::Cause cause;
    const char* said;
  } causes[] = {{UnwritableFile::Cause::ReadOnlyFile, "数据库文件是只读的"},
                {UnwritableFile::Cause::ReadOnlyFolder, "数据库所在的文件夹不能写入"},
                {UnwritableFile::Cause::FullDisk, "数据库所在的磁盘已满"},
                {UnwritableFile::Cause::DiskError, "写入磁盘时出错"}};
  const auto bytes = [&] {
    QFile file(DatabasePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  for (const bool current : {true, false}) {
    for (const Case& c : causes) {
      SCOPED_TRACE(std::string(c.said) + (current ? ", up to date" : ", an earlier version's"));
      main_.reset();
      if (!dbhouse->adoconn.Connected()) dbhouse->adoconn.Open(DatabasePath());
      if (!current) Db().Execute(QStringLiteral("drop table dd_ckhzb_ywy_days"));
      dbhouse->adoconn.Close();
      const QByteArray before = bytes();
      dialogs_.ClearBoxes();
      {
        const UnwritableFile unwritable(c.cause);
        Main();
      }
      ASSERT_EQ(dialogs_.Texts().size(), 1);
      const QString said = dialogs_.Texts().first();
      EXPECT_TRUE(said.contains(DatabasePath())) << said.toStdString();
      EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
      EXPECT_EQ(said.contains(QStringLiteral("不能继续")), !current) << said.toStdString();
      EXPECT_EQ(Main().Terminating(), !current);
      for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TUpgradeWindow*>(w), nullptr);
      dbhouse->adoconn.Close();
      EXPECT_EQ(bytes(), before);
      EXPECT_EQ(QDir(Folder() + QStringLiteral("dat")).entryList(QDir::Files),
                QStringList({QStringLiteral("djdb.mdb")}));
      // Writable again, the next start brings it up to date.
      main_.reset();
      dialogs_.ClearBoxes();
      Main();
      EXPECT_TRUE(dialogs_.Texts().isEmpty());
      EXPECT_TRUE(SchemaIsCurrent(Db()));
    }
  }
}

// A start killed while it brought the file up to date leaves the file as it
// was, and a mark beside it: the next start says why it upgrades again.
TEST_F(MainWindow, AStartAfterAnUpgradeCutOffSaysItUpgradesAgain) {
  const QString mark = DatabasePath() + QStringLiteral(".upgrading");
  // What the upgrade window said as its bar started; empty when none came up.
  const auto started = [&](bool cutOff) {
    struct Watcher : ProgressSink {
      QString shownText;
      void Start(int) override {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* window = qobject_cast<TUpgradeWindow*>(w); window && window->isVisible())
            shownText = window->Label1->text();
      }
      void Step(int) override {}
      void Finish() override {}
    } watcher;
    if (QFile file(mark); cutOff) EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    main_.reset();
    WatchSchemaUpgrade(&watcher);
    Main();
    WatchSchemaUpgrade(nullptr);
    EXPECT_FALSE(QFileInfo::exists(mark));
    return watcher.shownText;
  };
  for (const bool cutOff : {true, false}) {
    SCOPED_TRACE(cutOff ? "cut off" : "a first start");
    if (!dbhouse->adoconn.Connected()) dbhouse->adoconn.Open(DatabasePath());
    Db().Execute(QStringLiteral("drop index ix_dd_ckhzb_drq"));
    EXPECT_EQ(started(cutOff),
              cutOff ? UpgradeAgainText() : QStringLiteral("正在升级数据库，请稍候…"));
    EXPECT_TRUE(SchemaIsCurrent(Db()));
  }
  // Killed after its commit: the file is up to date, the mark goes unsaid.
  EXPECT_EQ(started(true), QString());
}

// The parts an upgrade window named, as it came up and after.
struct StagesSeen : ProgressSink {
  QStringList seen;
  void Stage(const QString& name) override { seen << name; }
  void Start(int) override {}
  void Step(int) override {}
  void Finish() override {}
};

// On a large file the check of the kept sums against the notes lasts: it
// runs under the upgrade window, which comes up once it has lasted a moment
// and names it (here its reads off the UI thread are slowed).
TEST_F(MainWindow, AKeptSumsCheckThatLastsRunsUnderTheUpgradeWindow) {
  Db().Begin();
  for (int day = 0; day < 400; ++day)
    Db().Execute(
        QStringLiteral("insert into dd_ckhzb (xsdh, ywy, drq, sl, je) values (:n, 'Li', :d, 1, 1)"),
        {{QStringLiteral("n"), QStringLiteral("CK%1").arg(day)},
         {QStringLiteral("d"), QDate(2026, 1, 1).addDays(day).toString(Qt::ISODate)}});
  Db().Commit();
  GatherStatistics(Db(), StatisticsToGather(Db()));
  StagesSeen watcher;
  WatchSchemaUpgrade(&watcher);
  {
    const SlowReads slow(std::chrono::milliseconds(100));
    Main();
  }
  WatchSchemaUpgrade(nullptr);
  EXPECT_EQ(watcher.seen, QStringList({UpgradeStageName(UpgradeStage::KeptSumsCheck,
                                                        QStringLiteral("业务员销售汇总"))}));
}

// Kept sums that differ from the notes (a tool wrote them with the triggers
// dropped) the start finds and makes again, naming it on the window, which
// comes up for that; sums that match show no window.
TEST_F(MainWindow, TheStartMakesKeptSumsThatDifferFromTheNotesAgain) {
  Db().Execute(
      QStringLiteral("insert into dd_ckhzb (xsdh, ywy, drq, sl, je, llje) values "
                     "('CK1', '李四', '2026-01-05', 2, 20, 3), ('CK2', '王五', '2026-01-06', 1, "
                     "10, 1)"));
  Db().Execute(QStringLiteral("update dd_ckhzb_ywy_days set expr1002=99 where ywy='李四'"));
  GatherStatistics(Db(), StatisticsToGather(Db()));  // the start has nothing else to do
  StagesSeen watcher;
  WatchSchemaUpgrade(&watcher);
  Main();
  WatchSchemaUpgrade(nullptr);
  const QString sums = QStringLiteral("业务员销售汇总");
  // The quick check shows no window; the window comes up to make them again.
  EXPECT_EQ(watcher.seen, QStringList({UpgradeStageName(UpgradeStage::KeptSumsAgain, sums)}));
  EXPECT_EQ(
      Scalar(QStringLiteral("select expr1002 from dd_ckhzb_ywy_days where ywy='李四'")).toDouble(),
      20);
  main_.reset();
  StagesSeen again;
  WatchSchemaUpgrade(&again);
  Main();
  WatchSchemaUpgrade(nullptr);
  EXPECT_TRUE(again.seen.isEmpty());
}

// A tool that registers the collation writes notes through the triggers,
// which then add with SQLite's sum() (0.6000000000000001 of 0.1, 0.2 and
// 0.3, where the program's gives 0.6): the start finds no difference and
// makes nothing again.
TEST_F(MainWindow, AToolsNotesWrittenThroughTheTriggersAreNoDifferenceAtTheStart) {
  {
    OtherTool tool(Db().Path(), true);
    ASSERT_EQ(tool.Run(QStringLiteral(
                  "insert into dd_ckhzb (xsdh, ywy, drq, je) values ('CK1', '李四', "
                  "'2026-01-05', 0.1), ('CK2', '李四', '2026-01-05', 0.2), ('CK3', '李四', "
                  "'2026-01-05', 0.3)")),
              QString());
  }
  const QString kept = QStringLiteral("select quote(expr1002) from dd_ckhzb_ywy_days");
  const QString byTool = Scalar(kept).toString();
  GatherStatistics(Db(), StatisticsToGather(Db()));
  StagesSeen watcher;
  WatchSchemaUpgrade(&watcher);
  Main();
  WatchSchemaUpgrade(nullptr);
  EXPECT_TRUE(watcher.seen.isEmpty()) << watcher.seen.join('\n').toStdString();
  EXPECT_EQ(Scalar(kept).toString(), byTool);
}
