#include "documents/DocBatchStore.h"

#include "documents/DocHeaderRow.h"
#include "documents/DocPrint.h"
#include "documents/PrintBuffers.h"
#include "documents/ScratchLines.h"
#include "platform/db/MovingBar.h"
#include "platform/db/Refusal.h"
#include "platform/db/Rows.h"
#include "platform/reportcore/PreparedReport.h"
#include "platform/text/NumberText.h"
#include "shell/data/DeclaredIndexes.h"

namespace {

// Only the ticked ones, found in the index that holds them alone: a period of
// years holds hundreds of thousands of untouched headers, which its date index
// would visit one by one.
const char* const kClearTicksSql =
    "update {header} indexed by ix_{header}_ticked set sfxz= :t0 where drq>= :rq0 and drq<= :rq1 "
    "and sfxz<>0";
const char* const kAnyTickedInPeriodSql =
    "select 1 from {header} indexed by ix_{header}_ticked where drq>= :rq0 and drq<= :rq1 and "
    "sfxz<>0 limit 1";
const char* const kTickedIndexName = "ix_{header}_ticked";
// The status of documents and their lines, by number (%1: the numbers' parameters).
const char* const kLinesStatusSql = "update {lines} set ddzt= :zvstatus where {no} in (%1)";
const char* const kHeadersStatusSql = "update {header} set ddzt= :zvstatus where {no} in (%1)";
const int kNumbersAtOnce = 500;
// The numbers of the ticked rows of a list's statement in its order (%1).
const char* const kTickedSql =
    "select {no} from (select {no},sfxz,row_number() over () as zvorder from (%1)) where "
    "sfxz<>0 order by zvorder";
// Whether a row of a list's statement (%1) is ticked.
const char* const kAnyTickedSql = "select 1 from (%1) where sfxz<>0 limit 1";
const char* const kHeaderGroupSql = "update {header} set zdjh= :zdjh where {no}= :{no}";
const char* const kHeaderSql = "select * from {header} where {no}= :{no}";
const char* const kLinesSql = "select * from {lines} where {no}= :{no}  order by iid";
const char* const kLineCountSql = "select count(*) from {lines} where {no}= :{no}";
// Page groups in the order of their lines ("_10" after "_9", not after "_1").
const char* const kGroupsSql =
    "select zdjh from {lines} where {no}= :{no}  group by zdjh order by min(iid)";

const QString kTick = QStringLiteral("sfxz");
// SQLite's steps for each listed row the ticked rows are looked for in (the
// list's own read, the number, the tick and the row's place in the order).
const qint64 kTickedWorkPerRow = 40;
const int kTickedBarSteps = 100;

// The rows of a list without reading them: its count where the window has
// one (beside its totals), else the database's.
int ListedRows(const Query& list) { return list.CountRows(); }

}  // namespace

void RegisterTickedHeadersIndex(const DocEditKind& doc) {
  RegisterIndex({doc.headerTable, KindSql(doc, kTickedIndexName), QStringLiteral("drq"), false,
                 QStringLiteral("sfxz<>0")});
}

DocBatchStore::DocBatchStore(const DocEditKind& doc, Connection& conn, const TGlobal& settings)
    : doc_(doc), conn_(conn), settings_(settings) {}

void DocBatchStore::ClearTicks(const QDate& from, const QDate& to) {
  conn_.ExecuteWhereAny(
      KindSql(doc_, kAnyTickedInPeriodSql), KindSql(doc_, kClearTicksSql),
      {{QStringLiteral("t0"), false}, {QStringLiteral("rq0"), from}, {QStringLiteral("rq1"), to}});
}

void DocBatchStore::TickListed(Query& list, bool on, ProgressSink& progress) {
  const ActionNamed ticking(Undone::Tick);
  const int rows = ListedRows(list);
  progress.Start(rows);
  RunCountingRows(conn_, progress, rows, [&] { list.SetAllRows(kTick, on); });
  progress.Finish();
  list.First();
}

QStringList DocBatchStore::Ticked(const Query& list) const {
  QStringList numbers;
  const int tick = list.FieldIndex(kTick), no = list.FieldIndex(doc_.numberColumn);
  // The database finds the ticked rows of a list of years, none of them read
  // here; rows sorted in memory are all read already.
  const QString ordered = list.OrderedSql();
  if (ordered.isEmpty() || !list.CanFetchMore()) {
    for (int r = 0; r < list.RecordCount(); ++r)
      if (list.ValueAt(r, tick).toBool()) numbers << list.ValueAt(r, no).toString();
    return numbers;
  }
  Rows ticked(conn_, KindSql(doc_, kTickedSql).arg(ordered), list.ParamValues());
  while (ticked.Next()) numbers << ticked.Text(0);
  return numbers;
}

bool DocBatchStore::AnyTicked(const Query& list) const {
  const QString ordered = list.OrderedSql();
  if (ordered.isEmpty() || !list.CanFetchMore()) {
    const int tick = list.FieldIndex(kTick);
    for (int r = 0; r < list.RecordCount(); ++r)
      if (list.ValueAt(r, tick).toBool()) return true;
    return false;
  }
  return !conn_.Scalar(QString::fromUtf8(kAnyTickedSql).arg(ordered), list.ParamValues()).isNull();
}

void DocBatchStore::ChangeStatus(Query& list, const QString& status, ProgressSink& progress) {
  const ActionNamed changing(Undone::StatusChange);
  // The ticked documents of the list's statement, read or not, a few hundred
  // to a statement per table, all in one transaction; the rows read show the
  // new status until the next query, as the rows read later do. Years of
  // rows are looked through first, with the bar moving over them.
  progress.Stage(QStringLiteral("正在查找钩选的单据"));
  progress.Start(kTickedBarSteps);
  QStringList numbers;
  RunWithMovingBar(conn_, progress, 0, kTickedBarSteps,
                   qint64{ListedRows(list)} * kTickedWorkPerRow / kTickedBarSteps,
                   [&] { numbers = Ticked(list); });
  progress.Stage(QStringLiteral("正在变更状态"));
  progress.Start(static_cast<int>(numbers.size()));
  Transaction t(conn_);
  for (qsizetype at = 0; at < numbers.size(); at += kNumbersAtOnce) {
    Params params{{QStringLiteral("zvstatus"), status}};
    QStringList names;
    for (const QString& number : numbers.mid(at, kNumbersAtOnce)) {
      names << QStringLiteral(":n%1").arg(names.size());
      params.emplace_back(names.back().mid(1), number);
    }
    for (const char* sql : {kLinesStatusSql, kHeadersStatusSql})
      conn_.Execute(KindSql(doc_, sql).arg(names.join(QLatin1Char(','))), params);
    progress.Step(static_cast<int>(at + names.size()));
  }
  t.Commit();
  progress.Finish();
  const int tick = list.FieldIndex(kTick);
  for (int r = 0; r < list.FetchedCount(); ++r)
    if (list.ValueAt(r, tick).toBool()) list.SetReadValue(r, QStringLiteral("ddzt"), status);
  list.DropFarRows();
  list.First();
}

void DocBatchStore::PreparePrint(const QStringList& numbers, ProgressSink& progress) {
  const int count = static_cast<int>(numbers.size());
  progress.Start(3 * count);
  int done = 0;
  // Counted before any write, up to the first line beyond the limit: the
  // documents of years ticked together are refused at once. The count is a
  // part of the run as well, which its 停止 ends.
  Transaction t(conn_);
  qint64 lineCount = 0;
  for (const QString& number : numbers) {
    progress.Step(done++);
    lineCount +=
        conn_.Scalar(KindSql(doc_, kLineCountSql), {{doc_.numberColumn, number}}).toLongLong();
    if (const QString refused = PrintLimitError(lineCount); !refused.isEmpty())
      throw Refusal(refused);
  }
  const int groupSize = DocPrint(doc_, conn_, settings_).GroupSize();
  for (const QString& number : numbers) {
    progress.Step(done++);
    const Params key{{doc_.numberColumn, number}};
    Params clear{{QStringLiteral("zdjh"), QString()}};
    clear.insert(clear.end(), key.begin(), key.end());
    conn_.Execute(KindSql(doc_, kHeaderGroupSql), clear);
    const QString last = AssignPageGroups(
        conn_, doc_.lineTable, doc_.numberColumn,
        doc_.numberColumn + QStringLiteral("= :") + doc_.numberColumn, key, groupSize);
    if (last.isEmpty()) continue;
    Params header{{QStringLiteral("zdjh"), last}};
    header.insert(header.end(), key.begin(), key.end());
    conn_.Execute(KindSql(doc_, kHeaderGroupSql), header);
  }
  ClearPrintBuffers(conn_);
  const PrintCompany company = ReadPrintCompany(conn_, doc_, settings_);
  for (const QString& number : numbers) {
    progress.Step(done++);
    const Params key{{doc_.numberColumn, number}};
    Query header(&conn_);
    header.SetSQL(KindSql(doc_, kHeaderSql));
    header.SetParam(doc_.numberColumn, number);
    header.Open();
    if (header.IsEmpty()) continue;

    Query lines(&conn_);
    lines.SetSQL(KindSql(doc_, kLinesSql));
    lines.SetParam(doc_.numberColumn, number);
    lines.Open();
    double quantity = 0, amount = 0;
    // The number the kind's prints show on a line (an inbound note's purchase order).
    const QString lineNumber =
        doc_.printLineNumber.isEmpty() ? doc_.numberColumn : doc_.printLineNumber;
    int ixh = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
      quantity += lines.AsFloat(doc_.qtyColumn);
      amount += lines.AsFloat(doc_.amountColumn);
      InsertPrintRow(
          conn_, QStringLiteral("tb_mxb"),
          PrintLineRow(doc_, lines, lineNumber, lines.Value(QStringLiteral("drq")), ++ixh));
    }

    const DocHeader h = DocHeaderFromRow(header, doc_);
    Query groups(&conn_);
    groups.SetSQL(KindSql(doc_, kGroupsSql));
    groups.SetParam(doc_.numberColumn, number);
    groups.Open();
    for (groups.First(); !groups.Eof(); groups.Next())
      InsertPrintRow(conn_, QStringLiteral("tb_khb"),
                     PrintHeaderRow(h, PlainNumberText(quantity), FixedTwoText(amount),
                                    header.Value(QStringLiteral("drq")),
                                    header.AsString(QStringLiteral("czy")),
                                    groups.AsString(QStringLiteral("zdjh")), company));
  }
  t.Commit();
  progress.Finish();
}

QString DocBatchStore::TemplateFile() const {
  return DocPrint(doc_, conn_, settings_).TemplateFile();
}
