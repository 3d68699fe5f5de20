// Test data written the way the program writes it: goods, stock rows,
// customers and suppliers, money entries and scratch lines as single rows;
// stored documents of any kind through the kind's own family save, so their
// totals, stock moves, linked figures and price memories are the real ones.
//
//   TestShop shop = Shop();  // in a ProgramFixture; else TestShop shop(connection)
//   shop.Goods("G1").Name("螺丝").Cost(1).Price(2.5).Stock(10);
//   shop.Customer("K1", "北京销售").Contact("王五");
//   shop.Stored(SalesOrderKind(), "DD2401150001").Party("K1").Date({2024, 1, 15})
//       .Line("G1", 12, 3.5).Save();
//   shop.Stored(OutboundKind()).Party("K1").Source("DD2401150001").Line("G1", 5, 3.5).Save();
//   shop.Money("DD2401150001", 20).Party("K1");
//
// Every row setter writes at once; a stored document is written by Save().
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "masterdata/PartyKind.h"
#include "platform/db/Connection.h"

// What a line may carry besides goods, quantity and price:
// .Line("A", 2, 1.5, {.source = "DD1", .remark = "加急"}).
struct TestLineOptions {
  QString source = {};  // the line's source number where the kind has one
  QString remark = {};  // bzsm
  QString status = {};  // ddzt; the first line's becomes the stored header's
  Params values = {};   // any other scratch column (yjrq, thsl ...), or one in place of the goods'
};

class TestShop {
 public:
  explicit TestShop(Connection& db) : db_(db) {}

  // --- master rows --------------------------------------------------------------
  // A goods item (dd_spmcb) and its stock row (dd_kcb).
  class GoodsRow {
   public:
    GoodsRow& Name(const QString& name);  // spmc, and pyzjh from it
    GoodsRow& Model(const QString& model);
    GoodsRow& Unit(const QString& unit);
    GoodsRow& Cost(double jhdj);   // purchase price
    GoodsRow& Price(double xsdj);  // sales price
    GoodsRow& Initials(const QString& pyzjh);
    // Any other column of the goods row (lb, bzsm, the category ancestry).
    GoodsRow& Set(const QString& column, const QVariant& value);
    // The stock row's quantity kcsl; the row (with the goods' name, model and
    // unit) is made on first use.
    GoodsRow& Stock(double kcsl);
    // Any column of the stock row (qcsl, dj, kcje, sx, xx ...), made on first use.
    GoodsRow& StockValue(const QString& column, const QVariant& value);
    const QString& Code() const { return code_; }

   private:
    friend class TestShop;
    GoodsRow(Connection& db, QString code) : db_(db), code_(std::move(code)) {}
    void EnsureStockRow();
    Connection& db_;
    QString code_;
  };
  // The goods item of the code, made when new: name = code, unit "个", prices 0.
  GoodsRow Goods(const QString& code);

  // A customer (dd_khmcb) or supplier (dd_gysmcb).
  class PartyRow {
   public:
    PartyRow& Name(const QString& name);  // and pyzjh from it
    PartyRow& Contact(const QString& lxr);
    PartyRow& Phone(const QString& lxdh);
    PartyRow& Address(const QString& address);
    PartyRow& Initials(const QString& pyzjh);
    // Any other column: khyh, gszh, gssh, czhm (bank data, fax), lb, bzsm.
    PartyRow& Set(const QString& column, const QVariant& value);
    const QString& Code() const { return code_; }

   private:
    friend class TestShop;
    PartyRow(Connection& db, PartyKind kind, QString code)
        : db_(db), kind_(kind), code_(std::move(code)) {}
    Connection& db_;
    PartyKind kind_;
    QString code_;
  };
  // The party of the code, made when new (name = the code when none is given);
  // a name given for a stored party replaces its name.
  PartyRow Customer(const QString& code, const QString& name = QString());
  PartyRow Supplier(const QString& code, const QString& name = QString());
  PartyRow Party(PartyKind kind, const QString& code, const QString& name = QString());

  // A salesman (dd_ywyb) and a pick-list entry (dd_fzb: "付款方式", "单据状态" ...).
  void Salesman(const QString& name, const QString& phone = QString());
  void PickList(const QString& list, const QStringList& entries);

  // --- money entries ----------------------------------------------------------------
  // A dd_hkb row booked against a document (qkdh).
  class MoneyRow {
   public:
    // khbh, khmc and lxdh of the customer or, failing that, the supplier.
    MoneyRow& Party(const QString& code);
    MoneyRow& Date(const QDate& djrq);
    MoneyRow& Kind(const QString& bz);  // "应收款" (default), "应付款" ...
    MoneyRow& Summary(const QString& zy);
    MoneyRow& Method(const QString& skfs);
    // Any other column (zddh, sgdh, czy, bzsm).
    MoneyRow& Set(const QString& column, const QVariant& value);
    qint64 Id() const { return iid_; }
    QString Number() const;  // zddh

   private:
    friend class TestShop;
    MoneyRow(Connection& db, qint64 iid) : db_(db), iid_(iid) {}
    Connection& db_;
    qint64 iid_;
  };
  // Numbered "CW" + yyMMdd + serial in entry order (the first entry of a
  // document is the one with the lowest number), dated today, "应收款".
  MoneyRow Money(const QString& document, double amount);

  // --- lines ---------------------------------------------------------------------
  using LineOptions = TestLineOptions;
  // A line of the kind's scratch table under number, as the editor's entry
  // makes it: name, model, unit, initials and purchase price from the goods
  // row when stored, amount = quantity x price, czy "李四". Returns its iid.
  qint64 ScratchLine(const DocEditKind& kind, const QString& number, const QString& code,
                     double quantity, double price, const LineOptions& options = {});

  // --- stored documents --------------------------------------------------------
  class StoredDoc {
   public:
    StoredDoc(StoredDoc&&) = default;
    ~StoredDoc();

    StoredDoc& Number(const QString& number);
    StoredDoc& Date(const QDate& date);  // default today
    // The party of the kind's side, with name, contact, phone and address
    // from its stored row.
    StoredDoc& Party(const QString& code);
    // A party taken as given, whether stored or not.
    StoredDoc& Party(const QString& code, const QString& name);
    // The header's source number (Edit9), also that of every line without its own.
    StoredDoc& Source(const QString& number);
    // Any other header field as the editor holds it:
    // .With(&DocHeader::contract, "HT-9").With(&DocHeader::remark, "加急").
    StoredDoc& With(QString DocHeader::*field, const QString& value);
    StoredDoc& Status(const QString& ddzt);   // every line's, hence the header's
    StoredDoc& Operator(const QString& czy);  // the header's and the lines' (default 李四)
    StoredDoc& Line(const QString& code, double quantity, double price,
                    const LineOptions& options = {});
    // A header column set after the save, as another window would (the
    // batch tick sfxz, a paid figure, the initials pyzjh).
    StoredDoc& HeaderValue(const QString& column, const QVariant& value);

    // The header the save gets.
    const DocHeader& Header() const { return header_; }
    // Saves the lines through the kind's family save (the scratch table's
    // own lines are kept aside and put back) and returns the number. A
    // refusal or a document without lines fails the test.
    QString Save();

   private:
    friend class TestShop;
    StoredDoc(Connection& db, const DocEditKind& kind, const QString& number);
    struct PendingLine {
      QString code;
      double quantity, price;
      LineOptions options;
    };
    Connection* db_;
    const DocEditKind* kind_;
    DocHeader header_;
    QDate date_;
    QString status_;
    QString operator_;
    std::vector<PendingLine> lines_;
    Params headerValues_;
    bool saved_ = false;
  };
  // A document of the kind; without a number it gets the kind's prefix +
  // yyMMdd of its date + the next free serial.
  StoredDoc Stored(const DocEditKind& kind, const QString& number = QString());

 private:
  qint64 InsertLine(const DocEditKind& kind, const QString& number, const QString& code,
                    double quantity, double price, const LineOptions& options,
                    const QString& operatorName);
  Connection& db_;
};
