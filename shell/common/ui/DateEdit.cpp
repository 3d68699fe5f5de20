/*
 * Joins a line edit and a picker button into one widget whose only date is the text in the edit. A
 * picked date is written there through SetDate, while typed text stays unchecked until a caller
 * runs ReadDate. FocusButton governs when the button is visible.
 */
#include "shell/common/ui/DateEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "shell/common/ui/FocusButton.h"
#include "shell/common/ui/Pickdate.h"
#include "shell/common/ui/TypedInputBox.h"

TDateEdit::TDateEdit(QWidget* parent) : QWidget(parent) {
  edit_ = new QLineEdit(this);
  edit_->setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
  button_ = new QPushButton(QStringLiteral(">>>"), this);
  button_->setFixedWidth(button_->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 14);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(edit_);
  layout->addWidget(button_);
  setFocusProxy(edit_);
  focus_ = new FocusButton(edit_, button_);
  connect(button_, &QPushButton::clicked, this, &TDateEdit::ButtonClick);
}

QString TDateEdit::text() const { return edit_->text(); }
void TDateEdit::setText(const QString& text) { edit_->setText(text); }
void TDateEdit::SetDate(const QDate& date) {
  edit_->setText(date.isValid() ? DateText(date) : QString());
}
bool TDateEdit::ReadDate(QDate& date) const { return ParseDate(edit_->text(), date); }
void TDateEdit::SetButtonAlwaysShown(bool shown) { focus_->SetAlwaysShown(shown); }
void TDateEdit::setReadOnly(bool readOnly) {
  edit_->setReadOnly(readOnly);
  button_->setEnabled(!readOnly);
}

void TDateEdit::ButtonClick() {
  QDate date;
  const bool picked = PickDate(window(), date);
  // Runs before the result is checked, so a cancelled picker hides the button as well unless it is
  // always shown.
  focus_->Hide();
  if (!picked) return;
  SetDate(date);
  // Comes before the signal, so a DatePicked handler that sets the focus has the last word.
  if (next_) next_->setFocus();
  emit DatePicked(date);
}
