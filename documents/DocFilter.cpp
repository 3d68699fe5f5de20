/*
 * Turns the texts of a window's filter fields into one SQL condition with bound parameters.
 * ConditionsOf walks a DocFilterSpec, collects the party condition and the field conditions, and
 * leaves both the joined text and its parts in a DocConditions. ListSql and TotalsSql then set
 * that text into their statements, which must run with the params of the same DocConditions. The
 * builders in namespace filters produce the fields a spec is made of. Typed values travel as
 * parameters, not in the statement text.
 */
#include "documents/DocFilter.h"

#include <QStringList>

#include "shell/common/TypedInput.h"
#include "shell/data/Schema.h"

namespace {

// Builds the value to bind, while Compare gives the operator in front of it; both must get the
// same match. "ab" becomes "ab%" for Prefix, "%ab%" for Substring and stays "ab" for Equal.
QString Pattern(Match match, const QString& text) {
  switch (match) {
    case Match::Prefix:
      return text + QStringLiteral("%");
    case Match::Substring:
      return QStringLiteral("%") + text + QStringLiteral("%");
    case Match::Equal:
      break;
  }
  return text;
}

QString Compare(Match match) {
  return match == Match::Equal ? QStringLiteral("= :") : QStringLiteral(" like :");
}

// "(a like :a or b like :b )": the text against each column by its match.
QString AnyOfColumns(const std::vector<PartyColumn>& columns, const QString& text, Params& params) {
  QStringList ors;
  for (const PartyColumn& p : columns) {
    // With an empty text a column set to Equal would look for empty values; as Prefix its pattern
    // is "%", whatever its own match.
    const Match match = text.isEmpty() ? Match::Prefix : p.match;
    ors << p.column + Compare(match) + p.column;
    params.emplace_back(p.column, Pattern(match, text));
  }
  return QStringLiteral("(") + ors.join(QStringLiteral(" or ")) + QStringLiteral(" )");
}

}  // namespace

// The pointer leads into fields, so it holds only while that vector is unchanged; nullptr when no
// field has the component.
const FilterField* DocFilterSpec::Field(const QString& component) const {
  for (const FilterField& f : fields)
    if (f.component == component) return &f;
  return nullptr;
}

DocConditions ConditionsOf(const DocFilterSpec& spec, const FilterValues& values) {
  // A component missing from values reads as an empty text, so callers may pass just the filled
  // fields.
  auto text = [&](const QString& component) {
    auto it = values.find(component);
    return it == values.end() ? QString() : it->second;
  };
  DocConditions c;
  // An empty party text matches every party: no condition, so a list over
  // years tests no pattern row by row; unless the window lists parties only,
  // where "%" matches every row with a party (like() of an empty column is null).
  // A party text is matched against the rows' own copied party columns,
  // whatever the party table holds today.
  const QString party = text(spec.partyComponent);
  if ((!party.isEmpty() || spec.partyAlways) && !spec.party.empty()) {
    c.party = AnyOfColumns(spec.party, party, c.params);
    for (const PartyColumn& p : spec.party) c.partyColumns << p.column;
    c.partyTyped = !party.isEmpty();
  }
  QStringList ands;
  bool from = false, to = false;
  for (const FilterField& f : spec.fields) {
    const QString value = text(f.component);
    if (value.isEmpty() && !f.emptyIsValue) continue;
    // Tested before the column branches, since such a field has no column or parameter of its own.
    if (!f.anyOf.empty()) {
      ands << AnyOfColumns(f.anyOf, value, c.params);
      continue;
    }
    const bool combo = f.source == FilterSource::PickList || f.source == FilterSource::Salesmen;
    // Only a combo treats this text as "all"; typed into a plain field it is searched for like
    // other text.
    if (combo && value == kAllEntries) continue;
    // Combos compare by equality whatever their match says. An empty value that counts as one is
    // also caught here, before it could reach the date check.
    if (combo || value.isEmpty()) {
      ands << f.column + QStringLiteral("= :") + f.param;
      c.params.emplace_back(f.param, value.isEmpty() ? QStringLiteral("") : value);
      continue;
    }
    if (f.source == FilterSource::Date) {
      // A text that is no date ends the whole call here, so no half-built condition is returned.
      const QDate date = RequireDate(value);
      (f.upTo ? to : from) = true;
      // One column is kept for both bounds, the last one read; DateFrom and DateTo both bound drq.
      c.dated = f.column;
      c.dateTerms << f.column + (f.upTo ? QStringLiteral("<= :") : QStringLiteral(">= :")) +
                         f.param;
      ands << c.dateTerms.back();
      c.params.emplace_back(f.param, date);
      continue;
    }
    ands << f.column + Compare(f.match) + f.param;
    c.params.emplace_back(f.param, Pattern(f.match, value));
  }
  // Joined before the party condition is prepended, so others holds the field conditions alone.
  c.others = ands.join(QStringLiteral(" and "));
  c.bothDates = from && to;
  if (!c.party.isEmpty()) ands.prepend(c.party);
  // The statements write "where" regardless, so it needs a condition even when no field is filled.
  c.where = ands.isEmpty() ? QStringLiteral("1=1") : ands.join(QStringLiteral(" and "));
  return c;
}

QString DatedTable(const QString& table, const DocConditions& c) {
  return c.dated.isEmpty() ? table : ThroughIndexOn(table, c.dated);
}

QString ListSql(const QString& table, const DocConditions& c, const QString& orderBy) {
  // All three texts are set in by one arg call, so a "%" followed by a digit inside one is not
  // taken for a placeholder. orderBy must not be empty, as "order by" is always written.
  return QStringLiteral("select * from %1 where %2 order by %3").arg(table, c.where, orderBy);
}

// The aliases are the names the list store reads the sums and the count by. Over no rows SQL gives
// null sums but a count of 0.
QString TotalsSql(const QString& table, const QString& qty, const QString& amount,
                  const DocConditions& c, bool counted) {
  return QStringLiteral("select sum(%1) as expr1001,sum(%2) as expr1002%3 from %4 where %5")
      .arg(qty, amount, counted ? QStringLiteral(",count(*) as expr1003") : QString(), table,
           c.where);
}

namespace filters {

std::vector<PartyColumn> Party(Match initials, bool withPhone) {
  std::vector<PartyColumn> p{{QStringLiteral("khbh"), Match::Prefix},
                             {QStringLiteral("khmc"), Match::Substring},
                             {QStringLiteral("pyzjh"), initials}};
  if (withPhone) p.push_back({QStringLiteral("lxdh"), Match::Prefix});
  return p;
}

namespace {
// Sets what the builders share; upTo, pickList, anyOf and the other members keep their defaults
// until a builder changes them.
FilterField Field(const QString& component, const QString& caption, const QString& column,
                  const QString& param, Match match, FilterSource source) {
  FilterField f;
  f.component = component;
  f.caption = caption;
  f.column = column;
  f.param = param;
  f.match = match;
  f.source = source;
  return f;
}
}  // namespace

// Both bounds test drq, so they need different parameter names, rq0 and rq1. The bounds are
// inclusive: the same day in both fields lists that day.
FilterField DateFrom() {
  return Field(QStringLiteral("Edit2"), QStringLiteral("日期从"), QStringLiteral("drq"),
               QStringLiteral("rq0"), Match::Equal, FilterSource::Date);
}

FilterField DateTo() {
  FilterField f = Field(QStringLiteral("Edit3"), QStringLiteral("到"), QStringLiteral("drq"),
                        QStringLiteral("rq1"), Match::Equal, FilterSource::Date);
  f.upTo = true;
  return f;
}

FilterField Text(const QString& component, const QString& caption, const QString& column) {
  return Field(component, caption, column, column, Match::Substring, FilterSource::None);
}

// The match Text sets goes unused here: ConditionsOf takes the match of each column in the list.
FilterField AnyOf(const QString& component, const QString& caption,
                  std::vector<PartyColumn> columns) {
  FilterField f = Text(component, caption, QString());
  f.param.clear();
  f.anyOf = std::move(columns);
  return f;
}

FilterField Status(const QString& caption) {
  FilterField f = Field(QStringLiteral("ComboBox1"), caption, QStringLiteral("ddzt"),
                        QStringLiteral("ddzt"), Match::Equal, FilterSource::PickList);
  f.pickList = QStringLiteral("单据状态");
  return f;
}

FilterField Salesman() {
  return Field(QStringLiteral("ComboBox3"), QStringLiteral("业务员"), QStringLiteral("ywy"),
               QStringLiteral("ywy"), Match::Equal, FilterSource::Salesmen);
}

}  // namespace filters
