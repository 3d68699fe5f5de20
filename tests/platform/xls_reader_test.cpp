/*
 * Checks the import of .xls sheets at two levels: whole files read through XlsReader and compared
 * as text, and raw reply bytes fed to XlsFrameDecoder with no process involved. The fixture gives
 * a test its own temporary folder, where sheets, damaged copies and small reader scripts are
 * written. A file that cannot be read must end in an XlsError, and several tests also look for the
 * file's path in its message. The reader program and its limits are settings that outlast a read,
 * so the test that replaces them has to put them back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/xls/XlsFrames.h"
#include "platform/xls/XlsReader.h"
#include "shell/common/XlsWriter.h"
#include "support/LibreOffice.h"
#include "support/TestFiles.h"
#include "support/XlsSheet.h"

namespace {

// ZV_TEST_DATA_DIR must be defined as a quoted string, because it is joined to the file name at
// compile time.
const QString kBiff8Sample = QStringLiteral(ZV_TEST_DATA_DIR "/xls/biff8_sample.xls");
const QString kBiff8Csv = QStringLiteral(ZV_TEST_DATA_DIR "/xls/biff8_sample.csv");

class XlsReaderTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  // A sheet written by our own writer.
  QString WriteOwnSheet() {
    const QString file = Path("own.xls");
    XlsWriter writer;
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns a QString.
    EXPECT_TRUE(writer.Create(file));
    writer.WriteFormat("yyyy-mm-dd hh:mm:ss");
    writer.WriteLabel(0, 0, "商品名称");
    writer.WriteLabel(0, 1, "数量");
    writer.WriteLabel(0, 2, "单价");
    writer.WriteLabel(1, 0, "北京烤鸭 ABC-1");
    writer.WriteInteger(1, 1, 1001);
    writer.WriteNumber(1, 2, 12.5);
    writer.WriteLabel(2, 0, "丂〇＠");  // GBK extension, symbol and full-width characters
    // The same 1001 as in row 1, but written as a floating-point number; both must read back as
    // "1001" with no decimals.
    writer.WriteNumber(2, 1, 1001);
    writer.WriteNumber(2, 2, -0.1);
    // Row 3 gets a value in column 2 only, so it must read back as two empty cells and the number:
    // "||123456789012.25".
    writer.WriteNumber(3, 2, 123456789012.25);
    EXPECT_TRUE(writer.Close()) << writer.ErrorText().toStdString();
    return file;
  }

  // Deletes the folder and its files when the fixture is destroyed, so no test sees another's
  // files.
  QTemporaryDir dir_;
};

TEST_F(XlsReaderTest, ReadsBackWhatOurWriterWrote) {
  XlsReader reader(WriteOwnSheet());
  EXPECT_EQ(reader.RowCount(), 4);
  EXPECT_EQ(reader.ColumnCount(), 3);
  EXPECT_EQ(SheetText(reader),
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
  EXPECT_EQ(SheetText(kBiff8Sample), expected);

  // The stored sample has been checked by now, so a machine without LibreOffice skips only the
  // freshly converted file.
  if (!HaveLibreOffice()) GTEST_SKIP() << "libreoffice is not installed";
  const QString converted = CsvToXls(kBiff8Csv, dir_.path());
  ASSERT_FALSE(converted.isEmpty());
  EXPECT_EQ(SheetText(converted), expected);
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

  // missing.xls is never created and folder.xls is a directory; the other names are files with too
  // few or wrong bytes.
  for (const QString name : {"missing.xls", "folder.xls", "empty.xls", "text.xls", "truncated.xls",
                             "header only.xls", "corrupted.xls"}) {
    const QString path = Path(name);
    try {
      XlsReader reader(path);
      // ADD_FAILURE records the failure and goes on, so one file that reads by mistake does not
      // hide the results of the others.
      ADD_FAILURE() << "no error for " << name.toStdString();
    } catch (const XlsError& e) {
      EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
  }
}

TEST_F(XlsReaderTest, LockedFileGivesAnError) {
  const QString file = WriteOwnSheet();
  QFile::setPermissions(file, QFileDevice::Permissions());
  // Some users, root for one, can open a file that has no permission bits. The locked case cannot
  // be produced for them, so the test is skipped.
  if (QFile(file).open(QIODevice::ReadOnly)) GTEST_SKIP() << "permissions do not bind this user";
  // The braces matter: with parentheses the statement would declare a new variable called file
  // instead of building a reader from it.
  EXPECT_THROW(XlsReader{file}, XlsError);
}

// Damaged copies of valid files either fail with XlsError or read; none crashes.
TEST_F(XlsReaderTest, DamagedCopiesNeverCrash) {
  // A fixed seed, used with plain remainders and no library distribution, gives the same sequence
  // of random numbers in every run, so a failure can be repeated.
  std::mt19937 random(20261212);
  int errors = 0, reads = 0;
  int attempts = 0;
  auto attempt = [&](const QByteArray& bytes) {
    // A new file each time: rewriting one file in place makes the file system flush.
    const QString path = Path(QStringLiteral("damaged%1.xls").arg(attempts++));
    WriteFile(path, bytes);
    try {
      XlsReader reader(path);
      // The cells are turned into text inside the try as well, so a copy that opens but fails
      // later counts as an error. An exception of another type is not caught here and fails the
      // test.
      SheetText(reader);
      ++reads;
    } catch (const XlsError&) {
      ++errors;
    }
    QFile::remove(path);
  };
  for (const QByteArray& original : {ReadFile(WriteOwnSheet()), ReadFile(kBiff8Sample)}) {
    // An empty file would make the remainder by size below a division by zero.
    ASSERT_FALSE(original.isEmpty());
    const int size = static_cast<int>(original.size());
    // Spreads the cuts over the whole file: 6000 bytes give a step of 15 and 400 cuts, at 0, 15,
    // 30 and so on to 5985. Below 400 bytes the division gives 0, and the loop would never advance
    // without the minimum of 1.
    const int step = std::max(1, size / 400);
    for (int length = 0; length < size; length += step) attempt(original.left(length));
    for (int i = 0; i < 400; ++i) {
      QByteArray copy = original;
      const int flips = 1 + static_cast<int>(random() % 4);
      for (int f = 0; f < flips; ++f) {
        const auto at = static_cast<qsizetype>(random() % size);
        // Flips a single bit: a draw of 3 toggles the value 8 in that byte. Two draws may hit the
        // same bit and undo each other, so a copy can end up undamaged.
        copy[at] = static_cast<char>(copy[at] ^ (1 << (random() % 8)));
      }
      attempt(copy);
    }
  }
  // Both outcomes must occur, or the damage was too heavy or too light to exercise both paths.
  EXPECT_GT(errors, 0);
  EXPECT_GT(reads, 0);
}

// The two files that crash the spreadsheet library in-process or drive it to
// gigabytes: the reader process dies or hits its limit; the error names the
// file and says nothing was imported.
TEST_F(XlsReaderTest, HostileFilesGiveAnErrorAndTheProgramLives) {
  for (const char* name : {"freed-garbage-pointer.xls", "huge-cell-table.xls"}) {
    const QString path = QStringLiteral(ZV_TEST_DATA_DIR "/xls/") + name;
    try {
      XlsReader reader(path);
      ADD_FAILURE() << "no error for " << name;
    } catch (const XlsError& e) {
      EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
      EXPECT_TRUE(e.message().endsWith(QStringLiteral("未导入任何数据。")));
    }
  }
}

// A reader program that crashes, hangs, is missing or sends garbage: one error
// each, and the program goes on.
TEST_F(XlsReaderTest, AReaderThatMisbehavesGivesAnError) {
  const QString sheet = WriteOwnSheet();
  auto script = [&](const QString& name, const QByteArray& body) {
    const QString path = Path(name);
    WriteFile(path, "#!/bin/sh\n" + body + "\n");
    // A shell script needs the read bit as well as the execute bit, since the interpreter opens
    // the file itself.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return path;
  };
  const XlsReadLimits normal = CurrentXlsReadLimits();
  XlsReadLimits quick = normal;
  // One second instead of the normal limit, so that hang.sh, which sleeps for 30, times out
  // quickly. Its exec replaces the shell by sleep, so the process started is the one that hangs
  // and no child is left behind.
  quick.wallSeconds = 1;
  SetXlsReadLimits(quick);
  struct Case {
    QString program;
    QString reason;
  } cases[] = {
      {script("crash.sh", "kill -SEGV $$"), "读取程序异常结束"},
      {script("hang.sh", "exec sleep 30"), "读取超时"},
      {script("garbage.sh", "printf 'ZVXLS\\377\\377\\377\\377'"), "不是 Excel 文件"},
      {script("silent.sh", "exit 0"), "不是 Excel 文件"},
      {Path("missing-reader"), "无法启动读取程序"},
  };
  // The sheet is a good one throughout, so an error can come only from the program. garbage.sh
  // starts convincingly: the magic ZVXL, then an S for a sheet frame, then four 0xFF bytes where
  // the length belongs.
  for (const Case& c : cases) {
    SetXlsReaderProgram(c.program);
    try {
      XlsReader reader(sheet);
      ADD_FAILURE() << "no error from " << c.program.toStdString();
    } catch (const XlsError& e) {
      EXPECT_TRUE(e.message().contains(c.reason)) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(sheet));
    }
  }
  // Later tests need the real program and limits again. The read that follows shows that five
  // failures in a row leave importing usable.
  SetXlsReaderProgram(QStringLiteral(ZV_XLS_READER));
  SetXlsReadLimits(normal);
  EXPECT_EQ(XlsReader(sheet).Cell(1, 1), "1001");
}

// The program's side of the pipe trusts nothing the reader sends.
TEST(XlsFrameDecoderTest, RefusesMalformedRepliesAndKeepsWithinLimits) {
  // Takes a plain char and casts it, so that a kind the protocol does not have, such as Q, can be
  // framed too.
  auto frame = [](char kind, const std::string& payload) {
    std::string out;
    xlsframes::PutFrame(out, static_cast<xlsframes::Kind>(kind), payload);
    return out;
  };
  auto u32s = [](std::initializer_list<std::uint32_t> values) {
    std::string out;
    for (std::uint32_t v : values) xlsframes::PutU32(out, v);
    return out;
  };
  // The sheet is announced as 3 by 2, so positions run from 0,0 to 2,1. The text cell at 1,1 fits,
  // and the case with 3,0 lies just outside.
  const std::string magic = "ZVXL", sheet = frame('S', u32s({3, 2})), end = frame('E', "");
  const std::string text = frame('T', u32s({1, 1}) + "货");
  XlsReadLimits limits;
  // Counts the cells received, not the size announced: the 3 by 2 sheet has six places and still
  // passes. In the case with three text frames the third is refused, although all three name the
  // same cell.
  limits.maxCells = 2;
  struct Case {
    const char* what;
    std::string bytes;
    XlsFrameDecoder::State state;
  } cases[] = {
      {"well formed", magic + sheet + text + end, XlsFrameDecoder::State::Done},
      {"wrong magic", "ZVXX" + sheet + end, XlsFrameDecoder::State::Failed},
      {"cell before the sheet", magic + text + sheet + end, XlsFrameDecoder::State::Failed},
      {"cell outside the sheet", magic + sheet + frame('T', u32s({3, 0}) + "x") + end,
       XlsFrameDecoder::State::Failed},
      {"short number", magic + sheet + frame('N', u32s({0, 0}) + "1234"),
       XlsFrameDecoder::State::Failed},
      {"two sheets", magic + sheet + sheet, XlsFrameDecoder::State::Failed},
      {"huge sheet", magic + frame('S', u32s({0xFFFFFFFF, 0xFFFFFFFF})),
       XlsFrameDecoder::State::Failed},
      {"overlong frame", magic + sheet + "T" + u32s({0x7FFFFFFF}), XlsFrameDecoder::State::Failed},
      {"unknown kind", magic + sheet + frame('Q', ""), XlsFrameDecoder::State::Failed},
      {"bytes after the end", magic + sheet + end + "x", XlsFrameDecoder::State::Failed},
      {"too many cells", magic + sheet + text + text + text + end, XlsFrameDecoder::State::Failed},
      {"cut short", magic + sheet + text.substr(0, 7), XlsFrameDecoder::State::Reading},
  };
  // A reply cut short stays at Reading, because the decoder cannot tell a slow pipe from a
  // finished one. Done is not final either: one more byte after the end frame turns it into
  // Failed.
  for (const Case& c : cases) {
    // Byte by byte, as a pipe may hand them over.
    XlsFrameDecoder decoder(limits);
    for (char b : c.bytes) decoder.Feed(&b, 1);
    EXPECT_EQ(decoder.state(), c.state) << c.what;
    if (c.state == XlsFrameDecoder::State::Done) {
      EXPECT_EQ(decoder.sheet().cells.value(XlsSheetCells::Key(1, 1)), QStringLiteral("货"));
    }
    if (c.state == XlsFrameDecoder::State::Failed) {
      EXPECT_FALSE(decoder.reason().isEmpty());
    }
  }
}

}  // namespace
