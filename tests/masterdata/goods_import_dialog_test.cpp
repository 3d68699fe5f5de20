#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <optional>

#include "masterdata/GoodsImport.h"
#include "masterdata/StockFixture.h"
#include "masterdata/ui/drsp.h"
#include "platform/program/ProgramFolder.h"
#include "shell/common/XlsWriter.h"
#include "shell/data/dbware.h"
#include "support/OtherProgram.h"
#include "support/TestFiles.h"

namespace {

class GoodsImportDialogTest : public StockFixture {
 protected:
  void SetUp() override {
    StockFixture::SetUp();
    Db().Execute("insert into jf_qybsp(ID,PID,Caption2) values(1,0,'办公')");
    AddGoods("1001", "旧椅子", 4);
    goodsList_ = std::make_unique<Query>(&Db());
    dialog_ = std::make_unique<TFormdrsp>(nullptr, goodsList_.get());
    dialog_->lblNodeCaption->setText("办公");
    dialog_->lblNodeIndex->setText("1");
    dialog_->lblParentCaption->setText("所有");
    dialog_->lblParentIndex->setText("0");
  }
  void TearDown() override {
    dialog_.reset();
    goodsList_.reset();
    StockFixture::TearDown();
  }
  QString Path(const QString& name) const { return QDir(dir_->path()).filePath(name); }
  QString Tables() { return Dump("dd_spmcb") + Dump("dd_kcb"); }

  // Imports a file through the dialog; the messages shown.
  QStringList Import(const QString& file) {
    dialogs_.ClearBoxes();
    dialogs_.AnswerFile(file);
    dialog_->BitBtn1Click();
    return dialogs_.Texts();
  }

  // A file the import must refuse: one message naming the file, nothing written.
  void ExpectRefused(const QString& file, const QByteArray& bytes, const std::string& what) {
    WriteFile(file, bytes);
    const QString before = Tables();
    const QStringList texts = Import(file);
    ASSERT_EQ(texts.size(), 1) << what;
    EXPECT_TRUE(texts[0].contains(file)) << what << ": " << texts[0].toStdString();
    EXPECT_EQ(Tables(), before) << what;
    EXPECT_FALSE(dialog_->Imported()) << what;
    EXPECT_EQ(dialog_->pg1->value(), 0) << what;
  }

  std::unique_ptr<Query> goodsList_;  // the goods window's list
  std::unique_ptr<TFormdrsp> dialog_;
};

// Notes how far the dialog's progress bar stands when a message is shown.
class ProgressAtMessage : public ScriptedDialogs {
 public:
  explicit ProgressAtMessage(QProgressBar* bar) : bar_(bar) {}
  void Message(const QString& caption, const QString& text, Icon icon) override {
    seen << QStringLiteral("%1/%2").arg(bar_->value()).arg(bar_->maximum());
    ScriptedDialogs::Message(caption, text, icon);
  }
  QStringList seen;

 private:
  QProgressBar* bar_;
};

TEST_F(GoodsImportDialogTest, TheProgressReachesItsEndBeforeTheSuccessMessage) {
  const QString file = Path("sample.xls");
  ASSERT_TRUE(WriteGoodsImportTemplate(file));
  ProgressAtMessage dialogs(dialog_->pg1);
  Dialogs::Install(&dialogs);
  dialogs.AnswerFile(file);
  dialog_->BitBtn1Click();
  Dialogs::Install(&dialogs_);
  EXPECT_EQ(dialogs.Texts(), QStringList{"导入成功"});
  ASSERT_EQ(dialogs.seen.size(), 1);
  EXPECT_EQ(dialogs.seen[0], "2/2");  // the sample's two goods rows
}

TEST_F(GoodsImportDialogTest, TheSampleSheetImportsAndTheDialogCloses) {
  const QString file = Path("sample.xls");
  ASSERT_TRUE(WriteGoodsImportTemplate(file));
  goodsList_->SetSQL("select * from dd_spmcb order by iid");  // the goods window's list
  EXPECT_EQ(Import(file), QStringList{"导入成功"});
  EXPECT_TRUE(dialog_->Imported());
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(dialog_->pg1->value(), 0);
  EXPECT_EQ(Scalar("select spmc from dd_spmcb where spbh='1001'").toString(), "办公椅");
  EXPECT_DOUBLE_EQ(Stock("1001").toDouble(), 4);  // stored goods keep their stock
  EXPECT_DOUBLE_EQ(Stock("1002").toDouble(), 5);
  EXPECT_EQ(Scalar("select lb from dd_spmcb where spbh='1002'").toString(), "办公");
  EXPECT_EQ(goodsList_->RecordCount(), 2);  // refreshed
}

TEST_F(GoodsImportDialogTest, CancelledChoiceDoesNothingAndTheLinkOpensTheTemplateFolder) {
  EXPECT_TRUE(Import(QString()).isEmpty());
  dialog_->Label2Click();
  ASSERT_EQ(dialogs_.Opened().size(), 1);
  EXPECT_EQ(dialogs_.Opened()[0], Folder() + "导入模板");
}

TEST_F(GoodsImportDialogTest, ADatabaseErrorStopsAtItsRowWithoutSuccess) {
  const QString file = Path("sample.xls");
  ASSERT_TRUE(WriteGoodsImportTemplate(file));
  Db().Execute(
      "create trigger bad before insert on dd_spmcb when new.spbh='1002' "
      "begin select raise(abort, 'goods table locked'); end");
  const QStringList texts = Import(file);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains("goods table locked"));
  EXPECT_EQ(dialogs_.Boxes()[0].icon, Dialogs::Icon::Error);
  EXPECT_FALSE(dialog_->Imported());
  // The row before the failing one stays.
  EXPECT_EQ(Scalar("select spmc from dd_spmcb where spbh='1001'").toString(), "办公椅");
  EXPECT_EQ(Count("dd_kcb"), 1);
}

// Another program begins to read while a sheet longer than one transaction
// is imported: the goods stored before its lock stay, the rest are not
// imported, and one plain box says how many of each, not that nothing was saved.
TEST_F(GoodsImportDialogTest, ALockMidwaySaysHowManyGoodsWereImported) {
  const int rows = GoodsImporter::kRowsPerTransaction + 20;
  const QString file = Path("long.xls");
  {
    XlsWriter xls;
    ASSERT_TRUE(xls.Create(file));
    xls.WriteLabel(0, 0, "编号");
    xls.WriteLabel(0, 1, "名称");
    for (int r = 1; r <= rows; ++r) {
      xls.WriteLabel(r, 0, QStringLiteral("G%1").arg(r, 4, 10, QLatin1Char('0')));
      xls.WriteLabel(r, 1, QStringLiteral("商品"));
    }
    ASSERT_TRUE(xls.Close());
  }
  // The reader comes once the second transaction has begun: its commit is kept out.
  std::optional<OtherProgram> reader;
  QObject::connect(dialog_->pg1, &QProgressBar::valueChanged, [&](int value) {
    if (value == GoodsImporter::kRowsPerTransaction + 1 && !reader)
      reader.emplace(Db().Path(), OtherProgram::Hold::Read, std::chrono::seconds(30));
  });
  const QStringList texts = Import(file);
  ASSERT_TRUE(reader);
  reader.reset();
  EXPECT_EQ(texts,
            QStringList{TFormdrsp::ImportLockedText(GoodsImporter::kRowsPerTransaction, rows)});
  EXPECT_EQ(dialogs_.Boxes()[0].icon, Dialogs::Icon::None);
  EXPECT_FALSE(dialog_->Imported());
  EXPECT_EQ(Scalar("select count(*) from dd_spmcb where spbh like 'G%'").toInt(),
            GoodsImporter::kRowsPerTransaction);

  // Kept out from the first row, none is imported, and the text says so.
  const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
  EXPECT_EQ(Import(file), QStringList{TFormdrsp::ImportLockedText(0, rows)});
}

TEST_F(GoodsImportDialogTest, FilesThatAreNoSpreadsheetAreRefused) {
  const QString missing = Path("missing.xls");
  const QString before = Tables();
  const QStringList texts = Import(missing);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains(missing));
  EXPECT_EQ(Tables(), before);

  ExpectRefused(Path("empty.xls"), QByteArray(), "empty");
  ExpectRefused(Path("text.xls"), "商品编号,商品名称\n1001,椅子\n", "csv text");
  ExpectRefused(Path("noise.xls"), QByteArray(4096, char(0xA5)), "noise");
  QDir(dir_->path()).mkdir("folder.xls");
  const QStringList folder = Import(Path("folder.xls"));
  ASSERT_EQ(folder.size(), 1);
  EXPECT_TRUE(folder[0].contains(Path("folder.xls")));
}

// Every cut of a sheet our writer made, and every record whose length field
// is damaged: each is refused with a message and changes nothing.
TEST_F(GoodsImportDialogTest, TruncatedAndCorruptedBiff2SheetsAreRefused) {
  const QString source = Path("source.xls");
  ASSERT_TRUE(WriteGoodsImportTemplate(source));
  const QByteArray bytes = ReadFile(source);
  ASSERT_GT(bytes.size(), 100);
  const QString file = Path("damaged.xls");
  for (int length = 0; length < bytes.size(); ++length)
    ExpectRefused(file, bytes.left(length), "cut at " + std::to_string(length));

  auto word = [&](int at) {
    return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  int records = 0;
  for (int at = 0; at + 4 <= bytes.size(); at += 4 + word(at + 2)) {
    const int length = word(at + 2);
    if (word(at) == 0x000A) break;  // the end-of-file record
    QByteArray overrun = bytes;
    overrun[at + 2] = overrun[at + 3] = char(0xFF);
    ExpectRefused(file, overrun, "record at " + std::to_string(at) + " overruns the file");
    QByteArray shifted = bytes;
    shifted[at + 2] = char(length + 1);
    ExpectRefused(file, shifted, "record at " + std::to_string(at) + " one byte long");
    ++records;
  }
  EXPECT_GT(records, 10);
}

// The same for a BIFF8 workbook a spreadsheet program wrote (LibreOffice,
// tests/data/xls/biff8_sample.xls from biff8_sample.csv).
TEST_F(GoodsImportDialogTest, TruncatedAndCorruptedBiff8WorkbooksAreRefused) {
  const QByteArray bytes = ReadFile(QStringLiteral(ZV_TEST_DATA_DIR "/xls/biff8_sample.xls"));
  ASSERT_EQ(bytes.size() % 512, 0);
  const QString intact = Path("intact.xls");
  WriteFile(intact, bytes);
  EXPECT_EQ(ReadGoodsSheet(intact).rows.size(), 2u);

  const QString file = Path("damaged.xls");
  // The last sector is padding the program leaves unused; every cut before it
  // loses data.
  for (int length = 0; length < bytes.size() - 512; length += 37)
    ExpectRefused(file, bytes.left(length), "cut at " + std::to_string(length));
  // The compound file header: signature, sector size, directory start, first
  // allocation table sector.
  for (int at : {0, 4, 30, 48, 76}) {
    QByteArray damaged = bytes;
    damaged[at] = damaged[at + 1] = char(0xFF);
    ExpectRefused(file, damaged, "header byte " + std::to_string(at));
  }
}

}  // namespace

// Files that crash the spreadsheet library or make it allocate gigabytes: the
// reader process dies or hits its limit, the program shows one message naming
// the file and nothing was imported; the database file is byte for byte the same.
TEST_F(GoodsImportDialogTest, HostileFilesEndInOneMessageAndChangeNothing) {
  for (const char* name : {"freed-garbage-pointer.xls", "huge-cell-table.xls"}) {
    const QString file = Path(QString::fromLatin1(name));
    const QByteArray databaseBefore = ReadFile(DatabasePath());
    ExpectRefused(file, ReadFile(QStringLiteral(ZV_TEST_DATA_DIR "/xls/") + name), name);
    EXPECT_TRUE(dialogs_.LastText().contains(QStringLiteral("未导入任何数据"))) << name;
    EXPECT_EQ(ReadFile(DatabasePath()), databaseBefore) << name;
  }
}
