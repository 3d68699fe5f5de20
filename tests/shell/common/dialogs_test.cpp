// The shared dialogs and the date field, driven headless.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Guarded.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/Pickdate.h"
#include "shell/common/ui/TypedInputBox.h"
#include "shell/common/ui/rkxg.h"
#include "shell/common/ui/xzddwj.h"
#include "shell/common/ui/ztts.h"
#include "shell/data/dbware.h"
#include "support/ProgramFixture.h"

namespace {

// ParseDate and ParseNumber answer twice: the return value tells the caller, and a refusal also
// shows one message box. Each case checks both, so a silent refusal or a box on good input fails.
TEST(TypedInput, DatesAndNumbersParseOrNameTheBadText) {
  ScriptedDialogs dialogs;
  Dialogs::Install(&dialogs);
  struct DateCase {
    const char* text;
    QDate expected;  // null: refused
  };
  // Surrounding blanks are ignored and one-digit months and days accepted, but only in
  // year-month-day order with dashes. 2024 is a leap year and 2023 is not, so 29 February passes
  // once and is refused once.
  const DateCase dates[] = {{"2026-12-12", QDate(2026, 12, 12)},
                            {" 2026-01-05 ", QDate(2026, 1, 5)},
                            {"2026-1-5", QDate(2026, 1, 5)},
                            {"2024-02-29", QDate(2024, 2, 29)},
                            {"2023-02-29", QDate()},
                            {"12/12/2026", QDate()},
                            {"2026-13-01", QDate()},
                            {"", QDate()},
                            {"abc", QDate()}};
  for (const DateCase& c : dates) {
    // The boxes of the previous case would otherwise be counted with this one's.
    dialogs.ClearBoxes();
    QDate date;
    const bool ok = ParseDate(QString::fromUtf8(c.text), date);
    // The expected date doubles as the expected return value: QDate() is invalid, so "2023-02-29"
    // expects false.
    EXPECT_EQ(ok, c.expected.isValid()) << c.text;
    if (ok) {
      EXPECT_EQ(date, c.expected) << c.text;
      EXPECT_TRUE(dialogs.Boxes().empty());
    } else {
      // An ASSERT, because the lines below read the box and need it to exist. For the empty text
      // the contains check is always true, so only the count and the caption test that case.
      ASSERT_EQ(dialogs.Boxes().size(), 1u) << c.text;
      EXPECT_TRUE(dialogs.LastText().contains(QString::fromUtf8(c.text))) << c.text;
      EXPECT_EQ(dialogs.Boxes()[0].caption, AppTitle());
    }
  }
  struct NumberCase {
    const char* text;
    bool ok;
    double value;
  };
  // The limit counts significant digits, not size alone: "-99999999999.9999" has 11 + 4 = 15 and
  // passes, "0.1234567890123456" has 16 and is refused although it is small. "inf", "nan" and
  // "0x10" are refused although common number parsers take them.
  const NumberCase numbers[] = {{"1234.5", true, 1234.5},
                                {"-3", true, -3},
                                {" 30 ", true, 30},
                                {"1e3", true, 1000},
                                {"", false, 0},
                                {"1,5", false, 0},
                                {"inf", false, 0},
                                {"nan", false, 0},
                                {"12abc", false, 0},
                                {"0x10", false, 0},
                                // 15 significant digits at most, below 1e15
                                {"999999999999999", true, 999999999999999.0},
                                {"-99999999999.9999", true, -99999999999.9999},
                                {"0.000000001", true, 1e-9},
                                {"1e15", false, 0},
                                {"1e308", false, 0},
                                {"1e400", false, 0},
                                {"0.1234567890123456", false, 0}};
  for (const NumberCase& c : numbers) {
    dialogs.ClearBoxes();
    // No accepted case expects -1, so a call that returns true without writing the value is
    // noticed.
    double value = -1;
    EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text), value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(dialogs.Boxes().size(), c.ok ? 0u : 1u) << c.text;
  }
  EXPECT_EQ(DateText(QDate(2026, 3, 7)), QStringLiteral("2026-03-07"));
  // The scripted dialogs are a local of this test and must be taken out before they are destroyed.
  Dialogs::Install(nullptr);
}

class SharedDialogs : public ProgramFixture {};

// The handler given to OnExec plays the user in the modal picker, so it has to be set before
// ButtonClick opens it.
TEST_F(SharedDialogs, DateFieldTakesThePickedDateAndMovesOn) {
  QWidget window;
  auto* field = new TDateEdit(&window);
  auto* next = new QLineEdit(&window);
  field->SetNextFocus(next);
  field->setText(QStringLiteral("1999-01-01"));
  // 确定 on a chosen day: the text becomes that day whatever it held.
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TBrDateForm*>(d);
    EXPECT_NE(picker, nullptr);
    // The global BrDateForm points to the picker only while it is open; after ButtonClick it must
    // be null again.
    EXPECT_EQ(BrDateForm, picker);
    EXPECT_EQ(picker->Calendar->selectedDate(),
              QDate::currentDate());  // nothing of the field passes in
    picker->Calendar->setSelectedDate(QDate(2026, 2, 3));
    picker->OKBtnClick();
    return picker->result();
  });
  QDate picked;
  QObject::connect(field, &TDateEdit::DatePicked, [&](const QDate& d) { picked = d; });
  // The click returns once the picker has been answered, so the text and the DatePicked signal can
  // be checked directly after it.
  field->ButtonClick();
  EXPECT_EQ(field->text(), QStringLiteral("2026-02-03"));
  EXPECT_EQ(picked, QDate(2026, 2, 3));
  EXPECT_FALSE(field->Button()->isVisible());
  EXPECT_EQ(BrDateForm, nullptr);  // freed by the caller

  // 关闭 (or Escape) leaves the field as it was.
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = static_cast<TBrDateForm*>(d);
    picker->Calendar->setSelectedDate(QDate(2020, 1, 1));
    picker->reject();
    // Escape reaches a QDialog as reject(), so this form's reject has to end with mrClose too. The
    // newly selected 2020-01-01 must then be ignored.
    EXPECT_EQ(picker->result(), TBrDateForm::mrClose);
    return picker->result();
  });
  field->ButtonClick();
  EXPECT_EQ(field->text(), QStringLiteral("2026-02-03"));

  QDate typed;
  // The field takes any text; only ReadDate judges it. February 2026 has 28 days, so the text is
  // refused and named in the message.
  field->setText(QStringLiteral("2026-02-30"));
  EXPECT_FALSE(field->ReadDate(typed));
  EXPECT_TRUE(dialogs_.LastText().contains(QStringLiteral("2026-02-30")));
}

TEST_F(SharedDialogs, DateButtonShowsOnlyWhileTheFieldHasTheFocus) {
  QWidget window;
  auto* field = new TDateEdit(&window);
  auto* other = new QLineEdit(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(field);
  layout->addWidget(other);
  window.show();
  // Focus changes take effect only in the active window, so the window is activated before any
  // setFocus.
  QApplication::setActiveWindow(&window);
  other->setFocus();
  // Pending events are run before each check, so that a change of the button made through the
  // event queue has happened by then.
  QApplication::processEvents();
  EXPECT_FALSE(field->Button()->isVisible());
  field->Edit()->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(field->Button()->isVisible());
  field->Button()->setFocus();  // moving onto the button keeps it
  QApplication::processEvents();
  EXPECT_TRUE(field->Button()->isVisible());
  other->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(field->Button()->isVisible());
  // The focus is still in the other field here, so only this setting can bring the button back.
  field->SetButtonAlwaysShown(true);
  EXPECT_TRUE(field->Button()->isVisible());
}

TEST_F(SharedDialogs, DatePickerMovesByYearAndMonth) {
  TBrDateForm picker(nullptr);
  // A day the target month lacks becomes that month's last day: 2024-03-31 goes back a month to
  // 2024-02-29, then on a year to 2025-02-28.
  picker.Calendar->setSelectedDate(QDate(2024, 3, 31));
  EXPECT_EQ(picker.nf->text(), QStringLiteral("2024"));
  EXPECT_EQ(picker.yf->text(), QStringLiteral("3"));
  EXPECT_EQ(picker.rq->text(), QStringLiteral("31"));
  picker.PrevMonthBtnClick();  // February lacks the 31st: its last day
  EXPECT_EQ(picker.SelectedDate(), QDate(2024, 2, 29));
  picker.nextyearClick();  // no 29 February in 2025: the 28th
  EXPECT_EQ(picker.SelectedDate(), QDate(2025, 2, 28));
  // The picker now stands on the 28th, so the leap day is set again to test the step back to 2023.
  picker.Calendar->setSelectedDate(QDate(2024, 2, 29));
  picker.prioryearClick();
  EXPECT_EQ(picker.SelectedDate(), QDate(2023, 2, 28));
  // Shortening the day is silent; no box tells the user.
  EXPECT_TRUE(dialogs_.Boxes().empty());
  // The shortened day is kept and not restored: 2023-02-28 moves to 2023-03-28, and a year back
  // gives 2022-03-28.
  picker.NextMonthBtnClick();
  picker.prioryearClick();
  EXPECT_EQ(picker.SelectedDate(), QDate(2022, 3, 28));
  EXPECT_EQ(picker.Calendar->firstDayOfWeek(), Qt::Sunday);
}

TEST_F(SharedDialogs, EnterInTheLineDialogMovesOnThenPressesOk) {
  TFormrkxg dialog(nullptr);
  dialog.Edit12->setText("2");
  dialog.Edit13->setText("3");
  dialog.show();
  // The order in which Return walks the fields. A change to the dialog's tab order has to be
  // repeated here.
  QLineEdit* order[] = {dialog.Edit12, dialog.Edit13, dialog.Edit14, dialog.Edit15};
  dialog.Edit12->setFocus();
  for (QLineEdit* field : order) {
    EXPECT_EQ(dialog.focusWidget(), field);
    // The result must still be 0 before each Return, so only the fourth one, in Edit15, may accept
    // the dialog.
    EXPECT_EQ(dialog.result(), 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
  }
  EXPECT_EQ(dialog.result(), TFormrkxg::mrOk);

  // Tab in a remark box moves on instead of typing a tab.
  TFormxzddwj attachment(nullptr);
  EXPECT_TRUE(attachment.Memo1->tabChangesFocus());
}

TEST_F(SharedDialogs, LineDialogComputesTheAmountAndReturnsTheLine) {
  TFormrkxg dialog(nullptr);
  dialog.Edit12->setText(QStringLiteral("3"));
  dialog.Edit13->setText(QStringLiteral("2.5"));
  // Setting either factor recalculates the amount: 3 × 2.5 = 7.5.
  EXPECT_EQ(dialog.Edit14->text(), QStringLiteral("7.5"));
  dialog.Edit14->setText(QStringLiteral("7"));  // a typed amount stays...
  EXPECT_EQ(dialog.Edit14->text(), QStringLiteral("7"));
  dialog.Edit12->clear();  // ...until quantity or price change: an emptied field is 0
  EXPECT_EQ(dialog.Edit12->text(), QStringLiteral("0"));
  // The emptied field counts as 0, so 0 × 2.5 replaces the typed 7.
  EXPECT_EQ(dialog.Edit14->text(), QStringLiteral("0"));
  // Text that is no number is ignored while typing; the complaint waits for the OK button, as the
  // "1..2" case below shows.
  dialog.Edit12->setText(QStringLiteral("x"));  // no number: the amount stays, no message
  EXPECT_EQ(dialog.Edit14->text(), QStringLiteral("0"));
  EXPECT_TRUE(dialogs_.Boxes().empty());

  // The editors' protocol: the stored amount overwrites the computed one.
  TLineChange line{QStringLiteral("A1"),
                   QStringLiteral("螺丝"),
                   QStringLiteral("M3"),
                   QStringLiteral("个"),
                   3,
                   0.125,
                   0.38,
                   QStringLiteral("r"),
                   true,
                   QDate(2026, 5, 1)};
  dialogs_.OnExec([](QDialog* d) {
    auto* f = static_cast<TFormrkxg*>(d);
    EXPECT_EQ(Formrkxg, f);
    // 3 × 0.125 is 0.375, so 0.38 can only be the stored amount, set after the fields that trigger
    // the calculation.
    EXPECT_EQ(f->Edit14->text(), QStringLiteral("0.38"));
    EXPECT_EQ(f->Edit1->text(), QStringLiteral("2026-05-01"));
    EXPECT_FALSE(f->Edit1->isHidden());
    // The new quantity recalculates the amount, 4 × 0.125 = 0.5, and the stored 0.38 is gone.
    f->Edit12->setText(QStringLiteral("4"));
    f->Edit15->setText(QStringLiteral("新"));
    // An emptied date is allowed here and comes back as an invalid QDate, whereas ParseDate
    // refuses an empty text.
    f->Edit1->setText(QString());
    f->BitBtn1Click();
    return f->result();
  });
  ASSERT_TRUE(TFormrkxg::EditLine(nullptr, line));
  EXPECT_DOUBLE_EQ(line.sl, 4);
  EXPECT_DOUBLE_EQ(line.je, 0.5);
  EXPECT_EQ(line.bzsm, QStringLiteral("新"));
  EXPECT_FALSE(line.yjrq.isValid());

  // A bad number after 确定: one message naming it, the line unchanged.
  const TLineChange before = line;
  dialogs_.OnExec([](QDialog* d) {
    auto* f = static_cast<TFormrkxg*>(d);
    f->Edit13->setText(QStringLiteral("1..2"));
    f->BitBtn1Click();
    return f->result();
  });
  EXPECT_FALSE(TFormrkxg::EditLine(nullptr, line));
  EXPECT_TRUE(dialogs_.LastText().contains(QStringLiteral("1..2")));
  EXPECT_DOUBLE_EQ(line.dj, before.dj);

  // Other kinds show no date; 取消 changes nothing.
  line.withDate = false;
  dialogs_.OnExec([](QDialog* d) {
    auto* f = static_cast<TFormrkxg*>(d);
    EXPECT_TRUE(f->Edit1->isHidden());
    EXPECT_TRUE(f->Label1->isHidden());
    f->Edit12->setText(QStringLiteral("9"));
    f->BitBtn2Click();
    return f->result();
  });
  EXPECT_FALSE(TFormrkxg::EditLine(nullptr, line));
  // Still the 4 from the first edit; the 9 typed before the cancel never reaches the line.
  EXPECT_DOUBLE_EQ(line.sl, 4);
}

TEST_F(SharedDialogs, FileChooserNeedsAnExistingFile) {
  const QString file = Folder() + QStringLiteral("合同.txt");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // Answers the file dialog that BitBtn1Click opens inside the handler, so it must be set before
  // Choose runs.
  dialogs_.AnswerFile(file);
  dialogs_.OnExec([](QDialog* d) {
    auto* w = static_cast<TFormxzddwj*>(d);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("出库单号"));
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("CK2612120001"));
    w->BitBtn1Click();
    // The name starts as the bare file name and may be edited freely; choice.path keeps the full
    // path of the real file.
    EXPECT_EQ(w->Edit2->text(), QStringLiteral("合同.txt"));
    w->Edit2->setText(QStringLiteral("合同副本"));
    // The 300 characters are brought down to kRemarkLimit without a refusal.
    w->Memo1->setPlainText(QString(300, QChar('x')));
    w->BitBtn2Click();
    return w->result();
  });
  TAttachmentChoice choice;
  ASSERT_TRUE(TFormxzddwj::Choose(nullptr, QStringLiteral("出库单号"),
                                  QStringLiteral("CK2612120001"), choice));
  EXPECT_EQ(choice.path, file);
  EXPECT_EQ(choice.name, QStringLiteral("合同副本"));
  EXPECT_EQ(choice.remark.size(), TFormxzddwj::kRemarkLimit);

  dialogs_.OnExec([](QDialog* d) {
    static_cast<TFormxzddwj*>(d)->BitBtn2Click();  // 确定 without a file
    return d->result();
  });
  // The choice still holds the path from the first call, yet the dialog asks for a file: an
  // earlier choice is not taken over.
  EXPECT_FALSE(
      TFormxzddwj::Choose(nullptr, QStringLiteral("订单号"), QStringLiteral("DD1"), choice));
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("请选择文件"));
}

TEST_F(SharedDialogs, StatusPromptOffersTheStatusListInTextOrder) {
  // Inserted in an order that differs from the expected one. Unicode order would also differ,
  // putting 已 before 未, so only a GBK sort passes.
  for (const char* nr : {"已发货", "未打印", "已打印"})
    Db().Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('单据状态',:nr)"),
                 {{QStringLiteral("nr"), QString::fromUtf8(nr)}});
  // A row of another bz value, which must not turn up among the statuses.
  Db().Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('付款方式','现金')"));
  dialogs_.OnExec([](QDialog* d) {
    auto* p = static_cast<TFormztts*>(d);
    QStringList items;
    for (int i = 0; i < p->ComboBox1->count(); ++i) items << p->ComboBox1->itemText(i);
    // GBK order: 未 (CE B4) before 已 (D2 D1); 打 before 发.
    EXPECT_EQ(items, QStringList({QStringLiteral("未打印"), QStringLiteral("已打印"),
                                  QStringLiteral("已发货")}));
    EXPECT_TRUE(p->ComboBox1->currentText().isEmpty());  // nothing preselected
    p->ComboBox1->setEditText(QStringLiteral("作废"));   // any typed text
    p->BitBtn1Click();
    return p->result();
  });
  QString status;
  // ChooseStatus hands the text over through this callback; its return value only says whether a
  // status was chosen.
  const auto apply = [&](const QString& chosen) { status = chosen; };
  ASSERT_TRUE(TFormztts::ChooseStatus(nullptr, apply));
  EXPECT_EQ(status, QStringLiteral("作废"));

  dialogs_.OnExec([](QDialog* d) {
    static_cast<TFormztts*>(d)->BitBtn1Click();  // 确定 with an empty text ends the action
    return d->result();
  });
  // Without this the 作废 from the first run would still be there and hide whether the callback ran
  // again.
  status.clear();
  EXPECT_FALSE(TFormztts::ChooseStatus(nullptr, apply));
  EXPECT_TRUE(status.isEmpty());
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

}  // namespace

namespace {

TEST(CheckedSum, RefusesSumsBeyondFifteenDigits) {
  // 999999999999999 is the largest sum allowed, and whole numbers of this size are exact in a
  // double, so EXPECT_EQ is enough.
  EXPECT_EQ(CheckedSum(999999999999998.0, 1), 999999999999999.0);
  EXPECT_EQ(CheckedSum(-5, 2.5), -2.5);
  // One more makes 1e15, the first value refused.
  EXPECT_THROW(CheckedSum(999999999999999.0, 1), Refusal);
  // Each part is in range alone; it is the sum, -1.8e15, that is refused, so the limit applies to
  // negative sums as well.
  EXPECT_THROW(CheckedSum(-9e14, -9e14), Refusal);
  // This sum overflows to infinity and must be refused like any other that is too large.
  EXPECT_THROW(CheckedSum(1e308, 1e308), Refusal);
}

}  // namespace
