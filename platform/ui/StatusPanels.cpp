#include "platform/ui/StatusPanels.h"

#include <QLabel>

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

QLabel* StatusPanels::AddPanel(int width, bool alignRight, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setFixedWidth(width);
  label->setAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  addWidget(label);
  panels_.push_back(label);
  return label;
}

QString StatusPanels::PanelText(int index) const { return panels_.at(index)->text(); }
void StatusPanels::SetPanelText(int index, const QString& text) {
  panels_.at(index)->setText(text);
}
