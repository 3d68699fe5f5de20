/*
 * Changes quantities, limits and ticks in dd_kcb and equips a list query to show a live status.
 * Quantities are addressed by spbh, limits by iid. The status word comes from
 * Tdbhouse::StockStatus in both places: PrepareStockList computes it per row for display, while
 * SetLimits stores it.
 */
#include "masterdata/StockStore.h"

#include "shell/data/dbware.h"

namespace {

// The addition happens inside the update, so moves of 5 and then -2 add up to 3 without the caller
// knowing the quantity.
const char* const kMoveSql = "update dd_kcb set kcsl=exact_number(kcsl+ :t0) where spbh= :spbh";
const char* const kOpeningSql = "update dd_kcb set kcsl= :sl,qcsl= :qcsl  where  spbh= :spbh";
const char* const kQuantityOfRowSql = "select kcsl from dd_kcb where iid= :iid";
const char* const kLimitsSql = "update dd_kcb set sx= :sx,xx= :xx ,kczt= :kczt where iid= :iid";
const char* const kTickAllSql = "update dd_kcb set sfxz= :t0";
const char* const kAnyTickedSql = "select 1 from dd_kcb where sfxz<> :t0 limit 1";
const char* const kClearTicksSql = "update dd_kcb set sfxz= :t0 where sfxz<> :t0";
const char* const kCountTickedSql = "select count(*) as expr1001 from dd_kcb   where sfxz= :t0";

QString Sql(const char* text) { return QString::fromUtf8(text); }

}  // namespace

void PrepareStockList(Query& list) {
  list.SetUpdateTable(QStringLiteral("dd_kcb"));
  list.AddCalcField(QStringLiteral("kczt2"));
  list.OnCalcFields = [](Query& q) {
    q.SetValue(QStringLiteral("kczt2"), Tdbhouse::StockStatus(q.AsFloat(QStringLiteral("kcsl")),
                                                              q.AsFloat(QStringLiteral("sx")),
                                                              q.AsFloat(QStringLiteral("xx"))));
  };
}

int StockStore::Move(const QString& spbh, double n) {
  return conn_.Execute(Sql(kMoveSql), {{"t0", n}, {"spbh", spbh}});
}

bool StockStore::SetOpening(const QString& spbh, double kcsl, double qcsl) {
  return conn_.Execute(Sql(kOpeningSql), {{"sl", kcsl}, {"qcsl", qcsl}, {"spbh", spbh}}) > 0;
}

void StockStore::SetLimits(const std::vector<qint64>& iids, double sx, double xx) {
  Transaction t(conn_);
  // Every row shares the new limits but has its own quantity, so the status is worked out row by
  // row and may differ between them.
  for (qint64 iid : iids) {
    const double kcsl = conn_.Scalar(Sql(kQuantityOfRowSql), {{"iid", iid}}).toDouble();
    conn_.Execute(
        Sql(kLimitsSql),
        {{"sx", sx}, {"xx", xx}, {"kczt", Tdbhouse::StockStatus(kcsl, sx, xx)}, {"iid", iid}});
  }
  t.Commit();
}

void StockStore::SetAllTicks(bool on) {
  const ActionNamed ticking(Undone::Tick);
  conn_.Execute(Sql(kTickAllSql), {{"t0", on}});
}

void StockStore::ClearTicks() {
  // Both statements bind the same t0, false: the first looks for one row that differs from it, the
  // second resets such rows.
  conn_.ExecuteWhereAny(Sql(kAnyTickedSql), Sql(kClearTicksSql), {{"t0", false}});
}

int StockStore::CountTicked() { return conn_.Scalar(Sql(kCountTickedSql), {{"t0", true}}).toInt(); }
