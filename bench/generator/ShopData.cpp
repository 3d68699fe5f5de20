/*
 * Fills a database with made-up trading data: categories, customers, suppliers and goods first,
 * then day by day the documents, returns and money entries, and last the price tables. The steps
 * run in one fixed order, and later ones draw on the lists that earlier ones leave in memory. All
 * chance comes from a single generator with a fixed seed, so one draw added or moved changes
 * everything drawn after it. Dates count back from the current day, so a repeat run matches only
 * on the same day. Master rows go through MasterStore; documents are inserted directly, so this
 * code itself has to keep headers, lines and returns in agreement.
 */
#include "bench/generator/ShopData.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "masterdata/Category.h"
#include "masterdata/MasterKinds.h"
#include "masterdata/MasterStore.h"
#include "platform/db/Connection.h"
#include "shell/common/HzSpell.h"
#include "shell/common/TypedInput.h"

namespace {

// Ten years' figures, per day where documents are concerned.
const int kCustomers = 5000;
// The three master figures are scaled by the volume alone, through Count, and not by the years: a
// one-year run has as many customers, suppliers and goods as a ten-year run of the same volume.
const int kSuppliers = 2000;
const int kGoods = 20000;
// About 137 orders a day at volume 1. The years set only the number of days, so five years come to
// roughly 250000 orders.
const double kOrdersPerDay = 500000 / 3650.0;
const double kPurchasesPerDay = 20;
const double kMoneyPerDay = 100000 / 3650.0;
const double kQuotationsPerDay = 15;
const double kContractsPerDay = 3;
const double kPaymentsPerDay = 5;      // money paid to suppliers ("应付款")
// Both percentages are compared with Pick(100), which yields 0 to 99, so 4 means that the draws 0
// to 3 lead to a return.
const int kOutboundReturnPercent = 4;  // of the outbound notes
const int kInboundReturnPercent = 5;   // of the inbound notes
// This counts draws, not different goods: the same one can come up twice. Every customer's list
// has exactly this many entries, and the document steps rely on that when they index it with
// Pick(kAssortment).
const int kAssortment = 60;            // goods a customer buys from

const char* const kSyllables[] = {"华", "盛", "新", "达", "通", "利", "恒", "源", "鑫", "隆",
                                  "泰", "安", "宏", "兴", "顺", "金", "永", "佳", "明", "瑞",
                                  "丰", "海", "天", "正", "信", "和", "昌", "荣", "德", "辉"};
const char* const kTrades[] = {"贸易有限公司", "五金商行",         "机电设备厂",
                               "建材经营部",   "电子科技有限公司", "实业公司"};
const char* const kMaterials[] = {"不锈钢", "镀锌", "铜", "铝合金", "尼龙", "碳钢", "塑料", "橡胶"};
const char* const kItems[] = {"螺丝", "螺母", "垫片", "轴承", "法兰",
                              "阀门", "管件", "弹簧", "链条", "扳手"};
const char* const kUnits[] = {"个", "只", "套", "米", "公斤", "箱"};
const char* const kStatuses[] = {"未打印", "已打印", "已发货"};
// Also the source of the contact persons in Parties.
const char* const kSalesmen[] = {"张伟", "王芳", "李娜", "刘洋", "陈静"};
// Used both for a document's fkfs and for a money entry's skfs.
const char* const kPayments[] = {"现金", "转账", "支票"};

// The literals are read as UTF-8, so the compiler has to store narrow strings in that encoding or
// the Chinese text comes out garbled.
QString U(const char* text) { return QString::fromUtf8(text); }

// A customer or a supplier as the document steps need it. Both have the same shape so that
// PartyValues can turn either into document columns.
struct Party {
  QString code, name, initials, address, contact, phone;
};

// Prices are set once in GoodsItems and not changed afterwards. Every document line for a goods
// item therefore has the same price, which lets LastPrices read it from here instead of from the
// documents.
struct Goods {
  QString code, name, model, unit, initials;
  double purchasePrice, salesPrice;
};

// Meant for a single Run: the steps append to the member lists without clearing them, and a second
// pass would start again with the same ids and codes.
class Generator {
 public:
  Generator(Connection& conn, int years, double volume, bool report)
      : conn_(conn), years_(years), volume_(volume), report_(report), random_(20261212) {}

  // The order follows the data. Parties and GoodsItems need the leaf categories, as Ancestry would
  // otherwise index an empty list; GoodsItems builds one assortment per customer and so comes
  // after Parties; the documents index customers, suppliers and goods; LastPrices writes the pairs
  // that the sales documents and the quotations have collected.
  void Run() {
    Step("categories", [&] { Categories(); });
    Step("customers and suppliers", [&] { Parties(); });
    Step("goods and stock", [&] { GoodsItems(); });
    Step("sales orders, outbound notes, returns, receipts", [&] { SalesDocuments(); });
    Step("purchase orders, inbound notes and returns", [&] { PurchaseDocuments(); });
    Step("quotations and contracts", [&] { Offers(); });
    Step("last prices", [&] { LastPrices(); });
  }

 private:
  // Runs one step inside one transaction, which spares a commit for each of its many inserts. The
  // commit falls within the measured time. If run throws, Commit is not reached and the exception
  // leaves Run, while the steps before it stay committed.
  template <class F>
  void Step(const char* what, F run) {
    QElapsedTimer timer;
    timer.start();
    Transaction t(conn_);
    run();
    t.Commit();
    Report("  %-46s %8.1f s\n", what, timer.elapsed() / 1000.0);
  }

  // In a member function the hidden this counts as argument 1, so the format string is argument 2
  // and the values start at 3. The flush makes progress appear at once even when the output goes
  // to a pipe or a file.
  [[gnu::format(printf, 2, 3)]] void Report(const char* format, ...) const {
    if (!report_) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
  }

  // The floor of 20 leaves small runs something to choose from: 5000 at volume 0.1 gives 500,
  // while at 0.001 it would give about 5 and is raised to 20.
  int Count(int tenYears) const { return std::max(20, int(tenYears * volume_)); }
  // Yields 0 to n - 1, so the result can index a list of n entries; n has to be above zero.
  int Pick(int n) { return int(random_.bounded(n)); }
  // Popular items more often: the square of a uniform number.
  int Skewed(int n) {
    // The number lies from 0 up to but not including 1. With n = 20000, a draw of 0.5 gives 0.25 *
    // 20000 = 5000, so half of all draws land in the first quarter of the list. The min holds the
    // index at n - 1 even if the product should round up to n.
    const double u = random_.generateDouble();
    return std::min(n - 1, int(u * u * n));
  }
  // N is taken from the array itself, so a word list can grow without a count to keep in step. A
  // longer list does change which words the fixed seed yields.
  template <size_t N>
  QString Any(const char* const (&list)[N]) {
    return U(list[Pick(N)]);
  }
  int PerDay(double rate) {
    // The fraction becomes a chance of one more, which keeps the average right over many days. A
    // rate of 20 at volume 0.01 is 0.2: no document on most days, one on about every fifth. One
    // random number is used up on each call, even when the rate is whole.
    const double n = rate * volume_;
    int whole = int(n);
    if (random_.generateDouble() < n - whole) ++whole;
    return whole;
  }

  // Two-level trees: ten top categories of ten each (goods), fewer for parties.
  void Categories() {
    struct Tree {
      const char* table;
      int top, children;
      // Receives the ids of the lower level only; Ancestry picks from these, so no master row is
      // filed directly under a top category.
      std::vector<int>* leaves;
    };
    // This makes 5 * 4 = 20 leaves for customers, 4 * 3 = 12 for suppliers and 10 * 10 = 100 for
    // goods.
    for (const Tree& tree :
         {Tree{"jf_qyb", 5, 4, &customerLeaves_}, Tree{"jf_qybgys", 4, 3, &supplierLeaves_},
          Tree{"jf_qybsp", 10, 10, &goodsLeaves_}}) {
      // Ids start at 1 in each table and run through a parent's children before the next parent:
      // in jf_qyb parent 1 has the leaves 2 to 5, and the next parent is 6. A PID of 0 marks the
      // top level.
      int id = 1;
      for (int t = 0; t < tree.top; ++t) {
        const int parent = id++;
        // SQL cannot bind a table name as a value, so it is put into the text with arg, while the
        // id and the caption are bound.
        conn_.Execute(
            QStringLiteral("insert into %1(ID,PID,Caption2) values(:id,0,:c)").arg(U(tree.table)),
            {{"id", parent}, {"c", Any(kSyllables) + Any(kSyllables) + QStringLiteral("类")}});
        for (int c = 0; c < tree.children; ++c) {
          const int leaf = id++;
          conn_.Execute(
              QStringLiteral("insert into %1(ID,PID,Caption2) values(:id,:p,:c)")
                  .arg(U(tree.table)),
              {{"id", leaf}, {"p", parent}, {"c", Any(kMaterials) + QString::number(c + 1)}});
          tree.leaves->push_back(leaf);
        }
      }
    }
  }

  // Picks a random leaf and reads its caption and parent back from the table, because
  // ComputeAncestry works from such a context. The queries run once for every master row, and
  // their time counts towards the step. The leaves must not be empty.
  CategoryAncestry Ancestry(const char* table, const std::vector<int>& leaves) {
    const int leaf = leaves[Pick(int(leaves.size()))];
    CategoryContext context;
    context.nodeIndex = QString::number(leaf);
    context.nodeCaption =
        conn_
            .Scalar(QStringLiteral("select Caption2 from %1 where ID=:id").arg(U(table)),
                    {{"id", leaf}})
            .toString();
    context.parentIndex =
        conn_
            .Scalar(QStringLiteral("select PID from %1 where ID=:id").arg(U(table)), {{"id", leaf}})
            .toString();
    return ComputeAncestry(conn_, U(table), context);
  }

  void Parties() {
    // One function makes both kinds of party; they differ in the first code, the category tree,
    // the target list and the prefix of their field names.
    const auto make = [&](int n, int firstCode, const MasterKind& kind, const char* table,
                          const std::vector<int>& leaves, std::vector<Party>& out, bool customer) {
      MasterStore store(kind, conn_);
      for (int i = 0; i < n; ++i) {
        Party p;
        // Customers count up from 80001 and suppliers from 90001. The two ranges stay apart up to
        // 10000 customers, which is volume 2.
        p.code = QString::number(firstCode + i).rightJustified(5, '0');
        // Three syllables and a trade allow 30 * 30 * 30 * 6 = 162000 names, so a repeat is
        // possible. From the 901st party on, the index at the end makes each name differ from the
        // others that carry one.
        p.name = Any(kSyllables) + Any(kSyllables) + Any(kSyllables) + Any(kTrades) +
                 (i >= 900 ? QString::number(i) : QString());
        p.initials = PinyinInitials(p.name);
        p.address =
            QStringLiteral("%1市%2路%3号").arg(Any(kSyllables), Any(kSyllables)).arg(Pick(900) + 1);
        p.contact = Any(kSalesmen);
        // The number is padded with zeros to nine digits, so a draw of 5 becomes 000000005 and the
        // whole always has eleven digits.
        p.phone = QStringLiteral("13%1").arg(Pick(1000000000), 9, 10, QChar('0'));
        const QString prefix = customer ? QStringLiteral("kh") : QStringLiteral("gys");
        // The prefix yields khbh, khmc, khdz and zdkhbh for a customer, and gysbh, gysmc, gysdz
        // and zdgysbh for a supplier. Only the master rows make this distinction; in the documents
        // both use the kh columns.
        QVariantMap v{{prefix + "bh", p.code},
                      {prefix + "mc", p.name},
                      {prefix + "dz", p.address},
                      {"lxr", p.contact},
                      {"lxdh", p.phone},
                      {"bzsm", QString()},
                      {"zd" + prefix + "bh", p.code}};
        store.Insert(v, Ancestry(table, leaves));
        out.push_back(p);
      }
    };
    make(Count(kCustomers), 80001, CustomerKind(), "jf_qyb", customerLeaves_, customers_, true);
    make(Count(kSuppliers), 90001, SupplierKind(), "jf_qybgys", supplierLeaves_, suppliers_, false);
  }

  void GoodsItems() {
    MasterStore store(GoodsKind(), conn_);
    const int n = Count(kGoods);
    for (int i = 0; i < n; ++i) {
      Goods g;
      g.code = QString::number(10001 + i);
      // The suffix runs from 0 to 96 and starts over. With 8 materials and 10 items there are at
      // most 7760 names, so among 20000 goods names do repeat and only the code tells them apart.
      g.name = Any(kMaterials) + Any(kItems) + QString::number(i % 97);
      // Ranges from M2x5 to M31x100, the second figure in steps of 5.
      g.model = QStringLiteral("M%1x%2").arg(Pick(30) + 2).arg((Pick(20) + 1) * 5);
      g.unit = Any(kUnits);
      g.initials = PinyinInitials(g.name);
      // Drawn in whole cents, from 0.10 to 200.09.
      g.purchasePrice = (Pick(20000) + 10) / 100.0;
      // Adds 30 percent and rounds to the cent: 12.34 * 130 = 1604.2, rounded to 1604, gives
      // 16.04.
      g.salesPrice = std::round(g.purchasePrice * 130) / 100.0;
      QVariantMap v{{"spbh", g.code},    {"spmc", g.name},          {"xhgg", g.model},
                    {"dw", g.unit},      {"jhdj", g.purchasePrice}, {"xsdj", g.salesPrice},
                    {"bzsm", QString()}, {"zdspbh", g.code}};
      // The third argument, 0 to 499, is passed for goods alone; the parties are inserted without
      // it.
      store.Insert(v, Ancestry("jf_qybsp", goodsLeaves_), Pick(500));
      goods_.push_back(g);
    }
    // Adds one list per customer in the order of customers_, so assortments_[c] belongs to
    // customers_[c]. The entries are positions in goods_, and low positions come up more often.
    for (size_t c = 0; c < customers_.size(); ++c) {
      std::vector<int> assortment;
      for (int k = 0; k < kAssortment; ++k) assortment.push_back(Skewed(n));
      assortments_.push_back(std::move(assortment));
    }
  }

  // The party columns a document row carries, the initials under the given name.
  static Params PartyValues(const Party& p, const char* initials) {
    // Line tables call the initials column khpyzjh and header tables pyzjh, hence the parameter.
    // Suppliers pass through here as well, because the purchase tables also use the kh names.
    return {{"khbh", p.code},       {"khmc", p.name},   {"khdz", p.address},
            {initials, p.initials}, {"lxr", p.contact}, {"lxdh", p.phone}};
  }
  // The purchase price goes along as jhdj, while the line's own price dj is left to the caller,
  // who may be selling or buying.
  static Params GoodsValues(const Goods& g) {
    return {{"spbh", g.code},        {"spmc", g.name}, {"xhgg", g.model},
            {"sppyzjh", g.initials}, {"dw", g.unit},   {"jhdj", g.purchasePrice}};
  }
  // The lists are strung together and not merged, so a name given in two parts would stand in the
  // result twice; the callers keep the names apart.
  static Params Joined(std::initializer_list<Params> parts) {
    Params all;
    for (const Params& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  // Serial 7 with four digits ends the number in 0007. Padding does not cut, so serial 10000 would
  // make the number one digit longer; the daily counts are capped at 9999 for that reason.
  static QString Number(const char* prefix, const QDate& day, int serial, int digits = 4) {
    return U(prefix) + day.toString(QStringLiteral("yyMMdd")) +
           QString::number(serial).rightJustified(digits, '0');
  }

  // A document line before it is written: the goods, quantity and price, and
  // what a later return gives back of it.
  struct PlannedLine {
    // A position in goods_, not a goods code.
    int goods;
    // Quantities are drawn as whole numbers but held as double for the sums. The returned part
    // stays 0 unless PlanReturn sets it, and does not exceed the quantity.
    double quantity, price, returned = 0;
  };

  // Up to `count` distinct goods, each drawn by pick.
  template <class F>
  std::vector<PlannedLine> PlanLines(int count, F pick) {
    std::vector<PlannedLine> lines;
    std::set<int> used;
    for (int l = 0; l < count; ++l) {
      // A goods item drawn again is dropped and not replaced, so a document may end up with fewer
      // lines than count. The first draw always goes in, so a count of 1 or more gives at least
      // one line, which PlanReturn depends on.
      const auto [gi, quantity, price] = pick();
      if (used.insert(gi).second) lines.push_back({gi, quantity, price});
    }
    return lines;
  }

  // Some lines of a note given back (at least one), each part of its quantity.
  void PlanReturn(std::vector<PlannedLine>& lines) {
    // Each line has a chance of one in three. With a quantity of 5 the returned part is 1 to 5, so
    // a line can also come back whole.
    for (PlannedLine& line : lines)
      if (Pick(3) == 0) line.returned = 1 + Pick(int(line.quantity));
    // Without this, a note chosen for a return could get a return header with no lines. Taking
    // front() requires that the list is not empty.
    if (std::none_of(lines.begin(), lines.end(),
                     [](const PlannedLine& l) { return l.returned > 0; }))
      lines.front().returned = 1;
  }

  // A return's date, a few days after its note, and its number of that day.
  QString ReturnNumber(const char* prefix, const QDate& noteDay, std::map<QDate, int>& serials,
                       QDate& day) {
    // One to fourteen days after the note but not later than today, so a note written today is
    // also returned today. The date is handed back through day.
    day = std::min(QDate::currentDate(), noteDay.addDays(1 + Pick(14)));
    // The serial counts per return date and not per note date, as notes of different days can be
    // returned on the same day. The map therefore has to live through the whole run; a date not
    // seen before starts at 0, and its first return gets 0001.
    return Number(prefix, day, ++serials[day]);
  }

  // Lines go to the order's line table and, shipped, to the outbound note's;
  // a few notes get a return, whose figures the note and the order carry.
  void SalesDocuments() {
    const QDate today = QDate::currentDate();
    const QDate first = today.addYears(-years_);
    const QString orderLineSql = QStringLiteral(
        "insert into dd_mxb(ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spmc,xhgg,sppyzjh,dw,spbh,"
        "ddsl,dj,ddje,czy,yjrq,drq,bzsm,yjsl,wjsl,jhdj,htbh,fkfs,shfs,ddzt) values(:ddbh,:khbh,"
        ":khmc,:khdz,:khpyzjh,:lxr,:lxdh,:ywy,:spmc,:xhgg,:sppyzjh,:dw,:spbh,:ddsl,:dj,:ddje,"
        ":czy,:yjrq,:drq,:bzsm,:yjsl,:wjsl,:jhdj,:htbh,:fkfs,:shfs,:ddzt)");
    const QString orderSql = QStringLiteral(
        "insert into dd_hzb(ddbh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,ddsl,ddje,yfkje,wfkje,fhje,"
        "drq,czy,bzsm,htbh,fkfs,shfs,ddzt) values(:ddbh,:khbh,:khmc,:khdz,:pyzjh,:lxr,:lxdh,"
        ":ywy,:ddsl,:ddje,:yfkje,:wfkje,:fhje,:drq,:czy,:bzsm,:htbh,:fkfs,:shfs,:ddzt)");
    const QString outLineSql = QStringLiteral(
        "insert into dd_ckmxb(ddbh,xsdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,"
        "sppyzjh,dw,sl,dj,je,jhdj,thsl,thje,drq,czy,bzsm,htbh,ddzt) values(:ddbh,:xsdh,:khbh,"
        ":khmc,:khdz,:khpyzjh,:lxr,:lxdh,:ywy,:spbh,:spmc,:xhgg,:sppyzjh,:dw,:sl,:dj,:je,:jhdj,"
        ":thsl,:thje,:drq,:czy,'',:htbh,:ddzt)");
    const QString outSql = QStringLiteral(
        "insert into dd_ckhzb(ddbh,xsdh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,sl,je,thsl,thje,llje,"
        "thllje,drq,czy,bzsm,htbh,ddzt) values(:ddbh,:xsdh,:khbh,:khmc,:khdz,:pyzjh,:lxr,:lxdh,"
        ":ywy,:sl,:je,:thsl,:thje,:llje,:thllje,:drq,:czy,'',:htbh,:ddzt)");
    const QString returnLineSql = QStringLiteral(
        "insert into dd_ckmxbth(ddbh,xsdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,"
        "sppyzjh,dw,sl,dj,je,jhdj,drq,czy,bzsm,htbh,ddzt) values(:ddbh,:xsdh,:khbh,:khmc,:khdz,"
        ":khpyzjh,:lxr,:lxdh,:ywy,:spbh,:spmc,:xhgg,:sppyzjh,:dw,:sl,:dj,:je,:jhdj,:drq,'admin',"
        "'',:htbh,'未打印')");
    const QString returnSql = QStringLiteral(
        "insert into dd_ckhzbth(ddbh,xsdh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,sl,je,llje,drq,czy,"
        "bzsm,htbh,ddzt) values(:ddbh,:xsdh,:khbh,:khmc,:khdz,:pyzjh,:lxr,:lxdh,:ywy,:sl,:je,0,"
        ":drq,'admin','',:htbh,'未打印')");
    const QString moneySql = QStringLiteral(
        "insert into dd_hkb(zddh,sgdh,qkdh,khbh,khmc,lxdh,zy,hkje,djrq,bz,skfs,czy,bzsm) "
        "values(:zddh,'',:qkdh,:khbh,:khmc,:lxdh,'货款',:hkje,:djrq,'应收款',:skfs,'admin','')");
    std::map<QDate, int> returnSerials;
    std::vector<QString> recentOrders;
    int orders = 0, lines = 0, returns = 0;
    // Both ends are included, so even with 0 years there is one day, today.
    for (QDate day = first; day <= today; day = day.addDays(1)) {
      const int count = std::min(9999, PerDay(kOrdersPerDay));
      std::vector<QString> ofDay;
      // Counts the shipped orders only: if orders 1 and 3 of a day ship, their outbound notes end
      // in 0001 and 0002.
      int outSerial = 0;
      for (int o = 1; o <= count; ++o) {
        const int c = Pick(int(customers_.size()));
        const Party& p = customers_[c];
        const QString no = Number("DD", day, o);
        const QString status = Any(kStatuses);
        const QString salesman = Any(kSalesmen);
        const QString payment = Any(kPayments);
        // One order in ten gets a reference from HT0 to HT2999. It is made up on the spot and not
        // looked up among the contracts, which Offers writes later and numbers in other forms.
        const QString contract = Pick(10) == 0 ? QStringLiteral("HT%1").arg(Pick(3000)) : QString();
        // Orders older than 20 days are shipped in 85 of 100 cases, newer ones in 30. An order
        // ships whole or not at all, and its outbound note has the order's own date.
        const bool shipped = day < today.addDays(-20) ? Pick(100) < 85 : Pick(100) < 30;
        const QString outNo = shipped ? Number("CK", day, ++outSerial) : QString();
        // Asks for 1 to 19 lines from the customer's own assortment, which is what makes the same
        // customer buy the same goods again and again.
        std::vector<PlannedLine> planned = PlanLines(1 + Pick(19), [&] {
          const int gi = assortments_[c][Pick(kAssortment)];
          return std::tuple{gi, double(1 + Pick(50)), goods_[gi].salesPrice};
        });
        // Only a shipped order has a note to give back from. The percentage is not even drawn for
        // the others, so changing the test would shift the later draws too.
        const bool returned = shipped && Pick(100) < kOutboundReturnPercent;
        if (returned) PlanReturn(planned);
        double qty = 0, amount = 0, profit = 0, backQty = 0, backAmount = 0, backProfit = 0;
        for (const PlannedLine& line : planned) {
          const Goods& g = goods_[line.goods];
          const double q = line.quantity, price = line.price;
          qty += q;
          amount += q * price;
          // What the outbound save stores: the lines at the goods' purchase price.
          profit += q * (price - g.purchasePrice);
          // A line of 5 at price 13 with purchase price 10, 2 of them returned, adds 65 to amount
          // and 15 to profit, and 26 and 6 to the returned amount and profit. The headers below
          // take these sums, so they match the lines.
          backQty += line.returned;
          backAmount += line.returned * price;
          backProfit += line.returned * (price - g.purchasePrice);
          const Params v = Joined({PartyValues(p, "khpyzjh"),
                                   GoodsValues(g),
                                   {{"ddbh", no},
                                    {"ywy", salesman},
                                    {"ddsl", q},
                                    {"dj", price},
                                    {"ddje", q * price},
                                    {"czy", "admin"},
                                    {"yjrq", day.addDays(7)},
                                    {"drq", day},
                                    {"bzsm", QString()},
                                    {"yjsl", shipped ? q : 0.0},
                                    {"wjsl", shipped ? 0.0 : q},
                                    {"htbh", contract},
                                    {"fkfs", payment},
                                    {"shfs", "送货"},
                                    {"ddzt", status}}});
          conn_.Execute(orderLineSql, v);
          ++lines;
          if (shipped)
            conn_.Execute(outLineSql, Joined({PartyValues(p, "khpyzjh"),
                                              GoodsValues(g),
                                              {{"ddbh", no},
                                               {"xsdh", outNo},
                                               {"ywy", salesman},
                                               {"sl", q},
                                               {"dj", price},
                                               {"je", q * price},
                                               {"thsl", line.returned},
                                               {"thje", line.returned * price},
                                               {"drq", day},
                                               {"czy", "admin"},
                                               {"htbh", contract},
                                               {"ddzt", status}}}));
          // Notes the customer and the goods item by position, for shipped and unshipped orders
          // alike; a pair seen before changes nothing.
          lastPrices_.insert({c, line.goods});
        }
        // What the order header and the outbound header share, ddbh included: on the outbound note
        // it is the order's number, and xsdh is the note's own.
        const Params common = Joined({PartyValues(p, "pyzjh"),
                                      {{"ddbh", no},
                                       {"ywy", salesman},
                                       {"drq", day},
                                       {"czy", "admin"},
                                       {"htbh", contract},
                                       {"ddzt", status}}});
        // yfkje starts at 0 and wfkje at the full amount; the money entries further down do not
        // update them. For a shipped order fhje is the amount less what came back, for example 65
        // - 26 = 39.
        conn_.Execute(orderSql,
                      Joined({common,
                              {{"ddsl", qty},
                               {"ddje", amount},
                               {"yfkje", 0.0},
                               {"wfkje", amount},
                               {"fhje", shipped ? amount - backAmount : 0.0},
                               {"bzsm", Pick(20) == 0 ? QStringLiteral("加急") : QString()},
                               {"fkfs", payment},
                               {"shfs", "送货"}}}));
        if (shipped)
          conn_.Execute(outSql, Joined({common,
                                        {{"xsdh", outNo},
                                         {"sl", qty},
                                         {"je", amount},
                                         {"llje", profit},
                                         {"thsl", backQty},
                                         {"thje", backAmount},
                                         {"thllje", backProfit}}}));
        // Each document points back through ddbh: on the return it holds the outbound note's
        // number, and xsdh holds the return's own. Only lines with a returned part are written,
        // and the header takes their sums.
        if (returned) {
          QDate returnDay;
          const QString returnNo = ReturnNumber("CT", day, returnSerials, returnDay);
          for (const PlannedLine& line : planned)
            if (line.returned > 0)
              conn_.Execute(returnLineSql, Joined({PartyValues(p, "khpyzjh"),
                                                   GoodsValues(goods_[line.goods]),
                                                   {{"ddbh", outNo},
                                                    {"xsdh", returnNo},
                                                    {"ywy", salesman},
                                                    {"sl", line.returned},
                                                    {"dj", line.price},
                                                    {"je", line.returned * line.price},
                                                    {"drq", returnDay},
                                                    {"htbh", contract}}}));
          conn_.Execute(returnSql, Joined({PartyValues(p, "pyzjh"),
                                           {{"ddbh", outNo},
                                            {"xsdh", returnNo},
                                            {"ywy", salesman},
                                            {"sl", backQty},
                                            {"je", backAmount},
                                            {"drq", returnDay},
                                            {"htbh", contract}}}));
          ++returns;
        }
        ofDay.push_back(no);
        ++orders;
      }
      // Money entries against orders of the last weeks.
      for (const QString& no : ofDay) recentOrders.push_back(no);
      // Keeps the newest 2000 orders, about 15 days' worth at volume 1, so money entries refer to
      // orders not long before them and the list does not grow with the years.
      if (recentOrders.size() > 2000)
        recentOrders.erase(recentOrders.begin(), recentOrders.end() - 2000);
      // Receipts and the payments of PurchaseDocuments go into the same table with the same CW
      // prefix and day. Receipts may use the serials 1 to 49999, and payments begin at 50001.
      const int entries = std::min(49999, PerDay(kMoneyPerDay));
      for (int m = 1; m <= entries && !recentOrders.empty(); ++m) {
        const QString& order = recentOrders[Pick(int(recentOrders.size()))];
        const Party& p = customers_[Pick(int(customers_.size()))];
        conn_.Execute(moneySql, {{"zddh", Number("CW", day, m, 5)},
                                 {"qkdh", order},
                                 {"khbh", p.code},
                                 {"khmc", p.name},
                                 {"lxdh", p.phone},
                                 {"hkje", double(100 + Pick(50000))},
                                 {"djrq", day},
                                 {"skfs", Any(kPayments)}});
      }
      // The counts are running totals since the first day and include this one.
      if (day.day() == 1 && day.month() == 1)
        Report("    %s: %d orders, %d lines\n", qPrintable(day.toString("yyyy")), orders, lines);
    }
    Report("    %d orders, %d lines, %d outbound returns\n", orders, lines, returns);
  }

  // Purchase orders with their inbound notes (a few given back in part) and
  // the payments to suppliers, numbered after the day's receipts.
  void PurchaseDocuments() {
    const QDate today = QDate::currentDate();
    // One text serves three line tables: %1 is the table, %2 and %4 are extra columns, and %3 and
    // %5 their placeholders. The texts given for %2 and %3, and for %4 and %5, must name the same
    // fields in the same order. The header text below works alike.
    const QString lineSql = QStringLiteral(
        "insert into %1(%2khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,sl,dj,"
        "je,jhdj,drq,czy,bzsm,ddzt%4) values(%3:khbh,:khmc,:khdz,:khpyzjh,:lxr,:lxdh,:ywy,:spbh,"
        ":spmc,:xhgg,:sppyzjh,:dw,:sl,:dj,:je,:jhdj,:drq,'admin','',:ddzt%5)");
    const QString headerSql = QStringLiteral(
        "insert into %1(%2khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,sl,je,drq,czy,bzsm,ddzt%4) "
        "values(%3:khbh,:khmc,:khdz,:pyzjh,:lxr,:lxdh,:ywy,:sl,:je,:drq,'admin','',:ddzt%5)");
    const QString poLine = lineSql.arg("dd_cgmxb", "cgdh,", ":cgdh,", "", "");
    const QString poHeader = headerSql.arg("dd_cghzb", "cgdh,", ":cgdh,", "", "");
    const QString inLine =
        lineSql.arg("dd_rkmxb", "ddbh,cgdh,", ":ddbh,:cgdh,", ",thsl,thje", ",:thsl,:thje");
    const QString inHeader =
        headerSql.arg("dd_rkhzb", "ddbh,cgdh,", ":ddbh,:cgdh,", ",thsl,thje", ",:thsl,:thje");
    // The return has the same two number columns as the inbound note but fills them one step on:
    // cgdh holds the inbound note's number and ddbh the return's own.
    const QString returnLine = lineSql.arg("dd_rkmxbth", "ddbh,cgdh,", ":ddbh,:cgdh,", "", "");
    const QString returnHeader = headerSql.arg("dd_rkhzbth", "ddbh,cgdh,", ":ddbh,:cgdh,", "", "");
    const QString paymentSql = QStringLiteral(
        "insert into dd_hkb(zddh,sgdh,qkdh,khbh,khmc,lxdh,zy,hkje,djrq,bz,skfs,czy,bzsm) "
        "values(:zddh,'',:qkdh,:khbh,:khmc,:lxdh,'货款',:hkje,:djrq,'应付款',:skfs,'admin','')");
    std::map<QDate, int> returnSerials;
    std::vector<QString> recentPurchases;
    int returns = 0;
    for (QDate day = today.addYears(-years_); day <= today; day = day.addDays(1)) {
      const int count = std::min(9999, PerDay(kPurchasesPerDay));
      for (int o = 1; o <= count; ++o) {
        const Party& s = suppliers_[Pick(int(suppliers_.size()))];
        // Both numbers use the same serial, so the third purchase order of a day goes with the
        // third inbound note. The inbound number is formed even when nothing has been received,
        // but then no row is written with it.
        const QString po = Number("CG", day, o), in = Number("RK", day, o);
        // Decided by age alone and without a draw: everything older than ten days has arrived in
        // full, nothing newer has.
        const bool received = day < today.addDays(-10);
        std::vector<PlannedLine> planned = PlanLines(1 + Pick(19), [&] {
          // Suppliers have no assortment; the draw goes over all goods and favours the low
          // positions. Quantities run from 10 to 209.
          const int gi = Skewed(int(goods_.size()));
          return std::tuple{gi, double(10 + Pick(200)), goods_[gi].purchasePrice};
        });
        const bool returned = received && Pick(100) < kInboundReturnPercent;
        if (returned) PlanReturn(planned);
        // Stays an invalid date unless there is a return; it is read only for lines with a
        // returned part and in the return header.
        QDate returnDay;
        const QString returnNo =
            returned ? ReturnNumber("JT", day, returnSerials, returnDay) : QString();
        double qty = 0, amount = 0, backQty = 0, backAmount = 0;
        for (const PlannedLine& line : planned) {
          const Goods& g = goods_[line.goods];
          const double q = line.quantity;
          qty += q;
          amount += q * line.price;
          backQty += line.returned;
          backAmount += line.returned * line.price;
          const Params v = Joined({PartyValues(s, "khpyzjh"),
                                   GoodsValues(g),
                                   {{"cgdh", po},
                                    {"ddbh", in},
                                    {"ywy", "采购员"},
                                    {"sl", q},
                                    {"dj", line.price},
                                    {"je", q * line.price},
                                    {"thsl", line.returned},
                                    {"thje", line.returned * line.price},
                                    {"drq", day},
                                    {"ddzt", "未打印"}}});
          // The same values serve both the purchase order and the inbound note. The purchase
          // order's statement has no :ddbh, :thsl or :thje, so this relies on Execute accepting
          // values that a statement does not use.
          conn_.Execute(poLine, v);
          if (received) conn_.Execute(inLine, v);
          if (line.returned > 0)
            conn_.Execute(returnLine, Joined({PartyValues(s, "khpyzjh"),
                                              GoodsValues(g),
                                              {{"cgdh", in},
                                               {"ddbh", returnNo},
                                               {"ywy", "采购员"},
                                               {"sl", line.returned},
                                               {"dj", line.price},
                                               {"je", line.returned * line.price},
                                               {"drq", returnDay},
                                               {"ddzt", "未打印"}}}));
        }
        const Params h = Joined({PartyValues(s, "pyzjh"),
                                 {{"cgdh", po},
                                  {"ddbh", in},
                                  {"ywy", "采购员"},
                                  {"sl", qty},
                                  {"je", amount},
                                  {"thsl", backQty},
                                  {"thje", backAmount},
                                  {"drq", day},
                                  {"ddzt", "未打印"}}});
        conn_.Execute(poHeader, h);
        if (received) conn_.Execute(inHeader, h);
        if (returned) {
          conn_.Execute(returnHeader, Joined({PartyValues(s, "pyzjh"),
                                              {{"cgdh", in},
                                               {"ddbh", returnNo},
                                               {"ywy", "采购员"},
                                               {"sl", backQty},
                                               {"je", backAmount},
                                               {"drq", returnDay},
                                               {"ddzt", "未打印"}}}));
          ++returns;
        }
        recentPurchases.push_back(po);
      }
      // The newest 300 purchase orders, about 15 days at volume 1.
      if (recentPurchases.size() > 300)
        recentPurchases.erase(recentPurchases.begin(), recentPurchases.end() - 300);
      // The number of payments is drawn once, in the loop's first part; drawn in the condition, it
      // would set a new limit on every round.
      for (int m = 1, n = PerDay(kPaymentsPerDay); m <= n && !recentPurchases.empty(); ++m) {
        const Party& s = suppliers_[Pick(int(suppliers_.size()))];
        conn_.Execute(paymentSql, {{"zddh", Number("CW", day, 50000 + m, 5)},
                                   {"qkdh", recentPurchases[Pick(int(recentPurchases.size()))]},
                                   {"khbh", s.code},
                                   {"khmc", s.name},
                                   {"lxdh", s.phone},
                                   {"hkje", double(100 + Pick(80000))},
                                   {"djrq", day},
                                   {"skfs", Any(kPayments)}});
      }
    }
    Report("    %d inbound returns\n", returns);
  }

  // Quotations (BJ, the delivery time in htbh) and contracts (HT, the typed
  // contract number in htbh, delivery place and date), with the quotations'
  // last prices.
  void Offers() {
    const QDate today = QDate::currentDate();
    const QString lineSql = QStringLiteral(
        "insert into %1(ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,ddsl,"
        "dj,ddje,jhdj,drq,czy,bzsm,htbh,ddzt) values(:ddbh,:khbh,:khmc,:khdz,:khpyzjh,:lxr,:lxdh,"
        ":ywy,:spbh,:spmc,:xhgg,:sppyzjh,:dw,:ddsl,:dj,:ddje,:jhdj,:drq,'admin','',:htbh,:ddzt)");
    const QString quotationSql = QStringLiteral(
        "insert into dd_bjhzb(ddbh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,ddsl,ddje,drq,czy,bzsm,htbh,"
        "fkfs,shfs,ddzt) values(:ddbh,:khbh,:khmc,:khdz,:pyzjh,:lxr,:lxdh,:ywy,:ddsl,:ddje,:drq,"
        "'admin','',:htbh,:fkfs,'送货',:ddzt)");
    const QString contractSql = QStringLiteral(
        "insert into dd_hthzb(ddbh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,ddsl,ddje,drq,czy,bzsm,htbh,"
        "fkfs,shfs,jhdd,jhrq,ddzt) values(:ddbh,:khbh,:khmc,:khdz,:pyzjh,:lxr,:lxdh,:ywy,:ddsl,"
        ":ddje,:drq,'admin','',:htbh,:fkfs,'',:jhdd,:jhrq,:ddzt)");
    const QString quotationLine = lineSql.arg("dd_bjmxb"), contractLine = lineSql.arg("dd_htmxb");
    // Runs on over the whole period, unlike the document serial, which starts at 1 each day.
    int contracts = 0;
    for (QDate day = today.addYears(-years_); day <= today; day = day.addDays(1)) {
      // Each day's quotations are written before its contracts; both draw from the same random
      // sequence, so swapping them would change the data.
      for (const bool contract : {false, true}) {
        const int count = std::min(9999, PerDay(contract ? kContractsPerDay : kQuotationsPerDay));
        for (int o = 1; o <= count; ++o) {
          const int c = Pick(int(customers_.size()));
          const Party& p = customers_[c];
          const QString no = Number(contract ? "HT" : "BJ", day, o);
          // The htbh column has two uses: a contract gets a number such as HT-000001, a quotation
          // a delivery time of 3 to 30 days.
          const QString terms = contract
                                    ? QStringLiteral("HT-%1").arg(++contracts, 6, 10, QChar('0'))
                                    : QStringLiteral("%1天").arg(3 + Pick(28));
          const QString salesman = Any(kSalesmen), status = Any(kStatuses);
          const std::vector<PlannedLine> planned = PlanLines(1 + Pick(19), [&] {
            const int gi = assortments_[c][Pick(kAssortment)];
            return std::tuple{gi, double(1 + Pick(100)), goods_[gi].salesPrice};
          });
          double qty = 0, amount = 0;
          for (const PlannedLine& line : planned) {
            qty += line.quantity;
            amount += line.quantity * line.price;
            conn_.Execute(contract ? contractLine : quotationLine,
                          Joined({PartyValues(p, "khpyzjh"),
                                  GoodsValues(goods_[line.goods]),
                                  {{"ddbh", no},
                                   {"ywy", salesman},
                                   {"ddsl", line.quantity},
                                   {"dj", line.price},
                                   {"ddje", line.quantity * line.price},
                                   {"drq", day},
                                   {"htbh", terms},
                                   {"ddzt", status}}}));
            // Only quotations are noted; a contract's lines leave no last price.
            if (!contract) quotedPrices_.insert({c, line.goods});
          }
          // Not const, as a contract adds its delivery place and date below. The shipping text
          // shfs is not among the values, because each of the two statements has it written in.
          Params header = Joined({PartyValues(p, "pyzjh"),
                                  {{"ddbh", no},
                                   {"ywy", salesman},
                                   {"ddsl", qty},
                                   {"ddje", amount},
                                   {"drq", day},
                                   {"htbh", terms},
                                   {"fkfs", Any(kPayments)},
                                   {"ddzt", status}}});
          if (contract) {
            header.push_back(
                {"jhdd", Pick(2) ? QStringLiteral("需方仓库") : QStringLiteral("供方仓库")});
            // Goes through DateText, 30 days after the document, whereas drq is bound as a date.
            header.push_back({"jhrq", DateText(day.addDays(30))});
          }
          conn_.Execute(contract ? contractSql : quotationSql, header);
        }
      }
    }
  }

  void LastPrices() {
    // The sets yield one row per customer and goods item, ordered by customer and then goods. The
    // price comes from goods_, where the sales and quotation lines took theirs, so it does not
    // matter which document was the last. The pairs from orders fill two tables, those from
    // quotations the third.
    const auto write = [&](const char* table, const std::set<std::pair<int, int>>& pairs) {
      const QString sql = QStringLiteral(
                              "insert into %1(khbh,khmc,spbh,spmc,xhgg,dj) "
                              "values(:khbh,:khmc,:spbh,:spmc,:xhgg,:dj)")
                              .arg(U(table));
      for (const auto& [c, gi] : pairs) {
        const Party& p = customers_[c];
        const Goods& g = goods_[gi];
        conn_.Execute(sql, {{"khbh", p.code},
                            {"khmc", p.name},
                            {"spbh", g.code},
                            {"spmc", g.name},
                            {"xhgg", g.model},
                            {"dj", g.salesPrice}});
      }
    };
    write("j_ddb", lastPrices_);
    write("j_ckb", lastPrices_);
    write("j_bjb", quotedPrices_);
  }

  // Borrowed from the caller and used by every step, so it has to stay open until Run returns.
  Connection& conn_;
  const int years_;
  // Scales the number of master rows and of documents per day, with 1 standing for the full
  // figures at the top; the length of the period depends on years_ alone.
  const double volume_;
  const bool report_;
  QRandomGenerator random_;
  std::vector<int> customerLeaves_, supplierLeaves_, goodsLeaves_;
  std::vector<Party> customers_, suppliers_;
  std::vector<Goods> goods_;
  std::vector<std::vector<int>> assortments_;
  // Pairs of positions in customers_ and goods_, not codes, so they hold only as long as neither
  // list is reordered.
  std::set<std::pair<int, int>> lastPrices_, quotedPrices_;
};

}  // namespace

// Deletes nothing beforehand, and ids and codes have fixed starting values, so the tables should
// not hold such rows yet. The report flag only controls the printing and has no effect on the
// data.
void GenerateShop(Connection& conn, int years, double volume, bool report) {
  Generator(conn, years, volume, report).Run();
}
