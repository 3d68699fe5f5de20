/*
 * Turns the names in a Params into statement text with placeholders of the same names, so that the
 * same Params can then be bound to it.
 */
#include "platform/db/StatementText.h"

#include <QStringList>

QString InsertText(const QString& table, const Params& values) {
  QStringList names, params;
  for (const auto& [name, value] : values) {
    names << name;
    params << QStringLiteral(":") + name;
  }
  return QStringLiteral("insert into %1(%2) values(%3)")
      .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
}

// The text has no where, so a caller that means only some rows has to append one.
QString UpdateText(const QString& table, const Params& values) {
  QStringList sets;
  for (const auto& [name, value] : values) sets << name + QStringLiteral("= :") + name;
  return QStringLiteral("update %1 set %2").arg(table, sets.join(QLatin1Char(',')));
}
