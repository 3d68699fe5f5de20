// The filter fields of the document lists, pickers and batch windows as data,
// and the one condition text they make, which the list query and its totals
// query both carry so the totals always describe the listed rows.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "platform/db/Connection.h"

// How a typed text matches its column (SQL LIKE; "%" and "_" typed act as wildcards).
enum class Match {
  Prefix,     // text + "%"
  Substring,  // "%" + text + "%"
  Equal,      // "= :param"
};

// One column of the party search text (Edit4): the columns are joined by OR.
struct PartyColumn {
  QString column;  // also the parameter name
  Match match = Match::Prefix;
};

// Where a filter field's entries come from, besides what the operator types.
enum class FilterSource {
  None,      // a plain edit field
  Date,      // a date field with its ">>>" button
  PickList,  // a combo: "所有" and the entries of a dd_fzb pick list
  Salesmen,  // a combo: "所有" and the salesmen dd_ywyb.xm
};

// One optional condition, appended only when its field is filled (a combo:
// when its text is not "所有").
struct FilterField {
  QString component;  // "Edit5", "ComboBox1"
  QString caption;    // "备注"
  QString column;     // "bzsm"
  QString param;      // "bzsm"; the dates use "rq0" and "rq1"
  Match match = Match::Substring;
  FilterSource source = FilterSource::None;
  QString pickList;   // PickList: the dd_fzb list name ("单据状态")
  bool upTo = false;  // Date: the upper bound (drq<= :rq1), else the lower (drq>= :rq0)
  // An empty text is a value too: "column = ''" (a combo emptied by hand lists
  // the rows with an empty column); "所有" still adds no condition.
  bool emptyIsValue = false;
  // Several columns the one text is matched against, joined by "or" in
  // brackets (a goods text: code, name or model); column and match unused.
  std::vector<PartyColumn> anyOf;
  bool lookup = false;  // a ">>>" party lookup beside the field
};

// The filters of one window: the party text and the optional conditions, in
// the order their texts are appended.
struct DocFilterSpec {
  QString partyComponent = QStringLiteral("Edit4");
  QString partyCaption = QStringLiteral("客户编号或名称");
  std::vector<PartyColumn> party;
  bool lookup = true;  // the party field has its ">>>" lookup button
  // The party condition even for an empty party text (each column like "%"),
  // so rows whose party columns are all empty are never listed.
  bool partyAlways = false;
  std::vector<FilterField> fields;

  const FilterField* Field(const QString& component) const;
};

// The text typed or chosen in each field, by component name.
using FilterValues = std::map<QString, QString>;

// "all" of the combo boxes: no condition.
inline const QString kAllEntries = QStringLiteral("所有");

// A condition text over a table and the values of its parameters.
struct DocConditions {
  QString where;  // "(khbh like :khbh or ...) and drq>= :rq0 ...", "1=1" when none
  Params params;
  // The parts where is made of: the party text's condition over its columns
  // and the conditions after it (each "" when none).
  QString party;
  QStringList partyColumns;
  bool partyTyped = false;  // a party text was typed (partyAlways makes one of none)
  QString others;
  bool bothDates = false;  // a from and a to date bound the rows
  QString dated;           // the column a from or a to date bounds ("" when none)
  QStringList dateTerms;   // "drq>= :rq0", "drq<= :rq1": the bounds as where holds them
  // A period read in the list's order (DocPeriod.h): the conditions as
  // typed, which find the same rows through the date index, where a header's
  // totals and count read that index alone.
  std::shared_ptr<const DocConditions> asTyped;
};

// The conditions of the filled fields; a Refusal naming the text when a date
// field holds no date. The party text is matched against the rows' own
// copied party columns, each by its pattern.
DocConditions ConditionsOf(const DocFilterSpec& spec, const FilterValues& values);

// A table of lines (or of the headers a summary totals) as a statement reads
// it under the conditions: through its date index where a date bounds the
// rows, whatever the planner's statistics say (on figures a sample made up,
// skipping through the goods index looked as cheap as the period's range and
// read ten times as much), else as it is.
QString DatedTable(const QString& table, const DocConditions& c);

// The statement texts of a list and its totals over one table and condition.
QString ListSql(const QString& table, const DocConditions& c, const QString& orderBy);
// counted: the rows' count too, as expr1003.
QString TotalsSql(const QString& table, const QString& qty, const QString& amount,
                  const DocConditions& c, bool counted = false);

// The common filters of the document kinds, to build descriptors from.
namespace filters {
// khbh, pyzjh, lxdh by prefix and khmc by substring (withPhone false: no lxdh).
std::vector<PartyColumn> Party(Match initials = Match::Prefix, bool withPhone = true);
FilterField DateFrom();
FilterField DateTo();
FilterField Text(const QString& component, const QString& caption, const QString& column);
// One text against several columns: "(spbh like :spbh or spmc like :spmc ... )".
FilterField AnyOf(const QString& component, const QString& caption,
                  std::vector<PartyColumn> columns);
FilterField Status(const QString& caption = QStringLiteral("订单状态"));
FilterField Salesman();
}  // namespace filters
