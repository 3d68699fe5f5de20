/*
 * Turns the current row of a header query into editor fields. Number, source and date are read
 * directly, while the other fields go through a helper that gives an empty text when the query
 * lacks the column.
 */
#include "salesorders/DocHeaderRow.h"

#include "platform/db/Query.h"
#include "shell/common/TypedInput.h"

DocHeader DocHeaderFromRow(const Query& q, const DocEditKind& kind) {
  auto text = [&q](const char* field) {
    const QString name = QString::fromLatin1(field);
    return q.HasField(name) ? q.AsString(name) : QString();
  };
  DocHeader h;
  h.number = q.AsString(kind.numberColumn);
  // Kinds without a source column leave the field empty.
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
  return h;
}
