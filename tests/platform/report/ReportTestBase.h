// A program folder with the print tables, the shipped templates and helpers
// to prepare a template file.
#pragma once

#include <QFile>
#include <QProcess>

#include "platform/report/Report.h"
#include "shell/common/ReportTemplates.h"
#include "support/PrintBuffers.h"
#include "support/ProgramFixture.h"

// Tests start with the report folder filled by SetUp, may replace a template through
// WriteTemplate, and lay it out with Prepare. The two static helpers read a finished PDF back
// through outside tools. The checks are EXPECTs, so a failed step is recorded and the helper still
// runs on and returns.
class ReportTestBase : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    WriteMissingTemplates(Folder() + QStringLiteral("report"));
  }

  PreparedReport Prepare(const QString& file, const PrintContext& ctx = PrintContext()) {
    Report r;
    EXPECT_TRUE(r.LoadFromFile(file)) << dialogs_.LastText().toStdString();
    EXPECT_TRUE(r.PrepareReport(ctx)) << dialogs_.LastText().toStdString();
    return r.Prepared();
  }

  QString WriteTemplate(const QString& file, const QByteArray& text) {
    const QString path = Report::TemplatePath(file);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening for writing emptied the file; f closes on return, so the text is flushed before the
    // caller uses the path.
    f.write(text);
    return path;
  }

  QString TemplateText(const QString& file) {
    QFile f(Report::TemplatePath(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
  }

  // The first page's size as pdfinfo (poppler) reports it, rounded to points.
  static QString PdfPageSize(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(p.waitForFinished(30000));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
      if (!line.startsWith(QStringLiteral("Page size:"))) continue;
      // "Page size: 595.276 x 841.89 pts" splits into 595.276, x and 841.89, giving "595 x 842
      // pts".
      const QStringList parts = line.mid(10).simplified().split(' ');
      if (parts.size() < 3) break;
      return QStringLiteral("%1 x %2 pts")
          .arg(qRound(parts[0].toDouble()))
          .arg(qRound(parts[2].toDouble()));
    }
    // Reached when no size line was found or it had under three parts.
    return {};
  }

  // The text pdftotext (poppler) reads from a PDF file.
  static QString PdfText(const QString& pdf) {
    QProcess p;
    // The last "-" sends the text to standard output, read below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};
