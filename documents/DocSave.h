// The family save: writes the document in a kind's scratch table into its
// stored lines and header, as the kind's DocSaveRules say. Every value is
// checked and converted first; then one transaction takes back the stored
// lines (stock), replaces lines and header, re-derives the linked figures
// over the (source, goods) pairs of the old lines, the new lines and the
// deleted-lines log, and writes the price memory.
#pragma once

#include <QString>
#include <set>
#include <utility>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"
#include "platform/reportcore/ReportServices.h"

class TGlobal;

class DocSave {
 public:
  DocSave(const DocEditKind& kind, Connection& conn, const TGlobal& settings);

  // Saves the scratch lines under header.number; operatorName is the
  // header's czy. False without lines (nothing happens); a missing or
  // unreadable value throws a Refusal before anything is written; a database
  // error rolls everything back (scratch lines included) and passes on.
  // printed becomes the saved document once the values are checked.
  bool Save(const DocHeader& header, const QString& operatorName, PrintContext& printed);

 private:
  const DocEditKind& kind_;
  Connection& conn_;
  const TGlobal& settings_;
};

// A stock hook for DocSaveRules::stock: a saved line moves the goods' stock by
// direction x its quantity (-1 lowers: outbound notes; +1 raises: inbound).
std::function<void(Connection&, const QString& goods, double quantity)> MovesStock(int direction);

// What a document's lines feed through its kind's save rules: the (source,
// goods) pairs that relink re-derives and the sources that relinkSource does.
struct DocLinks {
  using Pairs = std::set<std::pair<QString, QString>>;
  Pairs pairs;
  std::set<QString> sources;
};
// The links of a stored document: the pairs of its lines and of the
// deleted-lines log, and its header's source.
DocLinks StoredLinks(Connection& conn, const DocEditKind& kind, const QString& number);
// Takes back the stock that the stored lines moved (the kind's stock hook
// with -quantity per line).
void TakeBackStock(Connection& conn, const DocEditKind& kind, const QString& number);
// Re-derives every pair, then every source of the links and of the pairs, by
// the rows stored now.
void RelinkDocument(Connection& conn, const DocEditKind& kind, const DocLinks& links);
