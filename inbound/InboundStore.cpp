#include "inbound/InboundStore.h"

#include "documents/DocSave.h"
#include "documents/PurchaseLinks.h"
#include "platform/db/Query.h"

namespace {

// What the note's returns gave back: the last returned line of the goods
// (over the returns that name the note), and their totals.
const char* const kReturnsSql = "select ddbh from dd_rkhzbth where cgdh= :cgdh";
const char* const kReturnedLineSql =
    "select iid,sl,sl*dj as je from dd_rkmxbth where ddbh= :ddbh and spbh= :spbh "
    "order by iid desc limit 1";
const char* const kReturnedTotalsSql =
    "select count(*) as n,sum(sl) as sl,sum(je) as je from dd_rkmxbth where ddbh in "
    "(select ddbh from dd_rkhzbth where cgdh= :cgdh)";

}  // namespace

DocSaveRules InboundSaveRules() {
  DocSaveRules rules;
  rules.lineColumns = QStringLiteral(
                          "cgdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spmc,xhgg,sppyzjh,dw,sl,dj,je,"
                          "czy,bzsm,jhdj,htbh,ddzt")
                          .split(QLatin1Char(','));
  rules.linesTakeRemark = true;
  rules.linesTakeSource = true;
  rules.stock = MovesStock(+1);
  rules.relink = RelinkPurchaseLine;
  // A re-save keeps what the note's return recorded, as the return's save wrote it.
  rules.lineValues = [](Connection& conn, const QString& number, const Query& line,
                        Params& values) {
    Query returns(&conn);
    returns.SetSQL(QString::fromUtf8(kReturnsSql));
    returns.SetParam(QStringLiteral("cgdh"), number);
    returns.Open();
    qint64 last = -1;
    double quantity = 0, amount = 0;
    for (returns.First(); !returns.Eof(); returns.Next()) {
      Query returned(&conn);
      returned.SetSQL(QString::fromUtf8(kReturnedLineSql));
      returned.SetParam(QStringLiteral("ddbh"), returns.AsString(QStringLiteral("ddbh")));
      returned.SetParam(QStringLiteral("spbh"), line.AsString(QStringLiteral("spbh")));
      returned.Open();
      if (returned.IsEmpty() || returned.AsInteger(QStringLiteral("iid")) < last) continue;
      last = returned.AsInteger(QStringLiteral("iid"));
      quantity = returned.AsFloat(QStringLiteral("sl"));
      amount = returned.AsFloat(QStringLiteral("je"));
    }
    if (last < 0) return;
    values.push_back({QStringLiteral("thsl"), quantity});
    values.push_back({QStringLiteral("thje"), amount});
  };
  rules.headerValues = [](Connection& conn, const QString& number, double, Params& header) {
    Query returned(&conn);
    returned.SetSQL(QString::fromUtf8(kReturnedTotalsSql));
    returned.SetParam(QStringLiteral("cgdh"), number);
    returned.Open();
    if (returned.AsInteger(QStringLiteral("n")) == 0) return;
    header.push_back({QStringLiteral("thsl"), returned.AsFloat(QStringLiteral("sl"))});
    header.push_back({QStringLiteral("thje"), returned.AsFloat(QStringLiteral("je"))});
  };
  return rules;
}
