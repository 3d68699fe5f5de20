// Attached files on real files: the folder made when missing, the same name
// twice, deleting one of two rows naming one file and the last one, and a
// copy that cannot be made.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "documents/DocAttachments.h"
#include "support/ProgramFixture.h"

namespace {

const DocAttachments kOrderFiles{"dd_wjb", "ddbh", "订单号"};

class AttachmentsTest : public ProgramFixture {
 protected:
  AttachmentStore Store() { return AttachmentStore(kOrderFiles, Db(), Folder() + "path"); }
  QString Write(const QString& dir, const QString& name, const QByteArray& content) {
    QDir().mkpath(Folder() + dir);
    const QString path = Folder() + dir + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return path;
  }
  QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  qint64 Add(const QString& source, const QString& number = "DD1") {
    Store().Add({number, source, QFileInfo(source).fileName(), "说明"}, "张三", QDate(2024, 1, 15));
    return Db().LastInsertId();
  }
};

TEST_F(AttachmentsTest, SameNameTwiceNeverOverwritesAndFilesGoWithTheirLastRow) {
  ASSERT_FALSE(QFileInfo::exists(Folder() + "path"));  // made as needed
  const QString a = Write("here", "报价.txt", "A");
  const QString same = Write("again", "报价.txt", "A");
  const QString other = Write("there", "报价.txt", "B");
  const qint64 first = Add(a);
  const qint64 second = Add(same);  // the same file: one copy, two rows
  const qint64 third = Add(other);  // a different file of that name: a copy of its own
  const QString copy = Folder() + "path/DD1/报价.txt";
  const QString renamed = Folder() + "path/DD1/报价(2).txt";
  EXPECT_EQ(Scalar("select wjpath from dd_wjb where iid=:i", {{"i", first}}).toString(), copy);
  EXPECT_EQ(Scalar("select wjpath from dd_wjb where iid=:i", {{"i", second}}).toString(), copy);
  EXPECT_EQ(Scalar("select wjpath from dd_wjb where iid=:i", {{"i", third}}).toString(), renamed);
  EXPECT_EQ(Read(copy), "A");
  EXPECT_EQ(Read(renamed), "B");
  EXPECT_EQ(Scalar("select czy||drq||bzsm from dd_wjb where iid=:i", {{"i", first}}).toString(),
            "张三2024-01-15说明");

  Store().Remove(first);  // another row still names the copy
  EXPECT_TRUE(QFileInfo::exists(copy));
  Store().Remove(second);  // the last one
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_TRUE(QFileInfo::exists(renamed));
  Store().Remove(third);
  EXPECT_FALSE(QFileInfo::exists(renamed));
  EXPECT_EQ(Count("dd_wjb"), 0);
  EXPECT_TRUE(QFileInfo::exists(a));  // the originals are never touched

  // A row whose copy is already gone goes alone.
  const qint64 gone = Add(a);
  QFile::remove(copy);
  Store().Remove(gone);
  EXPECT_EQ(Count("dd_wjb"), 0);
}

TEST_F(AttachmentsTest, ACopyThatFailsRecordsNothing) {
  const QString a = Write("here", "图纸.pdf", "A");
  // The document's folder cannot be made: a file stands where it belongs.
  Write("path", "DD2", "not a folder");
  EXPECT_THROW(Add(a, "DD2"), std::runtime_error);
  // An unwritable folder.
  QDir().mkpath(Folder() + "path/DD3");
  QFile::setPermissions(Folder() + "path/DD3", QFile::ReadOwner | QFile::ExeOwner);
  const bool readOnly = !QFileInfo(Folder() + "path/DD3").isWritable();
  if (readOnly) {  // not when the tests run as root
    EXPECT_THROW(Add(a, "DD3"), std::runtime_error);
  }
  QFile::setPermissions(Folder() + "path/DD3",
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // A source that vanished after it was chosen.
  EXPECT_THROW(Add(Folder() + "here/没有.pdf", "DD4"), std::runtime_error);
  EXPECT_EQ(Count("dd_wjb"), 0);
}

}  // namespace
