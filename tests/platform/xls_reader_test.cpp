#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/xls/XlsReader.h"
#include "shell/common/XlsWriter.h"
#include "support/LibreOffice.h"

namespace {

const QString kBiff8Sample = QStringLiteral(ZV_TEST_DATA_DIR "/xls/biff8_sample.xls");
const QString kBiff8Csv = QStringLiteral(ZV_TEST_DATA_DIR "/xls/biff8_sample.csv");

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Every cell of the first sheet, rows joined by '\n' and cells by '|'.
QString Sheet(const XlsReader& reader) {
  QStringList rows;
  for (int r = 0; r < reader.RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < reader.ColumnCount(); ++c) cells << reader.Cell(r, c);
    rows << cells.join('|');
  }
  return rows.join('\n');
}

class XlsReaderTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  // A sheet written by our own writer.
  QString WriteOwnSheet() {
    const QString file = Path("own.xls");
    XlsWriter writer;
    EXPECT_TRUE(writer.Create(file));
    writer.WriteFormat("yyyy-mm-dd hh:mm:ss");
    writer.WriteLabel(0, 0, "商品名称");
    writer.WriteLabel(0, 1, "数量");
    writer.WriteLabel(0, 2, "单价");
    writer.WriteLabel(1, 0, "北京烤鸭 ABC-1");
    writer.WriteInteger(1, 1, 1001);
    writer.WriteNumber(1, 2, 12.5);
    writer.WriteLabel(2, 0, "丂〇＠");  // GBK extension, symbol and full-width characters
    writer.WriteNumber(2, 1, 1001);
    writer.WriteNumber(2, 2, -0.1);
    writer.WriteNumber(3, 2, 123456789012.25);
    EXPECT_TRUE(writer.Close()) << writer.ErrorText().toStdString();
    return file;
  }

  QTemporaryDir dir_;
};

TEST_F(XlsReaderTest, ReadsBackWhatOurWriterWrote) {
  XlsReader reader(WriteOwnSheet());
  EXPECT_EQ(reader.RowCount(), 4);
  EXPECT_EQ(reader.ColumnCount(), 3);
  EXPECT_EQ(Sheet(reader),
            "商品名称|数量|单价\n"
            "北京烤鸭 ABC-1|1001|12.5\n"
            "丂〇＠|1001|-0.1\n"
            "||123456789012.25");
  // Outside the sheet is empty, not an error.
  EXPECT_EQ(reader.Cell(4, 0), "");
  EXPECT_EQ(reader.Cell(0, 3), "");
  EXPECT_EQ(reader.Cell(-1, 0), "");
}

TEST_F(XlsReaderTest, ReadsASheetSavedBySpreadsheetProgram) {
  const QString expected =
      "商品编号|商品名称|数量|单价|日期\n"
      "80001|北京烤鸭|1001|12.5|2026-12-12\n"
      "80002|丂字|0|0.1|2026-01-02";
  EXPECT_EQ(Sheet(XlsReader(kBiff8Sample)), expected);

  if (!HaveLibreOffice()) GTEST_SKIP() << "libreoffice is not installed";
  const QString converted = CsvToXls(kBiff8Csv, dir_.path());
  ASSERT_FALSE(converted.isEmpty());
  EXPECT_EQ(Sheet(XlsReader(converted)), expected);
}

TEST_F(XlsReaderTest, UnreadableFilesGiveAnErrorNamingTheFile) {
  const QByteArray own = ReadFile(WriteOwnSheet());
  const QByteArray biff8 = ReadFile(kBiff8Sample);
  WriteFile(Path("empty.xls"), {});
  WriteFile(Path("text.xls"), "商品编号,商品名称\n80001,北京烤鸭\n");
  WriteFile(Path("truncated.xls"), biff8.left(biff8.size() / 2));
  WriteFile(Path("header only.xls"), biff8.left(512));
  QByteArray corrupted = biff8;
  corrupted.replace(512, 512, QByteArray(512, '\xFF'));  // the first sector after the header
  WriteFile(Path("corrupted.xls"), corrupted);
  QDir(dir_.path()).mkdir("folder.xls");

  for (const QString name : {"missing.xls", "folder.xls", "empty.xls", "text.xls", "truncated.xls",
                             "header only.xls", "corrupted.xls"}) {
    const QString path = Path(name);
    try {
      XlsReader reader(path);
      ADD_FAILURE() << "no error for " << name.toStdString();
    } catch (const XlsError& e) {
      EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
  }
}

TEST_F(XlsReaderTest, LockedFileGivesAnError) {
  const QString file = WriteOwnSheet();
  QFile::setPermissions(file, QFileDevice::Permissions());
  if (QFile(file).open(QIODevice::ReadOnly)) GTEST_SKIP() << "permissions do not bind this user";
  EXPECT_THROW(XlsReader{file}, XlsError);
}

// Damaged copies of valid files either fail with XlsError or read; none crashes.
TEST_F(XlsReaderTest, DamagedCopiesNeverCrash) {
  std::mt19937 random(20261212);
  int errors = 0, reads = 0;
  int attempts = 0;
  auto attempt = [&](const QByteArray& bytes) {
    // A new file each time: rewriting one file in place makes the file system flush.
    const QString path = Path(QStringLiteral("damaged%1.xls").arg(attempts++));
    WriteFile(path, bytes);
    try {
      XlsReader reader(path);
      Sheet(reader);
      ++reads;
    } catch (const XlsError&) {
      ++errors;
    }
    QFile::remove(path);
  };
  for (const QByteArray& original : {ReadFile(WriteOwnSheet()), ReadFile(kBiff8Sample)}) {
    ASSERT_FALSE(original.isEmpty());
    const int size = static_cast<int>(original.size());
    const int step = std::max(1, size / 400);
    for (int length = 0; length < size; length += step) attempt(original.left(length));
    for (int i = 0; i < 400; ++i) {
      QByteArray copy = original;
      const int flips = 1 + static_cast<int>(random() % 4);
      for (int f = 0; f < flips; ++f) {
        const auto at = static_cast<qsizetype>(random() % size);
        copy[at] = static_cast<char>(copy[at] ^ (1 << (random() % 8)));
      }
      attempt(copy);
    }
  }
  EXPECT_GT(errors, 0);
  EXPECT_GT(reads, 0);
}

}  // namespace
