// Money entries: one row of dd_hkb per receipt from a customer or payment to
// a supplier. The entry dialogs write them through Save, the register lists,
// totals and deletes them, the vouchers and the account statements read them.
//
// Row format of dd_hkb, which every writer and reader of the system keeps:
//   iid   autonumber, the row's identity: the register's delete, the vouchers
//         and the account statements address an entry by it
//   zddh  entry number: "CW" + yymmdd of the day of entry + a five-digit daily
//         serial (NextMoneyEntryNo); the register lists in this order
//   sgdh  manual voucher number, as typed
//   qkdh  number of the sales or purchase order the entry settles: the order
//         saves sum and set the entries that name them, their deletes remove
//         them. Entries written here leave it "", so no order save finds them.
//   zy    summary text
//   hkje  amount (real), as typed, in cents (at most two decimals): 0 and
//         negative amounts are entries too
//   djrq  date of the entry, "yyyy-MM-dd" without a time of day
//   czy   user code (userk.dm) of the operator who entered it; never changed
//   khbh, khmc, lxdh  the party's code, name and phone: a customer on
//         receipts, a supplier on payments; the party need not be in the
//         master data, name and phone may be ""
//   bz    direction: "应收款" receipt, "应付款" payment (MoneyEntryKind::bz)
//   bzsm  remark, "" from the entry dialogs
//   skfs  settlement method, as typed
//
// Summary texts (x_zyb: iid, zymc): each text a save used, stored once.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "finance/MoneyEntryKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Refusal.h"

class Query;

// An entry as the operator typed it in the dialog.
struct MoneyEntryInput {
  QString number;      // zddh, from NextMoneyEntryNo
  QString summary;     // zy
  QString amount;      // hkje as typed
  QString date;        // djrq as typed, "yyyy-MM-dd"
  QString settlement;  // skfs
  QString manualNo;    // sgdh
  QString partyCode;   // khbh
  QString partyName;   // khmc
  QString phone;       // lxdh
};

// A stored entry.
struct MoneyEntry {
  qint64 iid = 0;
  QString number;    // zddh
  QString manualNo;  // sgdh
  QString orderNo;   // qkdh
  QString summary;   // zy
  double amount = 0;
  QDate date;
  QString enteredBy;  // czy, a user code
  QString phone;      // lxdh
  QString partyName;  // khmc
  QString bz;
  QString remark;      // bzsm
  QString partyCode;   // khbh
  QString settlement;  // skfs
};

// The field a refused save names, for the dialog to put the focus on.
enum class MoneyEntryField { Summary, Date, PartyCode, Amount };

class MoneyEntryRefusal : public Refusal {
 public:
  MoneyEntryRefusal(const QString& message, MoneyEntryField field)
      : Refusal(message), field_(field) {}
  MoneyEntryField Field() const { return field_; }

 private:
  MoneyEntryField field_;
};

class MoneyEntryStore {
 public:
  explicit MoneyEntryStore(Connection& conn) : conn_(conn) {}

  // Checks the entry, then writes it with its direction's bz, qkdh and bzsm ""
  // and czy = userCode (an empty name: the name of the code's master record,
  // when it has one), and remembers its summary text when it is new, in one
  // transaction. Refusals (MoneyEntryRefusal), before anything is written, in
  // this order: no summary "摘要不能为空！", no date "登记日期不能为空！", no party
  // code (the kind's message), no amount (the kind's message); then a date or
  // an amount that does not read (the message names the text; amounts beyond
  // the exact-number limit too), an amount with more than two decimals (the
  // message names the field and the text). Returns the new entry's iid.
  qint64 Save(const MoneyEntryKind& kind, const MoneyEntryInput& input, const QString& userCode);

  // The entry with that iid, none when there is no such row.
  std::optional<MoneyEntry> Entry(qint64 iid);
  // Deletes one entry; nothing else changes (no order amount is touched).
  void Delete(qint64 iid);

  // Opens list on the remembered summary texts that contain text, by text.
  static void OpenSummaryTexts(Query& list, const QString& text);
  // Forgets one summary text.
  void DeleteSummaryText(qint64 iid);

 private:
  void RememberSummary(const QString& summary);

  Connection& conn_;
};
