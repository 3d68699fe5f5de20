/*
 * Writes the parties, notes, returns and money entries that an account statement reads, and opens
 * the statement windows over them. The direction given to the constructor supplies the table and
 * column names, so the same test code serves customers and suppliers. It is held by reference and
 * has to outlive the fixture. Rows go in by plain SQL, so stock and other derived figures are not
 * touched.
 */
#include "StatementFixture.h"

#include "finance/ui/cwskgl.h"
#include "finance/ui/cwskgl_fk.h"
#include "platform/db/Query.h"

// Directions are told apart by address, not content. The fixture must be built with the very
// object one of these two functions returns; a copy of the receivable one would count as payable.
const StatementDirection& StatementFixture::OtherDirection() const {
  return &direction_ == &ReceivableDirection() ? PayableDirection() : ReceivableDirection();
}

void StatementFixture::AddParty(const QString& code, const QString& name, const QString& contact,
                                const QString& phone) {
  Db().Execute(
      QStringLiteral("insert into %1(%2,%3,lxr,lxdh) values(:c,:n,:l,:p)")
          .arg(direction_.partyTable, direction_.partyCodeColumn, direction_.partyNameColumn),
      {{"c", code}, {"n", name}, {"l", contact}, {"p", phone}});
}

namespace {

// The party code goes into khbh for suppliers too. Model and unit are fixed texts, and the amount
// is quantity times price, unrounded.
void InsertLine(Connection& db, const QString& table, const QString& numberColumn,
                const QString& number, const QString& code, const QDate& date, const NoteLine& l) {
  db.Execute(QStringLiteral("insert into %1(%2,khbh,spmc,xhgg,dw,sl,dj,je,drq) "
                            "values(:n,:c,:g,'型','个',:sl,:dj,:je,:d)")
                 .arg(table, numberColumn),
             {{"n", number},
              {"c", code},
              {"g", l.goods},
              {"sl", l.sl},
              {"dj", l.dj},
              {"je", l.sl * l.dj},
              {"d", date}});
}

}  // namespace

// The header total is summed from the same products as the line amounts, so the two agree: lines
// of 12 × 3.5 and 3 × 10 give 72. With no lines, a header with total 0 is still written.
void StatementFixture::AddNote(const QString& number, const QString& code, const QDate& date,
                               const std::vector<NoteLine>& lines) {
  double total = 0;
  for (const NoteLine& l : lines) {
    InsertLine(Db(), direction_.lineTable, direction_.numberColumn, number, code, date, l);
    total += l.sl * l.dj;
  }
  Db().Execute(QStringLiteral("insert into %1(%2,khbh,je,drq) values(:n,:c,:je,:d)")
                   .arg(direction_.headerTable, direction_.numberColumn),
               {{"n", number}, {"c", code}, {"je", total}, {"d", date}});
}

// Quantity and amount are stored with the sign the caller gives; nothing is negated for a return.
void StatementFixture::AddReturn(const QString& number, const QString& code, const QDate& date,
                                 const NoteLine& l) {
  InsertLine(Db(), direction_.returnLineTable, direction_.numberColumn, number, code, date, l);
  Db().Execute(QStringLiteral("insert into %1(%2,khbh,je,drq) values(:n,:c,:je,:d)")
                   .arg(direction_.returnHeaderTable, direction_.numberColumn),
               {{"n", number}, {"c", code}, {"je", l.sl * l.dj}, {"d", date}});
}

// Both directions share this one table, and bz alone tells them apart. An empty kind means the
// direction's own.
void StatementFixture::AddMoney(const QString& number, const QString& code, const QDate& date,
                                double amount, const QString& summary, const QString& kind) {
  Db().Execute(
      "insert into dd_hkb(zddh,khbh,zy,hkje,djrq,bz,czy) values(:n,:c,:zy,:je,:d,:bz,'admin')",
      {{"n", number},
       {"c", code},
       {"zy", summary},
       {"je", amount},
       {"d", date},
       {"bz", kind.isEmpty() ? direction_.money->bz : kind}});
}

// Rows are keyed by column name, so two result columns of the same name would leave only the later
// value; give them aliases.
std::vector<QVariantMap> StatementFixture::Table(const QString& sql, const Params& params) {
  Query q(&Db());
  q.SetSQL(sql);
  for (const auto& [name, value] : params) q.SetParam(name, value);
  q.Open();
  std::vector<QVariantMap> rows;
  for (q.First(); !q.Eof(); q.Next()) {
    QVariantMap row;
    for (int c = 0; c < q.FieldCount(); ++c) row[q.FieldName(c)] = q.Value(q.FieldName(c));
    rows.push_back(row);
  }
  return rows;
}

// The order text becomes part of the SQL, so it may name several columns or a direction.
std::vector<QVariantMap> StatementFixture::StatementRows(const QString& order) {
  return Table(QStringLiteral("select * from x_cwmxb order by ") + order);
}

namespace {

// Picks the window class by the direction's address, and calls FormShow directly to run its
// opening code. The caller owns the window.
std::unique_ptr<TAccountStatementForm> ShownStatementWindow(const StatementDirection& direction) {
  std::unique_ptr<TAccountStatementForm> w;
  if (&direction == &ReceivableDirection())
    w = std::make_unique<TFormcwskgl>();
  else
    w = std::make_unique<TFormcwskgl_fk>();
  w->FormShow();
  return w;
}

}  // namespace

std::unique_ptr<TAccountStatementForm> StatementFixture::OpenStatementWindow() {
  return ShownStatementWindow(Direction());
}

std::unique_ptr<TAccountStatementForm> StatementFixture::OpenOtherStatementWindow() {
  return ShownStatementWindow(OtherDirection());
}
