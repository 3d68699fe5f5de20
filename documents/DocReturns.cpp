/*
 * Derives a return kind from a note's kind and keeps the note's returned figures in step with the
 * return lines that name it. TakeReturnedLines copies the ticked note lines to the scratch table
 * and hands back a header, which PickedOverTyped merges with what the clerk typed. The rules from
 * ReturnSaveRules hold a note to one return and lead to RelinkReturnedNote. That function works
 * the figures out anew from the stored lines instead of adding to them, so running it again does
 * no harm.
 */
#include "documents/DocReturns.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <utility>

#include "documents/DocHeaderRow.h"
#include "documents/DocPrint.h"
#include "documents/DocSave.h"
#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "platform/db/Refusal.h"
#include "platform/db/StatementText.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"

namespace {

const char* const kCountSql = "select count(*) as expr1001 from {header} where %1= :%1";
// Leaves out the return being saved, so storing it a second time does not count it against itself.
const char* const kCountOthersSql =
    "select count(*) as expr1001 from {header} where %1= :%1 and {no}<> :{no}";
const char* const kReturnedSql =
    "select spbh,sum({qty}) as expr1001,sum({amount}) as expr1002 from {lines} where %1= :%1 "
    "group by spbh";
const char* const kReturnTotalsSql =
    "select sum({qty}) as expr1001,sum({amount}) as expr1002 from {lines} where %1= :%1";
// The goods' purchase price of today (0 for goods no longer on file).
const char* const kPurchasePriceSql = "select jhdj as expr1001 from dd_spmcb where spbh= :spbh";
// The entry order decides which line takes up a returned quantity first.
const char* const kNoteLinesSql =
    "select iid,spbh,{qty} from {lines} where {no}= :{no} order by iid";
const char* const kSetLineSql = "update {lines} set thsl= :thsl,thje= :thje where iid= :iid";
const char* const kNoteSourceSql = "select %1 from {header} where {no}= :{no}";

// A statement over the return kind whose source column names the note.
QString ReturnSql(const DocEditKind& r, const char* text) {
  // The source column fills %1 both as the column compared and as the parameter's name, so callers
  // must bind the note under that column's name.
  return KindSql(r, text).arg(r.sourceColumn);
}

// The header fields a return takes from its note where the note fills them.
QString DocHeader::*const kNoteFields[] = {
    &DocHeader::partyCode, &DocHeader::partyName, &DocHeader::contact,  &DocHeader::phone,
    &DocHeader::address,   &DocHeader::contract,  &DocHeader::salesman, &DocHeader::remark,
    &DocHeader::payment,   &DocHeader::delivery,  &DocHeader::place,    &DocHeader::deliveryDate};

struct Returned {
  double quantity = 0;
  double amount = 0;
};

}  // namespace

DocEditKind ReturnKindOf(const DocEditKind& note) {
  DocEditKind k = note;
  k.printKind = dkReturn;
  k.deletedLog.clear();
  k.priceMemory.clear();
  k.addButtons = false;
  k.lineImport = false;
  k.lineExport = false;
  k.deleteAll = false;
  k.lastOfDayByScratch = true;
  // Keeps the address of the note's kind, not a copy, so that kind must outlive the one returned
  // here.
  k.returns.note = &note;
  const QString returned = QStringLiteral("退货数量");
  for (GridColumn& column : k.columns)
    if (column.field == k.qtyColumn) column.title = returned;
  k.captions.quantity = returned;
  k.captions.addParty.clear();
  return k;
}

DocSaveRules ReturnSaveRules(const DocEditKind& (*returnKind)(), int direction) {
  DocSaveRules rules;
  rules.stock = MovesStock(direction);
  rules.linesTakeSource = true;
  // The kind is asked for when a rule runs, not when the rules are built, so they can be made
  // before that kind is finished.
  rules.check = [returnKind](Connection& conn, const DocHeader& h) {
    const DocEditKind& r = returnKind();
    if (!h.source.isEmpty() && HasReturn(conn, r, h.source, h.number))
      throw Refusal(r.returns.oneReturn);
  };
  rules.relinkSource = [returnKind](Connection& conn, const QString& note) {
    RelinkReturnedNote(conn, returnKind(), note);
  };
  return rules;
}

std::function<QString(const TGlobal&)> ReturnTemplates(const QString& stem) {
  return [stem](const TGlobal& g) {
    const bool codes = g.strdyspbh == QStringLiteral("是");
    return PaperTemplate(stem, g.strdyxz, codes ? QStringLiteral("t") : QStringLiteral("wt"));
  };
}

bool HasReturn(Connection& conn, const DocEditKind& r, const QString& note, const QString& except) {
  Params key{{r.sourceColumn, note}};
  // With no number to leave out, every stored return of the note counts.
  if (except.isEmpty()) return conn.Scalar(ReturnSql(r, kCountSql), key).toInt() != 0;
  key.push_back({r.numberColumn, except});
  return conn.Scalar(ReturnSql(r, kCountOthersSql), key).toInt() != 0;
}

void RelinkReturnedNote(Connection& conn, const DocEditKind& r, const QString& note) {
  const DocEditKind& n = *r.returns.note;

  std::map<QString, Returned> returned;
  {
    Query q(&conn);
    q.SetSQL(ReturnSql(r, kReturnedSql));
    q.SetParam(r.sourceColumn, note);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      returned[q.AsString(QStringLiteral("spbh"))] = {q.AsFloat(QStringLiteral("expr1001")),
                                                      q.AsFloat(QStringLiteral("expr1002"))};
  }
  // The note's lines by goods, in entry order: (iid, quantity).
  std::map<QString, std::vector<std::pair<qint64, double>>> lines;
  {
    Query q(&conn);
    q.SetSQL(KindSql(n, kNoteLinesSql));
    q.SetParam(n.numberColumn, note);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      lines[q.AsString(QStringLiteral("spbh"))].push_back(
          {q.AsInteger(QStringLiteral("iid")), q.AsFloat(n.qtyColumn)});
  }
  // Spreads each goods' returned quantity over the note's lines of those goods, each filled up to
  // its own quantity and the last taking the rest. With 12 returned for 36 on lines of 10 and 5,
  // the price is 3, so they get 10 and 2, worth 30 and 6; 18 returned would give 10 and 8. The
  // shares therefore add up to what came back. Goods without a return get zeros, which clears
  // figures of a return since changed or deleted.
  for (const auto& [goods, noteLines] : lines) {
    const Returned back = returned.count(goods) ? returned.at(goods) : Returned{};
    // The average price over the goods' return lines; a zero quantity would otherwise divide by
    // zero.
    const double price = back.quantity != 0 ? back.amount / back.quantity : 0;
    double rest = back.quantity;
    for (size_t i = 0; i < noteLines.size(); ++i) {
      const bool last = i + 1 == noteLines.size();
      // The inner max keeps the upper bound from falling below 0, which std::clamp requires, so a
      // negative note line takes nothing unless it is the last.
      const double share = last ? rest : std::clamp(rest, 0.0, std::max(noteLines[i].second, 0.0));
      rest -= share;
      conn.Execute(KindSql(n, kSetLineSql), {{QStringLiteral("thsl"), share},
                                             {QStringLiteral("thje"), share * price},
                                             {QStringLiteral("iid"), noteLines[i].first}});
    }
  }

  // Summed from the return lines and not from the shares above, so returned goods that no note
  // line holds still count in the header.
  Query totals(&conn);
  totals.SetSQL(ReturnSql(r, kReturnTotalsSql));
  totals.SetParam(r.sourceColumn, note);
  totals.Open();
  Params header{{QStringLiteral("thsl"), totals.AsFloat(QStringLiteral("expr1001"))},
                {QStringLiteral("thje"), totals.AsFloat(QStringLiteral("expr1002"))}};
  totals.Close();
  if (r.returns.profit) {
    // The profit taken back: what came back at its price less its purchase price of today.
    double profit = 0;
    // Two pieces back for 50 with a purchase price of 20 take back 50 - 2 * 20 = 10; at a purchase
    // price of 0 the whole amount counts as profit.
    for (const auto& [goods, back] : returned)
      profit += back.amount - back.quantity * conn.Scalar(QString::fromUtf8(kPurchasePriceSql),
                                                          {{QStringLiteral("spbh"), goods}})
                                                  .toDouble();
    header.push_back({QStringLiteral("thllje"), profit});
  }
  // The note's number is added to the parameters alone; in header it would become one of the
  // columns set.
  Params all = header;
  all.push_back({n.numberColumn, note});
  conn.Execute(
      UpdateText(n.headerTable, header) + QStringLiteral(" where %1= :%1").arg(n.numberColumn),
      all);

  // The note may itself come from another document, whose figures are then relinked too, after the
  // note's own are written.
  if (r.returns.relinksNoteSource && n.save.relinkSource && !n.sourceColumn.isEmpty()) {
    const QString source =
        conn.Scalar(KindSql(n, kNoteSourceSql).arg(n.sourceColumn), {{n.numberColumn, note}})
            .toString();
    if (!source.isEmpty()) n.save.relinkSource(conn, source);
  }
}

DocHeader TakeReturnedLines(Connection& conn, const DocEditKind& r, Query& noteLines,
                            const QString& note, const QString& number) {
  // Refused before the scratch table is cleared, so the lines already there stay.
  if (HasReturn(conn, r, note)) throw Refusal(r.returns.oneReturn);
  const DocEditKind& n = *r.returns.note;
  Transaction t(conn);
  ScratchLines(r, conn).Clear();
  if (noteLines.Active())
    for (noteLines.First(); !noteLines.Eof(); noteLines.Next()) {
      if (!noteLines.Value(QStringLiteral("sfxz")).toBool()) continue;
      Params row{{r.sourceColumn, note}, {r.numberColumn, number}};
      // The source and number columns are already in the row with the return's values; copying
      // them too would name them twice in the insert.
      for (const QString& column : r.storedColumns)
        if (column != r.sourceColumn && column != r.numberColumn &&
            column != QStringLiteral("ddzt"))
          row.push_back({column, noteLines.Value(column)});
      conn.Execute(InsertText(r.scratchTable, row), row);
    }
  DocHeader h = ReadStoredHeader(conn, n, note);
  t.Commit();
  // The header read is the note's, so its number and date give way to the return's, and the note's
  // number becomes the source.
  h.number = number;
  h.source = note;
  h.date = DateText(QDate::currentDate());
  return h;
}

// Starts from the typed header, so its number and date stay, and an empty field of the note erases
// nothing.
DocHeader PickedOverTyped(const DocHeader& picked, const DocHeader& typed) {
  DocHeader h = typed;
  for (QString DocHeader::*field : kNoteFields) {
    // The clerk's own remark on the return is not the note's to replace.
    if (field == &DocHeader::remark && !typed.remark.isEmpty()) continue;
    if (!(picked.*field).isEmpty()) h.*field = picked.*field;
  }
  h.source = picked.source;
  return h;
}

// Clears the fields that still hold what the earlier pick filled in, leaving the clerk's own
// entries. If the first note gave a phone and the next has none, the old phone would otherwise
// pass for typed and stay in PickedOverTyped; a phone the clerk changed differs from the pick and
// is kept.
DocHeader TypedSincePick(const DocHeader& fields, const DocHeader& picked) {
  DocHeader typed = fields;
  for (QString DocHeader::*field : kNoteFields)
    if (!(picked.*field).isEmpty() && typed.*field == picked.*field) (typed.*field).clear();
  return typed;
}
