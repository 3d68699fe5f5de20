/*
 * Works out where a new master record sits in the category tree and filters record lists by a
 * branch of it. ComputeAncestry gathers a category's ancestors into flat columns, and AsParams
 * names them for the insert. ApplySubtreeFilter can therefore find a whole branch by comparing one
 * id with each of those columns, without walking the tree.
 */
#include "masterdata/Category.h"

#include "platform/db/Query.h"

namespace {

const char* const kParentSql = "select PID from %1 where ID= :id";
const char* const kSubtreeSql =
    "select * from %1  where ( fid= :fid or jiid= :jiid or fid2= :fid2 or fid3= :fid3 or "
    "fid4= :fid4 or fid5= :fid5 or fid6= :fid6 or fid7= :fid7 or fid8= :fid8 )   order by iid";
const char* const kAllSql = "select * from %1  order by iid";

qint32 ToId(const QString& text) {
  bool ok = false;
  const qint32 id = text.trimmed().toInt(&ok);
  if (!ok) throw DbError(QStringLiteral("“%1”不是有效的整数").arg(text));
  return id;
}

}  // namespace

Params CategoryAncestry::AsParams() const {
  Params p{
      {QStringLiteral("lb"), lb}, {QStringLiteral("jiid"), jiid}, {QStringLiteral("fid"), fid[0]}};
  // Index and name are one apart: fid[1] becomes fid2 and fid[6] becomes fid7.
  for (int i = 1; i < 7; ++i) p.push_back({QStringLiteral("fid%1").arg(i + 1), fid[i]});
  p.push_back({QStringLiteral("fid8"), QVariant()});
  return p;
}

CategoryAncestry ComputeAncestry(Connection& conn, const QString& categoryTable,
                                 const CategoryContext& context) {
  CategoryAncestry a;
  a.lb = context.nodeCaption;
  a.jiid = ToId(context.nodeIndex);
  a.fid[0] = ToId(context.parentIndex);
  // Walk up seven ancestors; past the top level no row is found and 0 follows.
  const QString sql = QString::fromLatin1(kParentSql).arg(categoryTable);
  qint32 id = a.jiid;
  for (int k = 1; k <= 7; ++k) {
    id = conn.Scalar(sql, {{QStringLiteral("id"), id}}).toInt();
    // Step 1 only moves up to the parent, which fid[0] already has from the context; step 2 fills
    // fid[1] and step 7 fills fid[6].
    if (k >= 2) a.fid[k - 1] = id;
  }
  return a;
}

void ApplySubtreeFilter(Query& query, const QString& recordTable, int categoryId) {
  query.Close();
  query.ClearParams();
  if (categoryId == 0) {
    query.SetSQL(QString::fromLatin1(kAllSql).arg(recordTable));
  } else {
    query.SetSQL(QString::fromLatin1(kSubtreeSql).arg(recordTable));
    for (const char* p : {"fid", "jiid", "fid2", "fid3", "fid4", "fid5", "fid6", "fid7", "fid8"})
      query.SetParam(QLatin1String(p), categoryId);
  }
  query.Open();
}
