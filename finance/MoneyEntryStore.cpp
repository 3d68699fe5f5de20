/*
 * Saves, reads and deletes money entries in dd_hkb and keeps the list of reusable summary texts in
 * x_zyb. Save checks the typed input completely before it opens its transaction, then inserts the
 * entry and remembers its summary text. The two tables are not linked: an entry holds its own copy
 * of the summary, so deleting from one leaves the other as it was.
 */
#include "finance/MoneyEntryStore.h"

#include "masterdata/MasterStore.h"
#include "platform/db/Query.h"
#include "platform/text/NumberText.h"
#include "shell/common/TypedInput.h"

namespace {

const char* const kInsertEntrySql =
    "insert into dd_hkb(zddh,sgdh,qkdh,zy,hkje,djrq,czy,lxdh,khmc,bz,bzsm,khbh,skfs ) "
    "values(:zddh,:sgdh,:qkdh,:zy,:hkje,:djrq,:czy,:lxdh,:khmc,:bz,:bzsm,:khbh,:skfs)";
const char* const kEntrySql = "select * from dd_hkb where iid= :iid";
const char* const kDeleteEntrySql = "delete from dd_hkb where iid= :iid";
const char* const kSummaryCountSql = "select count(*) as expr1001 from x_zyb where zymc= :zymc";
const char* const kInsertSummarySql = "insert into x_zyb(zymc) values(:zymc)";
const char* const kSummaryTextsSql = "select * from x_zyb where zymc like :zymc order by zymc";
const char* const kDeleteSummarySql = "delete from x_zyb where iid= :iid";

QString Sql(const char* text) { return QString::fromUtf8(text); }

void Require(bool filled, const QString& message, MoneyEntryField field) {
  if (!filled) throw MoneyEntryRefusal(message, field);
}

// A typed date or amount; a text that does not read is refused naming it.
template <class T>
T Read(T (*reader)(const QString&), const QString& text, MoneyEntryField field) {
  // Only a Refusal is translated, keeping its message and adding the field it belongs to; other
  // exceptions pass through unchanged.
  try {
    return reader(text);
  } catch (const Refusal& r) {
    throw MoneyEntryRefusal(r.message(), field);
  }
}

// Money is kept in cents: an amount with a third decimal would be listed as
// typed but printed rounded, one entry showing two amounts.
void RequireCents(double amount, const MoneyEntryKind& kind, const QString& text) {
  // An amount passes only if rounding to two decimals gives back the same value: 12.5 does, 12.345
  // does not. Zero and negative amounts pass this check.
  if (RoundToDecimals(amount, 2) != amount)
    throw MoneyEntryRefusal(
        QStringLiteral("%1“%2”超过两位小数，金额只记到分！").arg(kind.amountCaption, text),
        MoneyEntryField::Amount);
}

}  // namespace

qint64 MoneyEntryStore::Save(const MoneyEntryKind& kind, const MoneyEntryInput& input,
                             const QString& userCode) {
  // The checks run in this order and the first failure ends the save, so with both date and amount
  // empty only the date is reported. Nothing has been written at that point.
  Require(!input.summary.isEmpty(), QStringLiteral("摘要不能为空！"), MoneyEntryField::Summary);
  Require(!input.date.isEmpty(), QStringLiteral("登记日期不能为空！"), MoneyEntryField::Date);
  Require(!input.partyCode.isEmpty(), kind.EmptyCodeMessage(), MoneyEntryField::PartyCode);
  Require(!input.amount.isEmpty(), kind.EmptyAmountMessage(), MoneyEntryField::Amount);
  const QDate date = Read(RequireDate, input.date, MoneyEntryField::Date);
  const double amount = Read(RequireNumber, input.amount, MoneyEntryField::Amount);
  RequireCents(amount, kind, input.amount);

  Transaction t(conn_);
  // An entry typed by its code alone is stored under the code's name, as
  // the party search would have filled it: the register finds entries by name.
  QString partyName = input.partyName;
  // A typed name is stored as typed, even if the master record has another. A code without any
  // name leaves the name empty and the entry is still saved.
  if (partyName.isEmpty()) {
    const QStringList names = MasterStore(KindOf(kind.party), conn_).NamesOf(input.partyCode);
    if (!names.isEmpty()) partyName = names.first();
  }
  // QString("") is empty but not null, unlike QString().
  conn_.Execute(Sql(kInsertEntrySql), {{"zddh", input.number},
                                       {"sgdh", input.manualNo},
                                       {"qkdh", QString("")},
                                       {"zy", input.summary},
                                       {"hkje", amount},
                                       {"djrq", date},
                                       {"czy", userCode},
                                       {"lxdh", input.phone},
                                       {"khmc", partyName},
                                       {"bz", kind.bz},
                                       {"bzsm", QString("")},
                                       {"khbh", input.partyCode},
                                       {"skfs", input.settlement}});
  // Must be read before RememberSummary, whose own insert into x_zyb would replace the last insert
  // id.
  const qint64 iid = conn_.LastInsertId();
  RememberSummary(input.summary);
  t.Commit();
  return iid;
}

// Runs inside Save's transaction with a Transaction of its own. Only a DbError is swallowed;
// another exception would leave Save before its commit. A text already in x_zyb is not added
// again.
void MoneyEntryStore::RememberSummary(const QString& summary) {
  // The entry counts more than its summary text: a failure here leaves the
  // entry saved.
  try {
    Transaction t(conn_);
    if (conn_.Scalar(Sql(kSummaryCountSql), {{"zymc", summary}}).toInt() == 0)
      conn_.Execute(Sql(kInsertSummarySql), {{"zymc", summary}});
    t.Commit();
  } catch (const DbError&) {
  }
}

// Gives nullopt when no row has this iid. Columns are read by name, so their order in the table
// does not matter.
std::optional<MoneyEntry> MoneyEntryStore::Entry(qint64 iid) {
  Query q(&conn_);
  q.SetSQL(Sql(kEntrySql));
  q.SetParam(QStringLiteral("iid"), iid);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  auto text = [&](const char* field) { return q.AsString(QString::fromLatin1(field)); };
  MoneyEntry e;
  e.iid = q.AsInteger(QStringLiteral("iid"));
  e.number = text("zddh");
  e.manualNo = text("sgdh");
  e.orderNo = text("qkdh");
  e.summary = text("zy");
  e.amount = q.AsFloat(QStringLiteral("hkje"));
  e.date = q.AsDate(QStringLiteral("djrq"));
  e.enteredBy = text("czy");
  e.phone = text("lxdh");
  e.partyName = text("khmc");
  e.bz = text("bz");
  e.remark = text("bzsm");
  e.partyCode = text("khbh");
  e.settlement = text("skfs");
  return e;
}

void MoneyEntryStore::Delete(qint64 iid) {
  // A named local, so that it lives until the statement below has run.
  const ActionNamed deleting(Undone::Delete);
  conn_.Execute(Sql(kDeleteEntrySql), {{"iid", iid}});
}

void MoneyEntryStore::OpenSummaryTexts(Query& list, const QString& text) {
  list.Close();
  list.SetSQL(Sql(kSummaryTextsSql));
  // The text may stand anywhere in the summary: "货款" searches for "%货款%". An empty text gives
  // "%%", which matches every summary that is not null.
  list.SetParam(QStringLiteral("zymc"), QStringLiteral("%") + text + QStringLiteral("%"));
  list.Open();
}

// Takes the text off the list only until an entry with the same summary is saved, which adds it
// again.
void MoneyEntryStore::DeleteSummaryText(qint64 iid) {
  const ActionNamed deleting(Undone::Delete);
  conn_.Execute(Sql(kDeleteSummarySql), {{"iid", iid}});
}
