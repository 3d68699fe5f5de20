/*
 * Runs a register window of two tabs, receipts and payments, through one set of helpers that take
 * the tab as a parameter. BuildTab fills a MoneyRegisterTab; the constructor then copies its
 * widget pointers to the public member names and connects the handlers, which pass their tab to a
 * helper. A query goes from RunQuery through ReadList, which opens the list and keeps its
 * conditions, to ShowTotals, which fills the status bar both tabs share. Adding and deleting end
 * in a new query, so list and totals change together.
 */
#include "finance/ui/cwszgl.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "documents/ui/DocEditorRun.h"
#include "finance/MoneyEntryStore.h"
#include "finance/MoneyRegister.h"
#include "finance/MoneyVoucher.h"
#include "finance/ui/xzsr.h"
#include "finance/ui/xzzc.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/ReadOnlyGrid.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

namespace {

const char* const kHints[] = {
    "提示：添加收入记录，请点击“新增收入”按钮！",
    "(如果新增收入后，没有查询到记录，这个日期段改一下)",
    "比如可以选择2020-1-1到今天的日期，然后再点“查询统计”按钮！",
};

// Guards the reading of iid for a delete or a reprint; the open test comes first, so a closed list
// is not asked whether it is empty.
bool Listed(const Query& list) { return list.Active() && !list.IsEmpty(); }

}  // namespace

TFormcwszgl::TFormcwszgl(QWidget* parent) : TMdiChild<TFormcwszgl>(parent) {
  setWindowTitle(QStringLiteral("财务收支管理"));
  pgg1 = new QTabWidget(this);
  // Both tabs must be built before the member names below are assigned, because those copy
  // pointers that BuildTab sets.
  BuildTab(receipts_, ReceiptKind(), true);
  BuildTab(payments_, PaymentKind(), false);
  sb1 = new StatusPanels(this);
  sb1->setSizeGripEnabled(false);
  // Each pass adds a caption panel and then a value panel, so the captions take positions 0, 2 and
  // 4 and ShowTotals writes to 1, 3 and 5.
  for (const char* caption : {"合计收入", "合计支出", "结余金额"}) {
    sb1->AddPanel(90, false, QString::fromUtf8(caption));
    sb1->AddPanel(140, true);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pgg1, 1);
  layout->addWidget(sb1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询统计”"));

  // From here on each widget has two names, the tab's field and the public member, for one and the
  // same object; replacing a widget means setting both.
  Edit1 = receipts_.party;
  rbsr1 = receipts_.byMonth;
  rbsr2 = receipts_.byYear;
  Edit2 = receipts_.from;
  Edit3 = receipts_.to;
  BitBtn7 = Edit2->Button();
  BitBtn8 = Edit3->Button();
  BitBtn1 = receipts_.query;
  BitBtn2 = receipts_.add;
  BitBtn4 = receipts_.remove;
  BitBtn5 = receipts_.exportXls;
  BitBtn17 = receipts_.reprint;
  BitBtn19 = receipts_.design;
  BitBtn6 = receipts_.back;
  DBGridEh2 = receipts_.grid;
  Edit4 = payments_.party;
  rbzc1 = payments_.byMonth;
  rbzc2 = payments_.byYear;
  Edit5 = payments_.from;
  Edit6 = payments_.to;
  BitBtn9 = Edit5->Button();
  BitBtn10 = Edit6->Button();
  BitBtn11 = payments_.query;
  BitBtn12 = payments_.add;
  BitBtn14 = payments_.remove;
  BitBtn15 = payments_.exportXls;
  BitBtn18 = payments_.reprint;
  BitBtn20 = payments_.design;
  BitBtn16 = payments_.back;
  DBGridEh1 = payments_.grid;

  ConnectGuarded(rbsr1, this, &TFormcwszgl::rbsr1Click);
  ConnectGuarded(rbsr2, this, &TFormcwszgl::rbsr2Click);
  ConnectGuarded(rbzc1, this, &TFormcwszgl::rbzc1Click);
  ConnectGuarded(rbzc2, this, &TFormcwszgl::rbzc2Click);
  ConnectGuarded(BitBtn1, this, &TFormcwszgl::BitBtn1Click);
  ConnectGuarded(BitBtn11, this, &TFormcwszgl::BitBtn11Click);
  ConnectGuarded(BitBtn2, this, &TFormcwszgl::BitBtn2Click);
  ConnectGuarded(BitBtn12, this, &TFormcwszgl::BitBtn12Click);
  ConnectGuarded(BitBtn4, this, &TFormcwszgl::BitBtn4Click);
  ConnectGuarded(BitBtn14, this, &TFormcwszgl::BitBtn14Click);
  ConnectGuarded(BitBtn5, this, &TFormcwszgl::BitBtn5Click);
  ConnectGuarded(BitBtn15, this, &TFormcwszgl::BitBtn15Click);
  ConnectGuarded(BitBtn17, this, &TFormcwszgl::BitBtn17Click);
  ConnectGuarded(BitBtn18, this, &TFormcwszgl::BitBtn18Click);
  ConnectGuarded(BitBtn19, this, &TFormcwszgl::BitBtn19Click);
  ConnectGuarded(BitBtn20, this, &TFormcwszgl::BitBtn20Click);
  ConnectGuarded(BitBtn6, this, &TFormcwszgl::BitBtn6Click);
  ConnectGuarded(BitBtn16, this, &TFormcwszgl::BitBtn16Click);
  // Connected last on purpose: adding the first page already changes the current tab from -1 to 0,
  // and an earlier connection would run a query during construction.
  connect(pgg1, &QTabWidget::currentChanged, this, [this] { Guarded([&] { pgg1Change(); }); });
}

TFormcwszgl::~TFormcwszgl() = default;

// The tabs differ only in the texts taken from kind and in the red hint lines, which name the
// receipt button and are therefore asked for on the receipts tab alone.
void TFormcwszgl::BuildTab(MoneyRegisterTab& tab, const MoneyEntryKind& kind, bool hints) {
  // Only the address is kept, so the descriptor must outlive the tab; AddEntry also compares this
  // address to choose its dialog.
  tab.kind = &kind;
  tab.list = std::make_unique<Query>(&dbhouse->adoconn);
  tab.list->SetFetchOnDemand(true);  // years of entries: read as the grid shows them
  tab.page = new QWidget(pgg1);
  QWidget* page = tab.page;

  auto* filter = new QGroupBox(QStringLiteral("查询条件"), page);
  tab.party = new QLineEdit(filter);
  tab.byMonth = new QRadioButton(QStringLiteral("按月"), filter);
  tab.byYear = new QRadioButton(QStringLiteral("按年"), filter);
  // This marks the month preset but sets no dates; FormShow fills in the matching range.
  tab.byMonth->setChecked(true);
  auto* presets = new QButtonGroup(filter);
  presets->addButton(tab.byMonth);
  presets->addButton(tab.byYear);
  auto* range = new QGroupBox(QStringLiteral("日期段选择"), filter);
  tab.from = new TDateEdit(range);
  tab.to = new TDateEdit(range);
  tab.from->SetNextFocus(tab.to->Edit());
  auto* rangeLayout = new QHBoxLayout(range);
  rangeLayout->addWidget(new QLabel(QStringLiteral("日期从"), range));
  rangeLayout->addWidget(tab.from);
  rangeLayout->addWidget(new QLabel(QStringLiteral("到"), range));
  rangeLayout->addWidget(tab.to);

  auto button = [&](const QString& caption) { return new QPushButton(caption, filter); };
  tab.query = button(QStringLiteral("查询统计"));
  tab.add = button(kind.dialogCaption);
  tab.remove = button(kind.deleteCaption);
  tab.exportXls = button(QStringLiteral("导出Excel"));
  tab.reprint = button(QStringLiteral("重打印"));
  tab.design = button(QStringLiteral("报表设计"));
  tab.back = button(QStringLiteral("返回"));

  auto* fields = new QHBoxLayout;
  fields->addWidget(new QLabel(kind.FilterCaption(), filter));
  fields->addWidget(tab.party);
  fields->addWidget(tab.byMonth);
  fields->addWidget(tab.byYear);
  fields->addWidget(range);
  fields->addStretch();
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b :
       {tab.query, tab.add, tab.remove, tab.exportXls, tab.reprint, tab.design, tab.back})
    buttons->addWidget(b);
  buttons->addStretch();
  auto* filterLayout = new QVBoxLayout(filter);
  filterLayout->addLayout(fields);
  filterLayout->addLayout(buttons);
  if (hints)
    for (const char* hint : kHints) {
      auto* label = new QLabel(QString::fromUtf8(hint), filter);
      label->setStyleSheet(QStringLiteral("color: red"));
      filterLayout->addWidget(label);
    }

  // Both directions read the same nine fields; only the titles of qkdh, khbh, khmc and hkje come
  // from the kind. The query must also deliver iid, which no column shows but DeleteEntry and
  // Reprint read.
  tab.grid = MakeReadOnlyGrid(
      page, {
                GridColumn(QStringLiteral("zddh"), QStringLiteral("自动编号"), 120),
                GridColumn(QStringLiteral("qkdh"), kind.sourceCaption, 110),
                GridColumn(QStringLiteral("khbh"), kind.CodeCaption(), 90),
                GridColumn(QStringLiteral("khmc"), kind.NameCaption(), 200),
                GridColumn(QStringLiteral("zy"), QStringLiteral("摘要"), 160),
                GridColumn(QStringLiteral("hkje"), kind.amountColumnCaption, 100),
                GridColumn(QStringLiteral("djrq"), QStringLiteral("日期"), 90),
                GridColumn(QStringLiteral("bzsm"), QStringLiteral("备注"), 120),
                GridColumn(QStringLiteral("sgdh"), QStringLiteral("手工单号"), 100),
            });
  // The grid gets a bare pointer while the tab keeps ownership, so replacing tab.list later would
  // need this call again.
  tab.grid->SetDataSet(tab.list.get());

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(filter);
  layout->addWidget(tab.grid, 1);
  pgg1->addTab(page, kind.tabCaption);
}

// Puts both ranges on the current month but reads only the receipts; the payments are read when
// their tab is selected or their query button is pressed.
void TFormcwszgl::FormShow() {
  Edit1->clear();
  SetMonth(receipts_);
  SetMonth(payments_);
  BitBtn1Click();
}

// Runs from the first to the last day of the current month, using daysInMonth() for the varying
// length: on 10 February 2028 it gives 1 to 29 February.
void TFormcwszgl::SetMonth(MoneyRegisterTab& tab) {
  const QDate today = QDate::currentDate();
  tab.from->SetDate(QDate(today.year(), today.month(), 1));
  tab.to->SetDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

void TFormcwszgl::SetYear(MoneyRegisterTab& tab) {
  const int year = QDate::currentDate().year();
  tab.from->SetDate(QDate(year, 1, 1));
  tab.to->SetDate(QDate(year, 12, 31));
}

// The four presets only fill in the dates; the list and the totals keep their former range until
// the next query.
void TFormcwszgl::rbsr1Click() { SetMonth(receipts_); }
void TFormcwszgl::rbsr2Click() { SetYear(receipts_); }
void TFormcwszgl::rbzc1Click() { SetMonth(payments_); }
void TFormcwszgl::rbzc2Click() { SetYear(payments_); }

void TFormcwszgl::RunQuery(MoneyRegisterTab& tab) {
  reads_->Read(Undone::List, [&] { ReadList(tab); });
}

// Keeps the conditions returned by OpenMoneyList in the tab, so later totals follow the filter of
// the rows on display even when the fields have been edited since.
void TFormcwszgl::ReadList(MoneyRegisterTab& tab) {
  DocConditions conditions;
  // A date that does not read leaves the list closed and the totals as they were.
  if (!ShowingRefusals([&] {
        conditions = MoneyConditions({tab.party->text(), tab.from->text(), tab.to->text()});
      })) {
    tab.list->Close();
    return;
  }
  tab.conditions = OpenMoneyList(*tab.list, *tab.kind, conditions);
  ShowTotals(tab);
}

// Both tabs write to the same three value panels, so the figures belong to whichever tab was
// totalled last.
void TFormcwszgl::ShowTotals(const MoneyRegisterTab& tab) {
  const MoneyTotals totals = MoneyRegisterTotals(dbhouse->adoconn, tab.conditions);
  sb1->SetPanelText(1, PlainNumberText(totals.receipts));
  sb1->SetPanelText(3, PlainNumberText(totals.payments));
  sb1->SetPanelText(5, PlainNumberText(totals.balance));
}

void TFormcwszgl::BitBtn1Click() { RunQuery(receipts_); }
void TFormcwszgl::BitBtn11Click() { RunQuery(payments_); }

void TFormcwszgl::pgg1Change() {
  // Only the selected tab's list is open; the totals follow its filter.
  if (pgg1->currentWidget() == receipts_.page) {
    // The hidden tab's list can be closed without loss, because selecting that tab again comes
    // through this handler and reads it anew.
    payments_.list->Close();
    RunQuery(receipts_);
  } else {
    receipts_.list->Close();
    RunQuery(payments_);
  }
}

void TFormcwszgl::AddEntry(MoneyRegisterTab& tab, const QString& caption) {
  // The list is read again after the dialog, unless another program's lock
  // kept the dialog from opening: then nothing changed and the list stays.
  ThenReadAgain(
      [&] {
        // The pointer owns the dialog for this step only, so the dialog is gone before the list is
        // read again.
        std::unique_ptr<TMoneyEntryForm> dialog;
        // Compares addresses, not contents, which works because BuildTab stored the address of the
        // object ReceiptKind() returned; any other kind gets the payment dialog.
        if (tab.kind == &ReceiptKind())
          dialog = std::make_unique<TFormxzsr>(this);
        else
          dialog = std::make_unique<TFormxzzc>(this);
        // Each save shows the new entry in the list behind the dialog, and the
        // totals under the same filter.
        dialog->OnSaved = [this, &tab] {
          // The list is closed when the last query was refused for an unreadable date; the save
          // then leaves list and totals alone.
          if (!tab.list->Active()) return;
          tab.list->Refresh();
          ShowTotals(tab);
        };
        {
          // The inner block ends the name before Exec, so it covers iniClick alone and not what
          // the user does in the dialog afterwards.
          const ActionNamed opening(caption);
          dialog->iniClick();
        }
        Dialogs::Get().Exec(dialog.get());
      },
      [&] { RunQuery(tab); });
}

void TFormcwszgl::BitBtn2Click() { AddEntry(receipts_, BitBtn2->text()); }
void TFormcwszgl::BitBtn12Click() { AddEntry(payments_, BitBtn12->text()); }

// Deletes by the iid of the list's current row, after the user confirms; a closed or empty list
// returns before the question is asked. The new query also brings the totals up to date.
void TFormcwszgl::DeleteEntry(MoneyRegisterTab& tab) {
  if (!Listed(*tab.list)) return;
  if (!AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗？"))) return;
  MoneyEntryStore(dbhouse->adoconn).Delete(tab.list->AsInteger(QStringLiteral("iid")));
  RunQuery(tab);
}

void TFormcwszgl::BitBtn4Click() { DeleteEntry(receipts_); }
void TFormcwszgl::BitBtn14Click() { DeleteEntry(payments_); }

void TFormcwszgl::BitBtn5Click() { GridEhToXls(receipts_.list.get(), *DBGridEh2); }
void TFormcwszgl::BitBtn15Click() { GridEhToXls(payments_.list.get(), *DBGridEh1); }

// Fills the voucher from the entry behind the current row, looked up by its iid, and then previews
// it. When FillVoucher returns false, the print kind and the report object stay as they were.
void TFormcwszgl::Reprint(MoneyRegisterTab& tab) {
  if (!Listed(*tab.list)) return;
  // Behind another program's lock the print the user clicked was not done.
  const ActionNamed printing(tab.reprint->text());
  if (!FillVoucher(dbhouse->adoconn, tab.list->AsInteger(QStringLiteral("iid")), OperatorName))
    return;
  dbhouse->qkdst2.Close();  // the preview reads the new buffer row
  // A voucher marks no document, whatever was saved or printed before it.
  PrintDocKind = dkAccountStatement;
  // Both tabs share RMsdg, so the template is set anew from this tab's kind; otherwise a payment
  // could come out on the receipt voucher left from before.
  RMsdg = PrintJob(tab.kind->voucherTemplate);
  ShowingRefusals([&] { RMsdg.Preview(this); });
}

void TFormcwszgl::BitBtn17Click() { Reprint(receipts_); }
void TFormcwszgl::BitBtn18Click() { Reprint(payments_); }

// Designing needs only the template name, so it works without an open list or a selected row and
// leaves RMsdg untouched.
void TFormcwszgl::BitBtn19Click() { PrintJob::Design(ReceiptKind().voucherTemplate, this); }
void TFormcwszgl::BitBtn20Click() { PrintJob::Design(PaymentKind().voucherTemplate, this); }

void TFormcwszgl::BitBtn6Click() { close(); }
void TFormcwszgl::BitBtn16Click() { close(); }

// Closes the queries without destroying them; they belong to the tabs, and FormShow opens the
// receipts list again.
void TFormcwszgl::FormClose() {
  receipts_.list->Close();
  payments_.list->Close();
}
