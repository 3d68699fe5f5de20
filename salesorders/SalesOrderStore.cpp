#include "salesorders/SalesOrderStore.h"

#include <algorithm>

#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/ScratchLines.h"
#include "shell/Global.h"
#include "shell/common/HzSpell.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"

namespace {

const char* const kDropLeftGoodsSql =
    "delete from dd_mxb where ddbh= :ddbh and not exists "
    "(select 1 from dd_mxbls s where s.ddbh= :ddbh and s.spbh=dd_mxb.spbh)";
const char* const kScratchSql = "select * from dd_mxbls order by iid";
const char* const kStoredLineCountSql =
    "select count(*) as expr1001 from dd_mxb where ddbh= :ddbh and spbh= :spbh";
const char* const kLineWhere = " where ddbh= :ddbh  and spbh= :spbh";
const char* const kForgetPriceSql = "delete from j_ddb where khbh= :khbh and spbh= :spbh";
const char* const kDeliveredSql =
    "select sum(sl) as expr1001 from dd_ckmxb where ddbh= :ddbh and spbh= :spbh";
const char* const kOldTickSql = "select sfxz from dd_hzb where ddbh= :ddbh";
const char* const kShippedSql = "select sum(je-thje) as expr1001 from dd_ckhzb where ddbh= :ddbh";
const char* const kPaidSql = "select sum(hkje) as expr1001 from dd_hkb where qkdh= :qkdh";
const char* const kDeleteHeaderSql = "delete from dd_hzb where ddbh= :ddbh";
const char* const kHeaderSql = "select * from dd_hzb where ddbh= :ddbh";
const char* const kDepositSql = "select * from dd_hkb where qkdh= :qkdh order by zddh";

}  // namespace

SalesOrderStore::SalesOrderStore(Connection& conn, const TGlobal& settings)
    : conn_(conn), settings_(settings) {}

bool SalesOrderStore::Save(const DocHeader& h) {
  ScratchLines lines(SalesOrderKind(), conn_);
  if (lines.Count() == 0) return false;
  for (const auto& [value, message] : {std::pair{h.date, QStringLiteral("日期不能为空！")},
                                       {h.partyCode, QStringLiteral("客户编号不能为空！")},
                                       {h.partyName, QStringLiteral("客户名称不能为空！")}})
    if (value.isEmpty()) {
      ShowMessage(message);
      return false;
    }
  QDate date;
  if (!ParseDate(h.date, date)) return false;

  const QString no = h.number;
  const QString initials = PinyinInitials(h.partyName);
  Transaction t(conn_);
  PrintDocKind = dkSalesOrder;
  PrintDocNo = no;

  lines.RecomputeAmounts();
  lines.MergeSameGoods();
  const ScratchLines::Totals totals = lines.Sum();
  lines.CopyHeader({{QStringLiteral("khbh"), h.partyCode},
                    {QStringLiteral("khmc"), h.partyName},
                    {QStringLiteral("khdz"), h.address},
                    {QStringLiteral("khpyzjh"), initials},
                    {QStringLiteral("lxr"), h.contact},
                    {QStringLiteral("lxdh"), h.phone},
                    {QStringLiteral("ywy"), h.salesman},
                    {QStringLiteral("htbh"), h.contract},
                    {QStringLiteral("fkfs"), h.payment},
                    {QStringLiteral("shfs"), h.delivery},
                    {QStringLiteral("ddbh"), no}});
  conn_.Execute(QString::fromUtf8(kDropLeftGoodsSql), {{QStringLiteral("ddbh"), no}});
  const QString status = lines.FirstStatus();

  const bool rememberPrices = settings_.strdcjg == QStringLiteral("是");
  Query q(&conn_);
  q.SetSQL(QString::fromUtf8(kScratchSql));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString code = q.AsString(QStringLiteral("spbh"));
    const Params key{{QStringLiteral("ddbh"), no}, {QStringLiteral("spbh"), code}};
    const double delivered = conn_.Scalar(QString::fromUtf8(kDeliveredSql), key).toDouble();
    const double ordered = q.AsFloat(QStringLiteral("ddsl"));
    Params v;
    for (const char* text :
         {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spmc", "xhgg", "sppyzjh", "dw"})
      v.push_back({QString::fromLatin1(text), q.AsString(QString::fromLatin1(text))});
    v.insert(v.end(), {{QStringLiteral("ddsl"), ordered},
                       {QStringLiteral("dj"), q.AsFloat(QStringLiteral("dj"))},
                       {QStringLiteral("ddje"), q.AsFloat(QStringLiteral("ddje"))},
                       {QStringLiteral("czy"), q.AsString(QStringLiteral("czy"))},
                       {QStringLiteral("yjrq"), q.Value(QStringLiteral("yjrq"))},
                       {QStringLiteral("drq"), date},
                       {QStringLiteral("bzsm"), q.AsString(QStringLiteral("bzsm"))},
                       {QStringLiteral("yjsl"), delivered},
                       {QStringLiteral("wjsl"), std::max(ordered - delivered, 0.0)},
                       {QStringLiteral("jhdj"), q.AsFloat(QStringLiteral("jhdj"))},
                       {QStringLiteral("htbh"), q.AsString(QStringLiteral("htbh"))},
                       {QStringLiteral("fkfs"), q.AsString(QStringLiteral("fkfs"))},
                       {QStringLiteral("shfs"), q.AsString(QStringLiteral("shfs"))},
                       {QStringLiteral("ddzt"), q.AsString(QStringLiteral("ddzt"))}});
    if (conn_.Scalar(QString::fromUtf8(kStoredLineCountSql), key).toInt() != 0) {
      Params all = v;
      all.insert(all.end(), key.begin(), key.end());
      conn_.Execute(UpdateText(QStringLiteral("dd_mxb"), v) + QString::fromUtf8(kLineWhere), all);
    } else {
      v.insert(v.begin(), key.begin(), key.end());
      conn_.Execute(InsertText(QStringLiteral("dd_mxb"), v), v);
    }
    if (rememberPrices) {
      conn_.Execute(QString::fromUtf8(kForgetPriceSql),
                    {{QStringLiteral("khbh"), h.partyCode}, {QStringLiteral("spbh"), code}});
      const Params price{{QStringLiteral("khbh"), h.partyCode},
                         {QStringLiteral("khmc"), h.partyName},
                         {QStringLiteral("spbh"), code},
                         {QStringLiteral("spmc"), q.AsString(QStringLiteral("spmc"))},
                         {QStringLiteral("xhgg"), q.AsString(QStringLiteral("xhgg"))},
                         {QStringLiteral("dj"), q.AsFloat(QStringLiteral("dj"))}};
      conn_.Execute(InsertText(QStringLiteral("j_ddb"), price), price);
    }
  }

  const Params order{{QStringLiteral("ddbh"), no}};
  const QVariant oldTick = conn_.Scalar(QString::fromUtf8(kOldTickSql), order);
  const QVariant shipped = conn_.Scalar(QString::fromUtf8(kShippedSql), order);
  const double paid =
      conn_.Scalar(QString::fromUtf8(kPaidSql), {{QStringLiteral("qkdh"), no}}).toDouble();
  conn_.Execute(QString::fromUtf8(kDeleteHeaderSql), order);
  Params header{{QStringLiteral("ddbh"), no},
                {QStringLiteral("khbh"), h.partyCode},
                {QStringLiteral("khmc"), h.partyName},
                {QStringLiteral("khdz"), h.address},
                {QStringLiteral("pyzjh"), initials},
                {QStringLiteral("lxr"), h.contact},
                {QStringLiteral("lxdh"), h.phone},
                {QStringLiteral("ywy"), h.salesman},
                {QStringLiteral("ddsl"), totals.quantity},
                {QStringLiteral("ddje"), totals.amount},
                {QStringLiteral("yfkje"), RoundToDecimals(paid, 2)},
                {QStringLiteral("wfkje"), RoundToDecimals(totals.amount - paid, 2)},
                {QStringLiteral("fhje"), shipped},
                {QStringLiteral("drq"), date},
                {QStringLiteral("czy"), OperatorName},
                {QStringLiteral("bzsm"), h.remark},
                {QStringLiteral("htbh"), h.contract},
                {QStringLiteral("fkfs"), h.payment},
                {QStringLiteral("shfs"), h.delivery},
                {QStringLiteral("ddzt"), status}};
  if (!oldTick.isNull()) header.push_back({QStringLiteral("sfxz"), oldTick});
  conn_.Execute(InsertText(QStringLiteral("dd_hzb"), header), header);
  t.Commit();
  return true;
}

void SalesOrderStore::LoadLines(const QString& number) {
  ScratchLines lines(SalesOrderKind(), conn_);
  lines.Clear();
  lines.LoadStored(number);
}

DocHeader SalesOrderStore::StoredHeader(const QString& number) {
  Query q(&conn_);
  q.SetSQL(QString::fromUtf8(kHeaderSql));
  q.SetParam(QStringLiteral("ddbh"), number);
  q.Open();
  DocHeader h;
  h.number = number;
  if (q.IsEmpty()) return h;
  h.date = q.AsDate(QStringLiteral("drq")).toString(QStringLiteral("yyyy-MM-dd"));
  h.partyCode = q.AsString(QStringLiteral("khbh"));
  h.partyName = q.AsString(QStringLiteral("khmc"));
  h.contact = q.AsString(QStringLiteral("lxr"));
  h.phone = q.AsString(QStringLiteral("lxdh"));
  h.address = q.AsString(QStringLiteral("khdz"));
  h.contract = q.AsString(QStringLiteral("htbh"));
  h.remark = q.AsString(QStringLiteral("bzsm"));
  h.salesman = q.AsString(QStringLiteral("ywy"));
  h.payment = q.AsString(QStringLiteral("fkfs"));
  h.delivery = q.AsString(QStringLiteral("shfs"));
  return h;
}

std::optional<double> SalesOrderStore::FirstDeposit(const QString& number) {
  Query q(&conn_);
  q.SetSQL(QString::fromUtf8(kDepositSql));
  q.SetParam(QStringLiteral("qkdh"), number);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return q.AsFloat(QStringLiteral("hkje"));
}
