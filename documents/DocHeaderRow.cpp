/*
 * Reads a stored document header into the DocHeader an editor's fields are filled from, using the
 * kind's column names for the number and the source.
 */
#include "documents/DocHeaderRow.h"

#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "shell/common/TypedInput.h"

namespace {
const char* const kHeaderSql = "select * from {header} where {no}= :{no}";
}

DocHeader DocHeaderFromRow(const Query& q, const DocEditKind& kind) {
  // Header tables differ by kind, so a column the row lacks gives an empty text. The number, the
  // source column when the kind names one, and drq are read without this test and must be in the
  // row.
  auto text = [&q](const char* field) {
    const QString name = QString::fromLatin1(field);
    return q.HasField(name) ? q.AsString(name) : QString();
  };
  DocHeader h;
  h.number = q.AsString(kind.numberColumn);
  if (!kind.sourceColumn.isEmpty()) h.source = q.AsString(kind.sourceColumn);
  h.date = DateText(q.AsDate(QStringLiteral("drq")));
  h.partyCode = text("khbh");
  h.partyName = text("khmc");
  h.contact = text("lxr");
  h.phone = text("lxdh");
  h.address = text("khdz");
  h.contract = text("htbh");
  h.remark = text("bzsm");
  h.salesman = text("ywy");
  h.payment = text("fkfs");
  h.delivery = text("shfs");
  h.place = text("jhdd");
  h.deliveryDate = text("jhrq");
  return h;
}

DocHeader ReadStoredHeader(Connection& conn, const DocEditKind& kind, const QString& number) {
  Query q(&conn);
  q.SetSQL(KindSql(kind, kHeaderSql));
  q.SetParam(kind.numberColumn, number);
  q.Open();
  if (q.IsEmpty()) {
    DocHeader h;
    h.number = number;
    return h;
  }
  return DocHeaderFromRow(q, kind);
}
