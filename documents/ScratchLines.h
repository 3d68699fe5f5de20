// The lines of the document in an editor, kept in its kind's scratch table:
// line entry, picked goods, the line dialog, deletes, amounts, totals, page
// groups and the header copy that saves and prints make. Every editor of the
// family works its lines through this class.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "documents/DocEditKind.h"
#include "platform/db/Query.h"

class TGlobal;

// The goods' purchase price on file, 0 when the code is not stored.
double GoodsPurchasePrice(Connection& conn, const QString& code);

class ScratchLines {
 public:
  // operatorName is the czy of the lines this object adds.
  ScratchLines(const DocEditKind& kind, Connection& conn, const QString& operatorName = QString());

  struct Totals {
    double quantity = 0;
    double amount = 0;
  };
  // Sums of quantity and amount over the whole scratch table.
  Totals Sum() const;
  int Count() const;
  // "select * from <scratch> order by iid": the grid's text.
  QString SelectText() const;

  // The entry row as typed, already read as numbers and dates.
  struct Entry {
    QString number;  // Edit2
    QString source;  // Edit9 where the kind's entered lines carry it
    QDate date;      // Edit1
    QString code, name, model, unit;
    double quantity = 0, price = 0, amount = 0;
    QString remark;
    QVariant expected;  // QDate or null (sales orders)
  };
  // Adds the entry row: a new line, or where the kind merges the same goods,
  // its quantity added to that goods' line (price and amount stay).
  void AddEntry(const Entry& entry);

  // A goods row as the pickers and searches hand it over.
  struct Goods {
    QString code, name, model, unit;
    double purchasePrice = 0, salesPrice = 0;
  };
  // The price offered for goods picked for a party, by the kind's price rule.
  double OfferedPrice(const Goods& goods, const QString& partyCode, const TGlobal& settings) const;
  // A ticked goods item of a multiple pick: one line of quantity 1 at price.
  // False when the kind merges and the goods already has a line (nothing added).
  bool AddPicked(const QString& number, const QString& source, const QDate& date,
                 const Goods& goods, double price);
  // The goods' purchase price on file, 0 when the code is not stored.
  double PurchasePriceOf(const QString& code) const;

  // The line dialog's values written onto a line; expected is written only
  // where the kind's lines carry an expected date.
  void Change(qint64 iid, double quantity, double price, double amount, const QString& remark,
              const QVariant& expected = QVariant());
  void Delete(qint64 iid);
  void Clear();
  // Records a line removed from a stored document in the kind's log (no-op without one).
  void LogDeleted(qint64 iid, const QDate& date);
  // Empties the kind's deleted-lines log (the editor does so when it is shown).
  void ClearLog();
  // True when the kind's header or line table holds this number.
  bool Stored(const QString& number) const;

  // Every amount := quantity x price, unrounded (saves and prints).
  void RecomputeAmounts();
  // Lines of the same goods code become one (the earliest), quantities and
  // amounts summed, so stored lines keyed by goods add up to the header; when
  // their prices differ the price becomes summed amount / summed quantity.
  void MergeSameGoods();
  // Writes the values onto every line: "update <scratch> set col= :col,...".
  void CopyHeader(const Params& values);
  // The status of the first line, which becomes the header's.
  QString FirstStatus() const;
  // Page-group keys: the line's number + "_" + n, groupSize lines a group
  // (0 or less: one line a group).
  void AssignPageGroups(int groupSize);
  // Copies the stored lines of a document into the scratch table (which the
  // caller emptied), in their stored order.
  void LoadStored(const QString& number);
  // Empties the scratch table and loads the stored lines of the document.
  void Reload(const QString& number);

  const DocEditKind& Kind() const { return kind_; }

 private:
  void Insert(const Params& values);

  const DocEditKind& kind_;
  Connection& conn_;
  QString operator_;
};

// The rule of a line typed into the editor's grid, before it is written:
// amount := quantity x price (dj), rounded to two decimals.
void RoundTypedAmount(const DocEditKind& kind, Query& line);

// A statement text over a kind's names: {scratch}, {header}, {lines}, {no},
// {qty}, {amount} (identifiers of the descriptor, never user text).
QString KindSql(const DocEditKind& kind, const char* text);
