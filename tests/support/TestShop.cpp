/*
 * Fills a test database with goods, parties, money entries and documents. The row objects remember
 * only their key and send an update for each setter. A stored document collects its header and
 * lines in memory until Save() passes them through the scratch table to DocSave, with the table's
 * own lines put aside meanwhile. Scratch lines and stored documents share InsertLine, which copies
 * from the goods row, so goods have to be written before the lines that should carry their data.
 */
#include "support/TestShop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "documents/DocSave.h"
#include "platform/db/Refusal.h"
#include "platform/db/StatementText.h"
#include "shell/Global.h"
#include "shell/common/HzSpell.h"

namespace {

const QString kDefaultOperator = QStringLiteral("李四");

// The master table of a party side and its own column names.
struct PartyTable {
  QString table, code, name, address;
};

// Any kind other than Supplier gets the customer table. The columns pyzjh, lxr and lxdh are not
// here because callers use the same names for both sides.
PartyTable PartyTableOf(PartyKind kind) {
  if (kind == PartyKind::Supplier)
    return {QStringLiteral("dd_gysmcb"), QStringLiteral("gysbh"), QStringLiteral("gysmc"),
            QStringLiteral("gysdz")};
  return {QStringLiteral("dd_khmcb"), QStringLiteral("khbh"), QStringLiteral("khmc"),
          QStringLiteral("khdz")};
}

// The first number stem + serial (serialDigits wide) that column of table does not hold.
QString FreeNumber(Connection& db, const QString& table, const QString& column, const QString& stem,
                   int serialDigits) {
  // Starts at 1 each time, so a gap is filled first: with CW24011500001 and CW24011500003 stored
  // the result is CW24011500002. Padding does not cut a serial that outgrows its width. Table and
  // column names are put in as text because SQL can bind only values.
  for (int serial = 1;; ++serial) {
    const QString number =
        stem + QString::number(serial).rightJustified(serialDigits, QLatin1Char('0'));
    if (db.Scalar(QStringLiteral("select count(*) from %1 where %2= :n").arg(table, column),
                  {{QStringLiteral("n"), number}})
            .toInt() == 0)
      return number;
  }
}

// The key is bound as key_, a name of its own, so the key column itself may be among values:
// Set("spbh", "G2") on G1 finds the row by the old code and writes the new one.
void UpdateRow(Connection& db, const QString& table, const QString& keyColumn, const QVariant& key,
               const Params& values) {
  Params all = values;
  all.push_back({QStringLiteral("key_"), key});
  db.Execute(UpdateText(table, values) + QStringLiteral(" where %1= :key_").arg(keyColumn), all);
}

}  // namespace

// --- goods -----------------------------------------------------------------------

TestShop::GoodsRow TestShop::Goods(const QString& code) {
  if (db_.Scalar(QStringLiteral("select count(*) from dd_spmcb where spbh= :c"), {{"c", code}})
          .toInt() == 0)
    db_.Execute(QStringLiteral("insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj,pyzjh) "
                               "values(:c,:c,'','个',0,0,:p)"),
                {{"c", code}, {"p", PinyinInitials(code)}});
  return GoodsRow(db_, code);
}

TestShop::GoodsRow& TestShop::GoodsRow::Set(const QString& column, const QVariant& value) {
  UpdateRow(db_, QStringLiteral("dd_spmcb"), QStringLiteral("spbh"), code_, {{column, value}});
  return *this;
}

// Overwrites pyzjh with the initials of the new name, so Initials() has to come after Name() to
// last.
TestShop::GoodsRow& TestShop::GoodsRow::Name(const QString& name) {
  Set(QStringLiteral("spmc"), name);
  return Set(QStringLiteral("pyzjh"), PinyinInitials(name));
}
TestShop::GoodsRow& TestShop::GoodsRow::Model(const QString& model) {
  return Set(QStringLiteral("xhgg"), model);
}
TestShop::GoodsRow& TestShop::GoodsRow::Unit(const QString& unit) {
  return Set(QStringLiteral("dw"), unit);
}
TestShop::GoodsRow& TestShop::GoodsRow::Cost(double jhdj) {
  return Set(QStringLiteral("jhdj"), jhdj);
}
TestShop::GoodsRow& TestShop::GoodsRow::Price(double xsdj) {
  return Set(QStringLiteral("xsdj"), xsdj);
}
TestShop::GoodsRow& TestShop::GoodsRow::Initials(const QString& pyzjh) {
  return Set(QStringLiteral("pyzjh"), pyzjh);
}

// Copies name, model, initials and unit as they stand now and leaves an existing row alone. For a
// new G1, Goods("G1").Stock(10).Name("螺丝") therefore leaves G1 as the name in the stock row; set
// the goods first.
void TestShop::GoodsRow::EnsureStockRow() {
  const Params key{{QStringLiteral("c"), code_}};
  if (db_.Scalar(QStringLiteral("select count(*) from dd_kcb where spbh= :c"), key).toInt() != 0)
    return;
  db_.Execute(QStringLiteral("insert into dd_kcb(spbh,spmc,xhgg,sppyzjh,dw,kcsl) "
                             "select spbh,spmc,xhgg,pyzjh,dw,0 from dd_spmcb where spbh= :c"),
              key);
}

TestShop::GoodsRow& TestShop::GoodsRow::StockValue(const QString& column, const QVariant& value) {
  // Without the row the update below would match nothing and the value would be lost.
  EnsureStockRow();
  UpdateRow(db_, QStringLiteral("dd_kcb"), QStringLiteral("spbh"), code_, {{column, value}});
  return *this;
}

TestShop::GoodsRow& TestShop::GoodsRow::Stock(double kcsl) {
  return StockValue(QStringLiteral("kcsl"), kcsl);
}

// --- parties -----------------------------------------------------------------------

TestShop::PartyRow TestShop::Party(PartyKind kind, const QString& code, const QString& name) {
  // Three cases: a new code is inserted with name, or with the code itself when name is empty; a
  // stored one is renamed when a name is given; otherwise it is only looked up.
  const PartyTable t = PartyTableOf(kind);
  if (db_.Scalar(QStringLiteral("select count(*) from %1 where %2= :c").arg(t.table, t.code),
                 {{"c", code}})
          .toInt() == 0) {
    const QString shown = name.isEmpty() ? code : name;
    const Params row{{t.code, code}, {t.name, shown}, {"pyzjh", PinyinInitials(shown)}};
    db_.Execute(InsertText(t.table, row), row);
  } else if (!name.isEmpty()) {
    PartyRow(db_, kind, code).Name(name);
  }
  return PartyRow(db_, kind, code);
}

TestShop::PartyRow TestShop::Customer(const QString& code, const QString& name) {
  return Party(PartyKind::Customer, code, name);
}

TestShop::PartyRow TestShop::Supplier(const QString& code, const QString& name) {
  return Party(PartyKind::Supplier, code, name);
}

TestShop::PartyRow& TestShop::PartyRow::Set(const QString& column, const QVariant& value) {
  const PartyTable t = PartyTableOf(kind_);
  UpdateRow(db_, t.table, t.code, code_, {{column, value}});
  return *this;
}

TestShop::PartyRow& TestShop::PartyRow::Name(const QString& name) {
  Set(PartyTableOf(kind_).name, name);
  return Set(QStringLiteral("pyzjh"), PinyinInitials(name));
}
TestShop::PartyRow& TestShop::PartyRow::Contact(const QString& lxr) {
  return Set(QStringLiteral("lxr"), lxr);
}
TestShop::PartyRow& TestShop::PartyRow::Phone(const QString& lxdh) {
  return Set(QStringLiteral("lxdh"), lxdh);
}
TestShop::PartyRow& TestShop::PartyRow::Address(const QString& address) {
  return Set(PartyTableOf(kind_).address, address);
}
TestShop::PartyRow& TestShop::PartyRow::Initials(const QString& pyzjh) {
  return Set(QStringLiteral("pyzjh"), pyzjh);
}

// Inserts without looking for the name first, so a second call asks for a second row.
void TestShop::Salesman(const QString& name, const QString& phone) {
  db_.Execute(QStringLiteral("insert into dd_ywyb(xm,lxdh) values(:x,:d)"),
              {{"x", name}, {"d", phone}});
}

// One insert per entry, in the order given and with no check for entries already there.
void TestShop::PickList(const QString& list, const QStringList& entries) {
  for (const QString& entry : entries)
    db_.Execute(QStringLiteral("insert into dd_fzb(bz,nr) values(:b,:n)"),
                {{"b", list}, {"n", entry}});
}

// --- money entries -----------------------------------------------------------------

TestShop::MoneyRow TestShop::Money(const QString& document, double amount) {
  // Read once, so the day in the number and djrq agree even when midnight passes between them.
  const QDate today = QDate::currentDate();
  const QString number = FreeNumber(db_, QStringLiteral("dd_hkb"), QStringLiteral("zddh"),
                                    "CW" + today.toString(QStringLiteral("yyMMdd")), 5);
  const Params row{{"zddh", number}, {"qkdh", document}, {"hkje", amount},
                   {"djrq", today},  {"bz", "应收款"},   {"czy", kDefaultOperator}};
  db_.Execute(InsertText(QStringLiteral("dd_hkb"), row), row);
  return MoneyRow(db_, db_.LastInsertId());
}

TestShop::MoneyRow& TestShop::MoneyRow::Set(const QString& column, const QVariant& value) {
  UpdateRow(db_, QStringLiteral("dd_hkb"), QStringLiteral("iid"), iid_, {{column, value}});
  return *this;
}

// Customers are tried first, so a code stored on both sides gives the customer. A supplier's data
// goes into the same khbh, khmc and lxdh columns. An unknown code fails the test and leaves the
// row unchanged.
TestShop::MoneyRow& TestShop::MoneyRow::Party(const QString& code) {
  for (PartyKind kind : {PartyKind::Customer, PartyKind::Supplier}) {
    const PartyTable t = PartyTableOf(kind);
    const Params key{{"c", code}};
    if (db_.Scalar(QStringLiteral("select count(*) from %1 where %2= :c").arg(t.table, t.code), key)
            .toInt() == 0)
      continue;
    return Set("khbh", code)
        .Set(
            "khmc",
            db_.Scalar(
                QStringLiteral("select %1 from %2 where %3= :c").arg(t.name, t.table, t.code), key))
        .Set("lxdh",
             db_.Scalar(QStringLiteral("select lxdh from %1 where %2= :c").arg(t.table, t.code),
                        key));
  }
  ADD_FAILURE() << "no customer or supplier " << code.toStdString();
  return *this;
}

TestShop::MoneyRow& TestShop::MoneyRow::Date(const QDate& djrq) {
  return Set(QStringLiteral("djrq"), djrq);
}
TestShop::MoneyRow& TestShop::MoneyRow::Kind(const QString& bz) {
  return Set(QStringLiteral("bz"), bz);
}
TestShop::MoneyRow& TestShop::MoneyRow::Summary(const QString& zy) {
  return Set(QStringLiteral("zy"), zy);
}
TestShop::MoneyRow& TestShop::MoneyRow::Method(const QString& skfs) {
  return Set(QStringLiteral("skfs"), skfs);
}

QString TestShop::MoneyRow::Number() const {
  return db_.Scalar(QStringLiteral("select zddh from dd_hkb where iid= :i"), {{"i", iid_}})
      .toString();
}

// --- lines -------------------------------------------------------------------------

qint64 TestShop::ScratchLine(const DocEditKind& kind, const QString& number, const QString& code,
                             double quantity, double price, const LineOptions& options) {
  return InsertLine(kind, number, code, quantity, price, options, kDefaultOperator);
}

// Builds the row in three layers: what the goods give, what the arguments give, then
// options.values over both. For 12 at 3.5 the amount is 42; a price replaced through
// options.values does not change it, as the amount is computed before.
qint64 TestShop::InsertLine(const DocEditKind& kind, const QString& number, const QString& code,
                            double quantity, double price, const LineOptions& options,
                            const QString& operatorName) {
  Params row{{kind.numberColumn, number}, {QStringLiteral("spbh"), code}};
  const Params key{{"c", code}};
  const bool stored =
      db_.Scalar(QStringLiteral("select count(*) from dd_spmcb where spbh= :c"), key).toInt() != 0;
  for (const auto& [line, goods] : {std::pair{"spmc", "spmc"},
                                    {"xhgg", "xhgg"},
                                    {"dw", "dw"},
                                    {"sppyzjh", "pyzjh"},
                                    {"jhdj", "jhdj"}}) {
    // Stays null for xhgg and sppyzjh when the goods are not stored; the name is then the code,
    // the unit 个 and the cost 0.
    QVariant value;
    if (stored)
      value = db_.Scalar(QStringLiteral("select %1 from dd_spmcb where spbh= :c").arg(goods), key);
    else if (QString(line) == "spmc")
      value = code;
    else if (QString(line) == "dw")
      value = QStringLiteral("个");
    else if (QString(line) == "jhdj")
      value = 0.0;
    row.push_back({line, value});
  }
  row.insert(row.end(), {{kind.qtyColumn, quantity},
                         {QStringLiteral("dj"), price},
                         {kind.amountColumn, quantity * price},
                         {QStringLiteral("czy"), operatorName},
                         {QStringLiteral("bzsm"), options.remark}});
  // A kind without a source column has an empty sourceColumn; a source given for it is left out,
  // as an empty column name would break the insert.
  if (!kind.sourceColumn.isEmpty() && !options.source.isEmpty())
    row.push_back({kind.sourceColumn, options.source});
  if (!options.status.isEmpty()) row.push_back({QStringLiteral("ddzt"), options.status});
  for (const auto& [column, value] : options.values) {
    // A column already in the row has its value replaced in place; appending it again would name
    // it twice in the insert.
    const auto same = std::find_if(row.begin(), row.end(), [&, &column = column](const auto& cell) {
      return cell.first == column;
    });
    if (same != row.end())
      same->second = value;
    else
      row.push_back({column, value});
  }
  db_.Execute(InsertText(kind.scratchTable, row), row);
  return db_.LastInsertId();
}

// --- stored documents ------------------------------------------------------------

TestShop::StoredDoc TestShop::Stored(const DocEditKind& kind, const QString& number) {
  return StoredDoc(db_, kind, number);
}

// Keeps the addresses of db and kind, so both have to live until Save() has run. An empty number
// stays empty here and is chosen in Save().
TestShop::StoredDoc::StoredDoc(Connection& db, const DocEditKind& kind, const QString& number)
    : db_(&db), kind_(&kind), date_(QDate::currentDate()), operator_(kDefaultOperator) {
  header_.number = number;
}

// Catches a chain that ends without Save(). An object moved from has no lines left and stays
// silent.
TestShop::StoredDoc::~StoredDoc() {
  if (!saved_ && !lines_.empty())
    ADD_FAILURE() << "a stored document with lines was never saved: "
                  << header_.number.toStdString();
}

TestShop::StoredDoc& TestShop::StoredDoc::Number(const QString& number) {
  header_.number = number;
  return *this;
}

TestShop::StoredDoc& TestShop::StoredDoc::Date(const QDate& date) {
  date_ = date;
  return *this;
}

// Copies the party's data as it stands now, so later changes to its row do not reach the header.
// An unknown code fails the test but goes on with the code as name, so the rest of the chain still
// runs.
TestShop::StoredDoc& TestShop::StoredDoc::Party(const QString& code) {
  const PartyTable t = PartyTableOf(kind_->party);
  Connection& db = *db_;
  const Params key{{"c", code}};
  if (db.Scalar(QStringLiteral("select count(*) from %1 where %2= :c").arg(t.table, t.code), key)
          .toInt() == 0) {
    ADD_FAILURE() << "no stored party " << code.toStdString() << " in " << t.table.toStdString();
    return Party(code, code);
  }
  const auto column = [&](const QString& name) {
    return db
        .Scalar(QStringLiteral("select %1 from %2 where %3= :c").arg(name, t.table, t.code), key)
        .toString();
  };
  header_.partyCode = code;
  header_.partyName = column(t.name);
  header_.contact = column(QStringLiteral("lxr"));
  header_.phone = column(QStringLiteral("lxdh"));
  header_.address = column(t.address);
  return *this;
}

TestShop::StoredDoc& TestShop::StoredDoc::Party(const QString& code, const QString& name) {
  header_.partyCode = code;
  header_.partyName = name;
  return *this;
}

TestShop::StoredDoc& TestShop::StoredDoc::Source(const QString& number) {
  header_.source = number;
  return *this;
}

TestShop::StoredDoc& TestShop::StoredDoc::With(QString DocHeader::*field, const QString& value) {
  header_.*field = value;
  return *this;
}

// Held until Save(), which gives it to lines without a status of their own, whether they were
// added before or after this call.
TestShop::StoredDoc& TestShop::StoredDoc::Status(const QString& ddzt) {
  status_ = ddzt;
  return *this;
}

TestShop::StoredDoc& TestShop::StoredDoc::Operator(const QString& czy) {
  operator_ = czy;
  return *this;
}

TestShop::StoredDoc& TestShop::StoredDoc::Line(const QString& code, double quantity, double price,
                                               const LineOptions& options) {
  lines_.push_back({code, quantity, price, options});
  return *this;
}

// Kept apart from header_ and written last, so it wins over a figure that the save itself puts
// into the column.
TestShop::StoredDoc& TestShop::StoredDoc::HeaderValue(const QString& column,
                                                      const QVariant& value) {
  headerValues_.push_back({column, value});
  return *this;
}

QString TestShop::StoredDoc::Save() {
  // Set first, so that a failed save is not reported a second time by the destructor.
  saved_ = true;
  Connection& db = *db_;
  const DocEditKind& kind = *kind_;
  // With the prefix DD, the date 2024-01-15 and no such number stored, this gives DD2401150001.
  if (header_.number.isEmpty())
    header_.number = FreeNumber(db, kind.headerTable, kind.numberColumn,
                                kind.prefix + date_.toString(QStringLiteral("yyMMdd")), 4);
  header_.date = date_.toString(Qt::ISODate);

  // The family save reads the whole scratch table: what a test put there
  // waits aside meanwhile.
  db.Execute(QStringLiteral("drop table if exists temp.test_shop_aside"));
  // The copy lives in the connection's temp schema and holds all columns, so the lines can go back
  // unchanged. The drop before it clears a table left by a Save() that ended early.
  db.Execute(QStringLiteral("create temp table test_shop_aside as select * from ") +
             kind.scratchTable);
  db.Execute(QStringLiteral("delete from ") + kind.scratchTable);
  for (const PendingLine& line : lines_) {
    // A copy, so the pending line stays as it was given; its own source and status win over the
    // document's.
    LineOptions options = line.options;
    if (options.source.isEmpty()) options.source = header_.source;
    if (options.status.isEmpty()) options.status = status_;
    TestShop(db).InsertLine(kind, header_.number, line.code, line.quantity, line.price, options,
                            operator_);
  }
  try {
    PrintContext printed;
    // False is taken to mean that there were no lines, while a refusal arrives as an exception;
    // both are only recorded, so the steps below still put the scratch lines back.
    if (!DocSave(kind, db, *AppGlobal).Save(header_, operator_, printed))
      ADD_FAILURE() << "a stored document needs lines: " << header_.number.toStdString();
  } catch (const Refusal& r) {
    ADD_FAILURE() << "the save of " << header_.number.toStdString()
                  << " refused: " << r.message().toStdString();
  }
  // Whatever the save left in the scratch table goes first, or it would mix with the lines put
  // back.
  db.Execute(QStringLiteral("delete from ") + kind.scratchTable);
  db.Execute(
      QStringLiteral("insert into %1 select * from temp.test_shop_aside").arg(kind.scratchTable));
  db.Execute(QStringLiteral("drop table temp.test_shop_aside"));

  if (!headerValues_.empty())
    UpdateRow(db, kind.headerTable, kind.numberColumn, header_.number, headerValues_);
  return header_.number;
}
