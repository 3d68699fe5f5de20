// A date field: "yyyy-MM-dd" text with its ">>>" button, which shows while
// the field has the focus and opens the date picker. Every date field of the
// system is one of these.
#pragma once

#include <QDate>
#include <QWidget>

class FocusButton;
class QLineEdit;
class QPushButton;

class TDateEdit : public QWidget {
  Q_OBJECT

 public:
  explicit TDateEdit(QWidget* parent = nullptr);

  QLineEdit* Edit() const { return edit_; }
  QPushButton* Button() const { return button_; }

  QString text() const;
  void setText(const QString& text);
  void SetDate(const QDate& date);  // a null date empties the field
  // The typed date; a text that is no date shows one message and gives false.
  bool ReadDate(QDate& date) const;

  // The field the focus moves on to after a date was picked.
  void SetNextFocus(QWidget* next) { next_ = next; }
  // The editors' header dates show their button all the time.
  void SetButtonAlwaysShown(bool shown);
  void setReadOnly(bool readOnly);

  // The ">>>" button: runs the picker; on 确定 the field takes the date.
  void ButtonClick();

 signals:
  void DatePicked(const QDate& date);

 private:
  QLineEdit* edit_;
  QPushButton* button_;
  FocusButton* focus_;
  QWidget* next_ = nullptr;
};
