// The bench's table says what each section did on its own: its memory since
// it began, the files and rows it wrote, and a refusal judged where the path
// ends at it.
#include "bench/ten_years/Harness.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "support/ProgramFixture.h"

namespace {

class HarnessTest : public ProgramFixture {};

// Makes mb resident for a moment, then frees it.
void Touch(size_t mb) {
  std::vector<char> memory(mb << 20);
  volatile char* bytes = memory.data();
  for (size_t i = 0; i < memory.size(); i += 4096) bytes[i] = 1;
}

TEST_F(HarnessTest, ASectionsPeakIsItsOwn) {
  Touch(300);  // an earlier section's
  ASSERT_GT(bench::PeakMb(), 300);
  bench::BeginSection();
  EXPECT_LT(bench::PeakMb(), bench::BeganWithMb() + 50);
  EXPECT_LT(bench::BeganWithMb(), 250);
  Touch(100);
  EXPECT_GT(bench::PeakMb(), bench::BeganWithMb() + 90);
}

TEST_F(HarnessTest, FolderWritesNameTheFilesAndRows) {
  const auto write = [&](const QString& name, const QByteArray& text) {
    QFile file(Folder() + name);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(text);
  };
  write(QStringLiteral("kept.txt"), "a");
  write(QStringLiteral("changed.txt"), "a");
  write(QStringLiteral("removed.txt"), "a");
  const bench::FolderWrites writes(Folder());
  EXPECT_EQ(writes.Since(), QStringLiteral("nothing"));
  Db().Scalar(QStringLiteral("select count(*) from dd_hzb"));
  EXPECT_EQ(writes.Since(), QStringLiteral("nothing"));  // a read writes nothing

  write(QStringLiteral("changed.txt"), "b");
  write(QStringLiteral("made.txt"), "a");
  QFile::remove(Folder() + QStringLiteral("removed.txt"));
  {
    // Rows written and rolled back still count.
    Db().Execute(QStringLiteral("create temp table scratch(x)"));
    Transaction t(Db());
    Db().Execute(QStringLiteral("insert into scratch values(1),(2)"));
  }
  const QString since = writes.Since();
  for (const char* part : {"changed.txt", "made.txt (made)", "removed.txt (removed)",
                           "2 rows written through the program's connection"})
    EXPECT_TRUE(since.contains(QString::fromUtf8(part))) << qPrintable(since);
  EXPECT_FALSE(since.contains(QStringLiteral("kept.txt"))) << qPrintable(since);
}

// A refusal is not judged where the path was timed for its work; where the
// path ends at it (a list longer than a sheet), the refusal is judged.
TEST_F(HarnessTest, ARefusalIsJudgedWhereThePathEndsAtIt) {
  const bench::Timing slow{365, 0, 0, 0};
  const auto row = [&](bool refusalEnds) {
    bench::benchDialogs.lastMessage = QStringLiteral("不能导出");
    bench::Target target = bench::Under(slow.program, 200);
    target.refusalEnds = refusalEnds;
    testing::internal::CaptureStdout();
    bench::Row(QStringLiteral("export"), slow, target);
    return QString::fromStdString(testing::internal::GetCapturedStdout());
  };
  const QString ends = row(true), refused = row(false);
  EXPECT_TRUE(ends.contains(QStringLiteral("**not met**"))) << qPrintable(ends);
  EXPECT_TRUE(ends.contains(QStringLiteral("不能导出"))) << qPrintable(ends);
  EXPECT_TRUE(refused.contains(QStringLiteral("— (refused)"))) << qPrintable(refused);
  EXPECT_FALSE(refused.contains(QStringLiteral("not met"))) << qPrintable(refused);
}

}  // namespace
