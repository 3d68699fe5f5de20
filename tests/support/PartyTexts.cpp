#include "support/PartyTexts.h"

#include "platform/db/Query.h"

namespace {

struct PartyDef {
  const char* code;
  const char* name;
  const char* phone;
  bool documents;
};

const PartyDef kParties[] = {
    {"K01", "北京商贸", "010-5555", true}, {"k02", "Ab%公司", "021-7777", true},
    {"K03", "东_方 aB", "", true},         {"Q7", "北方五金", "0105-88", true},
    {"X10", "无单据商行", "099-1", false}, {"D99", "将删除商行", "077-2", true},
};

void StoreParties(TestShop& shop) {
  for (const PartyDef& p : kParties)
    for (PartyKind kind : {PartyKind::Customer, PartyKind::Supplier})
      shop.Party(kind, p.code, QString::fromUtf8(p.name)).Phone(QString::fromUtf8(p.phone));
  shop.Goods("A").Stock(1000);
}

void StoreDocuments(TestShop& shop, const DocEditKind& kind) {
  int n = 0;
  for (const PartyDef& p : kParties) {
    if (!p.documents) continue;
    for (int round = 0; round < 2; ++round, ++n) {
      const QDate date = QDate(2024, 3, 1).addDays(n * 7 - round * 40);
      QString source;
      if (kind.returns.note)
        source = shop.Stored(*kind.returns.note).Party(p.code).Date(date).Line("A", 9, 2).Save();
      shop.Stored(kind)
          .Party(p.code)
          .Date(date)
          .Source(source)
          .Line("A", 1 + n, 1.5 + round)
          .Save();
    }
  }
}

void DeleteParty(Connection& db) {
  db.Execute(QStringLiteral("delete from dd_khmcb where khbh='D99'"));
  db.Execute(QStringLiteral("delete from dd_gysmcb where gysbh='D99'"));
}

}  // namespace

void StorePartyDocuments(TestShop& shop, Connection& db, const DocEditKind& kind) {
  StorePartyDocuments(shop, db, std::vector<const DocEditKind*>{&kind});
}

void StorePartyDocuments(TestShop& shop, Connection& db,
                         const std::vector<const DocEditKind*>& kinds) {
  StoreParties(shop);
  for (const DocEditKind* kind : kinds) StoreDocuments(shop, *kind);
  DeleteParty(db);
}

QStringList PartyTexts() {
  return {"",    "K0",  "k0",   "K01", "D9", "商贸", "北",  "ab",     "%公", "bjsm", "sm",
          "dfa", "010", "5555", "-7",  "%",  "_",    "_方", "无单据", "Q7",  "q",    "zzz"};
}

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
