// Enter in every editor of the family: one walk through the header and the
// entry row, with the party and goods searches on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "documents/ui/DocEditForm.h"
#include "shell/common/ui/DateEdit.h"
#include "support/DocKinds.h"

namespace {

class EditorKeysTest : public KindFixture {
 protected:
  void SetUp() override {
    KindFixture::SetUp();
    Shop().Party(Kind().party, "P01", "东海贸易");
    // Created without a parent, so the unique_ptr is the sole owner.
    editor_.reset(GetParam().list().editor(nullptr));
    editor_->ini->click();
    editor_->show();
    // Qt reports a focus widget just for the active window; without this the hops could not be
    // observed.
    QApplication::setActiveWindow(editor_.get());
  }
  void TearDown() override {
    // The editor goes before the fixture it was opened on is torn down.
    editor_.reset();
    KindFixture::TearDown();
  }
  static void PressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // sendEvent delivers at once, so the focus has already moved when this returns.
    QApplication::sendEvent(w, &press);
  }
  // Enter in from puts the focus on to (or on the widget it stands for).
  void ExpectHop(QWidget* from, QWidget* to) {
    from->setFocus();
    // Sent to whatever really holds the focus, since a composite field may pass it to an inner
    // widget.
    PressEnter(QApplication::focusWidget());
    QWidget* now = QApplication::focusWidget();
    EXPECT_TRUE(now == to || (now && now->focusProxy() == to) || (to && to->focusProxy() == now))
        << from->objectName().toStdString() << " " << from->metaObject()->className() << " -> "
        << (now ? now->metaObject()->className() : "nothing");
  }

  std::unique_ptr<TDocEditForm> editor_;
};

TEST_P(EditorKeysTest, EnterWalksTheSameFieldsInEveryEditor) {
  TDocEditForm& e = *editor_;
  const bool expectedDate = Kind().edit9 == Edit9Role::ExpectedDate;
  // Edit21 and Edit6 are missing as starting points because Enter there runs a search, tested
  // below. Edit9 joins the walk between Edit14 and Edit15 just for kinds where it is the expected
  // date.
  const std::pair<QWidget*, QWidget*> hops[] = {
      {e.Edit1->Edit(), e.Edit21}, {e.Edit3, e.Edit4},
      {e.Edit4, e.Edit16},         {e.Edit16, e.Edit5},
      {e.Edit5, e.Edit19},         {e.Edit19, e.ComboBox4},
      {e.ComboBox4, e.Edit20},     {e.Edit20, e.Edit6},
      {e.Edit7, e.Edit8},          {e.Edit8, e.ComboBox3},
      {e.ComboBox3, e.Edit12},     {e.Edit12, e.Edit13},
      {e.Edit13, e.Edit14},        {e.Edit14, expectedDate ? e.Edit9 : e.Edit15},
      {e.Edit15, e.BitBtn1},
  };
  for (const auto& [from, to] : hops) ExpectHop(from, to);
  if (expectedDate) ExpectHop(e.Edit9, e.Edit15);
}

TEST_P(EditorKeysTest, EnterInTheCodesRunsTheirSearches) {
  TDocEditForm& e = *editor_;
  e.Edit21->setText("P01");
  e.Edit21->setFocus();
  PressEnter(e.Edit21);
  EXPECT_EQ(e.Edit3->text(), "东海贸易");
  // A found party fills its fields, so the focus skips Edit4, Edit16 and Edit5 of the plain walk.
  EXPECT_EQ(QApplication::focusWidget(), e.Edit19);
  e.Edit6->setText("B");
  e.Edit6->setFocus();
  PressEnter(e.Edit6);
  EXPECT_EQ(e.Edit7->text(), "螺母");
  // Likewise, found goods take the focus past Edit7, Edit8 and ComboBox3.
  EXPECT_EQ(QApplication::focusWidget(), e.Edit12);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorKeysTest, ::testing::ValuesIn(EveryKind()), KindName);

}  // namespace
