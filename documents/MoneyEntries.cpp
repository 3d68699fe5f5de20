/*
 * Reads the money entries booked against an order and changes none of them. AddPaidFigures appends
 * to a header row that the caller then stores.
 */
#include "documents/MoneyEntries.h"

#include "platform/db/Query.h"
#include "shell/common/temp.h"

namespace {

const char* const kPaidSql = "select sum(hkje) as expr1001 from dd_hkb where qkdh= :qkdh";
const char* const kEntriesSql = "select * from dd_hkb where qkdh= :qkdh order by zddh";

}  // namespace

void AddPaidFigures(Connection& conn, const QString& number, double amount, Params& header) {
  // Without entries the sum is 0 and the whole amount is unpaid. For an amount of 100 with entries
  // of 30 and 20.5, yfkje is 50.5 and wfkje 49.5.
  const double paid =
      conn.Scalar(QString::fromUtf8(kPaidSql), {{QStringLiteral("qkdh"), number}}).toDouble();
  header.push_back({QStringLiteral("yfkje"), RoundToDecimals(paid, 2)});
  header.push_back({QStringLiteral("wfkje"), RoundToDecimals(amount - paid, 2)});
}

std::optional<double> FirstMoneyEntry(Connection& conn, const QString& number) {
  Query q(&conn);
  q.SetSQL(QString::fromUtf8(kEntriesSql));
  q.SetParam(QStringLiteral("qkdh"), number);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return q.AsFloat(QStringLiteral("hkje"));
}
