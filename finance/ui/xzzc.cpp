/*
 * Hands the payment kind to the shared money entry dialog.
 */
#include "finance/ui/xzzc.h"

TFormxzzc::TFormxzzc(QWidget* owner) : TMoneyEntryForm(PaymentKind(), owner) {}
