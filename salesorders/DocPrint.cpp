/*
 * Moves a document from its scratch table into the print buffers tb_khb and tb_mxb. Prepare checks
 * the header, then in one transaction brings the scratch lines up to date, empties the buffers and
 * lets FillBuffers write them again. The column zdjh ties the two buffers together: each line
 * carries its page group, and each distinct group gets one header row. PaperTemplate and
 * TemplateFile only work out file names.
 */
#include "salesorders/DocPrint.h"

#include "platform/db/Query.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "salesorders/ScratchLines.h"
#include "shell/Global.h"
#include "shell/common/HzSpell.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"

namespace {

// Neither delete has a condition, so the buffers hold just the document prepared last.
const char* const kDeleteHeadersSql = "delete from tb_khb";
const char* const kDeleteLinesSql = "delete from tb_mxb";
// The order by iid fixes the sequence in which FillBuffers numbers the lines.
const char* const kScratchSql = "select * from %1 order by iid";
const char* const kGroupsSql = "select distinct zdjh from %1 order by zdjh";
const char* const kCompanySql = "select * from dd_yfgsmcb";

}  // namespace

// Puts the paper choice between stem and suffix. With stem abc and suffix w, choice "2" gives
// abc2w.rmf and "1" gives abc1w.rmf, while "3" adds no digit and gives abcw.rmf. Any other choice
// gives an empty string instead of a file name.
QString PaperTemplate(const QString& stem, const QString& strdyxz, const QString& suffix) {
  QString paper;
  if (strdyxz == QStringLiteral("3"))
    paper = QString();
  else if (strdyxz == QStringLiteral("2") || strdyxz == QStringLiteral("1"))
    paper = strdyxz;
  else
    return QString();
  return stem + paper + suffix + QStringLiteral(".rmf");
}

DocPrint::DocPrint(const DocEditKind& kind, Connection& conn, const TGlobal& settings)
    : kind_(kind), conn_(conn), settings_(settings) {}

bool DocPrint::GroupSize(int& size) const {
  // A size fixed by the kind wins, and the setting is then not even parsed, so a bad setting
  // cannot stop such a kind from printing.
  if (kind_.fixedGroupSize > 0) {
    size = kind_.fixedGroupSize;
    return true;
  }
  bool ok = false;
  size = settings_.strdyhs.trimmed().toInt(&ok);
  // Empty or non-numeric text ends up here; the message quotes the setting untrimmed, as it was
  // entered.
  if (!ok) ShowMessage(QStringLiteral("\"%1\"不是有效的整数").arg(settings_.strdyhs));
  return ok;
}

QString DocPrint::TemplateFile() const {
  // templateName is optional; a kind without it yields an empty name.
  return kind_.templateName ? kind_.templateName(settings_) : QString();
}

bool DocPrint::Prepare(const DocHeader& h) {
  ScratchLines lines(kind_, conn_);
  // A document without lines ends here with no message, unlike the checks that follow.
  if (lines.Count() == 0) return false;
  const DocEditCaptions& c = kind_.captions;
  // The order of this list decides which message appears when several fields are empty, since the
  // first one found ends the call.
  for (const auto& [value, message] : {std::pair{h.date, QStringLiteral("日期不能为空！")},
                                       {h.number, c.printNumberEmpty},
                                       {h.partyCode, c.printPartyCodeEmpty},
                                       {h.partyName, c.printPartyNameEmpty}})
    if (value.isEmpty()) {
      ShowMessage(message);
      return false;
    }
  QDate date;
  int groupSize = 0;
  // The last check before anything is written: a refusal up to here leaves the scratch lines and
  // the buffers as they were.
  if (!ParseDate(h.date, date) || !GroupSize(groupSize)) return false;

  // Everything up to Commit belongs together, so a failure must not leave emptied buffers behind.
  // The two Print variables set next are program state and lie outside the transaction.
  Transaction t(conn_);
  PrintDocKind = kind_.printKind;
  PrintDocNo = h.number;
  // Must come before FillBuffers, which adds up the amounts as they are stored.
  lines.RecomputeAmounts();
  Params copy{{QStringLiteral("khbh"), h.partyCode},
              {QStringLiteral("khmc"), h.partyName},
              {QStringLiteral("khdz"), h.address},
              {QStringLiteral("khpyzjh"), PinyinInitials(h.partyName)},
              {QStringLiteral("lxr"), h.contact},
              {QStringLiteral("lxdh"), h.phone},
              {QStringLiteral("ywy"), h.salesman},
              {QStringLiteral("htbh"), h.contract}};
  // Date, number and source are copied onto the lines only for kinds that ask for it; the source
  // also needs a column to go to.
  if (kind_.printCopiesDate) copy.push_back({QStringLiteral("drq"), date});
  if (kind_.printCopiesNumber) copy.push_back({kind_.numberColumn, h.number});
  if (kind_.printCopiesSource && !kind_.sourceColumn.isEmpty())
    copy.push_back({kind_.sourceColumn, h.source});
  lines.CopyHeader(copy);
  // Must come before FillBuffers, which reads zdjh from the lines and makes the header rows from
  // its distinct values.
  lines.AssignPageGroups(groupSize);
  conn_.Execute(QString::fromUtf8(kDeleteHeadersSql));
  conn_.Execute(QString::fromUtf8(kDeleteLinesSql));
  FillBuffers(h, date);
  t.Commit();
  return true;
}

void DocPrint::FillBuffers(const DocHeader& h, const QDate& date) {
  Query q(&conn_);
  q.SetSQL(QString::fromUtf8(kScratchSql).arg(kind_.scratchTable));
  q.Open();
  int ixh = 0;
  double totalQty = 0, totalAmount = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    const double qty = q.AsFloat(kind_.qtyColumn), amount = q.AsFloat(kind_.amountColumn);
    // The totals add the stored numbers, not the formatted texts written to the buffer.
    totalQty += qty;
    totalAmount += amount;
    // The kind chooses which scratch column is printed as the line's ddbh.
    Params row{{QStringLiteral("ddbh"), q.AsString(kind_.printLineNumber)}};
    for (const char* text : {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spbh",
                             "spmc", "xhgg", "sppyzjh", "dw"})
      row.push_back({QString::fromLatin1(text), q.AsString(QString::fromLatin1(text))});
    // Quantity, price and amount are stored as formatted text. Kinds without an expected date get
    // an empty yjrq and a zero yjsl, and those two columns are then not read from the scratch
    // table. The counter ixh starts at 1 and runs on across page groups.
    row.insert(row.end(), {{QStringLiteral("ddsl"), PlainNumberText(qty)},
                           {QStringLiteral("dj"), FixedTwoText(q.AsFloat(QStringLiteral("dj")))},
                           {QStringLiteral("ddje"), FixedTwoText(amount)},
                           {QStringLiteral("czy"), q.AsString(QStringLiteral("czy"))},
                           {QStringLiteral("yjrq"),
                            kind_.expectedDate ? q.Value(QStringLiteral("yjrq")) : QVariant()},
                           {QStringLiteral("drq"), date},
                           {QStringLiteral("bzsm"), q.AsString(QStringLiteral("bzsm"))},
                           {QStringLiteral("yjsl"),
                            kind_.expectedDate ? q.AsFloat(QStringLiteral("yjsl")) : 0.0},
                           {QStringLiteral("wjsl"), 0.0},
                           {QStringLiteral("ddzt"), QString()},
                           {QStringLiteral("jhdj"), q.AsFloat(QStringLiteral("jhdj"))},
                           {QStringLiteral("zdjh"), q.AsString(QStringLiteral("zdjh"))},
                           {QStringLiteral("ixh"), ++ixh}});
    // The same row supplies the statement's columns and its values, so the two cannot drift apart.
    conn_.Execute(InsertText(QStringLiteral("tb_mxb"), row), row);
  }

  QString name, phone, address;
  // The three company texts come from the settings or from the company table, and are then
  // repeated on every header row.
  if (kind_.companyFromSettings) {
    name = settings_.strgsmc;
    phone = settings_.strgsdh;
    address = settings_.strgsdz;
  } else {
    Query company(&conn_);
    company.SetSQL(QString::fromUtf8(kCompanySql));
    company.Open();
    name = company.AsString(QStringLiteral("gsmc"));
    phone = company.AsString(QStringLiteral("gsdh"));
    address = company.AsString(QStringLiteral("gsdz"));
  }
  // The words are made from the total as it is printed, so figures and words agree.
  const QString amountText = FixedTwoText(totalAmount);
  Query groups(&conn_);
  groups.SetSQL(QString::fromUtf8(kGroupsSql).arg(kind_.scratchTable));
  groups.Open();
  // One header row per page group: lines with zdjh 1, 1 and 2 give two rows.
  for (groups.First(); !groups.Eof(); groups.Next()) {
    // Each row repeats the header and the totals of the whole document, not subtotals of its
    // group; zdjh is what tells the rows apart.
    Params row{{QStringLiteral("ddbh"), h.number},
               {QStringLiteral("khbh"), h.partyCode},
               {QStringLiteral("khmc"), h.partyName},
               {QStringLiteral("khdz"), h.address},
               {QStringLiteral("pyzjh"), QString()},
               {QStringLiteral("lxr"), h.contact},
               {QStringLiteral("lxdh"), h.phone},
               {QStringLiteral("ywy"), h.salesman},
               {QStringLiteral("ddsl"), FixedTwoText(totalQty)},
               {QStringLiteral("ddje"), amountText},
               {QStringLiteral("drq"), date},
               {QStringLiteral("czy"), OperatorName},
               {QStringLiteral("bzsm"), h.remark},
               {QStringLiteral("htbh"), h.contract},
               {QStringLiteral("ddzt"), QString()},
               {QStringLiteral("zdjh"), groups.AsString(QStringLiteral("zdjh"))},
               {QStringLiteral("jedx"), AmountInWords(amountText.toDouble())},
               {QStringLiteral("gsmc"), name},
               {QStringLiteral("gsdh"), phone},
               {QStringLiteral("gsdz"), address}};
    // The optional hook runs after the row is complete and before the insert text is built from
    // it, so a column it adds must exist in tb_khb.
    if (headerHook) headerHook(h, row);
    conn_.Execute(InsertText(QStringLiteral("tb_khb"), row), row);
  }
}
