/*
 * Runs a modal calendar and hands back the chosen day. The calendar's selected date is the one
 * state: the buttons move it, its selectionChanged signal rewrites the three labels, and PickDate
 * reads it once the dialog has ended. Confirming ends with mrOk, closing or Escape with mrClose,
 * and only mrOk changes the caller's date.
 */
#include "shell/common/ui/Pickdate.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/Dialogs.h"
#include "shell/common/TypedInput.h"

// Set by PickDate and cleared by the form's destructor; it does not own the form.
TBrDateForm* BrDateForm = nullptr;

TBrDateForm::TBrDateForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("BrDateForm"));
  setWindowTitle(QStringLiteral("选择日期"));
  Calendar = new QCalendarWidget(this);
  Calendar->setFirstDayOfWeek(Qt::Sunday);
  Calendar->setSelectedDate(QDate::currentDate());
  Calendar->setGridVisible(true);
  Calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
  Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  nf = new QLabel(this);
  yf = new QLabel(this);
  rq = new QLabel(this);
  prioryear = new QPushButton(QStringLiteral("上年&P"), this);
  nextyear = new QPushButton(QStringLiteral("下年&N"), this);
  PrevMonthBtn = new QPushButton(QStringLiteral("上月&S"), this);
  NextMonthBtn = new QPushButton(QStringLiteral("下月&X"), this);
  OKBtn = new QPushButton(QStringLiteral("确定&Y"), this);
  cancelBtn = new QPushButton(QStringLiteral("关闭&C "), this);
  OKBtn->setDefault(true);

  auto* head = new QHBoxLayout;
  head->addWidget(nf);
  head->addWidget(new QLabel(QStringLiteral("年"), this));
  head->addWidget(yf);
  head->addWidget(new QLabel(QStringLiteral("月"), this));
  head->addWidget(rq);
  head->addWidget(new QLabel(QStringLiteral("日"), this));
  head->addStretch();
  auto* buttons = new QGridLayout;
  buttons->addWidget(prioryear, 0, 0);
  buttons->addWidget(nextyear, 0, 1);
  buttons->addWidget(PrevMonthBtn, 0, 2);
  buttons->addWidget(NextMonthBtn, 0, 3);
  buttons->addWidget(OKBtn, 1, 2);
  buttons->addWidget(cancelBtn, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(Calendar);
  layout->addLayout(buttons);

  connect(Calendar, &QCalendarWidget::selectionChanged, this, &TBrDateForm::CalendarChange);
  // Enter pressed in the calendar also emits activated, so it confirms the date just as a
  // double-click does.
  connect(Calendar, &QCalendarWidget::activated, this, &TBrDateForm::OKBtnClick);  // double-click
  connect(prioryear, &QPushButton::clicked, this, &TBrDateForm::prioryearClick);
  connect(nextyear, &QPushButton::clicked, this, &TBrDateForm::nextyearClick);
  connect(PrevMonthBtn, &QPushButton::clicked, this, &TBrDateForm::PrevMonthBtnClick);
  connect(NextMonthBtn, &QPushButton::clicked, this, &TBrDateForm::NextMonthBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TBrDateForm::OKBtnClick);
  connect(cancelBtn, &QPushButton::clicked, this, &TBrDateForm::cancelBtnClick);
  // Today was selected before selectionChanged was connected, so the labels have to be filled once
  // by hand.
  CalendarChange();
  Calendar->setFocus();
}

TBrDateForm::~TBrDateForm() {
  // The comparison keeps a form that is going away from clearing the pointer to another one.
  if (BrDateForm == this) BrDateForm = nullptr;
}

QDate TBrDateForm::SelectedDate() const { return Calendar->selectedDate(); }

void TBrDateForm::FormShow() {
  Calendar->setFocus();
  CalendarChange();
}

void TBrDateForm::CalendarChange() {
  const QDate d = Calendar->selectedDate();
  nf->setText(QString::number(d.year()));
  yf->setText(QString::number(d.month()));
  rq->setText(QString::number(d.day()));
}

void TBrDateForm::MoveYear(int years) {
  // From 29 February into a year without it: 28 February.
  Calendar->setSelectedDate(Calendar->selectedDate().addYears(years));
}

void TBrDateForm::prioryearClick() { MoveYear(-1); }
void TBrDateForm::nextyearClick() { MoveYear(1); }
void TBrDateForm::PrevMonthBtnClick() {
  // addMonths cuts the day to the length of the target month: 31 March goes back to 28 or 29
  // February, and a step forward from there gives 28 or 29 March, not the 31st.
  Calendar->setSelectedDate(Calendar->selectedDate().addMonths(-1));
}
void TBrDateForm::NextMonthBtnClick() {
  Calendar->setSelectedDate(Calendar->selectedDate().addMonths(1));
}
void TBrDateForm::OKBtnClick() { done(mrOk); }
void TBrDateForm::cancelBtnClick() { done(mrClose); }
// QDialog's own reject would end with 0, which is neither mrOk nor mrClose. Closing the window by
// its frame arrives here too.
void TBrDateForm::reject() { done(mrClose); }

bool PickDate(QWidget* owner, QDate& date) {
  // The form is deleted on return although it has a parent, so the selected date must be read
  // before that. The incoming date is not used: the calendar opens on today.
  auto form = std::make_unique<TBrDateForm>(owner);
  BrDateForm = form.get();
  form->FormShow();
  const bool ok = Dialogs::Get().Exec(form.get()) == TBrDateForm::mrOk;
  if (ok) date = form->SelectedDate();
  return ok;
}
