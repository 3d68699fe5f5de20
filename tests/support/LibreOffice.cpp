/*
 * Runs LibreOffice as a child process to convert one file into another format. Both public
 * conversions go through Convert, which reports any failure as an empty path; the CSV one also
 * reads the result back before its temporary folder disappears.
 */
#include "support/LibreOffice.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

QString Program() { return QStandardPaths::findExecutable(QStringLiteral("libreoffice")); }

// Runs one conversion with a private profile, so parallel runs do not meet.
QString Convert(const QString& file, const QString& target, const QStringList& extra,
                const QString& outDir) {
  // Must outlive the process: its destructor removes the profile folder LibreOffice is using.
  QTemporaryDir profile;
  if (Program().isEmpty() || !profile.isValid()) return {};
  QStringList args{
      QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
      QStringLiteral("--headless"), QStringLiteral("--norestore")};
  args << extra << QStringLiteral("--convert-to") << target << QStringLiteral("--outdir") << outDir
       << file;
  QProcess process;
  process.start(Program(), args);
  // Also false when the program could not start or ran past three minutes.
  if (!process.waitForFinished(180000) || process.exitCode() != 0) return {};
  // The target may carry a filter after a colon: "csv:Text - txt..." gives "csv", so "a.b.xls"
  // becomes "a.b.csv" in outDir.
  const QString suffix = target.section(':', 0, 0);
  const QString out = outDir + '/' + QFileInfo(file).completeBaseName() + '.' + suffix;
  return QFileInfo::exists(out) ? out : QString();
}

}  // namespace

bool HaveLibreOffice() { return !Program().isEmpty(); }

QString SpreadsheetAsCsv(const QString& file) {
  QTemporaryDir out;
  const QString csv =
      Convert(file, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), {}, out.path());
  QFile f(csv);
  if (csv.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QString CsvToXls(const QString& csvFile, const QString& outDir) {
  return Convert(csvFile, QStringLiteral("xls"), {QStringLiteral("--infilter=CSV:44,34,76")},
                 outDir);
}
