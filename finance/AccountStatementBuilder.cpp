#include "finance/AccountStatementBuilder.h"

#include <optional>

#include "finance/StatementSources.h"
#include "masterdata/PartyKind.h"
#include "platform/db/MovingBar.h"
#include "platform/db/Refusal.h"
#include "platform/db/Rows.h"
#include "shell/common/TypedInput.h"
#include "shell/data/Schema.h"

namespace {

const char* const kClearRowsSql = "delete from x_cwmxb";
const char* const kClearSummariesSql = "delete from x_cwhzb";
const char* const kPartiesSql = "select %2,%3 from %1 order by %2,%3";
const QString kWorkTables[] = {QStringLiteral("x_cwmxb"), QStringLiteral("x_cwhzb")};
const int kReadSteps = 1000;
// A batch of years holds millions of rows: emptied in this many parts.
const int kClearSteps = 100;
// The values are bound by position, in the order they stand here.
const char* const kInsertRowSql =
    "insert into x_cwmxb(khbh,khmc,ksrq,jsrq,drq,strdrq,djh,spmc,xhgg,dw,sl,dj,je,yfkje,qkje,ye,"
    "bzsm,pxdrq,zdjh) values(:khbh,:khmc,:ksrq,:jsrq,:drq,:strdrq,:djh,:spmc,:xhgg,:dw,:sl,:dj,"
    ":je,:yfkje,:qkje,:ye,:bzsm,:pxdrq,'')";
enum RowValue {
  kRowCode = 1,
  kRowName,
  kRowStart,
  kRowEnd,
  kRowDate,
  kRowLabel,
  kRowNumber,
  kRowGoods,
  kRowModel,
  kRowUnit,
  kRowQuantity,
  kRowPrice,
  kRowAmount,
  kRowMoney,
  kRowArrears,
  kRowCredit,
  kRowRemark,
  kRowSortDate
};
// The summary's remark (bzsm) holds the statement's direction (the money
// entries' bz): each window shows the statements of its own direction.
const char* const kInsertSummarySql =
    "insert into x_cwhzb(khbh,khmc,lxr,lxdh,czhm,ksrq,jsrq,sqje,sqye,bqxsje,bqfkje,bqjyje,ye,dzrq,"
    "zdr,zdjh,bzsm) values(:khbh,:khmc,:lxr,:lxdh,'',:ksrq,:jsrq,:sqje,:sqye,:bqxsje,:bqfkje,"
    ":bqjyje,:ye,:dzrq,:zdr,'',:bzsm)";
enum SummaryValue {
  kSumCode = 1,
  kSumName,
  kSumPerson,
  kSumPhone,
  kSumStart,
  kSumEnd,
  kSumOpeningArrears,
  kSumOpeningCredit,
  kSumSales,
  kSumMoney,
  kSumClosingArrears,
  kSumClosingCredit,
  kSumDay,
  kSumOperator,
  kSumDirection
};

QString Sql(const char* text) { return QString::fromUtf8(text); }

// Whether a party outside the master table has a statement to show: goods,
// returns or money in the period, or a balance brought forward.
bool HasFigures(const StatementInputs& in, const StatementSummary& summary) {
  return !in.lines.empty() || !in.returns.empty() || !in.money.empty() ||
         summary.openingArrears != 0 || summary.openingCredit.value_or(0) != 0;
}

// The batch sorts the period's lines of every party and makes the work
// tables' indexes over all of its rows: sorts of hundreds of thousands of
// rows, which SQLite shares out to helper threads where the connection allows
// them (the program's collation is thread-safe). The batch allows them while
// it runs; the connection's own limit is set again afterwards.
class SortHelperThreads {
 public:
  explicit SortHelperThreads(Connection& conn)
      : conn_(conn), limit_(conn.Scalar(QStringLiteral("pragma threads")).toInt()) {
    conn_.Execute(QStringLiteral("pragma threads=%1").arg(kHelpers));
  }
  ~SortHelperThreads() {
    try {
      conn_.Execute(QStringLiteral("pragma threads=%1").arg(limit_));
    } catch (const DbError&) {  // the helpers stay allowed; nothing depends on it
    }
  }
  SortHelperThreads(const SortHelperThreads&) = delete;
  SortHelperThreads& operator=(const SortHelperThreads&) = delete;

 private:
  static constexpr int kHelpers = 4;
  Connection& conn_;
  int limit_;
};

// Writes the composed statements of one build, each row through the one
// compiled insert; what every row of a party or of the build shares is
// bound once.
class StatementWriter {
 public:
  StatementWriter(Connection& conn, const StatementDirection& direction,
                  const StatementDates& dates, const QString& operatorName)
      : rows_(conn, Sql(kInsertRowSql)), summaries_(conn, Sql(kInsertSummarySql)) {
    rows_.Bind(kRowStart, dates.start);
    rows_.Bind(kRowEnd, dates.end);
    summaries_.Bind(kSumStart, dates.start);
    summaries_.Bind(kSumEnd, dates.end);
    summaries_.Bind(kSumDay, dates.today);
    summaries_.Bind(kSumOperator, operatorName);
    summaries_.Bind(kSumDirection, direction.money->bz);
  }

  // Progress: one step per goods row.
  void Write(const QString& code, const QString& name, const ComposedStatement& statement,
             const PartyContact& contact, ProgressSink* goodsProgress) {
    rows_.Bind(kRowCode, code);
    rows_.Bind(kRowName, name);
    int goods = 0;
    if (goodsProgress) {
      for (const StatementRow& r : statement.rows) goods += r.kind == StatementRowKind::Goods;
      goodsProgress->Start(goods);
      goods = 0;
    }
    for (const StatementRow& r : statement.rows) {
      BindRowValue(kRowDate, r.date, bound_.date);
      BindRowValue(kRowLabel, r.label, bound_.label);
      BindRowValue(kRowNumber, r.number, bound_.number);
      BindRowValue(kRowGoods, r.goodsName, bound_.goodsName);
      BindRowValue(kRowModel, r.model, bound_.model);
      BindRowValue(kRowUnit, r.unit, bound_.unit);
      BindRowValue(kRowQuantity, r.quantity, bound_.quantity);
      BindRowValue(kRowPrice, r.price, bound_.price);
      BindRowValue(kRowAmount, r.amount, bound_.amount);
      BindRowValue(kRowMoney, r.money, bound_.money);
      BindRowValue(kRowArrears, r.arrears, bound_.arrears);
      BindRowValue(kRowCredit, r.credit, bound_.credit);
      BindRowValue(kRowRemark, r.remark, bound_.remark);
      BindRowValue(kRowSortDate, r.sortDate, bound_.sortDate);
      rowBound_ = true;
      rows_.Run();
      if (goodsProgress && r.kind == StatementRowKind::Goods) goodsProgress->Step(++goods);
    }
    const StatementSummary& s = statement.summary;
    summaries_.Bind(kSumCode, code);
    summaries_.Bind(kSumName, name);
    summaries_.Bind(kSumPerson, contact.person);
    summaries_.Bind(kSumPhone, contact.phone);
    summaries_.Bind(kSumOpeningArrears, s.openingArrears);
    summaries_.Bind(kSumOpeningCredit, s.openingCredit);
    summaries_.Bind(kSumSales, s.sales);
    summaries_.Bind(kSumMoney, s.money);
    summaries_.Bind(kSumClosingArrears, s.closingArrears);
    summaries_.Bind(kSumClosingCredit, s.closingCredit);
    summaries_.Run();
    if (goodsProgress) goodsProgress->Finish();
  }

 private:
  // Binds a row's value unless the row before had the same: the rows of a
  // note or a day share most of their texts, and a value stays bound.
  template <typename Value>
  void BindRowValue(int index, const Value& value, Value& bound) {
    if (rowBound_ && value == bound) return;
    rows_.Bind(index, value);
    bound = value;
  }

  RepeatedStatement rows_, summaries_;
  StatementRow bound_;     // the values bound for the last row written
  bool rowBound_ = false;  // whether a row was written yet
};

}  // namespace

AccountStatementBuilder::AccountStatementBuilder(Connection& conn,
                                                 const StatementDirection& direction,
                                                 const QDate& today, const QString& operatorName)
    : conn_(conn), direction_(direction), today_(today), operatorName_(operatorName) {}

StatementDates AccountStatementBuilder::ReadDates(const StatementPeriodText& period) const {
  if (period.start.isEmpty()) throw Refusal(QStringLiteral("账期开始日期不能为空！"));
  if (period.end.isEmpty()) throw Refusal(QStringLiteral("账期截止日期不能为空！"));
  return {RequireDate(period.start), RequireDate(period.end), today_};
}

void AccountStatementBuilder::InOneTransaction(const std::function<void()>& body) {
  const ActionNamed building(Undone::Build);
  try {
    Transaction t(conn_);
    body();
    t.Commit();
  } catch (const DbError& e) {
    // Another program's lock is the whole cause: its words say what became of the build.
    if (e.Locked()) throw Refusal(e.Shown());
    throw Refusal(QStringLiteral("对账统计没有完成，对账数据保持原样。\n%1").arg(e.Shown()));
  }
}

QString AccountStatementBuilder::Build(const QString& code, const QString& name,
                                       const StatementPeriodText& period, ProgressSink& progress) {
  if (code.isEmpty()) throw Refusal(direction_.money->EmptyCodeMessage());
  const StatementDates dates = ReadDates(period);
  // The party's reads before the transaction are steps of the build.
  const ActionNamed building(Undone::Build);
  // A code of no party would build a nameless statement of nothing.
  if (!NamesParty(conn_, direction_, code)) throw Refusal(NoPartyFoundMessage());
  QString partyName;
  InOneTransaction([&] {
    partyName = StatementPartyName(conn_, direction_, code, name);
    conn_.Execute(Sql(kClearRowsSql));
    conn_.Execute(Sql(kClearSummariesSql));
    StatementWriter writer(conn_, direction_, dates, operatorName_);
    writer.Write(
        code, partyName,
        ComposeStatement(ReadStatementInputs(conn_, direction_, code, dates.start, dates.end),
                         dates, Markers()),
        ReadPartyContact(conn_, direction_, code), &progress);
  });
  return partyName;
}

int AccountStatementBuilder::BuildAll(const StatementPeriodText& period, ProgressSink& progress) {
  const StatementDates dates = ReadDates(period);
  int built = 0;
  const SortHelperThreads helpers(conn_);
  InOneTransaction([&] {
    // The work tables are filled without their indexes, which are made once
    // after the last row. Emptying a batch of years frees its pages one by
    // one: a stage of its own, in parts the bar counts.
    progress.Stage(QStringLiteral("正在清除上次的对账数据"));
    for (const QString& table : kWorkTables) DropTableIndexes(conn_, table);
    ClearInParts(conn_, kWorkTables[0], progress, kClearSteps);
    conn_.Execute(Sql(kClearSummariesSql));
    std::vector<std::pair<QString, QString>> parties;
    for (Rows rows(conn_, Sql(kPartiesSql)
                              .arg(direction_.partyTable, direction_.partyCodeColumn,
                                   direction_.partyNameColumn));
         rows.Next();)
      parties.emplace_back(rows.Text(0), rows.Text(1));
    {
      // Each input read once for every party, in the parties' code order;
      // reading and sorting years of lines comes first, with its own bar.
      progress.Stage(QStringLiteral("正在读取单据和收付款"));
      progress.Start(kReadSteps);
      std::optional<StatementInputStream> stream;
      RunWithMovingBar(
          conn_, progress, 0, kReadSteps,
          StatementInputStream::EstimatedWork(conn_, direction_, dates.start, dates.end) /
              kReadSteps,
          [&] { stream.emplace(conn_, direction_, dates.start, dates.end); });
      StatementInputStream& inputs = *stream;
      // One step per party of the master table; the parties that are only in
      // the documents are few and take no step.
      progress.Stage(QStringLiteral("正在生成对账单"));
      progress.Start(static_cast<int>(parties.size()));
      const PartyContacts contacts(conn_, direction_);
      StatementWriter writer(conn_, direction_, dates, operatorName_);
      const MoneyMarkers markers = Markers();
      size_t next = 0;
      for (;;) {
        // A code of the documents that no party of the master table has
        // (the party was deleted, or typed by hand) comes in its place in
        // the code order, named as its documents name it.
        const std::optional<QString> unlisted = inputs.NextCode();
        if (unlisted &&
            (next == parties.size() || CollateText(*unlisted, parties[next].first) < 0)) {
          const StatementInputs& in = inputs.Inputs(*unlisted);
          if (unlisted->isEmpty()) continue;  // no party's code
          const ComposedStatement statement = ComposeStatement(in, dates, markers);
          if (!HasFigures(in, statement.summary)) continue;
          writer.Write(*unlisted, ReadDocumentsPartyName(conn_, direction_, *unlisted), statement,
                       PartyContact{QString(""), QString("")}, nullptr);
          ++built;
          continue;
        }
        if (next == parties.size()) break;
        const auto& [code, name] = parties[next++];
        writer.Write(code, name, ComposeStatement(inputs.Inputs(code), dates, markers),
                     contacts.Of(code), nullptr);
        ++built;
        progress.Step(static_cast<int>(next));
      }
    }
    progress.Stage(QStringLiteral("正在建立索引"));
    for (const QString& table : kWorkTables) CreateTableIndexes(conn_, table, progress);
    progress.Finish();
  });
  return built;
}

MoneyMarkers AccountStatementBuilder::Markers() const {
  return {direction_.moneyMarker, direction_.lateMoneyMarker};
}

void AccountStatementBuilder::Clear(Connection& conn) {
  Transaction t(conn);
  conn.Execute(Sql(kClearRowsSql));
  conn.Execute(Sql(kClearSummariesSql));
  t.Commit();
}
