/*
 * Drives the salesman window and its editor against the table dd_ywyb, while scripts queued on
 * dialogs_ play the user inside the modal editor. SetUp stores one salesman and shows the window;
 * a test then clicks, and compares the messages, the listed names and the stored rows. The list is
 * a snapshot: a save in the editor leaves it as it was until the next query click, while a
 * confirmed delete refreshes it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "masterdata/ui/xzywy.h"
#include "masterdata/ui/ywygl.h"
#include "shell/data/dbware.h"
#include "support/ProgramFixture.h"

namespace {

class SalesmanWindowTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // Stored before FormShow, which fills the list: two tests rely on 王五 being listed without a
    // query click of their own.
    Db().Execute("insert into dd_ywyb(xm,lxdh,sfzh,addr) values('王五','13800001111','','北京')");
    window_ = std::make_unique<TFormywygl>();
    window_->FormShow();
  }
  void TearDown() override {
    window_.reset();
    ProgramFixture::TearDown();
  }
  QString Listed() {
    QStringList out;
    Query& q = window_->List();
    // Joined in list order, so one comparison checks both the content and the sorting.
    for (int r = 0; r < q.RecordCount(); ++r) out << q.ValueAt(r, "xm").toString();
    return out.join(' ');
  }
  std::unique_ptr<TFormywygl> window_;
};

TEST_F(SalesmanWindowTest, NewSalesmenAreSavedOneAfterAnotherAndAStoredNameIsUpdated) {
  dialogs_.OnExec([](QDialog* d) {
    auto* e = static_cast<TFormxzywy*>(d);
    e->Edit2->setText("139");
    e->BitBtn1Click();  // no name
    e->Edit1->setText("李四");
    e->Edit3->setText("110101199001011234");
    e->BitBtn1Click();
    EXPECT_TRUE(e->Edit1->text().isEmpty());  // emptied for the next one
    e->Edit1->setText("王五");
    e->Edit2->setText("020-1");
    e->BitBtn1Click();  // stored name: an update, and the editor closes
    EXPECT_EQ(e->result(), QDialog::Accepted);
    return e->result();
  });
  window_->BitBtn2Click();
  EXPECT_EQ(dialogs_.Texts(), (QStringList{"姓名不能为空！", "新增保存成功！", "修改成功！"}));
  EXPECT_EQ(Listed(), "王五");  // not queried again until "查询"
  window_->BitBtn1Click();
  EXPECT_EQ(Listed(), "李四 王五");
  EXPECT_EQ(Scalar("select lxdh from dd_ywyb where xm='王五'").toString(), "020-1");
  // An update writes the editor's empty boxes too: Edit4 was left blank, so the stored 北京 is gone.
  EXPECT_EQ(Scalar("select addr from dd_ywyb where xm='王五'").toString(), "");
  EXPECT_EQ(Scalar("select sfzh from dd_ywyb where xm='李四'").toString(), "110101199001011234");
}

TEST_F(SalesmanWindowTest, ChangingTheNameAddsASecondSalesman) {
  dialogs_.OnExec([](QDialog* d) {
    auto* e = static_cast<TFormxzywy*>(d);
    EXPECT_EQ(e->Edit1->text(), "王五");
    EXPECT_EQ(e->Edit2->text(), "13800001111");
    EXPECT_EQ(e->Edit4->text(), "北京");
    // The typed name alone decides between insert and update. 王六 is not stored yet, so a second
    // row appears and 王五 stays, although the editor was opened on 王五.
    e->Edit1->setText("王六");
    e->BitBtn1Click();
    return 0;
  });
  window_->BitBtn3Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{"新增保存成功！"});
  window_->BitBtn1Click();
  EXPECT_EQ(Listed(), "王六 王五");
}

TEST_F(SalesmanWindowTest, SearchIsByPrefixAndDeleteAsksThenRefreshes) {
  Db().Execute("insert into dd_ywyb(xm,lxdh) values('赵13','0755')");
  // 王五 is found through the phone 13800001111; 赵13 merely contains 13 and its phone starts with
  // 0755.
  window_->Edit1->setText("13");
  window_->BitBtn1Click();
  EXPECT_EQ(Listed(), "王五");
  window_->Edit1->clear();
  window_->BitBtn1Click();
  // Delete works on the current row, so the list must stand on 赵13 first.
  ASSERT_TRUE(window_->List().Locate("xm", "赵13"));
  dialogs_.AnswerQuestion(false);
  window_->BitBtn4Click();
  EXPECT_EQ(Count("dd_ywyb"), 2);
  dialogs_.AnswerQuestion(true);
  window_->BitBtn4Click();
  EXPECT_EQ(Listed(), "王五");
  EXPECT_EQ(dialogs_.Boxes().back().text, "您确定要删除你选择的这条记录吗？");
  EXPECT_EQ(dialogs_.Boxes().back().caption, "询问");

  // An empty list: change, delete and export do nothing, without a message.
  window_->Edit1->setText("没有");
  window_->BitBtn1Click();
  dialogs_.ClearBoxes();
  window_->BitBtn3Click();
  window_->BitBtn4Click();
  window_->BitBtn5Click();
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

}  // namespace
