/*
 * Edits the program's settings on three pages: the entry lists in dd_fzb, the company row in
 * dd_yfgsmcb, and the print choices. The grid shows one query, entries_, which is reopened after
 * an entry is saved or deleted. The company page is written by its own button, to the database and
 * the settings file together. The check boxes and paper choices need no such button: their toggled
 * signals change AppGlobal and save it at once. FormShow fills the pages from the database and
 * AppGlobal.
 */
#include "shell/ui/cssz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/grid/DBGridEh.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/WindowReads.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"

namespace {
// Of the statements that read dd_fzb, only kListEntriesSql has a :bz parameter, so it is the one
// that must be opened with a list.
const char* const kAllEntriesSql = "select * from dd_fzb order by bz,nr ";
const char* const kAllEntriesByTextSql = "select * from dd_fzb  order by nr ";
const char* const kListEntriesSql = "select * from dd_fzb where bz= :bz order by nr ";
const char* const kAllEntriesAfterDeleteSql = "select * from dd_fzb order by bz, nr ";
const char* const kInsertEntrySql = "insert into dd_fzb(bz,nr)  values(:bz,:nr)";
const char* const kDeleteEntrySql = "delete from dd_fzb where iid= :iid ";
const char* const kCompanySql = "select * from dd_yfgsmcb ";
// There is no where clause: the table is taken to hold a single row, and whatever rows it has all
// get these values.
const char* const kUpdateCompanySql =
    "update dd_yfgsmcb set gsmc= :gsmc,gsdz= :gsdz,gsdh= :gsdh,gscz= :gscz,gslxr= :gslxr "
    ",gskhyh= :gskhyh,gszh= :gszh,gssh= :gssh ";
const char* const kInsertCompanySql =
    "insert into dd_yfgsmcb(gsmc,gsdz,gsdh,gscz,gslxr,gskhyh,gszh,gssh) "
    "values(:gsmc,:gsdz,:gsdh,:gscz,:gslxr,:gskhyh,:gszh,:gssh)";

// The company columns in the order of Edit24..Edit31, with their captions.
const char* const kCompanyColumns[][2] = {
    {"gsmc", "公司名称"}, {"gsdz", "公司地址"},   {"gsdh", "公司电话"}, {"gscz", "公司传真"},
    {"gslxr", "联系人"},  {"gskhyh", "开户银行"}, {"gszh", "公司账号"}, {"gssh", "公司税号"}};

// FormShow compares the stored word with 是, so any other value reads as off.
QString YesNo(bool on) { return on ? QStringLiteral("是") : QStringLiteral("否"); }
}  // namespace

// Builds the pages first and connects the signals last, so setting up the widgets runs no handler.
// Without dbhouse the window can still be built; entries_ then gets a null connection.
TFormcssz::TFormcssz(QWidget* owner)
    : QDialog(owner), entries_(dbhouse ? &dbhouse->adoconn : nullptr) {
  setObjectName(QStringLiteral("Formcssz"));
  setWindowTitle(QStringLiteral("基础参数设置"));
  PageControl1 = new QTabWidget(this);

  // 辅助设置
  auto* lists = new QWidget;
  ComboBox1 = new QComboBox(lists);
  ComboBox1->setEditable(true);
  // Typed text is used as the mark but does not join the offered items when Enter is pressed.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->addItems({QStringLiteral("付款方式"), QStringLiteral("送货方式"),
                       QStringLiteral("单据状态"), QStringLiteral("交货地点")});
  // Adding items to an empty box selects the first one; -1 leaves the text empty, which
  // ComboBox1Change and BitBtn17Click treat as no list chosen.
  ComboBox1->setCurrentIndex(-1);
  Edit23 = new QLineEdit(lists);
  DBGrid5 = new DBGridEh(lists);
  DBGrid5->SetColumns({GridColumn(QStringLiteral("bz"), QStringLiteral("标志"), 120),
                       GridColumn(QStringLiteral("nr"), QStringLiteral("内容"), 300)});
  DBGrid5->SetDataSet(&entries_);
  BitBtn17 = new QPushButton(QStringLiteral("保存"), lists);
  BitBtn18 = new QPushButton(QStringLiteral("删除"), lists);
  BitBtn19 = new QPushButton(QStringLiteral("刷新所有"), lists);
  BitBtn23 = new QPushButton(QStringLiteral("返回"), lists);
  cbjg = new QCheckBox(QStringLiteral("自动带出最近成交价格"), lists);
  cbsavedy = new QCheckBox(QStringLiteral("点保存按钮自动打印"), lists);
  auto* group = new QGroupBox(QStringLiteral("其它辅助设置"), lists);
  auto* entryForm = new QFormLayout;
  entryForm->addRow(QStringLiteral("标志"), ComboBox1);
  entryForm->addRow(QStringLiteral("内容"), Edit23);
  auto* entryButtons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn17, BitBtn18, BitBtn19, BitBtn23}) entryButtons->addWidget(b);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addLayout(entryForm);
  groupLayout->addLayout(entryButtons);
  groupLayout->addWidget(DBGrid5, 1);
  auto* listsLayout = new QVBoxLayout(lists);
  listsLayout->addWidget(group, 1);
  // What another program's lock kept unread: said over the entries, read again on 刷新所有.
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“%1”").arg(BitBtn19->text()),
                                 groupLayout, 2);
  listsLayout->addWidget(cbjg);
  listsLayout->addWidget(cbsavedy);
  PageControl1->addTab(lists, QStringLiteral("辅助设置"));

  // 公司信息设置
  auto* company = new QWidget;
  auto* companyGroup = new QGroupBox(QStringLiteral("打印合同要用到(乙方)"), company);
  auto* companyForm = new QFormLayout(companyGroup);
  // Goes through the addresses of the members so that the loop sets the members themselves. It
  // must run before the next loop, where CompanyEdit reads them.
  for (QLineEdit** edit : {&Edit24, &Edit25, &Edit26, &Edit27, &Edit28, &Edit29, &Edit30, &Edit31})
    *edit = new QLineEdit(companyGroup);
  for (int i = 0; i < 8; ++i)
    companyForm->addRow(QString::fromUtf8(kCompanyColumns[i][1]), CompanyEdit(i));
  BitBtn20 = new QPushButton(QStringLiteral("保存"), company);
  BitBtn21 = new QPushButton(QStringLiteral("返回"), company);
  auto* companyButtons = new QHBoxLayout;
  companyButtons->addStretch();
  companyButtons->addWidget(BitBtn20);
  companyButtons->addWidget(BitBtn21);
  auto* companyLayout = new QVBoxLayout(company);
  companyLayout->addWidget(companyGroup);
  companyLayout->addLayout(companyButtons);
  companyLayout->addStretch();
  PageControl1->addTab(company, QStringLiteral("公司信息设置"));

  // 打印纸张选择
  auto* paper = new QWidget;
  auto* paperGroup = new QGroupBox(QStringLiteral("打印纸张选择"), paper);
  rrbb1 = new QRadioButton(QStringLiteral("A4三等份(规格：241X93)"), paperGroup);
  rrbb2 = new QRadioButton(QStringLiteral("A4二等份(规格：241X140)"), paperGroup);
  rrbb3 = new QRadioButton(QStringLiteral("A4整张纸"), paperGroup);
  rrbb1->setChecked(true);  // the initial choice, set before any handler is connected
  ccbb1 = new QCheckBox(QStringLiteral("启用打印商品编号"), paperGroup);
  ccbb2 = new QCheckBox(QStringLiteral("启用出库单打印单价和金额"), paperGroup);
  auto* paperLayout = new QVBoxLayout(paperGroup);
  for (QWidget* w :
       {static_cast<QWidget*>(rrbb1), static_cast<QWidget*>(rrbb2), static_cast<QWidget*>(rrbb3),
        static_cast<QWidget*>(ccbb1), static_cast<QWidget*>(ccbb2)})
    paperLayout->addWidget(w);
  BitBtn22 = new QPushButton(QStringLiteral("返回"), paper);
  auto* paperButtons = new QHBoxLayout;
  paperButtons->addStretch();
  paperButtons->addWidget(BitBtn22);
  auto* paperPage = new QVBoxLayout(paper);
  paperPage->addWidget(paperGroup);
  paperPage->addLayout(paperButtons);
  paperPage->addStretch();
  PageControl1->addTab(paper, QStringLiteral("打印纸张选择"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  resize(620, 480);

  connect(ComboBox1, &QComboBox::currentTextChanged, this, &TFormcssz::ComboBox1Change);
  connect(BitBtn17, &QPushButton::clicked, this, &TFormcssz::BitBtn17Click);
  connect(BitBtn18, &QPushButton::clicked, this, &TFormcssz::BitBtn18Click);
  connect(BitBtn19, &QPushButton::clicked, this, &TFormcssz::BitBtn19Click);
  // A failed company save is rethrown out of BitBtn20Click once its changes to the settings are
  // taken back; this click is connected through ConnectGuarded.
  ConnectGuarded(BitBtn20, this, &TFormcssz::BitBtn20Click);
  for (QPushButton* b : {BitBtn21, BitBtn22, BitBtn23})
    connect(b, &QPushButton::clicked, this, &TFormcssz::ReturnClick);
  // A state change is a click, whether the operator or FormShow made it.
  connect(cbjg, &QCheckBox::toggled, this, &TFormcssz::cbjgClick);
  connect(cbsavedy, &QCheckBox::toggled, this, &TFormcssz::cbsavedyClick);
  connect(ccbb1, &QCheckBox::toggled, this, &TFormcssz::ccbb1Click);
  connect(ccbb2, &QCheckBox::toggled, this, &TFormcssz::ccbb2Click);
  // Switching from one paper to another toggles two buttons, one off and one on. Only the one
  // going on is handled, so a switch saves once and with the new choice.
  connect(rrbb1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rrbb1Click();
  });
  connect(rrbb2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rrbb2Click();
  });
  connect(rrbb3, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rrbb3Click();
  });
}

// Closes the query while its grid still exists, since child widgets go only with the base class.
// The connection belongs to dbhouse, so nothing is closed when that is already gone.
TFormcssz::~TFormcssz() {
  if (dbhouse) FormClose();
}

// i must be 0 to 7 and is not checked. The order has to match kCompanyColumns: 2 gives Edit26,
// which holds gsdh.
QLineEdit* TFormcssz::CompanyEdit(int i) const {
  QLineEdit* const edits[] = {Edit24, Edit25, Edit26, Edit27, Edit28, Edit29, Edit30, Edit31};
  return edits[i];
}

// A null list means the statement takes no :bz; an empty but non-null one would still be set as
// the parameter. The read is noted under Undone::List, apart from the company's Undone::Read, so
// BitBtn19Click can ask about the company alone.
void TFormcssz::OpenEntries(const QString& sql, const QString& list) {
  Query& q = entries_;
  q.Close();
  q.SetSQL(sql);
  if (!list.isNull()) q.SetParam(QStringLiteral("bz"), list);
  reads_->Read(Undone::List, [&] { q.Open(); });
}

// The fields are set only after Open has returned, so a read that fails there leaves them as they
// were. A table without a row clears all eight.
void TFormcssz::ReadCompany() {
  reads_->Read(Undone::Read, [&] {
    Query q(&dbhouse->adoconn);
    q.SetSQL(QString::fromUtf8(kCompanySql));
    q.Open();
    for (int i = 0; i < 8; ++i)
      CompanyEdit(i)->setText(q.IsEmpty() ? QString()
                                          : q.AsString(QString::fromUtf8(kCompanyColumns[i][0])));
  });
}

// Setting a box that changes state runs its click handler, which writes the same value back and
// saves. With strdyspbh at 是 and ccbb1 off, ccbb1Click stores 是 again. Each handler changes only
// its own settings, so those still to be read here stay intact.
void TFormcssz::FormShow() {
  PageControl1->setCurrentIndex(0);
  OpenEntries(QString::fromUtf8(kAllEntriesSql));
  ReadCompany();
  const QString yes = QStringLiteral("是");
  ccbb1->setChecked(AppGlobal->strdyspbh == yes);
  cbjg->setChecked(AppGlobal->strdcjg == yes);
  cbsavedy->setChecked(AppGlobal->str_savedy == yes);
  ccbb2->setChecked(AppGlobal->s_qydj == yes);
  // The stored number is the count of parts the sheet is divided into, from 3 down to 1 for the
  // whole sheet. On the first showing rrbb1 is already checked, so "3" toggles nothing and saves
  // nothing; "2" runs rrbb2Click. Any other value leaves the choice as it stands.
  if (AppGlobal->strdyxz == QLatin1String("3"))
    rrbb1->setChecked(true);
  else if (AppGlobal->strdyxz == QLatin1String("2"))
    rrbb2->setChecked(true);
  else if (AppGlobal->strdyxz == QLatin1String("1"))
    rrbb3->setChecked(true);
}

void TFormcssz::FormClose() { entries_.Close(); }

// Runs at each typed character as well as at a pick from the list. The match on bz is exact, so a
// half-typed 付款 does not find the entries of 付款方式.
void TFormcssz::ComboBox1Change() {
  const QString list = ComboBox1->currentText();
  if (list.isEmpty())
    OpenEntries(QString::fromUtf8(kAllEntriesByTextSql));
  else
    OpenEntries(QString::fromUtf8(kListEntriesSql), list);
}

// The mark may be one typed by hand, not just one of the four offered; saving an entry under it is
// all it takes to start a new list.
void TFormcssz::BitBtn17Click() {
  const QString list = ComboBox1->currentText();
  if (list.isEmpty()) {
    ShowMessage(QStringLiteral("标志不能为空！"));
    return;
  }
  if (Edit23->text().isEmpty()) {
    ShowMessage(QStringLiteral("内容不能为空！"));
    return;
  }
  Query q(&dbhouse->adoconn);
  q.Close();
  q.SetSQL(QString::fromUtf8(kInsertEntrySql));
  q.SetParam(QStringLiteral("bz"), list);
  q.SetParam(QStringLiteral("nr"), Edit23->text());
  q.ExecSQL();
  // Reached only once the insert has returned, so a throw from ExecSQL leaves the typed text for
  // another try. The list is then reopened to show the new entry.
  Edit23->clear();
  OpenEntries(QString::fromUtf8(kListEntriesSql), list);
}

void TFormcssz::BitBtn18Click() {
  const Query& entries = entries_;
  // With no row to delete, the method ends before asking anything.
  if (!entries.Active() || entries.RecordCount() == 0) return;
  if (!AskYesNo(QStringLiteral("您确定要删你选择的这条记录吗？"))) return;
  // Lives until the method returns, so it spans the reopening of the entries as well as the
  // delete.
  const ActionNamed deleting(Undone::Delete);
  Query q(&dbhouse->adoconn);
  q.Close();
  q.SetSQL(QString::fromUtf8(kDeleteEntrySql));
  // The row is found by its iid, since bz and nr together need not be unique as far as this window
  // checks.
  q.SetParam(QStringLiteral("iid"), entries.AsInteger(QStringLiteral("iid")));
  q.ExecSQL();
  // Shows the entries of all lists again, even if the grid was narrowed to one before; ComboBox1
  // keeps its text.
  OpenEntries(QString::fromUtf8(kAllEntriesAfterDeleteSql));
}

void TFormcssz::BitBtn19Click() {
  // The company's fields are read again only when they were not read: typed ones stay.
  const bool company = reads_->Unread(Undone::Read);
  OpenEntries(QString::fromUtf8(kAllEntriesSql));
  if (company) ReadCompany();
}

void TFormcssz::BitBtn20Click() {
  // Both statements take the same eight named values, so a new column has to go into
  // kCompanyColumns, the update, the insert and CompanyEdit alike.
  Params params;
  for (int i = 0; i < 8; ++i)
    params.emplace_back(QString::fromUtf8(kCompanyColumns[i][0]), CompanyEdit(i)->text());
  Connection& conn = dbhouse->adoconn;
  {
    // A database without the company row gets one, so the save is never lost.
    Transaction t(conn);
    if (conn.Execute(QString::fromUtf8(kUpdateCompanySql), params) == 0)
      conn.Execute(QString::fromUtf8(kInsertCompanySql), params);
    // The commit is handed over as a function so that it runs after the settings file is written
    // but while the transaction is still open.
    SaveCompanySettings([&] { t.Commit(); });
  }
  ShowMessage(QStringLiteral("保存成功！"));
}

void TFormcssz::SaveCompanySettings(const std::function<void()>& commit) {
  // The goods statements and the return prints name the shop from the settings
  // file: they get the same name, address and phone as every other paper. A
  // file that cannot be written keeps the values it had and undoes the save;
  // a commit that fails (another program reading the database) takes the
  // file's values back too, so file and database never disagree.
  TGlobal& settings = *AppGlobal;
  // Only name, address and phone are kept in the settings as well; the other five columns live in
  // the database row alone. The copies must be taken before the assignments below.
  const QString before[] = {settings.strgsmc, settings.strgsdz, settings.strgsdh};
  const auto restore = [&] {
    settings.strgsmc = before[0];
    settings.strgsdz = before[1];
    settings.strgsdh = before[2];
  };
  settings.strgsmc = Edit24->text();
  settings.strgsdz = Edit25->text();
  settings.strgsdh = Edit26->text();
  try {
    settings.Save();
  } catch (...) {
    restore();
    throw;
  }
  // The file already holds the new values here, so undoing takes restore() and a second Save. When
  // the first Save failed, putting the memory back was enough.
  try {
    commit();
  } catch (...) {
    restore();
    try {
      settings.Save();
    } catch (...) {  // the commit's error is the one to tell
    }
    // The inner handler has ended by now, so this rethrows the commit's exception even if the
    // second Save threw too.
    throw;
  }
}

// Shared by the three 返回 buttons. Company text typed but not saved is not written.
void TFormcssz::ReturnClick() { accept(); }

// Takes the box's state instead of flipping the stored word, so a call caused by FormShow stores
// what was already there.
void TFormcssz::cbjgClick() {
  AppGlobal->strdcjg = YesNo(cbjg->isChecked());
  AppGlobal->Save();
}

void TFormcssz::cbsavedyClick() {
  AppGlobal->str_savedy = YesNo(cbsavedy->isChecked());
  AppGlobal->Save();
}

void TFormcssz::ccbb1Click() {
  AppGlobal->strdyspbh = YesNo(ccbb1->isChecked());
  AppGlobal->Save();
}

void TFormcssz::ccbb2Click() {
  AppGlobal->s_qydj = YesNo(ccbb2->isChecked());
  AppGlobal->Save();
}

// strdyxz and strdyhs are set together, as 3 with 5, 2 with 10 and 1 with 280. FormShow reads back
// only strdyxz, so a change to these numbers must be made there too.
void TFormcssz::rrbb1Click() {
  AppGlobal->strdyxz = QStringLiteral("3");
  AppGlobal->strdyhs = QStringLiteral("5");
  AppGlobal->Save();
}

void TFormcssz::rrbb2Click() {
  AppGlobal->strdyxz = QStringLiteral("2");
  AppGlobal->strdyhs = QStringLiteral("10");
  AppGlobal->Save();
}

void TFormcssz::rrbb3Click() {
  AppGlobal->strdyxz = QStringLiteral("1");
  AppGlobal->strdyhs = QStringLiteral("280");
  AppGlobal->Save();
}
