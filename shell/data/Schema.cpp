#include "shell/data/Schema.h"

#include <QFileInfo>

#include "platform/db/Connection.h"

// Placeholder: the full table definitions follow.
QStringList TableNames() { return {QStringLiteral("userk")}; }

void CreateSchema(Connection& conn) {
  Transaction t(conn);
  conn.Execute(QStringLiteral(
      "create table userk (iid integer primary key autoincrement, dm text collate nocase unique, "
      "loginuser text collate nocase, userid text collate nocase, pd text collate nocase)"));
  conn.Execute(QStringLiteral("insert into userk (dm, loginuser, userid, pd) values ('admin','admin','1','1')"));
  t.Commit();
}

void CreateDatabase(const QString& path) {
  if (QFileInfo::exists(path)) throw DbError(QStringLiteral("数据库已存在: %1").arg(path));
  Connection conn;
  conn.Create(path);
  CreateSchema(conn);
  conn.Close();
}
