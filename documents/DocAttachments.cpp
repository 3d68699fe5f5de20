/*
 * Keeps files attached to documents as a copy on disk plus a database row holding the copy's path.
 * Adding settles the copy first and inserts the row last, while removing commits the row's
 * deletion before it touches the disk. Rows may share one copy, so the stored path text decides
 * whether a file is still needed.
 */
#include "documents/DocAttachments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/db/StatementText.h"

namespace {

const char* const kPathSql = "select wjpath from %1 where iid= :iid";
const char* const kNamedSql = "select count(*) as expr1001 from %1 where wjpath= :wjpath";
const char* const kDeleteSql = "delete from %1 where iid= :iid ";

// Sizes are compared first, then blocks of 65536 bytes. A file that cannot be opened counts as
// different, so its name is not shared.
bool SameContent(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
    return false;
  while (!fa.atEnd())
    if (fa.read(1 << 16) != fb.read(1 << 16)) return false;
  return true;
}

[[noreturn]] void CopyFailed(const QString& source, const QString& target) {
  throw std::runtime_error(
      QStringLiteral("文件复制失败：%1 → %2").arg(source, target).toStdString());
}

}  // namespace

AttachmentStore::AttachmentStore(const DocAttachments& kind, Connection& conn, const QString& root)
    : kind_(kind), conn_(conn), root_(root) {}

QString AttachmentStore::FolderOf(const QString& number) const {
  return QDir(root_).filePath(number);
}

QString AttachmentStore::Add(const NewFile& file, const QString& operatorName, const QDate& today) {
  const QString folder = FolderOf(file.number);
  const QFileInfo source(file.source);
  QString target = QDir(folder).filePath(source.fileName());
  if (!QDir().mkpath(folder)) CopyFailed(file.source, target);
  // A file of that name already there: the same file shares it, another one
  // gets "<name>(n).<suffix>".
  for (int n = 2; QFileInfo::exists(target) && !SameContent(file.source, target); ++n) {
    const QString suffix = source.suffix().isEmpty() ? QString() : "." + source.suffix();
    // Only the last suffix is split off: when "a.tar.gz" is taken by other content, the next try
    // is "a.tar(2).gz", then "a.tar(3).gz".
    target = QDir(folder).filePath(
        QStringLiteral("%1(%2)%3").arg(source.completeBaseName()).arg(n).arg(suffix));
  }
  // A target that still exists here has the source's content, so only the row is added.
  if (!QFileInfo::exists(target) && !QFile::copy(file.source, target))
    CopyFailed(file.source, target);
  const Params row{{kind_.numberColumn, file.number},     {QStringLiteral("wjmc"), file.title},
                   {QStringLiteral("wjpath"), target},    {QStringLiteral("bzsm"), file.remark},
                   {QStringLiteral("czy"), operatorName}, {QStringLiteral("drq"), today}};
  conn_.Execute(InsertText(kind_.table, row), row);
  return target;
}

void AttachmentStore::Remove(qint64 iid) {
  const ActionNamed deleting(Undone::Delete);
  Transaction t(conn_);
  const QString path =
      conn_.Scalar(QString::fromUtf8(kPathSql).arg(kind_.table), {{QStringLiteral("iid"), iid}})
          .toString();
  conn_.Execute(QString::fromUtf8(kDeleteSql).arg(kind_.table), {{QStringLiteral("iid"), iid}});
  // Counted after the delete in the same transaction, so the removed row does not count itself.
  const bool stillNamed =
      conn_
          .Scalar(QString::fromUtf8(kNamedSql).arg(kind_.table), {{QStringLiteral("wjpath"), path}})
          .toInt() != 0;
  t.Commit();
  // A file removal cannot be rolled back, so it waits for the commit. An unknown iid leaves the
  // path empty and removes nothing.
  if (!stillNamed && !path.isEmpty() && QFileInfo(path).isFile()) QFile::remove(path);
}
