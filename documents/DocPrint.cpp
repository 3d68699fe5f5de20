/*
 * Turns a document's scratch lines into print buffer rows: one tb_mxb row a line, one tb_khb row a
 * page group. Prepare checks the header first, then recomputes the amounts, copies the header and
 * assigns the page groups in one transaction, where FillBuffers reads the lines back in that
 * state. The template name is chosen separately, from the kind and the settings.
 */
#include "documents/DocPrint.h"

#include "documents/PrintBuffers.h"
#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "platform/db/Refusal.h"
#include "platform/text/NumberText.h"
#include "shell/Global.h"
#include "shell/common/HzSpell.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"

namespace {

const char* const kScratchSql = "select * from %1 order by iid";
// Page groups in the order of their lines ("_10" after "_9", not after "_1").
const char* const kGroupsSql = "select zdjh from %1 group by zdjh order by min(iid)";

}  // namespace

QString PaperTemplate(const QString& stem, const QString& strdyxz, const QString& suffix) {
  QString paper;
  // Layout "3" still yields a file name, unlike an unknown layout: stem "a" with suffix "w" gives
  // "aw.rmf" for "3" and "a2w.rmf" for "2".
  if (strdyxz == QStringLiteral("3"))
    paper = QString();
  else if (strdyxz == QStringLiteral("2") || strdyxz == QStringLiteral("1"))
    paper = strdyxz;
  else
    return QString();
  return stem + paper + suffix + QStringLiteral(".rmf");
}

std::function<QString(const TGlobal&)> CodeTemplates(const QString& stem) {
  // The stem is captured by value, so the function stays usable after the caller's string is gone.
  return [stem](const TGlobal& g) {
    return PaperTemplate(stem, g.strdyxz,
                         g.strdyspbh == QStringLiteral("是") ? QString() : QStringLiteral("w"));
  };
}

DocPrint::DocPrint(const DocEditKind& kind, Connection& conn, const TGlobal& settings)
    : kind_(kind), conn_(conn), settings_(settings) {}

int DocPrint::GroupSize() const {
  // A kind with a fixed size returns before the setting is read, so an unreadable setting cannot
  // refuse its printout.
  if (kind_.fixedGroupSize > 0) return kind_.fixedGroupSize;
  bool ok = false;
  const int size = settings_.strdyhs.trimmed().toInt(&ok);
  if (!ok) throw Refusal(QStringLiteral("\"%1\"不是有效的整数").arg(settings_.strdyhs));
  return size;
}

QString DocPrint::TemplateFile() const {
  return kind_.templateName ? kind_.templateName(settings_) : QString();
}

bool DocPrint::Prepare(const DocHeader& h, const QString& operatorName, PrintContext& printed) {
  ScratchLines lines(kind_, conn_);
  if (lines.Count() == 0) return false;
  const DocEditCaptions& c = kind_.captions;
  for (const auto& [value, message] : {std::pair{h.date, QStringLiteral("日期不能为空！")},
                                       {h.number, c.printNumberEmpty},
                                       {h.partyCode, c.printPartyCodeEmpty},
                                       {h.partyName, c.printPartyNameEmpty}})
    if (value.isEmpty()) throw Refusal(message);
  // This and GroupSize can throw, so both come before the first write and a refusal leaves the
  // scratch lines as they were.
  const QDate date = RequireDate(h.date);
  const int groupSize = GroupSize();

  Transaction t(conn_);
  printed = {kind_.printKind, h.number};
  lines.RecomputeAmounts();
  Params copy{{QStringLiteral("khbh"), h.partyCode},
              {QStringLiteral("khmc"), h.partyName},
              {QStringLiteral("khdz"), h.address},
              {QStringLiteral("khpyzjh"), PinyinInitials(h.partyName)},
              {QStringLiteral("lxr"), h.contact},
              {QStringLiteral("lxdh"), h.phone},
              {QStringLiteral("ywy"), h.salesman},
              {QStringLiteral("htbh"), h.contract}};
  if (kind_.printCopiesDate) copy.push_back({QStringLiteral("drq"), date});
  if (kind_.printCopiesNumber) copy.push_back({kind_.numberColumn, h.number});
  if (kind_.printCopiesSource && !kind_.sourceColumn.isEmpty())
    copy.push_back({kind_.sourceColumn, h.source});
  lines.CopyHeader(copy);
  // FillBuffers makes its header rows from the groups written here, so this comes before it.
  lines.AssignPageGroups(groupSize);
  ClearPrintBuffers(conn_);
  FillBuffers(h, date, operatorName);
  t.Commit();
  return true;
}

void DocPrint::FillBuffers(const DocHeader& h, const QDate& date, const QString& operatorName) {
  Query q(&conn_);
  q.SetSQL(QString::fromUtf8(kScratchSql).arg(kind_.scratchTable));
  q.Open();
  // Runs on from 1 through the whole document, not starting again at a page group.
  int ixh = 0;
  double totalQty = 0, totalAmount = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    totalQty += q.AsFloat(kind_.qtyColumn);
    totalAmount += q.AsFloat(kind_.amountColumn);
    InsertPrintRow(conn_, QStringLiteral("tb_mxb"),
                   PrintLineRow(kind_, q, kind_.printLineNumber, date, ++ixh));
  }

  const PrintCompany company = ReadPrintCompany(conn_, kind_, settings_);
  Query groups(&conn_);
  groups.SetSQL(QString::fromUtf8(kGroupsSql).arg(kind_.scratchTable));
  groups.Open();
  for (groups.First(); !groups.Eof(); groups.Next()) {
    // Each group's row carries the totals of the whole document: quantities 10 and 5.5 in two
    // groups give both rows 15.5.
    Params row = PrintHeaderRow(h, FixedTwoText(totalQty), FixedTwoText(totalAmount), date,
                                operatorName, groups.AsString(QStringLiteral("zdjh")), company);
    if (kind_.printHeader) kind_.printHeader(conn_, h, row);
    // Runs after the kind's own printHeader, so it sees those columns and has the last word on
    // them.
    if (headerHook) headerHook(h, row);
    InsertPrintRow(conn_, QStringLiteral("tb_khb"), row);
  }
}
