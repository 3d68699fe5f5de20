/*
 * Hands the receipt kind to the shared money entry dialog.
 */
#include "finance/ui/xzsr.h"

TFormxzsr::TFormxzsr(QWidget* owner) : TMoneyEntryForm(ReceiptKind(), owner) {}
