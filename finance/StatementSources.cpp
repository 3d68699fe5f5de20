#include "finance/StatementSources.h"

#include <algorithm>

#include "masterdata/MasterStore.h"
#include "platform/db/Rows.h"
#include "shell/data/Schema.h"

namespace {

// Each input's select, for one party or for every party: "$party " stands
// for the party's condition ("khbh= :khbh and ") in one party's select,
// "$code " for the code column in front of the columns and of the order in
// every party's (the code's order, then the party's own order), "$sorted "
// for the code as an order the party index does not give.
// Before the period: the notes' and returns' totals and the money entries.
// Every party's money of the years before is most of the money entries: it is
// read through their date and sorted, where the party index would find each
// entry in the table on its own.
const char* const kHeaderAmountsSql =
    "select $code je from %1 where $party drq< :rq0 order by $code drq,iid";
const char* const kMoneyBeforeSql =
    "select $code hkje from dd_hkb where $party bz= :bz and djrq< :rq0 order by $sorted djrq,iid";
// The period's goods lines, return lines and money entries.
const char* const kLinesSql =
    "select $code drq,%2,spmc,xhgg,dw,sl,dj,je from %1 where $party drq>= :rq0 and drq<= :rq1 "
    "order by $code drq,%2,iid";
const char* const kMoneySql =
    "select $code djrq,hkje,zy from dd_hkb where $party bz= :bz and djrq>= :rq0 and djrq<= :rq1 "
    "order by $code zddh,iid";
const char* const kContactSql = "select lxr,lxdh from %1 where %2= :code order by iid limit 1";
const char* const kContactsSql = "select %2,lxr,lxdh from %1 order by iid";
// The latest named goods line, return line and money entry of the party, the
// latest of the three: each found through the party and date index, newest
// first.
const char* const kDocumentsNameSql =
    "select khmc from ("
    "select * from (select khmc,drq as d,iid from %1 where khbh= :khbh and khmc<>'' "
    "order by drq desc,iid desc limit 1) "
    "union all select * from (select khmc,drq as d,iid from %2 where khbh= :khbh and khmc<>'' "
    "order by drq desc,iid desc limit 1) "
    "union all select * from (select khmc,djrq as d,iid from dd_hkb where khbh= :khbh and "
    "bz= :bz and khmc<>'' order by djrq desc,iid desc limit 1)"
    ") order by d desc,iid desc limit 1";

// Whether a goods line, return line or money entry of the direction carries
// the code, each found through its party index.
const char* const kDocumentsHaveCodeSql =
    "select exists(select 1 from %1 where khbh= :khbh) or exists(select 1 from %2 where "
    "khbh= :khbh) or exists(select 1 from dd_hkb where khbh= :khbh and bz= :bz)";

enum class Scope { OneParty, EveryParty };

QString Select(const char* text, Scope scope) {
  const bool every = scope == Scope::EveryParty;
  return QString::fromUtf8(text)
      .replace(QStringLiteral("$code "), every ? QStringLiteral("khbh,") : QString())
      .replace(QStringLiteral("$sorted "), every ? QStringLiteral("+khbh,") : QString())
      .replace(QStringLiteral("$party "), every ? QString() : QStringLiteral("khbh= :khbh and "));
}

QString HeaderAmountsSql(const QString& table, Scope scope) {
  return Select(kHeaderAmountsSql, scope).arg(table);
}
// Every party's lines of the period through the date index, whatever the
// planner's statistics say; one party's through its party and date index.
QString LinesSql(const QString& table, const QString& numberColumn, Scope scope) {
  return Select(kLinesSql, scope)
      .arg(scope == Scope::EveryParty ? ThroughIndexOn(table, QStringLiteral("drq")) : table,
           numberColumn);
}

// The columns of a line or a money entry from column first on (1 in every
// party's select, after the code).
StatementLine LineOf(const Rows& rows, int first) {
  return {.date = rows.Date(first),
          .number = rows.Text(first + 1),
          .goodsName = rows.Text(first + 2),
          .model = rows.Text(first + 3),
          .unit = rows.Text(first + 4),
          .quantity = rows.OptionalNumber(first + 5),
          .price = rows.OptionalNumber(first + 6),
          .amount = rows.OptionalNumber(first + 7)};
}
StatementMoney MoneyOf(const Rows& rows, int first) {
  return {rows.Date(first), rows.Number(first + 1), rows.Text(first + 2)};
}

Params PeriodParams(const QDate& start, const QDate& end) {
  return {{QStringLiteral("rq0"), start}, {QStringLiteral("rq1"), end}};
}
Params With(Params params, const QString& name, const QVariant& value) {
  params.push_back({name, value});
  return params;
}

}  // namespace

StatementInputs ReadStatementInputs(Connection& conn, const StatementDirection& direction,
                                    const QString& code, const QDate& start, const QDate& end) {
  const Scope one = Scope::OneParty;
  const QString khbh = QStringLiteral("khbh"), bz = QStringLiteral("bz");
  const Params before{{khbh, code}, {QStringLiteral("rq0"), start}};
  const Params period = With(PeriodParams(start, end), khbh, code);
  const auto sum = [&](const QString& sql, const Params& params) {
    double sum = 0;
    for (Rows rows(conn, sql, params); rows.Next();) sum += rows.Number(0);
    return sum;
  };
  const auto lines = [&](const QString& table) {
    std::vector<StatementLine> lines;
    for (Rows rows(conn, LinesSql(table, direction.numberColumn, one), period); rows.Next();)
      lines.push_back(LineOf(rows, 0));
    return lines;
  };

  StatementInputs in;
  in.goodsBefore = sum(HeaderAmountsSql(direction.headerTable, one), before);
  in.returnsBefore = sum(HeaderAmountsSql(direction.returnHeaderTable, one), before);
  in.moneyBefore = sum(Select(kMoneyBeforeSql, one), With(before, bz, direction.money->bz));
  in.lines = lines(direction.lineTable);
  in.returns = lines(direction.returnLineTable);
  for (Rows rows(conn, Select(kMoneySql, one), With(period, bz, direction.money->bz)); rows.Next();)
    in.money.push_back(MoneyOf(rows, 0));
  return in;
}

PartyContact ReadPartyContact(Connection& conn, const StatementDirection& direction,
                              const QString& code) {
  PartyContact contact{QString(""), QString("")};
  for (Rows rows(
           conn,
           QString::fromUtf8(kContactSql).arg(direction.partyTable, direction.partyCodeColumn),
           {{QStringLiteral("code"), code}});
       rows.Next();)
    contact = {rows.Text(0), rows.Text(1)};
  return contact;
}

QString ReadDocumentsPartyName(Connection& conn, const StatementDirection& direction,
                               const QString& code) {
  return conn
      .Scalar(
          QString::fromUtf8(kDocumentsNameSql).arg(direction.lineTable, direction.returnLineTable),
          {{QStringLiteral("khbh"), code}, {QStringLiteral("bz"), direction.money->bz}})
      .toString();
}

bool NamesParty(Connection& conn, const StatementDirection& direction, const QString& code) {
  if (MasterStore(KindOf(direction.money->party), conn).CodeExists(code)) return true;
  return conn
      .Scalar(QString::fromUtf8(kDocumentsHaveCodeSql)
                  .arg(direction.lineTable, direction.returnLineTable),
              {{QStringLiteral("khbh"), code}, {QStringLiteral("bz"), direction.money->bz}})
      .toBool();
}

QString StatementPartyName(Connection& conn, const StatementDirection& direction,
                           const QString& code, const QString& typedName) {
  const QStringList names = MasterStore(KindOf(direction.money->party), conn).NamesOf(code);
  if (!names.isEmpty()) return names.contains(typedName) ? typedName : names.first();
  return ReadDocumentsPartyName(conn, direction, code);
}

namespace {

// One input of every party, in the order of the codes (column 0), read on
// as the parties come.
class PartyRows {
 public:
  PartyRows(Connection& conn, const QString& sql, const Params& params)
      : rows_(conn, sql, params), more_(rows_.Next()) {}

  // The code of the first row with one not read yet; none after the last.
  std::optional<QByteArray> NextCode() {
    for (; more_; more_ = rows_.Next())
      if (!rows_.IsNull(0)) return rows_.Utf8(0).toByteArray();
    return std::nullopt;
  }

  // Hands each row of the code to take, after passing the rows of the codes
  // before it (parties that are not asked for) and of no code.
  template <typename Take>
  void Read(const QByteArray& code, Take take) {
    for (; more_; more_ = rows_.Next()) {
      if (rows_.IsNull(0)) continue;
      const int order = CollateUtf8(rows_.Utf8(0), code);
      if (order > 0) return;
      if (order == 0) take(static_cast<const Rows&>(rows_));
    }
  }

 private:
  Rows rows_;
  bool more_;
};

}  // namespace

struct StatementInputStream::Sources {
  PartyRows goodsBefore, returnsBefore, moneyBefore, lines, returns, money;
};

StatementInputStream::StatementInputStream(Connection& conn, const StatementDirection& direction,
                                           const QDate& start, const QDate& end) {
  const Scope every = Scope::EveryParty;
  const Params before{{QStringLiteral("rq0"), start}};
  const Params period = PeriodParams(start, end);
  const QString bz = QStringLiteral("bz");
  sources_.reset(new Sources{
      {conn, HeaderAmountsSql(direction.headerTable, every), before},
      {conn, HeaderAmountsSql(direction.returnHeaderTable, every), before},
      {conn, Select(kMoneyBeforeSql, every), With(before, bz, direction.money->bz)},
      {conn, LinesSql(direction.lineTable, direction.numberColumn, every), period},
      {conn, LinesSql(direction.returnLineTable, direction.numberColumn, every), period},
      {conn, Select(kMoneySql, every), With(period, bz, direction.money->bz)},
  });
}

StatementInputStream::~StatementInputStream() = default;

namespace {

// SQLite's steps for a row an input reads: the index entry, the row's
// columns (columns), the record for the sorter.
qint64 ReadWorkPerRow(int columns) { return 6 + columns; }

// The rows of table dated within [from, to] (an unset date: open), taken as
// its rows spread evenly over the dates it holds.
qint64 RowsDated(Connection& conn, const QString& table, const QString& dateColumn,
                 const QDate& from, const QDate& to) {
  const qint64 rows =
      conn.Scalar(QStringLiteral("select max(rowid) from %1").arg(table)).toLongLong();
  const auto day = [&](const char* which) {
    return QDate::fromString(
        conn.Scalar(QStringLiteral("select %3(%2) from %1").arg(table, dateColumn, which))
            .toString()
            .left(10),
        Qt::ISODate);
  };
  const QDate first = day("min"), last = day("max");
  if (rows <= 0 || !first.isValid() || !last.isValid()) return rows;
  const QDate in0 = from.isValid() ? std::max(from, first) : first;
  const QDate in1 = to.isValid() ? std::min(to, last) : last;
  if (in1 < in0) return 0;
  return rows * (in0.daysTo(in1) + 1) / (first.daysTo(last) + 1);
}

}  // namespace

qint64 StatementInputStream::EstimatedWork(Connection& conn, const StatementDirection& direction,
                                           const QDate& start, const QDate& end) {
  const QString drq = QStringLiteral("drq"), djrq = QStringLiteral("djrq"),
                money = QStringLiteral("dd_hkb");
  const QDate before = start.addDays(-1);
  return ReadWorkPerRow(2) * (RowsDated(conn, direction.headerTable, drq, {}, before) +
                              RowsDated(conn, direction.returnHeaderTable, drq, {}, before) +
                              RowsDated(conn, money, djrq, {}, before)) +
         ReadWorkPerRow(9) * (RowsDated(conn, direction.lineTable, drq, start, end) +
                              RowsDated(conn, direction.returnLineTable, drq, start, end)) +
         ReadWorkPerRow(4) * RowsDated(conn, money, djrq, start, end);
}

const StatementInputs& StatementInputStream::Inputs(const QString& code) {
  const QByteArray utf8 = code.toUtf8();
  if (read_ && CollateUtf8(utf8, code_) == 0) return inputs_;
  read_ = true;
  code_ = utf8;
  inputs_ = StatementInputs();
  Sources& s = *sources_;
  s.goodsBefore.Read(utf8, [&](const Rows& r) { inputs_.goodsBefore += r.Number(1); });
  s.returnsBefore.Read(utf8, [&](const Rows& r) { inputs_.returnsBefore += r.Number(1); });
  s.moneyBefore.Read(utf8, [&](const Rows& r) { inputs_.moneyBefore += r.Number(1); });
  s.lines.Read(utf8, [&](const Rows& r) { inputs_.lines.push_back(LineOf(r, 1)); });
  s.returns.Read(utf8, [&](const Rows& r) { inputs_.returns.push_back(LineOf(r, 1)); });
  s.money.Read(utf8, [&](const Rows& r) { inputs_.money.push_back(MoneyOf(r, 1)); });
  return inputs_;
}

std::optional<QString> StatementInputStream::NextCode() {
  std::optional<QByteArray> first;
  Sources& s = *sources_;
  for (PartyRows* source :
       {&s.goodsBefore, &s.returnsBefore, &s.moneyBefore, &s.lines, &s.returns, &s.money}) {
    std::optional<QByteArray> code = source->NextCode();
    // Rows of the code last asked for are read already: none is left here.
    if (code && (!first || CollateUtf8(*code, *first) < 0)) first = std::move(code);
  }
  if (!first) return std::nullopt;
  return QString::fromUtf8(*first);
}

PartyContacts::PartyContacts(Connection& conn, const StatementDirection& direction) {
  for (Rows rows(
           conn,
           QString::fromUtf8(kContactsSql).arg(direction.partyTable, direction.partyCodeColumn));
       rows.Next();) {
    if (rows.IsNull(0)) continue;  // no party's code
    const QString key = EqualityKey(rows.Text(0));
    if (!byCode_.contains(key)) byCode_.insert(key, {rows.Text(1), rows.Text(2)});
  }
}

PartyContact PartyContacts::Of(const QString& code) const {
  return byCode_.value(EqualityKey(code), {QString(""), QString("")});
}
