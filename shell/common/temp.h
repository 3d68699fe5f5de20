// Shared routines: the numeric key filter, document numbers, master codes and
// last prices. Amounts in Chinese capital figures (AmountInWords) and rounding
// to decimals (RoundToDecimals) are platform text routines, which the
// database's SQL also offers.
#pragma once

#include <QString>

#include "platform/text/AmountInWords.h"
#include "platform/text/NumberText.h"  // RoundToDecimals

// True when a key may reach a numeric edit field: a digit, '-', '.',
// backspace (8) or escape (27). It looks at one key at a time.
bool NumericKeyFilter(QChar key);

// --- Document numbers, master codes and last prices ----------------------------
// A document number is a two-letter prefix, yymmdd of the day and a daily
// serial of four digits (five for money entries): DD2612120001,
// CW26121200001. A master code is five digits of text. The routines read
// through the data module's qlsh (numbers, codes) and qdcjg (last prices), so
// a caller must not be reading either query across a call.
//
// A number or code is only computed, never reserved, and never one that is
// already stored. When no free one is left (past serial 9999, 99999 for money
// entries, or past code 99999) the routine throws DbError with a message for
// the operator, as any failing statement of the calling handler does; so does
// a stored serial or code that is not a number.

class QDate;

enum class DocNumberKind {
  SalesOrder,      // "DD", dd_hzb.ddbh
  Quotation,       // "BJ", dd_bjhzb.ddbh
  Contract,        // "HT", dd_hthzb.ddbh
  PurchaseOrder,   // "CG", dd_cghzb.cgdh
  Outbound,        // "CK", dd_ckhzb.xsdh
  Inbound,         // "RK", dd_rkhzb.ddbh
  OutboundReturn,  // "CT", dd_ckhzbth.xsdh
  InboundReturn,   // "JT", dd_rkhzbth.ddbh
  MoneyEntry,      // "CW", dd_hkb.zddh
};

// The next free number of a kind for the given day.
QString NextDocNo(DocNumberKind kind, const QDate& day);
// The next free number of each kind for today (the PC's clock).
QString NextSalesOrderNo();
QString NextQuotationNo();
QString NextContractNo();
QString NextPurchaseOrderNo();
QString NextOutboundNo();
QString NextInboundNo();
QString NextOutboundReturnNo();
QString NextInboundReturnNo();
QString NextMoneyEntryNo();

enum class MasterCodeKind {
  Customer,  // dd_khmcb: generated codes in zdkhbh, codes in khbh, first "80001"
  Supplier,  // dd_gysmcb: zdgysbh, gysbh, first "90001"
  Goods,     // dd_spmcb: zdspbh, spbh, first "80001"
};

// The next generated code: one above the largest generated five-digit code
// (or the first code), skipping codes already stored in the code column.
QString NextMasterCode(MasterCodeKind kind);
QString NextCustomerCode();
QString NextSupplierCode();
QString NextGoodsCode();

enum class LastPriceKind {
  Order,      // j_ddb
  Quotation,  // j_bjb
  Outbound,   // j_ckb
};

// The unit price last remembered for a customer and goods code; 0 when none.
double LastPrice(LastPriceKind kind, const QString& khbh, const QString& spbh);
double LastOrderPrice(const QString& khbh, const QString& spbh);
double LastQuotationPrice(const QString& khbh, const QString& spbh);
double LastOutboundPrice(const QString& khbh, const QString& spbh);
