// The basic parameters window: pick lists, the company row and the options
// that reach the settings file at once.
#include "shell/ui/cssz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>

#include "platform/grid/DBGridEh.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"
#include "support/ProgramFixture.h"

namespace {

class Parameters : public ProgramFixture {
 protected:
  QString IniValue(const QString& key) {
    TGlobal fresh;  // reads the file as it stands
    if (key == QLatin1String("strdyhs")) return fresh.strdyhs;
    if (key == QLatin1String("strdyxz")) return fresh.strdyxz;
    if (key == QLatin1String("str_savedy")) return fresh.str_savedy;
    return {};
  }
  QStringList GridColumn(const TFormcssz& form, int col) {
    QStringList values;
    for (int r = 0; r < form.DBGrid5->Model()->rowCount(); ++r)
      values << form.DBGrid5->Model()->CellText(r, col);
    return values;
  }
};

TEST_F(Parameters, PickListEntriesAreAddedAndDeleted) {
  TFormcssz form(nullptr);
  form.FormShow();
  form.ComboBox1->setEditText(QString());
  form.Edit23->setText(QStringLiteral("快递"));
  form.BitBtn17Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("标志不能为空！"));
  form.ComboBox1->setEditText(QStringLiteral("送货方式"));
  form.Edit23->clear();
  form.BitBtn17Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("内容不能为空！"));
  EXPECT_EQ(Count(QStringLiteral("dd_fzb")), 0);

  for (const char* entry : {"送货上门", "快递", "自提"}) {
    form.Edit23->setText(QString::fromUtf8(entry));
    form.BitBtn17Click();
  }
  EXPECT_TRUE(form.Edit23->text().isEmpty());
  // The grid shows that list at once, by entry text (GBK order: 快 送 自).
  EXPECT_EQ(GridColumn(form, 1), QStringList({"快递", "送货上门", "自提"}));
  form.ComboBox1->setEditText(QStringLiteral("我的清单"));  // any list name is stored as typed
  form.Edit23->setText(QStringLiteral("甲"));
  form.BitBtn17Click();
  EXPECT_EQ(GridColumn(form, 0), QStringList({"我的清单"}));

  form.BitBtn19Click();
  EXPECT_EQ(form.DBGrid5->Model()->rowCount(), 4);
  form.DBGrid5->setCurrentIndex(form.DBGrid5->Model()->index(0, 0));  // 送货方式 快递 sorts first
  dialogs_.AnswerQuestion(false);
  form.BitBtn18Click();
  EXPECT_EQ(Count(QStringLiteral("dd_fzb")), 4);
  dialogs_.AnswerQuestion(true);
  form.BitBtn18Click();
  EXPECT_EQ(dialogs_.Boxes().back().caption, QStringLiteral("询问"));
  EXPECT_EQ(Count(QStringLiteral("dd_fzb")), 3);
  EXPECT_EQ(form.DBGrid5->Model()->rowCount(), 3);
}

// Opened behind another program's exclusive lock, the window says over the
// entries what it did not read, its one box names 刷新所有, and 刷新所有 reads
// the entries and the company's fields. A 删除 behind a read says the delete.
TEST_F(Parameters, WhatALockKeptUnreadIsSaidUntilRefreshAllReadsIt) {
  Db().Execute("insert into dd_fzb(bz,nr) values('送货方式','快递')");
  Db().Execute("delete from dd_yfgsmcb");
  Db().Execute("insert into dd_yfgsmcb(gsmc) values('华东机电')");
  TFormcssz form(nullptr);
  {
    const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
    const UserAction menuClick;
    form.FormShow();
  }
  ASSERT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
  WaitUntil([] { return false; }, 300);
  const QString unread = LockedReadsText({Undone::List, Undone::Read}, "请点击“刷新所有”");
  EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
  QLabel* line = form.findChild<QLabel*>("UnreadLine");
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), unread);

  dialogs_.ClearBoxes();
  form.BitBtn19->click();
  WaitUntil([] { return false; }, 300);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('|').toStdString();
  EXPECT_TRUE(line->isHidden());
  EXPECT_EQ(form.DBGrid5->Model()->rowCount(), 1);
  EXPECT_EQ(form.Edit24->text(), "华东机电");

  form.DBGrid5->setCurrentIndex(form.DBGrid5->Model()->index(0, 0));
  dialogs_.AnswerQuestion(true);
  BehindOtherProgramsRead(Db().Path(), [&] { form.BitBtn18->click(); });
  EXPECT_EQ(dialogs_.LastText(), LockedText(Undone::Delete));
  EXPECT_EQ(Count("dd_fzb"), 1);
}

TEST_F(Parameters, CompanyRowIsUpdatedWhole) {
  TFormcssz form(nullptr);
  form.FormShow();
  form.Edit24->setText(QStringLiteral("星河贸易"));
  form.Edit31->setText(QStringLiteral("91440000X"));
  form.BitBtn20Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("保存成功！"));
  EXPECT_EQ(Scalar(QStringLiteral("select gsmc from dd_yfgsmcb")).toString(),
            QStringLiteral("星河贸易"));
  EXPECT_EQ(Scalar(QStringLiteral("select gssh from dd_yfgsmcb")).toString(),
            QStringLiteral("91440000X"));
  EXPECT_EQ(Count(QStringLiteral("dd_yfgsmcb")), 1);
  TFormcssz again(nullptr);
  again.FormShow();
  EXPECT_EQ(again.Edit24->text(), QStringLiteral("星河贸易"));
  again.Edit24->clear();
  again.BitBtn20Click();
  EXPECT_EQ(Scalar(QStringLiteral("select gsmc from dd_yfgsmcb")).toString(), QString());
}

TEST_F(Parameters, CompanyRowIsInsertedWhenTheTableHasNone) {
  Db().Execute(QStringLiteral("delete from dd_yfgsmcb"));
  TFormcssz form(nullptr);
  form.FormShow();
  form.Edit24->setText(QStringLiteral("星河贸易"));
  form.Edit25->setText(QStringLiteral("广州"));
  form.BitBtn20Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("保存成功！"));
  EXPECT_EQ(Count(QStringLiteral("dd_yfgsmcb")), 1);
  EXPECT_EQ(Scalar(QStringLiteral("select gsmc||'/'||gsdz from dd_yfgsmcb")).toString(),
            QStringLiteral("星河贸易/广州"));
  form.BitBtn20Click();  // the second save updates that row
  EXPECT_EQ(Count(QStringLiteral("dd_yfgsmcb")), 1);
}

// The goods statements print the shop from the settings file: saving the
// company writes its name, address and phone there too; opening the window
// without saving leaves the file's values as they are.
TEST_F(Parameters, SavingTheCompanyWritesItsNameAddressAndPhoneIntoTheSettings) {
  Db().Execute(QStringLiteral("update dd_yfgsmcb set gsmc='数据库里的名称'"));
  AppGlobal->strgsmc = QStringLiteral("文件里的名称");
  AppGlobal->strgsdz = QStringLiteral("文件里的地址");
  AppGlobal->Save();
  {
    TFormcssz form(nullptr);
    form.FormShow();
    form.ReturnClick();
  }
  EXPECT_EQ(TGlobal().strgsmc, QStringLiteral("文件里的名称"));
  EXPECT_EQ(TGlobal().strgsdz, QStringLiteral("文件里的地址"));

  TFormcssz form(nullptr);
  form.FormShow();
  form.Edit24->setText(QStringLiteral("星河贸易"));
  form.Edit25->setText(QStringLiteral("广州市天河路1号"));
  form.Edit26->setText(QStringLiteral("020-8888"));
  form.Edit27->setText(QStringLiteral("020-9999"));  // the fax stays in the database
  form.BitBtn20Click();
  const TGlobal saved;
  EXPECT_EQ(saved.strgsmc, QStringLiteral("星河贸易"));
  EXPECT_EQ(saved.strgsdz, QStringLiteral("广州市天河路1号"));
  EXPECT_EQ(saved.strgsdh, QStringLiteral("020-8888"));
  EXPECT_EQ(AppGlobal->strgsmc, QStringLiteral("星河贸易"));

  // A settings file that cannot be written: the company row and the values
  // in memory stay as they were, and the failure is not reported as success.
  const QString file = AppGlobal->IniFileName;
  AppGlobal->IniFileName = Folder() + QStringLiteral("no such folder/zenvar.ini");
  form.Edit24->setText(QStringLiteral("改了的名称"));
  dialogs_.ClearBoxes();
  EXPECT_ANY_THROW(form.BitBtn20Click());
  AppGlobal->IniFileName = file;
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(Scalar(QStringLiteral("select gsmc from dd_yfgsmcb")).toString(),
            QStringLiteral("星河贸易"));
  EXPECT_EQ(AppGlobal->strgsmc, QStringLiteral("星河贸易"));
}

// Behind another program's read the company's commit fails: the window says
// so in the program's words, and neither the database nor the settings file
// takes the new values; the same click saves both once the other program lets go.
TEST_F(Parameters, ACompanySaveWhoseCommitFailsChangesNeitherDatabaseNorSettings) {
  Db().Execute(QStringLiteral("update dd_yfgsmcb set gsmc='旧名称'"));
  AppGlobal->strgsmc = QStringLiteral("旧名称");
  AppGlobal->Save();
  TFormcssz form(nullptr);
  form.FormShow();
  form.Edit24->setText(QStringLiteral("星河贸易"));
  BehindOtherProgramsRead(Db().Path(), [&] { form.BitBtn20Click(); });
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Save)});
  EXPECT_EQ(Scalar(QStringLiteral("select gsmc from dd_yfgsmcb")).toString(),
            QStringLiteral("旧名称"));
  EXPECT_EQ(AppGlobal->strgsmc, QStringLiteral("旧名称"));
  EXPECT_EQ(TGlobal().strgsmc, QStringLiteral("旧名称"));
  EXPECT_EQ(form.Edit24->text(), QStringLiteral("星河贸易"));

  dialogs_.ClearBoxes();
  form.BitBtn20Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{QStringLiteral("保存成功！")});
  EXPECT_EQ(Scalar(QStringLiteral("select gsmc from dd_yfgsmcb")).toString(),
            QStringLiteral("星河贸易"));
  EXPECT_EQ(TGlobal().strgsmc, QStringLiteral("星河贸易"));
}

TEST_F(Parameters, OptionsReachTheSettingsFileWhenClicked) {
  AppGlobal->str_savedy = QStringLiteral("否");
  TFormcssz form(nullptr);
  form.FormShow();
  EXPECT_FALSE(form.cbsavedy->isChecked());
  form.cbsavedy->click();
  EXPECT_EQ(IniValue(QStringLiteral("str_savedy")), QStringLiteral("是"));
  form.cbsavedy->click();
  EXPECT_EQ(IniValue(QStringLiteral("str_savedy")), QStringLiteral("否"));
  form.rrbb3->click();
  EXPECT_EQ(IniValue(QStringLiteral("strdyxz")), QStringLiteral("1"));
  EXPECT_EQ(IniValue(QStringLiteral("strdyhs")), QStringLiteral("280"));
}

TEST_F(Parameters, OpeningBringsTheLineCountInLineWithTheSheet) {
  struct Case {
    const char* dyxz;
    const char* expectedHs;
  };
  // A half or whole sheet rewrites the lines per page; a third sheet is the
  // form's first choice and stays as the file has it.
  for (const Case& c : {Case{"2", "10"}, Case{"1", "280"}, Case{"3", "7"}}) {
    AppGlobal->strdyxz = QString::fromUtf8(c.dyxz);
    AppGlobal->strdyhs = QStringLiteral("7");
    AppGlobal->Save();
    TFormcssz form(nullptr);
    form.FormShow();
    EXPECT_EQ(IniValue(QStringLiteral("strdyhs")), QString::fromUtf8(c.expectedHs)) << c.dyxz;
  }
}

}  // namespace
