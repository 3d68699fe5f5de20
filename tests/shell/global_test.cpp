/*
 * Puts TGlobal's settings through their ini file and checks what is read, what is written and what
 * happens to odd or damaged input. The kSettings table ties each key to its field and default, and
 * the tests that cover the whole file loop over it. The fixture sets the program folder and name
 * before a test makes a TGlobal, because the file's path comes from them. A TGlobal reads the file
 * when it is made and saves it again when destroyed, so a test's inner blocks decide when the file
 * is written.
 */
#include "shell/Global.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/program/ProgramFolder.h"
#include "platform/text/Gbk.h"
#include "platform/text/IniFile.h"

namespace {

// The field is a pointer to member, so settings.*s.field reaches that setting in whichever TGlobal
// is at hand. A new setting belongs in kSettings at its place in the file, or the comparisons of
// the whole text fail.
struct Setting {
  const char* key;
  QString TGlobal::*field;
  const char* fallback;
};

// The file's keys in their written order, with their defaults.
const Setting kSettings[] = {
    {"str_zg", &TGlobal::str_zg, ""},
    {"str_kj", &TGlobal::str_kj, ""},
    {"str_skr", &TGlobal::str_skr, ""},
    {"str_bt", &TGlobal::str_bt, ""},
    {"str_qy", &TGlobal::str_qy, ""},
    {"strsjlx", &TGlobal::strsjlx, "普通收据"},
    {"strdyf", &TGlobal::strdyf, "N"},
    {"str_dj", &TGlobal::str_dj, "0"},
    {"str_server", &TGlobal::str_server, "127.0.0.1"},
    {"str_jbr", &TGlobal::str_jbr, ""},
    {"strskdw", &TGlobal::strskdw, ""},
    {"strskfs", &TGlobal::strskfs, ""},
    {"strskdwlxdh", &TGlobal::strskdwlxdh, ""},
    {"strskr9", &TGlobal::strskr9, ""},
    {"strskr9sfzh", &TGlobal::strskr9sfzh, ""},
    {"strjbr9", &TGlobal::strjbr9, ""},
    {"strjbr9lxdh", &TGlobal::strjbr9lxdh, ""},
    {"strsyl", &TGlobal::strsyl, "0.08"},
    {"strbzsm9", &TGlobal::strbzsm9, ""},
    {"strcny", &TGlobal::strcny, ""},
    {"strblsj", &TGlobal::strblsj, ""},
    {"strqydy", &TGlobal::strqydy, "是"},
    {"strxm1", &TGlobal::strxm1, "维护基金"},
    {"strxm2", &TGlobal::strxm2, "契税"},
    {"strxm3", &TGlobal::strxm3, "合同印花税"},
    {"strxm4", &TGlobal::strxm4, "产权交易登记费(车位)"},
    {"strxm5", &TGlobal::strxm5, "产权交易登记费"},
    {"strxm6", &TGlobal::strxm6, "产权交易手续费"},
    {"strxm7", &TGlobal::strxm7, "工本印花费"},
    {"strxm8", &TGlobal::strxm8, "国土分割工本费、印花税"},
    {"strxm9", &TGlobal::strxm9, "预抵押手续费"},
    {"strxm10", &TGlobal::strxm10, "预抵押、预告、转抵押登记费"},
    {"strxm11", &TGlobal::strxm11, "产权证工本费"},
    {"strxm12", &TGlobal::strxm12, "其它"},
    {"strqytd", &TGlobal::strqytd, "Y"},
    {"stryglxdh", &TGlobal::stryglxdh, ""},
    {"str_jczy", &TGlobal::str_jczy, "admin"},
    {"strdyhs", &TGlobal::strdyhs, "5"},
    {"strgsmc", &TGlobal::strgsmc, "Zenvar软件"},
    {"strgsdh", &TGlobal::strgsdh, ""},
    {"strgsdz", &TGlobal::strgsdz, ""},
    {"strdyxz", &TGlobal::strdyxz, "3"},
    {"strdyspbh", &TGlobal::strdyspbh, "是"},
    {"strautopath", &TGlobal::strautopath, ""},
    {"strdcjg", &TGlobal::strdcjg, "否"},
    {"str_savedy", &TGlobal::str_savedy, "是"},
    {"s_qydj", &TGlobal::s_qydj, "是"},
};

class GlobalTest : public ::testing::Test {
 protected:
  // The assertion stops the test when no temporary folder could be made, before a path is built
  // from it.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SetProgramFolder(dir_.path());
    SetProgramName(QStringLiteral("zenvar"));
  }

  QString IniPath() const { return dir_.path() + QStringLiteral("/zenvar.ini"); }

  // Written without text mode, so line ends, byte-order marks and zero bytes arrive as given. Any
  // earlier content is replaced, and the file is closed on return, before a TGlobal reads it.
  void WriteIni(const QByteArray& bytes) {
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A final line break gives an empty last entry, which is why the expected lists end in "".
  // Carriage returns would stay in the lines and fail the comparison.
  QStringList IniLines() {
    QFile file(IniPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).split('\n');
  }

  // The file's text, to compare with the lines it should hold.
  std::string IniText() { return IniLines().join('\n').toStdString(); }

  QTemporaryDir dir_;
};

TEST_F(GlobalTest, MissingFileGivesEveryDefaultAndIsWrittenWholeInOrder) {
  {
    TGlobal settings;
    EXPECT_EQ(settings.IniFileName, IniPath());
    for (const Setting& s : kSettings)
      EXPECT_EQ(settings.*s.field, QString::fromUtf8(s.fallback)) << s.key;
    EXPECT_FALSE(QFile::exists(IniPath()));  // reading writes nothing
  }
  // Nothing has called Save: the destructor wrote the file when the block above ended.
  QStringList expected{"[Judge]"};
  for (const Setting& s : kSettings)
    expected << QString::fromLatin1(s.key) + '=' + QString::fromUtf8(s.fallback);
  expected << "";
  EXPECT_EQ(IniText(), expected.join('\n').toStdString());
}

// All three program names have to lead to the same zenvar.ini.
TEST_F(GlobalTest, TheFileIsNamedAfterTheProgramWithoutAnyExtension) {
  for (const char* name : {"zenvar", "zenvar.bin", "zenvar.exe"}) {
    SetProgramName(QString::fromUtf8(name));
    EXPECT_EQ(TGlobal().IniFileName, IniPath()) << name;
  }
  SetProgramName(QStringLiteral("zenvar"));
}

TEST_F(GlobalTest, EveryValueSurvivesSaveAndLoad) {
  const QString odd[] = {QString::fromUtf8("中文设置"),
                         "  leading and trailing  ",
                         "\"quoted\"",
                         "a=b;c",
                         ";comment-like",
                         "[Judge]",
                         "",
                         "'single'",
                         "\"",
                         QString::fromUtf8("路径/备份/")};
  std::vector<QString> values;
  {
    TGlobal settings;
    int i = 0;
    for (const Setting& s : kSettings) {
      // The index makes the values differ, so two keys that were mixed up would show.
      values.push_back(odd[i % std::size(odd)] + QString::number(i));
      // Settings 6, 16, 26 and so on are left truly empty. Number 6 is strdyf, whose default is N:
      // it has to come back empty, not as N.
      if (i % std::size(odd) == 6) values.back().clear();
      settings.*s.field = values.back();
      ++i;
    }
    settings.Save();
  }
  // Made after the first object is gone, so the values can come only from the file.
  TGlobal reread;
  for (size_t i = 0; i < std::size(kSettings); ++i)
    EXPECT_EQ(reread.*kSettings[i].field, values[i]) << kSettings[i].key;
}

TEST_F(GlobalTest, SectionAndKeysAreFoundWhateverTheirCase) {
  for (const char* header : {"[JUDGE]", "[judge]", " [ Judge ] "}) {
    // One line has spaces around the sign and the value, the other has quotes, and neither may end
    // up in the setting. strdyxz is not in the file and so keeps its default.
    WriteIni(QByteArray(header) + "\nSTRDYHS = 10 \nstr_jczy=\"wang\"\n");
    TGlobal settings;
    EXPECT_EQ(settings.strdyhs, "10") << header;
    EXPECT_EQ(settings.str_jczy, "wang") << header;
    EXPECT_EQ(settings.strdyxz, "3") << header;
  }
  TGlobal settings;
  settings.Save();
  const QStringList lines = IniLines();
  // Saving has to take over the section and key that were found under another spelling. A second
  // header, or a STRDYHS line left beside the new one, would fail here.
  EXPECT_EQ(lines.count("[Judge]"), 1);
  EXPECT_EQ(lines.filter("strdyhs", Qt::CaseInsensitive), QStringList{"strdyhs=10"});
}

// The file has the section twice, in different case, and one key twice within it. Reading takes
// the first strdyhs, 280, and finds strdyxz in the second section. Saving merges both into one
// section at the place of the first.
TEST_F(GlobalTest, SaveRewritesItsSectionAndKeepsEverythingElse) {
  WriteIni(
      "; written by hand\r\n"
      "[Other]\r\nfoo=bar\r\n\r\n"
      "[judge]\r\nstrdyhs=280\r\nmykey=kept\r\nstrdyhs=10\r\n"
      "[Last]\r\nx=1\r\n"
      "[JUDGE]\r\nstrdyxz=1\r\n");
  TGlobal settings;
  EXPECT_EQ(settings.strdyhs, "280");  // the first of two copies
  EXPECT_EQ(settings.strdyxz, "1");
  settings.strgsmc = QString::fromUtf8("新公司");
  settings.Save();

  QStringList expected{"; written by hand", "[Other]", "foo=bar", "", "[Judge]"};
  for (const Setting& s : kSettings)
    expected << QString::fromLatin1(s.key) + '=' + settings.*s.field;
  // The unknown key moves behind the known ones, and a blank line now parts the section from
  // [Last]. The second [JUDGE] is gone, and the Windows line ends have become plain ones.
  expected << "mykey=kept"
           << ""
           << "[Last]"
           << "x=1"
           << "";
  EXPECT_EQ(IniText(), expected.join('\n').toStdString());
  // Read while settings still exists, so this sees the work of Save and not of the destructor.
  EXPECT_EQ(TGlobal().strgsmc, QString::fromUtf8("新公司"));
}

TEST_F(GlobalTest, DamagedFilesReadWithoutHarm) {
  // The length is passed because the text holds zero bytes, at which a QByteArray made from the
  // bare literal would end.
  const QByteArray files[] = {
      QByteArray("\xff\xfe\x00\x01garbage\x00\x00[judge", 20),
      "strdyhs=10\n",                       // a key outside any section
      "[judge]\nstrdyhs\n=10\n[judge\n",    // lines without a key or an unclosed header
      "[judge]\nstrdyhs=\n",                // a key given empty stays empty
      "\xef\xbb\xbf[judge]\r\nstrdyhs=10",  // a byte-order mark, no final line break
  };
  // In the order of files. 5 is the default, so the first three files set nothing.
  const char* expected[] = {"5", "5", "5", "", "10"};
  for (size_t i = 0; i < std::size(files); ++i) {
    WriteIni(files[i]);
    TGlobal settings;
    EXPECT_EQ(settings.strdyhs, expected[i]) << i;
    // Damage around one key must not cost another its default.
    EXPECT_EQ(settings.str_jczy, "admin") << i;
  }
}

// Written as it is, the value would put a header and a strdyhs line into the file. Each break is
// turned into one space, the pair \r\n included, so the text stays on one line and strdyhs keeps
// its default of 5.
TEST_F(GlobalTest, ALineBreakInAValueCannotAddLinesToTheFile) {
  {
    TGlobal settings;
    settings.strgsdz = "Road 1\n[Other]\r\nstrdyhs=280";
  }
  TGlobal settings;
  EXPECT_EQ(settings.strgsdz, "Road 1 [Other] strdyhs=280");
  EXPECT_EQ(settings.strdyhs, "5");
}

TEST_F(GlobalTest, AFileInGbkStillReadsItsChineseValues) {
  WriteIni(gbk::Encode(QString::fromUtf8("[judge]\nstrgsmc=北京商贸\n")));
  TGlobal settings;
  EXPECT_EQ(settings.strgsmc, QString::fromUtf8("北京商贸"));
  settings.Save();
  // IniLines decodes as UTF-8, so finding the text here shows that saving has converted the file
  // from GBK.
  EXPECT_TRUE(IniLines().contains(QString::fromUtf8("strgsmc=北京商贸")));
}

TEST_F(GlobalTest, AFailedWriteThrowsAndKeepsTheValues) {
  // Held by pointer so that the destructor runs at a chosen point, the reset below. An exception
  // leaving it there would end the whole test program.
  auto settings = std::make_unique<TGlobal>();
  settings->IniFileName = dir_.path() + QStringLiteral("/no such folder/zenvar.ini");
  settings->strdyhs = "10";
  try {
    settings->Save();
    FAIL() << "no error";
  } catch (const IniError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(settings->IniFileName));
  }
  EXPECT_EQ(settings->strdyhs, "10");
  settings.reset();  // the destructor's save fails quietly
  // Neither save may fall back to the usual path.
  EXPECT_FALSE(QFile::exists(IniPath()));
}

}  // namespace
