/*
 * Drives the customer, supplier and goods editors through their own widgets and click handlers,
 * against the fixture's database. A test prepares a form with PrepareNew or PrepareEdit, fills its
 * fields and clicks; the outcome is then read from the scripted dialogs_, from the tables and from
 * what the form still shows. Boxes pile up in dialogs_ in click order, so a test comparing the
 * complete list must count earlier boxes or clear them first. A Query handed to PrepareNew stands
 * for the calling window's list and is expected to be reloaded by a successful save.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "masterdata/MasterFixture.h"
#include "masterdata/ui/xzddgys.h"
#include "masterdata/ui/xzddkh.h"
#include "masterdata/ui/xzsp.h"
#include "platform/db/Query.h"
#include "shell/data/dbware.h"
#include "support/OtherProgram.h"

namespace {

class EditorTest : public MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The three editors take their categories from separate tables, so the same pair 华北(1) > 北京(2)
    // goes into each; Beijing() must match these ids.
    for (const char* t : {"jf_qyb", "jf_qybgys", "jf_qybsp"}) {
      AddCategory(t, 1, 0, "华北");
      AddCategory(t, 2, 1, "北京");
    }
    customers_ = std::make_unique<Query>(&Db());
    customers_->SetSQL("select * from dd_khmcb   order by iid");
    customers_->Open();
  }
  void TearDown() override {
    // The query was built on Db(), so it goes before the base fixture takes the database down.
    customers_.reset();
    MasterFixture::TearDown();
  }
  std::unique_ptr<Query> customers_;  // the customer window's list
  // Order: caption, id, parent's caption, parent's id, with the ids as text.
  static CategoryContext Beijing() { return {"北京", "2", "华北", "1"}; }
};

TEST_F(EditorTest, RequiredFieldsComeFirst) {
  TFormxzddkh kh;
  kh.PrepareNew(Beijing(), true);
  kh.BitBtn1Click();
  kh.Edit1->setText("K1");
  kh.BitBtn1Click();
  TFormxzddgys gys;
  gys.PrepareNew(Beijing(), true);
  gys.BitBtn1Click();
  gys.Edit1->setText("G1");
  gys.BitBtn1Click();
  // Two clicks per form give one box each: the first stops at the missing code, the second, with a
  // code typed, at the missing name.
  EXPECT_EQ(dialogs_.Texts(), (QStringList{"客户编号不能为空！", "客户名称不能为空！",
                                           "编号不能为空！", "名称不能为空！"}));
  EXPECT_EQ(dialogs_.Boxes()[0].caption, AppTitle());
  EXPECT_EQ(Count("dd_khmcb") + Count("dd_gysmcb"), 0);
}

TEST_F(EditorTest, NewCustomersGetGeneratedCodesAndStayInTheirCategory) {
  TFormxzddkh kh;
  kh.PrepareNew(Beijing(), true, customers_.get());
  kh.SpeedButton1Click();
  // With no customers stored the generated numbers start at 80001, and ezdbh keeps a second copy
  // of the number.
  EXPECT_EQ(kh.Edit1->text(), "80001");
  EXPECT_EQ(kh.ezdbh->text(), "80001");
  kh.Edit2->setText("北京销售");
  // The apostrophe would break an SQL text put together without binding or escaping.
  kh.Edit3->setText("O'Neil");
  kh.Memo1->setPlainText(QString(300, 'x'));
  EXPECT_EQ(kh.Memo1->toPlainText().size(), 252);
  kh.BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), "新增成功！");
  EXPECT_EQ(kh.Edit1->text(), "");
  EXPECT_EQ(kh.lblNodeCaption->text(), "北京");
  // Reads as bjxs, 北京, 2, 1, 0, O'Neil, 80001. One NULL among the columns would make the whole
  // concatenation NULL, so this also shows that none was left unset.
  EXPECT_EQ(Scalar("select pyzjh||lb||jiid||fid||fid2||lxr||zdkhbh from dd_khmcb").toString(),
            "bjxs北京210O'Neil80001");
  EXPECT_EQ(customers_->RecordCount(), 1);  // the caller's list was refreshed

  // The next one, generated then changed by hand: typed code, generated one kept aside.
  kh.SpeedButton1Click();
  EXPECT_EQ(kh.Edit1->text(), "80002");
  kh.Edit1->setText("VIP1");
  kh.Edit2->setText("乙");
  kh.BitBtn1Click();
  EXPECT_EQ(Scalar("select zdkhbh from dd_khmcb where khbh='VIP1'").toString(), "80002");

  TFormxzddgys gys;
  gys.PrepareNew(Beijing(), false);
  gys.SpeedButton1Click();
  EXPECT_EQ(gys.Edit1->text(), "90001");
}

// Behind another program's read a new record's commit fails: the editor says
// so in the program's words, stores nothing and keeps what was typed; the
// same click saves it once the other program lets go.
TEST_F(EditorTest, ARecordWhoseCommitFailsStaysAsTypedForTheSameClick) {
  TFormxzddkh kh;
  kh.PrepareNew(Beijing(), true, customers_.get());
  kh.Edit1->setText("K1");
  kh.Edit2->setText("北京销售");
  kh.Edit3->setText("王五");
  // The click runs inside the callback, while the other program's read is still going on.
  BehindOtherProgramsRead(Db().Path(), [&] { kh.BitBtn1Click(); });
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Save)});
  EXPECT_EQ(Count("dd_khmcb"), 0);
  EXPECT_EQ(QStringList({kh.Edit1->text(), kh.Edit2->text(), kh.Edit3->text()}),
            QStringList({"K1", "北京销售", "王五"}));

  // Without this the locked message would still be in the list compared below.
  dialogs_.ClearBoxes();
  kh.BitBtn1Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{"新增成功！"});
  EXPECT_EQ(Scalar("select khmc||lxr from dd_khmcb where khbh='K1'").toString(), "北京销售王五");
  EXPECT_EQ(customers_->RecordCount(), 1);
}

// In the goods editor behind another program's exclusive lock, 自动生成编号
// names its click and 保存 says the save was not done (its first step reads
// whether the code exists); the typed fields stay and nothing is stored.
TEST_F(EditorTest, ItsButtonsBehindAnExclusiveLockNameTheirClick) {
  TFormxzsp sp;
  sp.PrepareNew(Beijing(), true);
  sp.Edit1->setText("S1");
  sp.Edit2->setText("螺丝");
  const struct {
    QAbstractButton* button;
    QString shown;
  } cases[] = {{sp.SpeedButton1, LockedText(Undone::Click, sp.SpeedButton1->text())},
               {sp.BitBtn1, LockedText(Undone::Save)}};
  for (const auto& c : cases) {
    dialogs_.ClearBoxes();
    {
      // The lock lasts until the end of this inner block, so the form is checked, and the table
      // counted, after it is gone.
      const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive,
                                std::chrono::seconds(30));
      const UserAction click;
      c.button->click();
    }
    EXPECT_EQ(dialogs_.Texts(), QStringList{c.shown});
    EXPECT_EQ(QStringList({sp.Edit1->text(), sp.Edit2->text()}), QStringList({"S1", "螺丝"}));
  }
  EXPECT_EQ(Count("dd_spmcb"), 0);
}

TEST_F(EditorTest, AnExistingCodeUpdatesOnlyOnYes) {
  TFormxzddkh kh;
  kh.PrepareNew(Beijing(), true);
  kh.Edit1->setText("K1");
  kh.Edit2->setText("甲");
  kh.BitBtn1Click();

  // Differs from the stored K1 in case alone, yet must count as the same code and lead to the
  // question instead of a second row.
  kh.Edit1->setText("k1");
  kh.Edit2->setText("乙");
  dialogs_.AnswerQuestion(false);
  kh.BitBtn1Click();
  EXPECT_EQ(Scalar("select khmc from dd_khmcb").toString(), "甲");
  EXPECT_EQ(dialogs_.Boxes().back().caption, "询问");
  EXPECT_EQ(dialogs_.LastText(), "存在相同的客户编号，您确定要更新原来的记录吗？");
  EXPECT_TRUE(dialogs_.Boxes().back().yesByDefault);  // Enter updates

  dialogs_.AnswerQuestion(true);
  kh.BitBtn1Click();
  // The name is the new one and the category id is still 2; the row count below shows the update
  // added no row.
  EXPECT_EQ(Scalar("select khmc||jiid from dd_khmcb").toString(), "乙2");
  EXPECT_EQ(Count("dd_khmcb"), 1);
  EXPECT_EQ(dialogs_.LastText(), "修改成功！");
  EXPECT_EQ(kh.result(), QDialog::Accepted);
}

TEST_F(EditorTest, EditModeFromAWindowFixesTheCodeAndHidesTheCategory) {
  // Each column gets its own value, so two fields swapped in the form would show up in the joined
  // text below.
  Db().Execute(
      "insert into dd_khmcb(khbh,khmc,lxr,khdz,lxdh,bzsm,khyh,gszh,gssh,czhm,zdkhbh) "
      "values('K9','丙','c','d','e','f','g','h','i','j','80009')");
  // SetUp opened the list before this row existed; it is opened again so that PrepareEdit finds
  // the row as its current record.
  customers_->Open();
  TFormxzddkh kh;
  kh.PrepareEdit(*customers_, true);
  EXPECT_TRUE(kh.Edit1->isReadOnly());
  EXPECT_FALSE(kh.SpeedButton1->isEnabled());
  EXPECT_TRUE(kh.Label15->isHidden());
  QStringList shown;
  for (QLineEdit* e : {kh.Edit1, kh.Edit2, kh.Edit3, kh.Edit4, kh.Edit5, kh.Edit6, kh.Edit7,
                       kh.Edit8, kh.Edit9, kh.ezdbh})
    shown << e->text();
  shown << kh.Memo1->toPlainText();
  // The fields do not follow the column order: Edit6 shows czhm (j), Edit7 to Edit9 show khyh,
  // gszh and gssh (g, h, i), and the memo shows bzsm (f).
  EXPECT_EQ(shown.join(','), "K9,丙,c,d,e,j,g,h,i,80009,f");
}

TEST_F(EditorTest, GoodsPricesDefaultToZeroAndBadNumbersStopTheSave) {
  Query goods(&Db());  // the goods window's list
  goods.SetSQL("select * from dd_spmcb   order by iid");
  goods.Open();
  TFormxzsp sp;
  sp.PrepareNew(Beijing(), true, &goods);
  sp.Edit1->setText("S1");
  sp.Edit2->setText("订单");
  // Three kinds of bad price: not a number, a number that is not finite, and one that a double can
  // hold but the editor still refuses.
  for (const char* bad : {"abc", "inf", "1e308"}) {
    sp.Edit4->setText(bad);
    sp.BitBtn1Click();
    EXPECT_TRUE(dialogs_.LastText().startsWith(QString("“%1”").arg(bad)))
        << dialogs_.LastText().toStdString();
    EXPECT_EQ(Count("dd_spmcb"), 0);
  }

  sp.Edit4->clear();
  sp.ComboBox1->setEditText("箱");
  sp.BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), "新增成功！");
  // An empty price is stored as the real number 0, which SQLite turns into the text 0.0 when
  // concatenating.
  EXPECT_EQ(Scalar("select jhdj||'/'||xsdj||dw from dd_spmcb").toString(), "0.0/0.0箱");
  // Saving new goods also creates their stock row: quantity 0, state 正常, limits 50 and 10.
  EXPECT_EQ(Scalar("select kcsl||kczt||sx||xx from dd_kcb where spbh='S1'").toString(),
            "0.0正常50.010.0");
  EXPECT_EQ(goods.RecordCount(), 1);
  // The unit list offers "箱" from now on.
  EXPECT_EQ(sp.ComboBox1->findText("箱"), 0);
}

}  // namespace
