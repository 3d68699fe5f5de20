/*
 * Builds documents whose copied party columns differ in known ways from the party tables, and
 * reads query results back as comparable text. The order matters: parties are stored first,
 * because most documents name theirs by code alone, then the documents of every kind, and the
 * changes to the parties come last so that they follow every save. The file's one table of parties
 * drives both storing steps.
 */
#include "support/PartyTexts.h"

#include "platform/db/Query.h"

namespace {

struct PartyDef {
  const char* code;
  const char* name;
  const char* phone;
  bool documents;
  bool stored = true;  // in the party tables when the documents are saved
};

// The flags decide what a row takes part in: X10 is stored but gets no documents, while N07 and q7
// get documents without being stored.
const PartyDef kParties[] = {
    {"K01", "北京商贸", "010-5555", true},
    {"k02", "Ab%公司", "021-7777", true},
    {"K03", "东_方 aB", "", true},
    {"Q7", "北方五金", "0105-88", true},
    {"X10", "无单据商行", "099-1", false},
    {"D99", "将删除商行", "077-2", true},
    {"R05", "北京华天", "010-1234", true},
    {"N07", "未登记华行", "0311-5", true, false},
    {"q7", "北方五金", "0105-88", true, false},
    {"Z01", "空列商行", "0999", true},
    {"Z02", "全空商行", "0888", true},
    // Letters beyond ASCII differ in case: two parties, as like() tells them.
    {"E01", "Élan商行", "0201", true},
    {"E02", "élan商行", "0202", true},
};

void StoreParties(TestShop& shop) {
  for (const PartyDef& p : kParties)
    if (p.stored)
      for (PartyKind kind : {PartyKind::Customer, PartyKind::Supplier})
        shop.Party(kind, p.code, QString::fromUtf8(p.name)).Phone(QString::fromUtf8(p.phone));
  // For one kind the document lines below take quantities 1 to 24, 300 in all.
  shop.Goods("A").Stock(1000);
}

// The party columns set to null after the save, by party and round.
Params NullColumns(const QString& code, int round) {
  // An invalid QVariant, which stands for SQL null in the parameters.
  const QVariant null;
  if (code == QLatin1String("Z01"))
    return round == 0 ? Params{{QStringLiteral("lxdh"), null}}
                      : Params{{QStringLiteral("khmc"), null}, {QStringLiteral("pyzjh"), null}};
  // Round 0 of Z02 falls through to the empty result, so that document keeps its party columns.
  if (code == QLatin1String("Z02") && round == 1)
    return {{QStringLiteral("khbh"), null},
            {QStringLiteral("khmc"), null},
            {QStringLiteral("pyzjh"), null},
            {QStringLiteral("lxdh"), null}};
  return {};
}

void StoreDocuments(TestShop& shop, const DocEditKind& kind) {
  int n = 0;
  for (const PartyDef& p : kParties) {
    if (!p.documents) continue;
    // A stored party is given by code alone; one that is not in the tables must bring its name and
    // phone itself.
    const auto party = [&](TestShop::StoredDoc& doc) -> TestShop::StoredDoc& {
      if (p.stored) return doc.Party(p.code);
      return doc.Party(p.code, QString::fromUtf8(p.name))
          .With(&DocHeader::phone, QString::fromUtf8(p.phone));
    };
    for (int round = 0; round < 2; ++round, ++n) {
      // n counts documents across all parties, so a party's second document is dated 33 days
      // before its first: K01 gets 2024-03-01 (n = 0) and 2024-01-28 (n = 1, 7 - 40 days), and k02
      // starts at 2024-03-15 (n = 2).
      const QDate date = QDate(2024, 3, 1).addDays(n * 7 - round * 40);
      QString source;
      // Stays empty unless the kind is a return; then a note of the source kind is saved first,
      // for the same party and date, and its number is passed on.
      if (kind.returns.note) {
        auto note = shop.Stored(*kind.returns.note);
        source = party(note).Date(date).Line("A", 9, 2).Save();
      }
      auto doc = shop.Stored(kind);
      party(doc).Date(date).Source(source).Line("A", 1 + n, 1.5 + round);
      for (const auto& [column, value] : NullColumns(p.code, round)) doc.HeaderValue(column, value);
      doc.Save();
    }
  }
}

// What happens to the parties after their documents were saved.
void ChangeParties(TestShop& shop, Connection& db) {
  db.Execute(QStringLiteral("delete from dd_khmcb where khbh='D99'"));
  db.Execute(QStringLiteral("delete from dd_gysmcb where gysbh='D99'"));
  for (PartyKind kind : {PartyKind::Customer, PartyKind::Supplier})
    shop.Party(kind, QStringLiteral("R05"), QStringLiteral("南京华地")).Phone("025-9");
}

}  // namespace

void StorePartyDocuments(TestShop& shop, Connection& db, const DocEditKind& kind) {
  StorePartyDocuments(shop, db, std::vector<const DocEditKind*>{&kind});
}

void StorePartyDocuments(TestShop& shop, Connection& db,
                         const std::vector<const DocEditKind*>& kinds) {
  StoreParties(shop);
  for (const DocEditKind* kind : kinds) StoreDocuments(shop, *kind);
  ChangeParties(shop, db);
}

QStringList PartyTexts() {
  return {"K0",   "k0",   "K01",  "D9",    "商贸", "北",   "ab",   "%公",    "bjsm",   "sm",
          "dfa",  "010",  "5555", "-7",    "%",    "_",    "_方",  "无单据", "Q7",     "q",
          "zzz",  "华天", "bjht", "010-1", "南京", "njhd", "025",  "R0",     "未登记", "wdj",
          "0311", "N0",   "空列", "kl",    "0999", "Z0",   "全空", "0888",   "将删除", "jsc",
          "077",  "É",    "é",    "élan",  "Élan", "ÉLAN", "E0"};
}

// Only the parameters of conditions are used here, so sql must already contain the condition text.
// Rows keep the query's order, and a null reads as empty text, the same as an empty string.
QStringList RowsOf(Connection& db, const QString& sql, const DocConditions& conditions) {
  Query q(&db);
  q.SetSQL(sql);
  q.SetParams(conditions.params);
  q.Open();
  QStringList rows;
  for (q.First(); !q.Eof(); q.Next()) {
    QStringList values;
    for (int c = 0; c < q.FieldCount(); ++c) values << q.Value(q.FieldName(c)).toString();
    rows << values.join(QLatin1Char('|'));
  }
  return rows;
}
