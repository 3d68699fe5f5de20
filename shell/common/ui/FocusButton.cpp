#include "shell/common/ui/FocusButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSizePolicy>

FocusButton::FocusButton(QWidget* field, QAbstractButton* button)
    : QObject(field), field_(field), button_(button) {
  // The field keeps its width whether the button shows or not.
  QSizePolicy policy = button_->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  button_->setSizePolicy(policy);
  button_->hide();
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void FocusButton::SetAlwaysShown(bool shown) {
  alwaysShown_ = shown;
  button_->setVisible(shown || field_->hasFocus() || button_->hasFocus());
}

void FocusButton::Hide() {
  if (!alwaysShown_) button_->hide();
}

void FocusButton::FocusChanged(QWidget* now) {
  if (alwaysShown_) return;
  // A focus move to another window (the picker itself) leaves the button as it is.
  if (now && now->window() != field_->window()) return;
  button_->setVisible(now == field_ || now == button_);
}
