/*
 * Keeps the rows of dd_ywyb, with xm as the key of a save and iid as the key of a delete. Save
 * counts the rows holding the name, then updates or inserts within the same transaction and
 * reports which it did.
 */
#include "masterdata/SalesmanStore.h"

#include "platform/db/Query.h"

namespace {

const char* const kCountSql = "select count(*) as expr1001 from dd_ywyb where xm= :xm";
const char* const kUpdateSql =
    "update  dd_ywyb set lxdh= :lxdh,sfzh= :sfzh,addr= :addr where xm= :xm";
const char* const kInsertSql =
    "insert into dd_ywyb(xm,lxdh,sfzh,addr) values(:xm,:lxdh,:sfzh,:addr)";
const char* const kDeleteSql = "delete from dd_ywyb where iid= :iid";
const char* const kListSql =
    "select * from dd_ywyb where xm like :xm or lxdh like :lxdh order by xm";

QString Sql(const char* text) { return QString::fromUtf8(text); }

}  // namespace

SalesmanStore::Saved SalesmanStore::Save(const Salesman& s) {
  const Params params{{"xm", s.xm}, {"lxdh", s.lxdh}, {"sfzh", s.sfzh}, {"addr", s.addr}};
  Transaction t(conn_);
  const bool stored = conn_.Scalar(Sql(kCountSql), {{"xm", s.xm}}).toInt() > 0;
  // Both statements bind the same four names, so one parameter list serves either. The update uses
  // xm only to find the row: saving under a changed name adds a salesman and leaves the old row.
  conn_.Execute(Sql(stored ? kUpdateSql : kInsertSql), params);
  t.Commit();
  return stored ? Saved::Updated : Saved::Inserted;
}

void SalesmanStore::Delete(qint64 iid) {
  const ActionNamed deleting(Undone::Delete);
  conn_.Execute(Sql(kDeleteSql), {{"iid", iid}});
}

void SalesmanStore::OpenList(Query& list, const QString& text) {
  list.Close();
  list.SetSQL(Sql(kListSql));
  list.SetParam("xm", text + '%').SetParam("lxdh", text + '%');
  list.Open();
}
