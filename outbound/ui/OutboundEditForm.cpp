/*
 * Overrides two steps of the Enter order and leaves the rest to TDocEditForm.
 */
#include "outbound/ui/OutboundEditForm.h"

#include <QLineEdit>

#include "shell/common/ui/DateEdit.h"

QWidget* TOutboundEditForm::NextOnEnter(QWidget* from) {
  if (from == Edit1->Edit()) return nullptr;
  if (from == Edit5) return Edit19;
  return TDocEditForm::NextOnEnter(from);
}
