/*
 * Runs the SQL behind operator accounts and their rights, with all values passed as named
 * parameters. The methods keep no state of their own: each goes through the data module's single
 * connection, so dbhouse must exist before the first call. Methods that issue several writes wrap
 * them in one transaction, while single statements run directly. An operator's code links the two
 * tables, which is why changing or deleting an operator also touches its rights rows.
 */
#include "shell/OperatorStore.h"

#include "platform/db/Connection.h"
#include "shell/data/dbware.h"

namespace {
const char* const kCountSql = "select count(*) from userk";
const char* const kUserIdSql = "select count(*) from userk where userid=:userid";
// Leaves out the operator being edited, so keeping its own id is no clash: if code 01 holds id
// abc, the count for abc except 01 is 0.
const char* const kUserIdOfOthersSql =
    "select count(*) from userk where userid=:userid and dm<>:olddm";
const char* const kInsertSql =
    "insert into userk(dm,loginuser,userid,pd) values(:dm,:loginuser,:userid,:pd)";
const char* const kUpdateSql =
    "update userk set dm=:dm,loginuser=:loginuser,userid=:userid,pd=:pd where dm=:olddm";
const char* const kDeleteSql = "delete from userk where dm=:dm";
// In yhqxb the loginuser column holds the user code, whereas in userk the column of that name
// holds the operator's name. Hence the code is bound here.
const char* const kDeleteRightsSql = "delete from yhqxb where loginuser=:dm";
const char* const kMoveRightsSql = "update yhqxb set loginuser=:dm where loginuser=:olddm";
const char* const kPasswordSql = "select count(*) from userk where dm= :sm and pd= :pd";
const char* const kSetPasswordSql = "update userk set pd=:aaspd where dm=:qdsm";
const char* const kSetNameSql = "update userk set loginuser= :loginuser where dm= :dm ";
const char* const kRevokeItemSql = "delete from yhqxb where funcename=:fdde and loginuser= :user";
const char* const kGrantSql =
    "insert into yhqxb(loginuser,funcename,funccname) values(:t0,:t1,:t2)";
const char* const kMainFunctionsSql = "select ownerename,ownercname from fcd";
const char* const kSubFunctionsSql = "select funcename,funccname from scd";

Connection& Db() { return dbhouse->adoconn; }
QString Sql(const char* text) { return QString::fromUtf8(text); }

// The names must match the placeholders shared by the insert and the update; the update needs
// olddm as well, which Change adds.
Params OperatorParams(const TOperator& op) {
  return {{QStringLiteral("dm"), op.dm},
          {QStringLiteral("loginuser"), op.loginuser},
          {QStringLiteral("userid"), op.userid},
          {QStringLiteral("pd"), op.pd}};
}

// Takes the first two columns by position, so one function reads both catalogue tables although
// their columns are named differently. The select must list the function's key first and its
// caption second; an empty table gives an empty list.
std::vector<TRight> Catalogue(const char* sql) {
  std::vector<TRight> rights;
  Query q(&Db());
  q.SetSQL(Sql(sql));
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    rights.emplace_back(q.AsString(q.FieldName(0)), q.AsString(q.FieldName(1)));
  return rights;
}

// Adds a row without looking for an earlier one, so callers first delete what it would duplicate.
// It opens no transaction and relies on the caller's.
void InsertRight(const QString& user, const TRight& right) {
  Db().Execute(Sql(kGrantSql), {{QStringLiteral("t0"), user},
                                {QStringLiteral("t1"), right.first},
                                {QStringLiteral("t2"), right.second}});
}
}  // namespace

int TOperatorStore::OperatorCount() { return Db().Scalar(Sql(kCountSql)).toInt(); }

bool TOperatorStore::UserIdTaken(const QString& userid) {
  return Db().Scalar(Sql(kUserIdSql), {{QStringLiteral("userid"), userid}}).toInt() > 0;
}

void TOperatorStore::Add(const TOperator& op) { Db().Execute(Sql(kInsertSql), OperatorParams(op)); }

bool TOperatorStore::UserIdTaken(const QString& userid, const QString& exceptCode) {
  return Db().Scalar(Sql(kUserIdOfOthersSql),
                     {{QStringLiteral("userid"), userid}, {QStringLiteral("olddm"), exceptCode}})
             .toInt() > 0;
}

// The new code and the old one are bound separately, since the update both sets dm and searches by
// it. Going from 01 to 02, the first statement renames the operator and the second moves the
// rights rows from 01 to 02.
void TOperatorStore::Change(const QString& oldCode, const TOperator& op) {
  Params params = OperatorParams(op);
  params.emplace_back(QStringLiteral("olddm"), oldCode);
  // The rights rows name the code: a renamed operator keeps its rights.
  Transaction t(Db());
  Db().Execute(Sql(kUpdateSql), params);
  Db().Execute(Sql(kMoveRightsSql),
               {{QStringLiteral("dm"), op.dm}, {QStringLiteral("olddm"), oldCode}});
  t.Commit();
}

void TOperatorStore::Delete(const QString& code) {
  const ActionNamed deleting(Undone::Delete);
  Transaction t(Db());
  Db().Execute(Sql(kDeleteRightsSql), {{QStringLiteral("dm"), code}});
  Db().Execute(Sql(kDeleteSql), {{QStringLiteral("dm"), code}});
  t.Commit();
}

// The database does the comparison: the count is above zero only when one row holds both the code
// and the password, so an unknown code and a wrong password give the same answer.
bool TOperatorStore::PasswordMatches(const QString& code, const QString& password) {
  return Db().Scalar(Sql(kPasswordSql),
                     {{QStringLiteral("sm"), code}, {QStringLiteral("pd"), password}})
             .toInt() > 0;
}

void TOperatorStore::SetPassword(const QString& code, const QString& password) {
  Db().Execute(Sql(kSetPasswordSql),
               {{QStringLiteral("aaspd"), password}, {QStringLiteral("qdsm"), code}});
}

// Rights rows refer to the code and not to the name, so they need no update here.
void TOperatorStore::SetName(const QString& code, const QString& name) {
  Db().Execute(Sql(kSetNameSql),
               {{QStringLiteral("loginuser"), name}, {QStringLiteral("dm"), code}});
}

void TOperatorStore::Grant(const QString& user, const std::vector<TRight>& rights) {
  Transaction t(Db());
  for (const TRight& right : rights) {
    // Deleting first keeps one row per function when the right was already held, or when the list
    // names it twice; the last caption given wins.
    Db().Execute(Sql(kRevokeItemSql),
                 {{QStringLiteral("fdde"), right.first}, {QStringLiteral("user"), user}});
    InsertRight(user, right);
  }
  t.Commit();
}

void TOperatorStore::GrantAll(const QString& user) {
  // Both lists are read before the transaction begins, so a failure while reading them leaves the
  // user's present rights in place.
  const std::vector<TRight> mains = Catalogue(kMainFunctionsSql);
  const std::vector<TRight> subs = Catalogue(kSubFunctionsSql);
  Transaction t(Db());
  // Clears all of the user's rows at once, including those for functions the catalogue does not
  // list, so the inserts need no delete per item.
  Db().Execute(Sql(kDeleteRightsSql), {{QStringLiteral("dm"), user}});
  for (const TRight& right : mains) InsertRight(user, right);
  for (const TRight& right : subs) InsertRight(user, right);
  t.Commit();
}

// Matches on the function's key alone; a right the user does not hold deletes nothing.
void TOperatorStore::Revoke(const QString& user, const QString& funcename) {
  Db().Execute(Sql(kRevokeItemSql),
               {{QStringLiteral("fdde"), funcename}, {QStringLiteral("user"), user}});
}

void TOperatorStore::RevokeAll(const QString& user) {
  Db().Execute(Sql(kDeleteRightsSql), {{QStringLiteral("dm"), user}});
}
