/*
 * Drives reports as an operator does, through print dialog, preview, page setup and designer, then
 * checks the files and messages left behind. dialogs_ stands in for the operator: a test queues
 * its answers before the call that opens a dialog, and an answer may itself queue more for dialogs
 * opened from inside it. AllUsed() then tells whether the queued answers were all asked for. PDF
 * text and page sizes are read back from the written files.
 */
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPageSetup.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRender.h"
#include "shell/data/dbware.h"
#include "tests/platform/report/ReportTestBase.h"

namespace {

class ReportWindowTest : public ReportTestBase {
 protected:
  // The next print dialog prints to a PDF file (or is cancelled when path is empty).
  void AnswerPrintDialog(const QString& pdf) {
    // Runs later, when the dialog opens, so it holds its own copy of the path. ASSERT_* cannot be
    // used in a lambda that returns a value, which is why a wrong dialog is also handled by the
    // return below.
    dialogs_.OnExec([pdf](QDialog* d) {
      auto* dialog = qobject_cast<QPrintDialog*>(d);
      EXPECT_NE(dialog, nullptr);
      if (pdf.isEmpty() || !dialog) return int(QDialog::Rejected);
      // Shown, the PDF printer's file typed in and confirmed, as an operator does:
      // the dialog then writes its own settings to the printer.
      dialog->show();
      auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      EXPECT_NE(file, nullptr);
      if (file) file->setText(pdf);
      dialog->accept();
      return dialog->result();
    });
  }
  // Gives the page as it lies, margins included: fullRect already has width and height swapped for
  // landscape. Rounding to whole millimetres absorbs the conversion from points.
  static QString PageOf(const QPrinter& printer) {
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    return QStringLiteral("%1 x %2 mm").arg(qRound(mm.width())).arg(qRound(mm.height()));
  }
};

TEST_F(ReportWindowTest, MissingOrInvalidTemplateNamesTheFileAndPrintsNothing) {
  FillSalesOrderBuffers(Db(), "SO-0001", 2, 5);
  struct Case {
    const char* file;
    const char* text;  // nullptr: no file
    const char* says;
  };
  const Case cases[] = {
      {"gone.rmf", nullptr, "不存在"},
      {"broken.rmf", "{\"page\": {\"width\": 210,\n \"height\": }", "第 2 行"},
      {"nomaster.rmf", R"({"page": {"width": 210, "height": 297}, "bands": []})", "master"},
      {"tall.rmf",
       R"({"page": {"width": 210, "height": 50}, "master": "qkhdb_s", "bands": [
         {"type": "masterHeader", "height": 30}, {"type": "detail", "dataset": "qdddb_s", "height": 30}]})",
       "超出"},
      {"typo.rmf",
       R"({"page": {"width": 210, "height": 297}, "master": "qkhdb_s", "bands": [
         {"type": "masterHeader", "height": 10, "objects": [{"x": 0, "y": 0, "w": 10, "h": 5, "algin": "right"}]}]})",
       "algin"},
      {"hugepage.rmf",
       R"({"page": {"width": 20000, "height": 20000}, "master": "qkhdb_s", "bands": []})",
       "不能大于 1200"},
      {"hugefont.rmf",
       R"({"page": {"width": 210, "height": 297}, "master": "qkhdb_s", "font": {"size": 100000}, "bands": []})",
       "\"size\" 不能大于"},
      {"nobridge.rmf",
       R"({"page": {"width": 210, "height": 297}, "master": "qxyz_s", "bands": []})", "qxyz_s"},
      {"nofield.rmf",
       R"({"page": {"width": 210, "height": 297}, "master": "qkhdb_s", "bands": [
         {"type": "masterHeader", "height": 10, "objects": [{"x": 0, "y": 0, "w": 10, "h": 5, "text": "[nosuch]"}]}]})",
       "[nosuch]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dialogs_.ClearBoxes();
    if (c.text) WriteTemplate(c.file, c.text);
    Report r;
    // A template may be refused on loading or only on preparing; the test accepts either, but
    // wants exactly one message in all.
    if (r.LoadFromFile(c.file)) {
      EXPECT_FALSE(r.PrepareReport({dkSalesOrder, "SO-0001"}));
    }
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_TRUE(dialogs_.LastText().contains(Report::TemplatePath(c.file)));
    EXPECT_TRUE(dialogs_.LastText().contains(QString::fromUtf8(c.says)))
        << dialogs_.LastText().toStdString();
    EXPECT_FALSE(r.PrintPreparedReport());  // no print dialog is shown
    EXPECT_TRUE(r.Prepared().IsEmpty());
  }
}

// A template with more objects than a printer takes is refused with the
// file name; a page image never holds more than kMaxPagePixels, whatever
// resolution is asked for.
TEST_F(ReportWindowTest, TemplatesAndPageImagesStayWithinWhatAPrinterTakes) {
  QByteArray objects;
  // One more than the 2000 allowed. The comma goes before every object but the first, so the JSON
  // stays valid and only the count can be refused.
  for (int i = 0; i < 2001; ++i)
    objects += QByteArray(i ? "," : "") + R"({"x": 0, "y": 0, "w": 1, "h": 1})";
  const QString file =
      WriteTemplate("crowded.rmf",
                    R"({"page": {"width": 210, "height": 297}, "master": "qkhdb_s", "bands": [
         {"type": "masterHeader", "height": 10, "objects": [)" +
                        objects + "]}]}");
  Report r;
  EXPECT_FALSE(r.LoadFromFile("crowded.rmf"));
  EXPECT_TRUE(dialogs_.LastText().contains(file));
  EXPECT_TRUE(dialogs_.LastText().contains("对象超过 2000 个"))
      << dialogs_.LastText().toStdString();

  PreparedPage page;
  page.size = QSizeF(1200, 1200);
  // At 600 dpi a 1200 mm side would be 1200 / 25.4 x 600, about 28,346 pixels, or some 800 million
  // for the page.
  for (double dpi : {96.0, 600.0, 20000.0}) {
    const QImage image = RenderPageImage(page, dpi);
    // Multiplied as double because the int product could overflow for a large image. The width
    // check below matters too: a null image has 0 pixels and would pass this one.
    EXPECT_LE(double(image.width()) * image.height(), kMaxPagePixels) << dpi;
    EXPECT_GT(image.width(), 0);
  }
  EXPECT_EQ(RenderPageImage(page, 25.4).width(), 1200);  // small enough: as asked
}

TEST_F(ReportWindowTest, ConfirmedPrintDialogPrintsTheChosenPages) {
  FillSalesOrderBuffers(Db(), "SO-0001", 11, 5);
  Report r;
  ASSERT_TRUE(r.LoadFromFile("sdgdd1"));
  ASSERT_TRUE(r.PrepareReport());
  const QString pdf = Folder() + "printed.pdf";
  AnswerPrintDialog(pdf);
  EXPECT_TRUE(r.PrintPreparedReport());
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_EQ(PdfPageSize(pdf), "595 x 842 pts");  // the template's A4, not the dialog's Letter
  EXPECT_TRUE(PdfText(pdf).contains("SO-0001"));
  EXPECT_EQ(PdfText(pdf).count("销售订单"), 3);

  AnswerPrintDialog(QString());
  // Removed so that the check below can only find a file written by the cancelled print.
  QFile::remove(pdf);
  EXPECT_FALSE(r.PrintPreparedReport());
  EXPECT_FALSE(QFileInfo::exists(pdf));
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(ReportWindowTest, ThePrinterHandedToTheRenderHasTheTemplatesPage) {
  FillSalesOrderBuffers(Db(), "SO-0001", 1, 5);
  const PreparedReport report = Prepare("sdgdd");  // 241 x 93 mm
  // As the editor prints: a fresh printer fitted to the report, then the dialog.
  QPrinter printer(QPrinter::HighResolution);
  // The page is set before the dialog and checked after it, because the dialog writes its own
  // settings to the printer on accept and could replace the template's.
  SetupPrinterFor(printer, report);
  AnswerPrintDialog(Folder() + "editor.pdf");
  EXPECT_TRUE(PrintWithDialog(report, printer, false, nullptr));
  EXPECT_EQ(PageOf(printer), "241 x 93 mm");
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  // The paper is held upright, 93 x 241, and the landscape flag turns it; a paper of 241 x 93
  // combined with landscape would come out as 93 x 241.
  EXPECT_EQ(printer.pageLayout().pageSize().size(QPageSize::Millimeter).toSize(), QSize(93, 241));

  // An upright template stays upright.
  PreparedReport tall = report;
  for (PreparedPage& page : tall.pages) page.size = QSizeF(210, 297);
  QPrinter uprightPrinter(QPrinter::HighResolution);
  SetupPrinterFor(uprightPrinter, tall);
  AnswerPrintDialog(Folder() + "tall.pdf");
  EXPECT_TRUE(PrintWithDialog(tall, uprightPrinter, false, nullptr));
  EXPECT_EQ(PageOf(uprightPrinter), "210 x 297 mm");
  EXPECT_EQ(uprightPrinter.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(ReportWindowTest, PreviewNavigatesZoomsExportsAndPrints) {
  FillSalesOrderBuffers(Db(), "SO-0001", 11, 5);
  Report r;
  ASSERT_TRUE(r.LoadFromFile("sdgdd.rmf"));
  ASSERT_TRUE(r.PrepareReport());
  const QString dir = Folder();
  dialogs_.OnExec([&](QDialog* d) {
    auto* p = qobject_cast<ReportPreview*>(d);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(p->CurrentPage(), 0);
    p->NextClick();
    p->NextClick();
    // The third click is one past the end of three pages: the index goes 0, 1, 2 and stays 2.
    p->NextClick();
    EXPECT_EQ(p->CurrentPage(), 2);
    EXPECT_FALSE(p->btnNext->isEnabled());
    p->FirstClick();
    EXPECT_EQ(p->CurrentPage(), 0);
    p->cbZoom->setCurrentText("200%");
    EXPECT_EQ(p->view->Zoom(), 2.0);
    dialogs_.AnswerFile(dir + "out");
    p->ExportPdfClick();
    // One name for a report of three pages: the first image takes it as given and the others get
    // _2 and _3 before the ending.
    dialogs_.AnswerFile(dir + "page.jpg");
    p->ExportJpegClick();
    dialogs_.AnswerFile(dir + "page.bmp");
    p->ExportBmpClick();
    dialogs_.AnswerFile(QString());  // cancelled
    p->ExportPdfClick();
    AnswerPrintDialog(dir + "fromPreview.pdf");
    p->PrintClick();
    EXPECT_EQ(PageOf(p->Printer()), "241 x 93 mm");
    EXPECT_EQ(p->Printer().pageLayout().orientation(), QPageLayout::Landscape);
    // Page setup: the operator's paper is what the next print uses.
    dialogs_.OnExec([](QDialog* d) {
      auto* setup = qobject_cast<ReportPageSetup*>(d);
      EXPECT_NE(setup, nullptr);
      if (!setup) return int(QDialog::Rejected);
      EXPECT_EQ(setup->cbPaper->currentIndex(), 0);  // the report's paper
      EXPECT_TRUE(setup->rbLandscape->isChecked());
      // From here the printer keeps the operator's A4 upright, so printing must not fit it to the
      // report's 241 x 93 mm again.
      setup->cbPaper->setCurrentText("A4");
      setup->rbPortrait->setChecked(true);
      setup->OkClick();
      return setup->result();
    });
    p->PageSetupClick();
    AnswerPrintDialog(dir + "onA4.pdf");
    p->PrintClick();
    EXPECT_EQ(PageOf(p->Printer()), "210 x 297 mm");
    return int(QDialog::Rejected);
  });
  r.ShowPreparedReport();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_TRUE(PdfText(dir + "out.pdf").contains("SO-0001"));
  EXPECT_TRUE(PdfText(dir + "fromPreview.pdf").contains("SO-0001"));
  EXPECT_EQ(PdfPageSize(dir + "fromPreview.pdf"), "683 x 264 pts");  // 241 x 93 mm
  EXPECT_EQ(PdfPageSize(dir + "onA4.pdf"), "595 x 842 pts");
  // The pages are not laid out anew for the larger paper; each of the three sheets still gets its
  // own page.
  EXPECT_EQ(PdfText(dir + "onA4.pdf").count("SO-0001"), 3);
  for (const char* file : {"page.jpg", "page_2.jpg", "page_3.jpg", "page.bmp", "page_3.bmp"})
    EXPECT_TRUE(QFileInfo::exists(dir + file)) << file;
  EXPECT_FALSE(QFileInfo::exists(dir + "page_4.jpg"));
  const QImage image(dir + "page.bmp");
  EXPECT_NEAR(double(image.width()) / image.height(), 241.0 / 93.0, 0.02);
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(ReportWindowTest, DesignerCreatesMissingTemplateAndItsSaveReachesTheNextPreview) {
  FillSalesOrderBuffers(Db(), "SO-0001", 2, 5);
  // Without the file DesignReport asks whether to create it, so the yes is queued before the
  // designer's script.
  QFile::remove(Report::TemplatePath("sdgdd2w.rmf"));
  dialogs_.AnswerQuestion(true);  // create from the shipped default
  dialogs_.OnExec([&](QDialog* d) {
    auto* designer = qobject_cast<ReportDesigner*>(d);
    EXPECT_NE(designer, nullptr);
    EXPECT_EQ(designer->memo->toPlainText(), DefaultTemplateText("sdgdd2w.rmf"));
    EXPECT_EQ(designer->Preview().pages.size(), 1u);  // live preview of the current buffers
    QString text = designer->memo->toPlainText();
    text.replace("\"销售订单\"", "\"销售订单(客户联)\"");
    designer->memo->setPlainText(text);
    // The preview is prepared from the text in the editor, so the new title shows before anything
    // is saved.
    designer->PreviewClick();
    EXPECT_EQ(designer->Preview().pages[0].TextsOf("title"), QStringList{"销售订单(客户联)"});
    designer->SaveClick();
    EXPECT_EQ(dialogs_.LastText(), "模板已保存。");
    // Still valid JSON, but with an unknown band type. Both checking and saving must refuse it,
    // and the file keeps the text saved before.
    designer->memo->setPlainText(text.replace("\"detail\"", "\"detial\""));
    designer->ValidateClick();
    EXPECT_TRUE(dialogs_.LastText().startsWith("模板有错误")) << dialogs_.LastText().toStdString();
    designer->SaveClick();
    EXPECT_TRUE(dialogs_.LastText().startsWith("模板有错误，没有保存"));
    dialogs_.AnswerQuestion(false);  // leave without saving
    designer->CloseClick();
    return designer->result();
  });
  Report::DesignReport("sdgdd2w.rmf");
  EXPECT_TRUE(dialogs_.AllUsed());
  // Reads the file from disk: it still prepares and has the new title, so the refused save did not
  // overwrite it.
  EXPECT_EQ(Prepare("sdgdd2w.rmf").pages[0].TextsOf("title"), QStringList{"销售订单(客户联)"});
  // Setup later leaves the designed template alone.
  WriteMissingTemplates(Folder() + "report");
  EXPECT_TRUE(TemplateText("sdgdd2w.rmf").contains("销售订单(客户联)"));
}

TEST_F(ReportWindowTest, DesignerAndPreviewFitTheScreen) {
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  // Both windows are only built, not run, so their size is the one they get on construction and no
  // answers are queued.
  ReportDesigner designer(Report::TemplatePath("sdgdd1"));
  EXPECT_LE(designer.height(), room.height() - 40);
  EXPECT_LE(designer.width(), room.width() - 16);
  FillSalesOrderBuffers(Db(), "SO-0001", 1, 5);
  const PreparedReport report = Prepare("sdgdd1");
  ReportPreview preview(report);
  EXPECT_LE(preview.height(), room.height() - 40);
}

// No shipped default is on offer for custom.rmf, so the question proposes a blank template.
// Declining must leave no file behind, and the box text shows that the question was really put.
TEST_F(ReportWindowTest, DesignerOnAMissingTemplateDeclinedOpensNothing) {
  dialogs_.AnswerQuestion(false);
  Report::DesignReport("custom.rmf");
  EXPECT_TRUE(dialogs_.LastText().contains("新建一个空白模板"));
  EXPECT_FALSE(QFileInfo::exists(Report::TemplatePath("custom.rmf")));
  EXPECT_TRUE(dialogs_.AllUsed());  // no designer was run
}

}  // namespace
