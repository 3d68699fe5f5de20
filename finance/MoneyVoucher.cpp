/*
 * Copies one money entry into the print buffer x_hkdyb as its only row. The entry is looked up
 * before the transaction opens, so an unknown iid returns false without touching the buffer;
 * otherwise the delete and the insert are committed together.
 */
#include "finance/MoneyVoucher.h"

#include "finance/MoneyEntryStore.h"
#include "shell/common/temp.h"

namespace {

// There is no where clause: the whole table is emptied, so it holds one voucher at a time, of
// whichever direction was filled last.
const char* const kEmptySql = "delete from x_hkdyb";
const char* const kInsertSql =
    "insert into x_hkdyb(drq,dwmc,skfs,je,jedx,zy,czy,cn,djh) "
    "values(:drq,:dwmc,:skfs,:je,:jedx,:zy,:czy,:cn,:djh)";

}  // namespace

bool FillVoucher(Connection& conn, qint64 entryIid, const QString& operatorName) {
  const std::optional<MoneyEntry> entry = MoneyEntryStore(conn).Entry(entryIid);
  if (!entry) return false;
  Transaction t(conn);
  conn.Execute(QString::fromUtf8(kEmptySql));
  conn.Execute(QString::fromUtf8(kInsertSql), {{"drq", entry->date},
                                               {"dwmc", entry->partyName},
                                               {"skfs", entry->settlement},
                                               {"je", entry->amount},
                                               {"jedx", AmountInWords(entry->amount)},
                                               {"zy", entry->summary},
                                               {"czy", operatorName},
                                               {"cn", QString("")},
                                               {"djh", entry->number}});
  t.Commit();
  return true;
}
