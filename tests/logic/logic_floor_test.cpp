// The logic library on its own: a program with only a QCoreApplication that
// links zenvar_logic saves an outbound note and moves stock; and no logic
// source includes a window header.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "documents/DocHeader.h"
#include "documents/DocPartyTuples.h"
#include "masterdata/StockStore.h"
#include "outbound/OutboundStore.h"
#include "platform/program/ProgramFolder.h"
#include "queries/SummaryKinds.h"
#include "shell/Global.h"
#include "shell/data/Schema.h"
#include "shell/data/dbware.h"

namespace {

class LogicFloorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SetProgramFolder(dir_.path());
    SetProgramName(QStringLiteral("zenvar"));
    QDir(dir_.path()).mkpath(QStringLiteral("dat"));
    RegisterPartyTupleIndexes();
    RegisterSummaryStorage();
    CreateDatabase(DatabasePath());
    ResetSharedState();
    AppGlobal = new TGlobal();
    dbhouse = new Tdbhouse();
    dbhouse->adoconn.Open(DatabasePath());
  }
  void TearDown() override {
    delete dbhouse;
    dbhouse = nullptr;
    delete AppGlobal;
    AppGlobal = nullptr;
  }
  Connection& Db() { return dbhouse->adoconn; }
  double Stock(const QString& code) {
    return Db().Scalar("select kcsl from dd_kcb where spbh=:c", {{"c", code}}).toDouble();
  }

  QTemporaryDir dir_;
};

TEST_F(LogicFloorTest, SavesAnOutboundNoteAndMovesStockUnderACoreApplication) {
  ASSERT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
  Db().Execute(
      "insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj) values('A','螺丝','M3','个',6,12)");
  Db().Execute("insert into dd_kcb(spbh,spmc,kcsl) values('A','螺丝',10)");
  Db().Execute("insert into dd_khmcb(khbh,khmc,pyzjh) values('80001','北京销售','bjxs')");
  const QString note = QStringLiteral("CK2401150001");
  Db().Execute(
      "insert into dd_ckmxbls(ddbh,xsdh,spbh,spmc,dw,sl,dj,je,czy,jhdj) "
      "values('',:n,'A','螺丝','个',4,10,40,'张三',6)",
      {{"n", note}});

  DocHeader header;
  header.date = "2024-01-15";
  header.number = note;
  header.partyCode = "80001";
  header.partyName = "北京销售";
  PrintContext printed;
  ASSERT_TRUE(OutboundStore(Db(), *AppGlobal).Save(header, QStringLiteral("张三"), printed));
  EXPECT_EQ(Db().Scalar("select je from dd_ckhzb where xsdh=:n", {{"n", note}}).toDouble(), 40);
  EXPECT_EQ(Stock("A"), 6);

  EXPECT_EQ(StockStore(Db()).Move(QStringLiteral("A"), 2.5), 1);
  EXPECT_EQ(Stock("A"), 8.5);
}

// Each include of a logic source, with the file and line it stands on.
struct Include {
  QString file;
  int line;
  QString path;
};

std::vector<Include> IncludesUnder(const QString& folder) {
  static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
  std::vector<Include> found;
  const QDir root(QStringLiteral(ZV_SOURCE_DIR));
  // Only the folder's own files: a ui/ folder below it is another layer.
  QDirIterator files(root.filePath(folder), {"*.h", "*.cpp"}, QDir::Files);
  while (files.hasNext()) {
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
    int line = 0;
    while (!file.atEnd()) {
      ++line;
      const auto match = include.match(QString::fromUtf8(file.readLine()));
      if (match.hasMatch())
        found.push_back({root.relativeFilePath(file.fileName()), line, match.captured(1)});
    }
  }
  return found;
}

// The build compiles the logic folders without the Widgets, Gui and
// PrintSupport include paths and links them without those libraries; this
// names the includes that would only compile through a module's own path or
// that reach into a window folder.
TEST(LogicLayering, NoLogicSourceIncludesAWindowHeader) {
  const QStringList logicFolders = QStringLiteral(ZV_LOGIC_FOLDERS).split(',');
  const QStringList guiFolders = QStringLiteral(ZV_GUI_FOLDERS).split(',');
  static const QRegularExpression qtGuiModule(
      QStringLiteral("^Qt(Widgets|Gui|PrintSupport|OpenGL\\w*)(/|$)"));
  QStringList climbing;
  for (const QString& folder : logicFolders)
    for (const Include& inc : IncludesUnder(folder)) {
      const QString incFolder = inc.path.section('/', 0, -2);
      const bool windowFolder = guiFolders.contains(incFolder);
      if (windowFolder || qtGuiModule.match(inc.path).hasMatch())
        climbing << QStringLiteral("%1:%2 includes %3").arg(inc.file).arg(inc.line).arg(inc.path);
    }
  EXPECT_TRUE(climbing.isEmpty())
      << "logic files include window-side headers (move the window code to <folder>/ui/):\n"
      << climbing.join('\n').toStdString();
}

}  // namespace
