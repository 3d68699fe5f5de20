/*
 * Rewrites a stored document from its scratch lines and brings the figures that depend on it up to
 * date. Save works in a fixed order: StoredLinks and TakeBackStock read the old lines while they
 * are still stored, then the old lines give way to the scratch lines and the header is replaced,
 * and RelinkDocument runs last, when its hooks can read the new rows. DocLinks carries the old
 * sources across the delete, so a source that the document no longer names is re-derived too. The
 * kind's optional hooks are tested before they are called.
 */
#include "documents/DocSave.h"

#include <set>
#include <utility>
#include <vector>

#include "documents/ScratchLines.h"
#include "masterdata/StockStore.h"
#include "platform/db/Query.h"
#include "platform/db/Refusal.h"
#include "platform/db/StatementText.h"
#include "shell/Global.h"
#include "shell/common/HzSpell.h"
#include "shell/common/TypedInput.h"

namespace {

// The braces stand for the kind's own table and column names, put in by KindSql. Because :{no}
// turns into a parameter named after the number column, the values bound to these texts are keyed
// by numberColumn. A %1 is left for a later arg() call.
const char* const kScratchSql = "select * from {scratch} order by iid";
const char* const kStoredSql = "select * from {lines} where {no}= :{no} order by iid";
const char* const kLoggedSql = "select * from %1 where {no}= :{no}";
// Keeps a stored line as long as its goods still have a scratch line under the same number, so the
// scratch lines must carry the document's number before this runs.
const char* const kDropLeftGoodsSql =
    "delete from {lines} where {no}= :{no} and not exists "
    "(select 1 from {scratch} s where s.{no}= :{no} and s.spbh={lines}.spbh)";
const char* const kDropLinesSql = "delete from {lines} where {no}= :{no}";
const char* const kStoredLineCountSql =
    "select count(*) as expr1001 from {lines} where {no}= :{no} and spbh= :spbh";
const char* const kLineWhere = " where {no}= :{no}  and spbh= :spbh";
const char* const kForgetPriceSql = "delete from %1 where khbh= :khbh and spbh= :spbh";
const char* const kOldHeaderSql = "select * from {header} where {no}= :{no}";
const char* const kDeleteHeaderSql = "delete from {header} where {no}= :{no}";
const char* const kOldSourceSql = "select %1 from {header} where {no}= :{no}";

// A scratch value as the stored line takes it: numbers as numbers, a missing
// date stays missing, other texts as text.
QVariant StoredValue(const Query& q, const QString& column) {
  if (q.IsNumericField(q.FieldIndex(column))) return q.AsFloat(column);
  if (column == QStringLiteral("yjrq")) return q.Value(column);
  return q.AsString(column);
}

// Every (source, goods) pair of the rows that sql selects for the number.
void CollectPairs(Connection& conn, const QString& sql, const Params& key, const QString& source,
                  DocLinks::Pairs& pairs) {
  // The pairs go into a set, so a goods that is both on a stored line and in the log is re-derived
  // once.
  Query q(&conn);
  q.SetSQL(sql);
  for (const auto& [name, value] : key) q.SetParam(name, value);
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    pairs.insert({q.AsString(source), q.AsString(QStringLiteral("spbh"))});
}

// The pick lists the kind's header has, with the column each is saved in.
std::vector<std::pair<QString, QString>> HeaderLists(const DocEditKind& kind) {
  // A kind without a pick list leaves its name empty. Save takes these pairs twice, for the lines
  // and for the header, and so writes the same columns to both.
  std::vector<std::pair<QString, QString>> lists;
  if (!kind.list5.isEmpty()) lists.emplace_back(kind.list5, kind.list5Column);
  if (!kind.list6.isEmpty()) lists.emplace_back(kind.list6, kind.list6Column);
  return lists;
}

}  // namespace

DocSave::DocSave(const DocEditKind& kind, Connection& conn, const TGlobal& settings)
    : kind_(kind), conn_(conn), settings_(settings) {}

bool DocSave::Save(const DocHeader& h, const QString& operatorName, PrintContext& printed) {
  const DocSaveRules& rules = kind_.save;
  ScratchLines lines(kind_, conn_);
  // Leaves before printed is touched or a transaction is opened.
  if (lines.Count() == 0) return false;
  const DocEditCaptions& c = kind_.captions;
  // The order of the entries decides which message appears when several fields are empty: date,
  // then party code, then party name.
  for (const auto& [value, message] : {std::pair{h.date, QStringLiteral("日期不能为空！")},
                                       {h.partyCode, c.partyCodeEmpty},
                                       {h.partyName, c.partyNameEmpty}})
    if (value.isEmpty()) throw Refusal(message);
  const QDate date = RequireDate(h.date);
  // Runs ahead of the transaction, so a refusal by the kind's own check leaves the scratch lines
  // as they were.
  if (rules.check) rules.check(conn_, h);

  const QString& noColumn = kind_.numberColumn;
  const QString no = h.number;
  const Params key{{noColumn, no}};
  const QString initials = PinyinInitials(h.partyName);
  printed = {kind_.printKind, no};
  Transaction t(conn_);

  // The amounts are recomputed before Sum, whose totals go onto the header. Merging has to come
  // before the in-place writes, which find a stored line by number and goods: with two scratch
  // lines of 3 and 4 for one goods, the second would overwrite the first and store 4, while the
  // stock hook had moved 7.
  lines.RecomputeAmounts();
  if (rules.linesInPlace) lines.MergeSameGoods();
  const ScratchLines::Totals totals = lines.Sum();
  // The results are dropped; the calls stand here for their check, and a throw leaves the
  // transaction without its Commit.
  CheckedNumber(totals.quantity);
  CheckedNumber(totals.amount);

  // What the stored document fed before; the stock its lines moved taken back.
  DocLinks links = StoredLinks(conn_, kind_, no);
  const bool relinks = rules.relink && !kind_.sourceColumn.isEmpty();
  // Adds the new source to the stored one. A document moved from source A to source B re-derives
  // both, so A loses what it had from this document.
  if (rules.relinkSource && !kind_.sourceColumn.isEmpty()) links.sources.insert(h.source);
  // Must come before the delete below, since it reads the stored lines. With direction -1, an old
  // quantity of 5 and a new one of 7, this moves the stock by +5 and the line loop by -7, a net
  // change of -2.
  TakeBackStock(conn_, kind_, no);

  // These values are written onto the scratch lines first and reach the stored lines through
  // lineColumns, so a column the kind does not list there stays behind. The party's initials are
  // khpyzjh on the lines but pyzjh on the header.
  Params copy{{QStringLiteral("khbh"), h.partyCode}, {QStringLiteral("khmc"), h.partyName},
              {QStringLiteral("khdz"), h.address},   {QStringLiteral("khpyzjh"), initials},
              {QStringLiteral("lxr"), h.contact},    {QStringLiteral("lxdh"), h.phone},
              {QStringLiteral("ywy"), h.salesman},   {QStringLiteral("htbh"), h.contract}};
  // The terms go onto the lines only where the stored lines keep them.
  for (const auto& [list, column] : HeaderLists(kind_))
    if (rules.lineColumns.contains(column)) copy.push_back({column, h.*HeaderListField(column)});
  if (rules.linesTakeRemark) copy.push_back({QStringLiteral("bzsm"), h.remark});
  if (rules.linesTakeSource) copy.push_back({kind_.sourceColumn, h.source});
  copy.push_back({noColumn, no});
  // Has to precede the delete: kDropLeftGoodsSql matches scratch lines by the number that is
  // copied here.
  lines.CopyHeader(copy);
  // In place, lines whose goods remain are kept and updated, so their columns outside the written
  // values survive the save. Otherwise the stored lines go and are inserted anew.
  conn_.Execute(KindSql(kind_, rules.linesInPlace ? kDropLeftGoodsSql : kDropLinesSql), key);
  const QString status = lines.FirstStatus();

  const bool rememberPrices =
      !kind_.priceMemory.isEmpty() && settings_.strdcjg == QStringLiteral("是");
  Query q(&conn_);
  q.SetSQL(KindSql(kind_, kScratchSql));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString code = q.AsString(QStringLiteral("spbh"));
    const Params lineKey{{noColumn, no}, {QStringLiteral("spbh"), code}};
    // The source is taken from the line, not from the header, because the lines of one document
    // may name different sources.
    if (relinks) links.pairs.insert({q.AsString(kind_.sourceColumn), code});
    Params v;
    for (const QString& column : rules.lineColumns) v.push_back({column, StoredValue(q, column)});
    v.push_back({QStringLiteral("drq"), date});
    // The hook gets the values before the key columns join them, so the list can still serve as
    // the SET part of the update.
    if (rules.lineValues) rules.lineValues(conn_, no, q, v);
    if (rules.linesInPlace &&
        conn_.Scalar(KindSql(kind_, kStoredLineCountSql), lineKey).toInt() != 0) {
      // The update text names the key columns in its WHERE part alone, yet they have to be bound
      // as well; hence a second list with both.
      Params all = v;
      all.insert(all.end(), lineKey.begin(), lineKey.end());
      conn_.Execute(UpdateText(kind_.lineTable, v) + KindSql(kind_, kLineWhere), all);
    } else {
      v.insert(v.begin(), lineKey.begin(), lineKey.end());
      conn_.Execute(InsertText(kind_.lineTable, v), v);
    }
    if (rules.stock) rules.stock(conn_, code, q.AsFloat(kind_.qtyColumn));
    // Forgetting the old price first leaves one row per party and goods. If a goods stands on two
    // lines at 10 and 12, the later line wins and 12 is remembered.
    if (rememberPrices) {
      conn_.Execute(QString::fromUtf8(kForgetPriceSql).arg(kind_.priceMemory),
                    {{QStringLiteral("khbh"), h.partyCode}, {QStringLiteral("spbh"), code}});
      const Params price{{QStringLiteral("khbh"), h.partyCode},
                         {QStringLiteral("khmc"), h.partyName},
                         {QStringLiteral("spbh"), code},
                         {QStringLiteral("spmc"), q.AsString(QStringLiteral("spmc"))},
                         {QStringLiteral("xhgg"), q.AsString(QStringLiteral("xhgg"))},
                         {QStringLiteral("dj"), q.AsFloat(QStringLiteral("dj"))}};
      conn_.Execute(InsertText(kind_.priceMemory, price), price);
    }
  }

  // The header row is deleted and inserted again, which would lose columns that this save does not
  // fill itself. Their values are read here, before the delete; a null one is left out and falls
  // back to the column's default.
  Params kept;
  if (!rules.keptHeaderColumns.isEmpty()) {
    Query old(&conn_);
    old.SetSQL(KindSql(kind_, kOldHeaderSql));
    old.SetParam(noColumn, no);
    old.Open();
    if (!old.IsEmpty())
      for (const QString& column : rules.keptHeaderColumns)
        if (!old.IsNull(column)) kept.push_back({column, old.Value(column)});
  }
  Params header{{noColumn, no}};
  if (!kind_.sourceColumn.isEmpty()) header.push_back({kind_.sourceColumn, h.source});
  header.insert(header.end(), {{QStringLiteral("khbh"), h.partyCode},
                               {QStringLiteral("khmc"), h.partyName},
                               {QStringLiteral("khdz"), h.address},
                               {QStringLiteral("pyzjh"), initials},
                               {QStringLiteral("lxr"), h.contact},
                               {QStringLiteral("lxdh"), h.phone},
                               {QStringLiteral("ywy"), h.salesman},
                               {kind_.qtyColumn, totals.quantity},
                               {kind_.amountColumn, totals.amount}});
  // Called with the summed amount, so a kind can add figures that depend on it; AddPaidFigures
  // takes the same arguments.
  if (rules.headerValues) rules.headerValues(conn_, no, totals.amount, header);
  header.insert(header.end(), {{QStringLiteral("drq"), date},
                               {QStringLiteral("czy"), operatorName},
                               {QStringLiteral("bzsm"), h.remark},
                               {QStringLiteral("htbh"), h.contract}});
  for (const auto& [list, column] : HeaderLists(kind_))
    header.push_back({column, h.*HeaderListField(column)});
  if (kind_.edit9 == Edit9Role::DeliveryDate)
    header.push_back({QStringLiteral("jhrq"), h.deliveryDate});
  header.push_back({QStringLiteral("ddzt"), status});
  header.insert(header.end(), kept.begin(), kept.end());
  conn_.Execute(KindSql(kind_, kDeleteHeaderSql), key);
  conn_.Execute(InsertText(kind_.headerTable, header), header);
  // Waits until the new lines and header are stored, so the hook can derive the document's own
  // figures from them.
  if (rules.relinkOwn) rules.relinkOwn(conn_, no);

  RelinkDocument(conn_, kind_, links);
  t.Commit();
  return true;
}

// The sign of the quantity makes the hook reversible. With direction -1, a saved line of 5 moves
// the stock by -5, and TakeBackStock passing -5 moves it by +5.
std::function<void(Connection&, const QString&, double)> MovesStock(int direction) {
  return [direction](Connection& conn, const QString& goods, double quantity) {
    StockStore(conn).Move(goods, direction * quantity);
  };
}

// Has to be called while the old rows are still stored. The log adds goods whose lines have
// already been removed, which the stored lines can no longer show. A kind without a source column
// feeds nothing and gets empty links.
DocLinks StoredLinks(Connection& conn, const DocEditKind& kind, const QString& number) {
  const DocSaveRules& rules = kind.save;
  DocLinks links;
  if (kind.sourceColumn.isEmpty()) return links;
  const Params key{{kind.numberColumn, number}};
  if (rules.relink) {
    CollectPairs(conn, KindSql(kind, kStoredSql), key, kind.sourceColumn, links.pairs);
    if (!kind.deletedLog.isEmpty())
      CollectPairs(conn, KindSql(kind, kLoggedSql).arg(kind.deletedLog), key, kind.sourceColumn,
                   links.pairs);
  }
  if (rules.relinkSource)
    links.sources.insert(
        conn.Scalar(KindSql(kind, kOldSourceSql).arg(kind.sourceColumn), key).toString());
  return links;
}

// Call it before the stored lines are deleted or changed, since the quantities to reverse come
// from them. It leaves the lines in place, so a second call would reverse the stock again.
void TakeBackStock(Connection& conn, const DocEditKind& kind, const QString& number) {
  if (!kind.save.stock) return;
  Query stored(&conn);
  stored.SetSQL(KindSql(kind, kStoredSql));
  stored.SetParam(kind.numberColumn, number);
  stored.Open();
  for (stored.First(); !stored.Eof(); stored.Next())
    kind.save.stock(conn, stored.AsString(QStringLiteral("spbh")), -stored.AsFloat(kind.qtyColumn));
}

// Pairs come first, then sources. For the pairs (A,1), (A,2) and (B,1), relink runs three times
// and relinkSource once for A and once for B. Empty sources, from lines or headers that name none,
// are skipped.
void RelinkDocument(Connection& conn, const DocEditKind& kind, const DocLinks& links) {
  const DocSaveRules& rules = kind.save;
  if (rules.relink)
    for (const auto& [source, goods] : links.pairs)
      if (!source.isEmpty()) rules.relink(conn, source, goods);
  if (!rules.relinkSource) return;
  std::set<QString> sources = links.sources;
  for (const auto& pair : links.pairs) sources.insert(pair.first);
  for (const QString& source : sources)
    if (!source.isEmpty()) rules.relinkSource(conn, source);
}
