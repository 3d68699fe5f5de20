#include "documents/DocFilter.h"

#include <QStringList>
#include <optional>

#include "masterdata/MasterKinds.h"
#include "shell/common/TypedInput.h"

namespace {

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
    const Match match = text.isEmpty() ? Match::Prefix : p.match;
    ors << p.column + Compare(match) + p.column;
    params.emplace_back(p.column, Pattern(match, text));
  }
  return QStringLiteral("(") + ors.join(QStringLiteral(" or ")) + QStringLiteral(" )");
}

// The party table's column for a document's copied party column; empty where
// the party table has none.
QString PartyTableColumn(const MasterKind& party, const QString& column) {
  if (column == QLatin1String("khbh")) return party.codeField;
  if (column == QLatin1String("khmc")) return party.nameField;
  if (column == QLatin1String("pyzjh") || column == QLatin1String("khpyzjh"))
    return QStringLiteral("pyzjh");
  if (column == QLatin1String("lxdh")) return QStringLiteral("lxdh");
  return QString();
}

// The text a LIKE pattern begins with, up to its first wildcard.
QString LiteralStart(const QString& pattern) {
  qsizetype end = 0;
  while (end < pattern.size() && pattern[end] != QLatin1Char('%') &&
         pattern[end] != QLatin1Char('_'))
    ++end;
  return pattern.left(end);
}

// A condition in the two forms of DocConditions: through the indexes, and for
// a list read in its own order.
struct Condition {
  QString indexed;
  QString listed;
};

// The party text looked up in the party table (a few thousand rows, each
// column by its pattern, with the same like() as the rows' own columns): the
// rows of the matching parties by code, or those whose own code matches, by
// a code range where the pattern starts with a literal text:
//   (khbh>= :khbh_from and khbh< :khbh_to
//    or khbh in (select khbh from dd_khmcb where (khmc like :khmc or ...)
//                and not (+khbh>= :khbh_from and +khbh< :khbh_to)))
// The range alone finds what "khbh like :khbh" finds for a text without
// wildcards (see PrefixEnd); with wildcards the like() follows it. In the
// listed form the code is tested row by row (+khbh), as the party table's
// codes are.
// nullopt where a column has no counterpart in the party table or the code
// is not among the columns.
std::optional<Condition> PartyLookup(const std::vector<PartyColumn>& columns, const QString& text,
                                     PartyKind kind, Params& params) {
  const MasterKind& party = kind == PartyKind::Supplier ? SupplierKind() : CustomerKind();
  const PartyColumn* code = nullptr;
  QString start;
  QStringList matches;
  Params matchParams;
  for (const PartyColumn& p : columns) {
    const QString column = PartyTableColumn(party, p.column);
    if (column.isEmpty()) return std::nullopt;
    const QString pattern = Pattern(p.match, text);
    if (column == party.codeField) {
      code = &p;
      if (p.match == Match::Prefix) start = LiteralStart(pattern);
      continue;
    }
    matches << column + Compare(p.match) + p.column;
    matchParams.emplace_back(p.column, pattern);
  }
  if (!code) return std::nullopt;
  const QString& c = code->column;
  const bool exact = !start.isEmpty() && start.size() + 1 == Pattern(code->match, text).size();
  const auto own = [&](const QString& ref) {
    QStringList terms;
    if (!start.isEmpty()) terms << QStringLiteral("%1>= :%2_from and %1< :%2_to").arg(ref, c);
    if (!exact) terms << ref + Compare(code->match) + c;
    return terms.join(QStringLiteral(" and "));
  };
  if (!start.isEmpty()) {
    params.emplace_back(c + QStringLiteral("_from"), start);
    params.emplace_back(c + QStringLiteral("_to"), PrefixEnd(start));
  }
  if (!exact) params.emplace_back(c, Pattern(code->match, text));
  params.insert(params.end(), matchParams.begin(), matchParams.end());
  const auto condition = [&](const QString& ref) {
    if (matches.isEmpty()) return QStringLiteral("(") + own(ref) + QStringLiteral(")");
    // The own code first: where a text matches most codes, a row read in turn
    // is taken without probing the looked-up codes; and the lookup leaves out
    // the codes the own code finds, so the party index never reads a row twice.
    return QStringLiteral("(%1 or %2 in (select %3 from %4 where (%5) and not (%6)))")
        .arg(own(ref), ref, party.codeField, party.table, matches.join(QStringLiteral(" or ")),
             own(QStringLiteral("+") + party.codeField));
  };
  return Condition{condition(c), condition(QStringLiteral("+") + c)};
}

// The party text's condition: looked up in the party table where one is
// given and the columns map onto it, else against the rows' own columns.
Condition PartyCondition(const std::vector<PartyColumn>& columns, const QString& text,
                         std::optional<PartyKind> partyTable, Params& params) {
  // An empty text matches every row with a party by "%" on its own columns.
  if (partyTable && !text.isEmpty())
    if (std::optional<Condition> lookup = PartyLookup(columns, text, *partyTable, params))
      return *lookup;
  const QString own = AnyOfColumns(columns, text, params);
  return {own, own};
}

}  // namespace

const FilterField* DocFilterSpec::Field(const QString& component) const {
  for (const FilterField& f : fields)
    if (f.component == component) return &f;
  return nullptr;
}

DocConditions ConditionsOf(const DocFilterSpec& spec, const FilterValues& values,
                           std::optional<PartyKind> partyTable) {
  auto text = [&](const QString& component) {
    auto it = values.find(component);
    return it == values.end() ? QString() : it->second;
  };
  DocConditions c;
  QStringList ands, listed;
  const auto add = [&](const Condition& condition) {
    ands << condition.indexed;
    listed << condition.listed;
  };
  // An empty party text matches every party: no condition, so a list over
  // years tests no pattern row by row; unless the window lists parties only,
  // where "%" matches every row with a party (like() of an empty column is null).
  const QString party = text(spec.partyComponent);
  if ((!party.isEmpty() || spec.partyAlways) && !spec.party.empty())
    add(PartyCondition(spec.party, party, partyTable, c.params));
  for (const FilterField& f : spec.fields) {
    const QString value = text(f.component);
    if (value.isEmpty() && !f.emptyIsValue) continue;
    if (!f.anyOf.empty()) {
      const QString any = AnyOfColumns(f.anyOf, value, c.params);
      add({any, any});
      continue;
    }
    const bool combo = f.source == FilterSource::PickList || f.source == FilterSource::Salesmen;
    if (combo && value == kAllEntries) continue;
    if (combo || value.isEmpty()) {
      add({f.column + QStringLiteral("= :") + f.param, f.column + QStringLiteral("= :") + f.param});
      c.params.emplace_back(f.param, value.isEmpty() ? QStringLiteral("") : value);
      continue;
    }
    if (f.source == FilterSource::Date) {
      const QDate date = RequireDate(value);
      const QString bound =
          f.column + (f.upTo ? QStringLiteral("<= :") : QStringLiteral(">= :")) + f.param;
      add({bound, bound});
      c.params.emplace_back(f.param, date);
      continue;
    }
    add({f.column + Compare(f.match) + f.param, f.column + Compare(f.match) + f.param});
    c.params.emplace_back(f.param, Pattern(f.match, value));
  }
  c.where = ands.isEmpty() ? QStringLiteral("1=1") : ands.join(QStringLiteral(" and "));
  if (listed != ands) c.listWhere = listed.join(QStringLiteral(" and "));
  return c;
}

QString ListSql(const QString& table, const DocConditions& c, const QString& orderBy) {
  return QStringLiteral("select * from %1 where %2 order by %3").arg(table, c.ListWhere(), orderBy);
}

QString TotalsSql(const QString& table, const QString& qty, const QString& amount,
                  const DocConditions& c) {
  return QStringLiteral("select sum(%1) as expr1001,sum(%2) as expr1002 from %3 where %4")
      .arg(qty, amount, table, c.where);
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
