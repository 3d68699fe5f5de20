// The account statement family TAccountStatementForm: tab 1 builds, shows,
// prints, exports and discards the statement of one party; the batch tab
// does the same for every party of the direction, viewed and printed party
// by party. Members (TFormcwskgl with customers, TFormcwskgl_fk with
// suppliers) derive from TMdiChild<member, TAccountStatementForm>.
#pragma once

#include <memory>
#include <optional>

#include "finance/StatementDirection.h"
#include "platform/db/Query.h"
#include "platform/report/PrintJob.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class QLineEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDateEdit;
class WindowReads;

class TAccountStatementForm : public TMdiChildForm {
  Q_OBJECT

 public:
  explicit TAccountStatementForm(const StatementDirection& direction, QWidget* parent = nullptr);

  QTabWidget* pgc;
  QWidget* TabSheet1;
  QWidget* TabSheet3;

  // Tab 1: one party's statement.
  QLineEdit* Edit1;      // party name, also the search text
  QPushButton* BitBtn9;  // ">>>" party search
  QLineEdit* Edit4;      // party code
  TDateEdit* Edit2;      // 账期开始日期
  TDateEdit* Edit3;      // 截止日期
  QProgressBar* pgg1;
  QPushButton* BitBtn1;   // 查询统计
  QPushButton* BitBtn5;   // 导出Excel
  QPushButton* BitBtn17;  // 打印
  QPushButton* BitBtn6;   // 返回
  QPushButton* BitBtn2;   // 报表设计
  QPushButton* BitBtn4;   // 删除当前对账数据
  DBGridEh* DBGridEh2;

  // The batch tab: every party's statement.
  TDateEdit* Edit8;       // 账期开始日期
  TDateEdit* Edit9;       // 截止日期
  QRadioButton* rbb1;     // 所有
  QRadioButton* rbb2;     // 欠款记录
  QRadioButton* rbb3;     // 结清款记录
  QPushButton* BitBtn18;  // 查询统计
  QPushButton* BitBtn22;  // 打印
  QPushButton* BitBtn25;  // 导出对账汇总Excel
  QPushButton* BitBtn19;  // 导出对账明细Excel
  QPushButton* BitBtn26;  // 报表设计
  QPushButton* BitBtn29;  // 删除当前对账数据
  QPushButton* BitBtn20;  // 返回
  QProgressBar* pgg2;
  QLabel* lblStage2;    // the part of the build under way
  DBGridEh* DBGridEh4;  // summary rows
  DBGridEh* DBGridEh5;  // the current party's statement rows

  // The statement tab 1 shows, the summary rows and the current party's rows.
  DataSet& Statement() { return statement_; }
  DataSet& Summaries() { return summaries_; }
  DataSet& PartyRows() { return partyRows_; }
  // The last print's job (its prepared pages); nullptr before the first.
  const PrintJob* LastPrint() const { return lastPrint_.get(); }

  void FormShow() override;
  void FormClose() override;
  void pgcChange();
  void BitBtn9Click();
  // Enter in the code field: the party search with the code's text.
  void Edit4KeyEnter();
  void BitBtn1Click();
  void BitBtn5Click();
  void BitBtn17Click();
  void BitBtn2Click();
  void BitBtn4Click();

  // The batch tab.
  void BitBtn18Click();
  void rbb1Click();
  void rbb2Click();
  void rbb3Click();
  void DBGridEh4CellClick();
  void BitBtn22Click();
  void BitBtn25Click();
  void BitBtn19Click();
  void BitBtn26Click();
  void BitBtn29Click();

 private:
  enum class SummaryFilter { All, Arrears, Settled };
  // Lists the summary rows the filter selects, the first current, and its statement.
  void ShowSummaries(SummaryFilter filter);
  // The same as the window's read (a radio button's click).
  void ReadSummaries(SummaryFilter filter);
  SummaryFilter CheckedFilter() const;
  // The statement rows of the current summary row's party, by its code; again
  // only when the party changed, unless forced.
  void ShowCurrentParty(bool force = false);
  // The party search for text (0/1/many hits); a party taken fills the name
  // and the code, and with focusStart the focus moves on to the start date,
  // as it does when nothing matches.
  void SearchParty(const QString& text, bool focusStart);
  QWidget* MakeSingleTab();
  QWidget* MakeBatchTab();
  // Tab 1 shows the stored statement (entry order) while the work tables hold
  // one party at most; a batch's rows are the batch tab's.
  void ShowStoredStatement();
  // The statement's preview through the direction's template; marks nothing.
  void Preview();

  const StatementDirection& direction_;
  WindowReads* reads_ = nullptr;
  Query statement_, summaries_, partyRows_;
  std::unique_ptr<PrintJob> lastPrint_;
  std::optional<QString> shownParty_;  // the code partyRows_ was opened on
};
