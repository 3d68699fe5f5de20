// Document numbers, master codes and last prices of the unit temp.
#include <QDate>

#include "shell/common/temp.h"
#include "shell/data/dbware.h"

namespace {

struct NumberRule {
  const char* prefix;
  int serialDigits;
  const char* column;   // also the parameter name
  const char* maxSql;   // the largest stored number beginning with the stem (an index range)
  const char* usedSql;  // whether a number is stored
};

// In the order of DocNumberKind.
const NumberRule kNumberRules[] = {
    {"DD", 4, "ddbh", "select max(ddbh) as expr1000 from dd_hzb where ddbh>= :lo and ddbh< :hi",
     "select count(*) as expr1001 from dd_hzb where ddbh= :ddbh"},
    {"BJ", 4, "ddbh", "select max(ddbh) as expr1000 from dd_bjhzb where ddbh>= :lo and ddbh< :hi",
     "select count(*) as expr1001 from dd_bjhzb where ddbh= :ddbh"},
    {"HT", 4, "ddbh", "select max(ddbh) as expr1000 from dd_hthzb where ddbh>= :lo and ddbh< :hi",
     "select count(*) as expr1001 from dd_hthzb where ddbh= :ddbh"},
    {"CG", 4, "cgdh", "select max(cgdh) as expr1000 from dd_cghzb where cgdh>= :lo and cgdh< :hi",
     "select count(*) as expr1001 from dd_cghzb where cgdh= :cgdh"},
    {"CK", 4, "xsdh", "select max(xsdh) as expr1000 from dd_ckhzb where xsdh>= :lo and xsdh< :hi",
     "select count(*) as expr1001 from dd_ckhzb where xsdh= :xsdh"},
    {"RK", 4, "ddbh", "select max(ddbh) as expr1000 from dd_rkhzb where ddbh>= :lo and ddbh< :hi",
     "select count(*) as expr1001 from dd_rkhzb where ddbh= :ddbh"},
    {"CT", 4, "xsdh", "select max(xsdh) as expr1000 from dd_ckhzbth where xsdh>= :lo and xsdh< :hi",
     "select count(*) as expr1001 from dd_ckhzbth where xsdh= :xsdh"},
    {"JT", 4, "ddbh", "select max(ddbh) as expr1000 from dd_rkhzbth where ddbh>= :lo and ddbh< :hi",
     "select count(*) as expr1001 from dd_rkhzbth where ddbh= :ddbh"},
    {"CW", 5, "zddh", "select max(zddh) as expr1000 from dd_hkb where zddh>= :lo and zddh< :hi",
     "select count(*) as expr1001 from dd_hkb where zddh= :zddh"},
};

struct CodeRule {
  int firstCode;
  const char* column;   // the code column, also the parameter name
  const char* maxSql;   // the largest generated code of five characters
  const char* usedSql;  // whether a code is stored in the code column
};

const int kCodeLength = 5;
const int kLastCode = 99999;

// In the order of MasterCodeKind.
const CodeRule kCodeRules[] = {
    {80001, "khbh", "select max(zdkhbh) as expr1000 from dd_khmcb where len(zdkhbh)= :t0  ",
     "select count(*) as expr1001 from dd_khmcb where khbh= :khbh"},
    {90001, "gysbh", "select max(zdgysbh) as expr1000 from dd_gysmcb where len(zdgysbh)= :t0  ",
     "select count(*) as expr1001 from dd_gysmcb where gysbh= :gysbh"},
    {80001, "spbh", "select max(zdspbh) as expr1000 from dd_spmcb where len(zdspbh)= :t0  ",
     "select count(*) as expr1001 from dd_spmcb where spbh= :spbh"},
};

// In the order of LastPriceKind.
const char* const kLastPriceSql[] = {
    "select * from j_ddb where khbh= :khbh and spbh= :spbh  ",
    "select * from j_bjb where khbh= :khbh and spbh= :spbh  ",
    "select * from j_ckb where khbh= :khbh and spbh= :spbh  ",
};

// Runs a one-parameter select on a shared query and returns the first field
// of its first row as text (empty when null or no row).
QString ReadFirst(Query& q, const char* sql, const char* param, const QVariant& value) {
  q.Close();
  q.ClearSQL();
  q.AddSQL(QString::fromUtf8(sql));
  q.SetParam(QString::fromUtf8(param), value);
  q.Open();
  const QString text = q.IsEmpty() ? QString() : q.AsString(q.FieldName(0));
  q.Close();
  return text;
}

bool IsStored(Query& q, const char* sql, const char* param, const QString& value) {
  return ReadFirst(q, sql, param, value).toInt() > 0;
}

// A stored serial or code as a number; its text must be all digits.
int DigitsValue(const QString& digits, const QString& stored) {
  bool ok = !digits.isEmpty();
  for (const QChar c : digits) ok = ok && c >= '0' && c <= '9';
  if (!ok) throw DbError(QStringLiteral("已存的编号“%1”不是数字，无法生成新编号！").arg(stored));
  return digits.toInt();
}

int PowerOfTen(int digits) {
  int value = 1;
  while (digits-- > 0) value *= 10;
  return value;
}

}  // namespace

QString NextDocNo(DocNumberKind kind, const QDate& day) {
  const NumberRule& rule = kNumberRules[static_cast<int>(kind)];
  const QString stem = QString::fromUtf8(rule.prefix) + day.toString(QStringLiteral("yyMMdd"));
  Query& q = dbhouse->qlsh;
  q.Close();
  q.SetSQL(QString::fromUtf8(rule.maxSql));
  q.SetParam(QStringLiteral("lo"), stem).SetParam(QStringLiteral("hi"), PrefixEnd(stem));
  q.Open();
  const QString largest = q.IsEmpty() ? QString() : q.AsString(q.FieldName(0));
  q.Close();
  int serial =
      largest.isEmpty() ? 1 : DigitsValue(largest.mid(stem.size(), rule.serialDigits), largest) + 1;
  const int lastSerial = PowerOfTen(rule.serialDigits) - 1;
  // Count on from the largest number, past any number already stored (a
  // number of another length can win the text maximum).
  for (;; ++serial) {
    if (serial > lastSerial)
      throw DbError(QStringLiteral("今天的单据编号已经用完（最大为%1），不能再生成新单号！")
                        .arg(stem + QString(rule.serialDigits, '9')));
    const QString number =
        stem + QString::number(serial).rightJustified(rule.serialDigits, QLatin1Char('0'));
    if (!IsStored(q, rule.usedSql, rule.column, number)) return number;
  }
}

QString NextSalesOrderNo() { return NextDocNo(DocNumberKind::SalesOrder, QDate::currentDate()); }
QString NextQuotationNo() { return NextDocNo(DocNumberKind::Quotation, QDate::currentDate()); }
QString NextContractNo() { return NextDocNo(DocNumberKind::Contract, QDate::currentDate()); }
QString NextPurchaseOrderNo() {
  return NextDocNo(DocNumberKind::PurchaseOrder, QDate::currentDate());
}
QString NextOutboundNo() { return NextDocNo(DocNumberKind::Outbound, QDate::currentDate()); }
QString NextInboundNo() { return NextDocNo(DocNumberKind::Inbound, QDate::currentDate()); }
QString NextOutboundReturnNo() {
  return NextDocNo(DocNumberKind::OutboundReturn, QDate::currentDate());
}
QString NextInboundReturnNo() {
  return NextDocNo(DocNumberKind::InboundReturn, QDate::currentDate());
}
QString NextMoneyEntryNo() { return NextDocNo(DocNumberKind::MoneyEntry, QDate::currentDate()); }

QString NextMasterCode(MasterCodeKind kind) {
  const CodeRule& rule = kCodeRules[static_cast<int>(kind)];
  Query& q = dbhouse->qlsh;
  const QString largest = ReadFirst(q, rule.maxSql, "t0", kCodeLength);
  int code = largest.isEmpty() ? rule.firstCode : DigitsValue(largest, largest) + 1;
  // A code typed by hand is not in the generated column, so skip stored codes.
  for (;; ++code) {
    if (code > kLastCode)
      throw DbError(
          QStringLiteral("自动编号已经用完（最大为%1），请手工输入编号！").arg(kLastCode));
    const QString text = QString::number(code).rightJustified(kCodeLength, QLatin1Char('0'));
    if (!IsStored(q, rule.usedSql, rule.column, text)) return text;
  }
}

QString NextCustomerCode() { return NextMasterCode(MasterCodeKind::Customer); }
QString NextSupplierCode() { return NextMasterCode(MasterCodeKind::Supplier); }
QString NextGoodsCode() { return NextMasterCode(MasterCodeKind::Goods); }

double LastPrice(LastPriceKind kind, const QString& khbh, const QString& spbh) {
  Query& q = dbhouse->qdcjg;
  q.Close();
  q.ClearSQL();
  q.AddSQL(QString::fromUtf8(kLastPriceSql[static_cast<int>(kind)]));
  q.SetParam(QStringLiteral("khbh"), khbh);
  q.SetParam(QStringLiteral("spbh"), spbh);
  q.Open();
  const double price = q.IsEmpty() ? 0.0 : q.AsFloat(QStringLiteral("dj"));
  q.Close();
  return price;
}

double LastOrderPrice(const QString& khbh, const QString& spbh) {
  return LastPrice(LastPriceKind::Order, khbh, spbh);
}
double LastQuotationPrice(const QString& khbh, const QString& spbh) {
  return LastPrice(LastPriceKind::Quotation, khbh, spbh);
}
double LastOutboundPrice(const QString& khbh, const QString& spbh) {
  return LastPrice(LastPriceKind::Outbound, khbh, spbh);
}
