#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "shell/common/ReportTemplates.h"
#include "shell/data/PrintMarking.h"
#include "shell/data/dbware.h"
#include "support/OtherProgram.h"
#include "support/PrintBuffers.h"
#include "support/ProgramFixture.h"

namespace {

class PrintMarkingTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    WriteMissingTemplates(Folder() + "report");
    // Order SO-1: scratch, stored lines and header; one stored line a batch window set to "已发货".
    for (const char* table : {"dd_mxbls", "dd_mxb", "dd_hzb"})
      Db().Execute(QStringLiteral("insert into %1(ddbh,ddzt) values('SO-1','未打印')").arg(table));
    Db().Execute("insert into dd_mxb(ddbh,ddzt) values('SO-1','已发货')");
    // Another order that is not printed.
    for (const char* table : {"dd_mxbls", "dd_mxb", "dd_hzb"})
      Db().Execute(QStringLiteral("insert into %1(ddbh,ddzt) values('SO-2','未打印')").arg(table));
    FillSalesOrderBuffers(Db(), "SO-1", 3, 5);
  }

  // Statuses of one document: scratch lines, stored lines, header.
  QStringList Status(const QString& no) {
    QStringList s;
    for (const char* table : {"dd_mxbls", "dd_mxb", "dd_hzb"}) {
      Query q(&Db());
      q.SetSQL(QStringLiteral("select ddzt from %1 where ddbh=:n order by iid").arg(table));
      q.SetParam("n", no);
      q.Open();
      QStringList t;
      for (q.First(); !q.Eof(); q.Next()) t << q.AsString("ddzt");
      s << t.join('/');
    }
    return s;
  }

  void AnswerPrintDialog(bool confirm) {
    const QString pdf = Folder() + "print.pdf";
    dialogs_.OnExec([confirm, pdf](QDialog* d) {
      qobject_cast<QPrintDialog*>(d)->printer()->setOutputFileName(pdf);
      return int(confirm ? QDialog::Accepted : QDialog::Rejected);
    });
  }

  const QStringList unprinted{"未打印", "未打印/已发货", "未打印"};
  const QStringList printed{"已打印", "已打印/已发货", "已打印"};
};

TEST_F(PrintMarkingTest, ConfirmedPrintDialogMarksExactlyThePreparedDocument) {
  PrintDocKind = dkSalesOrder;
  PrintDocNo = "SO-1";
  Report r;
  ASSERT_TRUE(r.LoadFromFile("sdgdd.rmf"));
  ASSERT_TRUE(r.PrepareReport(EditorPrintContext()));
  // The context travels with the prepared report: a later change of the globals does not matter.
  PrintDocNo = "SO-2";
  AnswerPrintDialog(false);
  EXPECT_FALSE(r.PrintPreparedReport());
  EXPECT_EQ(Status("SO-1"), unprinted);
  AnswerPrintDialog(true);
  EXPECT_TRUE(r.PrintPreparedReport());
  EXPECT_EQ(Status("SO-1"), printed);
  EXPECT_EQ(Status("SO-2"), (QStringList{"未打印", "未打印", "未打印"}));
}

TEST_F(PrintMarkingTest, PrintFromThePreviewMarksAfterItsDialogIsConfirmed) {
  Report r;
  ASSERT_TRUE(r.LoadFromFile("sdgdd.rmf"));
  ASSERT_TRUE(r.PrepareReport({dkSalesOrder, "SO-1"}));
  dialogs_.OnExec([&](QDialog* d) {
    auto* preview = qobject_cast<ReportPreview*>(d);
    AnswerPrintDialog(false);
    preview->PrintClick();
    EXPECT_EQ(Status("SO-1"), unprinted);
    AnswerPrintDialog(true);
    preview->PrintClick();
    return int(QDialog::Rejected);
  });
  r.ShowPreparedReport();
  EXPECT_EQ(Status("SO-1"), printed);
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(PrintMarkingTest, PrintWithoutContextMarksNothingWhateverTheGlobalsSay) {
  // A batch print after an editor named SO-1: the globals still say so.
  PrintDocKind = dkSalesOrder;
  PrintDocNo = "SO-1";
  Report r;
  ASSERT_TRUE(r.LoadFromFile("sdgdd.rmf"));
  ASSERT_TRUE(r.PrepareReport());
  AnswerPrintDialog(true);
  EXPECT_TRUE(r.PrintPreparedReport());
  EXPECT_EQ(Status("SO-1"), unprinted);
}

TEST_F(PrintMarkingTest, StagesAndKinds) {
  // The preview's own step marks header and scratch lines only.
  MarkDocPrinted(dkSalesOrder, "SO-1", PrintStage::PreviewCommand);
  EXPECT_EQ(Status("SO-1"), (QStringList{"已打印", "未打印/已发货", "已打印"}));
  // Kinds that are never marked, and a number no row has.
  for (int kind : {int(dkReturn), int(dkAccountStatement), 0, 7})
    MarkDocPrinted(kind, "SO-2", PrintStage::PrintDialog);
  MarkDocPrinted(dkSalesOrder, "SO-404", PrintStage::PrintDialog);
  EXPECT_EQ(Status("SO-2"), (QStringList{"未打印", "未打印", "未打印"}));
  // Each kind marks its own tables by its own number column.
  struct Case {
    int kind;
    const char* tables[3];
    const char* key;
  };
  const Case cases[] = {
      {dkQuotation, {"dd_bjmxbls", "dd_bjmxb", "dd_bjhzb"}, "ddbh"},
      {dkPurchaseOrder, {"dd_cgmxbls", "dd_cgmxb", "dd_cghzb"}, "cgdh"},
      {dkContract, {"dd_htmxbls", "dd_htmxb", "dd_hthzb"}, "ddbh"},
      {dkOutbound, {"dd_ckmxbls", "dd_ckmxb", "dd_ckhzb"}, "xsdh"},
      {dkInbound, {"dd_rkmxbls", "dd_rkmxb", "dd_rkhzb"}, "ddbh"},
  };
  for (const Case& c : cases) {
    for (const char* t : c.tables)
      Db().Execute(QStringLiteral("insert into %1(%2,ddzt) values('D-9','未打印')").arg(t, c.key));
    MarkDocPrinted(c.kind, "D-9", PrintStage::PrintDialog);
    for (const char* t : c.tables)
      EXPECT_EQ(Scalar(QStringLiteral("select ddzt from %1").arg(t)).toString(), "已打印") << t;
  }
}

TEST_F(PrintMarkingTest, FailingMarkShowsTheErrorAndPrintsNothing) {
  Db().Execute("drop table dd_hzb");
  Report r;
  ASSERT_TRUE(r.LoadFromFile("sdgdd.rmf"));
  ASSERT_TRUE(r.PrepareReport({dkSalesOrder, "SO-1"}));
  AnswerPrintDialog(true);
  QFile::remove(Folder() + "print.pdf");
  EXPECT_FALSE(r.PrintPreparedReport());
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_TRUE(dialogs_.LastText().contains("dd_hzb"));
  EXPECT_FALSE(QFile::exists(Folder() + "print.pdf"));
  // The marking is one unit: the lines were not marked either.
  EXPECT_EQ(Scalar("select ddzt from dd_mxbls where ddbh='SO-1'").toString(), "未打印");
}

TEST_F(PrintMarkingTest, PrinterThatCannotStartLeavesTheDocumentUnprinted) {
  PrintJob job("sdgdd", {dkSalesOrder, "SO-1"});
  // A confirmed dialog whose printer cannot take the job: a file it cannot write.
  dialogs_.OnExec([&](QDialog* d) {
    qobject_cast<QPrintDialog*>(d)->printer()->setOutputFileName(Folder() + "no/such/dir/x.pdf");
    return int(QDialog::Accepted);
  });
  EXPECT_FALSE(job.Print(nullptr));
  EXPECT_EQ(dialogs_.LastText(), "打印机无法开始打印。");
  EXPECT_EQ(Status("SO-1"), unprinted);
  // The same from the preview's print command.
  dialogs_.OnExec([&](QDialog* d) {
    auto* preview = qobject_cast<ReportPreview*>(d);
    dialogs_.OnExec([&](QDialog* p) {
      qobject_cast<QPrintDialog*>(p)->printer()->setOutputFileName(Folder() + "no/dir/y.pdf");
      return int(QDialog::Accepted);
    });
    preview->PrintClick();
    return int(QDialog::Rejected);
  });
  job.Preview(nullptr);
  EXPECT_EQ(Status("SO-1"), unprinted);
  // A printer that takes it: the job prints and marks.
  AnswerPrintDialog(true);
  EXPECT_TRUE(job.Print(nullptr));
  EXPECT_TRUE(QFileInfo(Folder() + "print.pdf").size() > 0);
  EXPECT_EQ(Status("SO-1"), printed);
  EXPECT_TRUE(dialogs_.AllUsed());
}

// Behind another program's read the mark's commit fails once the printer has
// taken the job: the pages print whole, the document still reads unprinted,
// and the user is told the paper printed without its mark.
TEST_F(PrintMarkingTest, APrintWhoseMarkIsNotStoredPrintsWholeAndSaysSo) {
  PrintJob job("sdgdd", {dkSalesOrder, "SO-1"});
  const QString unmarked = Folder() + "unmarked.pdf", marked = Folder() + "print.pdf";
  dialogs_.OnExec([&](QDialog* d) {
    qobject_cast<QPrintDialog*>(d)->printer()->setOutputFileName(unmarked);
    return int(QDialog::Accepted);
  });
  bool tookJob = false;
  BehindOtherProgramsRead(Db().Path(), [&] { tookJob = job.Print(nullptr); });
  EXPECT_TRUE(tookJob);
  ASSERT_EQ(dialogs_.Texts().size(), 1);
  EXPECT_TRUE(dialogs_.LastText().startsWith("数据库正被另一个程序使用，单据已经打印"));
  EXPECT_EQ(Status("SO-1"), unprinted);
  // The same pages as the print that marks it.
  AnswerPrintDialog(true);
  EXPECT_TRUE(job.Print(nullptr));
  EXPECT_EQ(Status("SO-1"), printed);
  const qint64 whole = QFileInfo(marked).size();
  EXPECT_NEAR(QFileInfo(unmarked).size(), whole, whole / 20);
}

TEST_F(PrintMarkingTest, MissingTemplateIsRefusedNamingItAndShowsNoEarlierPages) {
  PrintJob job("sdgdd.rmf", {dkSalesOrder, "SO-1"});
  job.Prepare();
  ASSERT_FALSE(job.Prepared().IsEmpty());
  const QString gone = Folder() + "report/gone.rmf";
  for (const QString& name : {QString("gone"), QString("gone.rmf"), gone}) {
    job = PrintJob(name, {dkSalesOrder, "SO-1"});
    EXPECT_EQ(job.FileName(), gone);
    try {
      job.Preview(nullptr);  // no preview is run: the dialog service would fail the test
      ADD_FAILURE() << "no refusal";
    } catch (const Refusal& r) {
      EXPECT_EQ(r.message(), "报表模板不存在：" + QDir::toNativeSeparators(gone));
    }
    EXPECT_TRUE(job.Prepared().IsEmpty());
    EXPECT_THROW(job.Print(nullptr), Refusal);
  }
  // An existing template that went missing after a preview is refused as well.
  PrintJob again("sdgdd", {dkSalesOrder, "SO-1"});
  again.Prepare();
  QFile::remove(Folder() + "report/sdgdd.rmf");
  EXPECT_THROW(again.Prepare(), Refusal);
  EXPECT_TRUE(again.Prepared().IsEmpty());
  EXPECT_EQ(Status("SO-1"), unprinted);
}

}  // namespace
