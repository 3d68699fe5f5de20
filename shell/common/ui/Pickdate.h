// The date picker behind every ">>>" button of a date field and the date
// cells of editor grids. ModalResult 1 (确定) or 2 (关闭).
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

class TBrDateForm : public QDialog {
  Q_OBJECT

 public:
  enum { mrOk = 1, mrClose = 2 };

  explicit TBrDateForm(QWidget* owner);
  ~TBrDateForm() override;

  QDate SelectedDate() const;

  QCalendarWidget* Calendar;
  QLabel* nf;
  QLabel* yf;
  QLabel* rq;
  QPushButton* prioryear;
  QPushButton* nextyear;
  QPushButton* PrevMonthBtn;
  QPushButton* NextMonthBtn;
  QPushButton* OKBtn;
  QPushButton* cancelBtn;

  void FormShow();
  void CalendarChange();
  void prioryearClick();
  void nextyearClick();
  void PrevMonthBtnClick();
  void NextMonthBtnClick();
  void OKBtnClick();
  void cancelBtnClick();

  void reject() override;  // Escape: ModalResult 2

 private:
  void MoveYear(int years);
};

// The picker while it is shown (nullptr otherwise).
extern TBrDateForm* BrDateForm;

// Runs the picker owned by owner; true and the chosen date on 确定.
bool PickDate(QWidget* owner, QDate& date);
