/*
 * The leading stretch takes the spare width; the caller must place the parentless row.
 */
#include "platform/ui/ButtonRow.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* RightAlignedButtons(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}
