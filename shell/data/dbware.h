// The data module: the program's one connection, the print buffers the report
// bridges read, the statements of the number, last-price and printed-marking
// routines, and the state windows share (current operator, chosen row and
// category, print context). Windows own the data sets they show.
#pragma once

#include <QString>

#include "platform/db/Query.h"

// Print-context codes: the kind of document last saved, previewed or printed.
enum TDocKind {
  dkQuotation = 1,
  dkSalesOrder = 2,
  dkPurchaseOrder = 3,
  dkContract = 4,
  dkOutbound = 5,
  dkInbound = 6,
  dkReturn = 9,
  dkAccountStatement = 55,
};

class Tdbhouse {
 public:
  Tdbhouse();
  ~Tdbhouse();

  Connection adoconn;

  // The number and last-price routines' statements and the printed marking.
  Query qlsh, qdcjg, qupdy;
  // The print buffers the report bridges read (and the voucher buffer).
  Query qkh, qdd, qkhd, qddd, qkhdz, qdddz, qkdst2;

  // Stock status word of a stock row: "过量", "正常" or "不足".
  static QString StockStatus(double kcsl, double sx, double xx);
};

// The one data module, created by the program block (and by test fixtures).
extern Tdbhouse* dbhouse;

// Shared state of the one operator.
extern bool LoginOk;
extern QString OperatorName;
extern QString UserPassword;
extern QString UserCode;
extern QString SelectedKey;
extern QString SelectedCategory;
extern int PrintDocKind;
extern QString PrintDocNo;
extern QString SelectedUserCode;
extern QString PasswordInput;
extern QString OldPasswordInput;
extern QString NewPasswordInput;

// Resets the shared state to its start values (program start and tests).
void ResetSharedState();
