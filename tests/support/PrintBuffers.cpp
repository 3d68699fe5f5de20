/*
 * Replaces the contents of both print buffers with one made-up order. The lines are written first,
 * because the loop also gathers the group keys and the totals that the header rows need.
 */
#include "support/PrintBuffers.h"

#include <QStringList>
#include <algorithm>

#include "platform/db/Connection.h"
#include "platform/text/NumberText.h"
#include "shell/common/temp.h"

void FillSalesOrderBuffers(Connection& db, const QString& orderNo, int lines, int perGroup) {
  db.Execute("delete from tb_khb");
  db.Execute("delete from tb_mxb");
  double qty = 0, amount = 0;
  QStringList groups;
  for (int i = 1; i <= lines; ++i) {
    const QString group = orderNo + QStringLiteral("_%1").arg((i - 1) / std::max(1, perGroup) + 1);
    if (!groups.contains(group)) groups << group;
    qty += i;
    amount += i * 2.5;
    db.Execute(
        "insert into tb_mxb(ddbh,khbh,khmc,spbh,spmc,xhgg,dw,ddsl,dj,ddje,drq,yjrq,zdjh,ixh,bzsm) "
        "values(:ddbh,'K001','华东机电有限公司',:spbh,:spmc,'M8x30','个',:ddsl,:dj,:ddje,"
        "'2026-03-05','2026-03-20',:zdjh,:ixh,'')",
        {{":ddbh", orderNo},
         {":spbh", QStringLiteral("SP%1").arg(i, 4, 10, QLatin1Char('0'))},
         {":spmc", QStringLiteral("六角螺栓%1号").arg(i)},
         {":ddsl", PlainNumberText(i)},
         {":dj", FixedTwoText(2.5)},
         {":ddje", FixedTwoText(i * 2.5)},
         {":zdjh", group},
         {":ixh", i}});
  }
  // The print walks "select distinct zdjh ... order by zdjh": text order of the keys.
  std::sort(groups.begin(), groups.end());
  // One header per group, each carrying the totals of the whole order: 3 lines give quantity 6 and
  // amount 15. In text order "_10" comes before "_2". Without lines there are no groups and no
  // headers.
  for (const QString& group : groups)
    db.Execute(
        "insert into tb_khb(ddbh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,ddsl,ddje,drq,czy,bzsm,htbh,"
        "ddzt,zdjh,jedx,gsmc,gsdh,gsdz) values(:ddbh,'K001','华东机电有限公司','上海市浦东新区"
        "张江路88号','','王经理','021-55551234','李明',:ddsl,:ddje,'2026-03-05','张会计',"
        "'月底前送货','HT-2026-007','',:zdjh,:jedx,'Zenvar贸易有限公司','0571-88886666',"
        "'杭州市西湖区文三路1号')",
        {{":ddbh", orderNo},
         {":ddsl", FixedTwoText(qty)},
         {":ddje", FixedTwoText(amount)},
         {":zdjh", group},
         {":jedx", AmountInWords(PlainNumberText(amount))}});
}
