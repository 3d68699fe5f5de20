/*
 * Three queries stay open behind the three lists, so a list's row number is also the record number
 * from which a handler takes the key to grant or revoke. The code in ComboBox1 decides whose
 * rights are read. Focus entering a list enables either the granting or the revoking buttons and
 * sets active_, which tells SB1Click what to grant. Writes go through TOperatorStore and are
 * followed by a fresh read, so Look2 shows what was stored. Reads run inside reads_, and dbhouse
 * must be set before the first of them.
 */
#include "shell/ui/yhsqgl.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowReads.h"
#include "shell/OperatorStore.h"
#include "shell/data/dbware.h"

namespace {
const char* const kFirstOperatorSql = "select dm from userk order by rowid limit 1";
const char* const kTrimCodeSql = "update userk set dm=:trimmed where dm=:dm";
const char* const kMainFunctionsSql = "select * from fcd ";
const char* const kSubFunctionsSql = "select * from scd where ownerename=:ownerename";
const char* const kCodesSql = "select loginuser,dm from userk";
// The column loginuser means different things in the two tables: here it is compared with the
// operator's code, while in userk it is the name shown in Edit1 and dm is the code.
const char* const kGrantsSql = "select * from yhqxb where loginuser= :tj ";
const char* const kNameSql = "select loginuser,dm from userk where dm like :tj";

const char* const kNoCode = "代号不能为空！";

// A list shows one field of every row; row i of the list is record i.
void ShowRows(QListWidget* list, const Query& q, const QString& field) {
  // A closed query leaves the list empty, since the loop tests Active() before it asks for a
  // count.
  list->clear();
  for (int r = 0; q.Active() && r < q.RecordCount(); ++r)
    list->addItem(q.ValueAt(r, field).toString());
  // For Look1 this selection emits currentRowChanged and so runs Look1Click, which reads the
  // sub-functions of the first row.
  if (list->count() > 0) list->setCurrentRow(0);
}
}  // namespace

Tyhsqglfm::Tyhsqglfm()
    : functions_(dbhouse ? &dbhouse->adoconn : nullptr),
      subFunctions_(dbhouse ? &dbhouse->adoconn : nullptr),
      grants_(dbhouse ? &dbhouse->adoconn : nullptr) {
  subFunctions_.SetSQL(QStringLiteral("select * from scd"));
  setObjectName(QStringLiteral("yhsqglfm"));
  setWindowTitle(QStringLiteral("用户授权管理"));
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  // A typed code stays text in the box and is not added to the choices, which come from userk
  // alone.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->lineEdit()->setMaxLength(8);
  Edit1 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  Label1 = new QLabel(QStringLiteral("主要功能"), this);
  Label2 = new QLabel(QStringLiteral("相关子功能"), this);
  Label3 = new QLabel(QStringLiteral("当前使用功能"), this);
  Look1 = new QListWidget(this);
  look3 = new QListWidget(this);
  Look2 = new QListWidget(this);
  SB1 = new QPushButton(QStringLiteral("&S  授 权 "), this);
  sb2 = new QPushButton(QStringLiteral("&A 全部授权"), this);
  SB3 = new QPushButton(QStringLiteral(" 撤 消   &Q"), this);
  SB4 = new QPushButton(QStringLiteral("全部撤消 &N"), this);
  BitBtn1 = new QPushButton(QStringLiteral("关闭[&C]"), this);
  // All four start disabled; the Enter handlers enable a pair once a list gains focus and their
  // conditions hold.
  for (QPushButton* b : {SB1, sb2, SB3, SB4}) b->setEnabled(false);

  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("用户代号"), this));
  head->addWidget(ComboBox1);
  head->addWidget(new QLabel(QStringLiteral("用户姓名"), this));
  head->addWidget(Edit1);
  head->addStretch();
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {SB1, sb2, SB3, SB4}) buttons->addWidget(b);
  buttons->addStretch();
  auto* lists = new QGridLayout;
  lists->addWidget(Label1, 0, 0);
  lists->addWidget(Label2, 0, 1);
  lists->addWidget(Label3, 0, 3);
  lists->addWidget(Look1, 1, 0);
  lists->addWidget(look3, 1, 1);
  lists->addLayout(buttons, 1, 2);
  lists->addWidget(Look2, 1, 3);
  auto* foot = new QHBoxLayout;
  auto* note = new QLabel(QStringLiteral("注：权限设置好后，请重新登录系统！"), this);
  note->setStyleSheet(QStringLiteral("color: #a00000;"));
  foot->addWidget(note);
  foot->addStretch();
  foot->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addLayout(lists, 1);
  layout->addLayout(foot);
  resize(820, 460);
  // What another program's lock kept unread: said above the lists, with a button that reads it.
  reads_ = &WindowReads::Install(this, QString(), layout, 1);
  reads_->OfferReadAgain([this] { ReadAll(); });

  for (QWidget* w : std::initializer_list<QWidget*>{Look1, look3, Look2, ComboBox1->lineEdit()})
    w->installEventFilter(this);
  connect(ComboBox1, &QComboBox::currentTextChanged, this, &Tyhsqglfm::ComboBox1Change);
  connect(Look1, &QListWidget::currentRowChanged, this, &Tyhsqglfm::Look1Click);
  connect(Look1, &QListWidget::itemDoubleClicked, this, &Tyhsqglfm::Look1DblClick);
  connect(look3, &QListWidget::itemDoubleClicked, this, &Tyhsqglfm::look3DblClick);
  connect(SB1, &QPushButton::clicked, this, &Tyhsqglfm::SB1Click);
  connect(sb2, &QPushButton::clicked, this, &Tyhsqglfm::sb2Click);
  connect(SB3, &QPushButton::clicked, this, &Tyhsqglfm::SB3Click);
  connect(SB4, &QPushButton::clicked, this, &Tyhsqglfm::SB4Click);
  connect(BitBtn1, &QPushButton::clicked, this, &Tyhsqglfm::BitBtn1Click);
}

bool Tyhsqglfm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == Look1)
      Look1Enter();
    else if (watched == look3)
      look3Enter();
    else if (watched == Look2)
      Look2Enter();
  } else if (event->type() == QEvent::FocusOut && watched == ComboBox1->lineEdit()) {
    ComboBox1Exit();
  }
  // The event is passed on, so the watched widget still does its own focus handling.
  return TMdiChild::eventFilter(watched, event);
}

void Tyhsqglfm::FormShow() {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(0, 0);
  ComboBox1->setFocus();
  ReadAll();
}

void Tyhsqglfm::ReadAll() {
  reads_->Read(Undone::List, [this] {
    // The first operator's code loses surrounding blanks.
    Connection& db = dbhouse->adoconn;
    // Only the row with the lowest rowid is examined. A code stored as " 01 " is rewritten as
    // "01", and the where clause matches the untrimmed text; a code without surrounding blanks
    // causes no write.
    const QString first = db.Scalar(QString::fromUtf8(kFirstOperatorSql)).toString();
    if (first != first.trimmed())
      db.Execute(QString::fromUtf8(kTrimCodeSql),
                 {{QStringLiteral("trimmed"), first.trimmed()}, {QStringLiteral("dm"), first}});
    Query& funk = functions_;
    // Closing and clearing come before the new statement, so if Open throws, both lists are empty
    // instead of showing rows whose query is gone.
    funk.Close();
    Look1->clear();
    look3->clear();
    funk.SetSQL(QString::fromUtf8(kMainFunctionsSql));
    funk.Open();
    ShowRows(Look1, funk, QStringLiteral("ownercname"));
    // With an empty catalogue no row becomes current and Look1Click does nothing, so this call is
    // what closes the old sub-function query.
    ShowSubFunctions();
    // The operator typed or chosen before: its rights and name.
    if (!ComboBox1->currentText().isEmpty()) ReadOperator(ComboBox1->currentText());
  });
  reads_->Read(Undone::Choices, [this] {
    Query cx(&dbhouse->adoconn);
    cx.SetSQL(QString::fromUtf8(kCodesSql));
    // The codes are opened before the box is cleared, so a failure here leaves the earlier choices
    // in place.
    cx.Open();
    const QString typed = ComboBox1->currentText();
    // Clearing the box and adding its first item both change the current text, which would run
    // ComboBox1Change for a code nobody chose. The blocker lasts to the end of the lambda, so
    // putting the typed text back starts no read either.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    for (cx.First(); !cx.Eof(); cx.Next()) ComboBox1->addItem(cx.AsString(QStringLiteral("dm")));
    ComboBox1->setEditText(typed);
  });
}

void Tyhsqglfm::FormClose() {
  functions_.Close();
  subFunctions_.Close();
  grants_.Close();
}

// Works from the current record of functions_, so callers position that first. Without such a
// record the query stays closed and ShowRows empties look3.
void Tyhsqglfm::ShowSubFunctions() {
  Query& funk = functions_;
  Query& sub = subFunctions_;
  sub.Close();
  if (funk.Active() && funk.RecordCount() > 0) {
    sub.SetSQL(QString::fromUtf8(kSubFunctionsSql));
    sub.SetParam(QStringLiteral("ownerename"), funk.AsString(QStringLiteral("ownerename")));
    sub.Open();
  }
  ShowRows(look3, sub, QStringLiteral("funccname"));
}

void Tyhsqglfm::Look1Click() {
  Query& funk = functions_;
  const int row = Look1->currentRow();
  // Clearing Look1 can report row -1, and functions_ may be closed at that moment; both end here
  // before MoveTo.
  if (!funk.Active() || row < 0 || row >= funk.RecordCount()) return;
  funk.MoveTo(row);
  ShowSubFunctions();
}

void Tyhsqglfm::ReadGrants(const QString& user) {
  Query& q = grants_;
  q.Close();
  Look2->clear();
  q.SetSQL(QString::fromUtf8(kGrantsSql));
  q.SetParam(QStringLiteral("tj"), user);
  q.Open();
  ShowRows(Look2, q, QStringLiteral("funccname"));
}

// Rights are matched exactly but the name by prefix. For "80" the pattern is "80%", so Edit1 can
// show the name of operator "8001" while Look2 lists only rows stored under "80". With no match
// the name is blank.
void Tyhsqglfm::ReadOperator(const QString& code) {
  ReadGrants(code);
  Query cx(&dbhouse->adoconn);
  cx.SetSQL(QString::fromUtf8(kNameSql));
  cx.SetParam(QStringLiteral("tj"), code + QStringLiteral("%"));
  cx.Open();
  Edit1->setText(cx.IsEmpty() ? QString() : cx.AsString(QStringLiteral("loginuser")));
}

void Tyhsqglfm::OpenGrants(const QString& user) {
  // While anything is unread, every read reads it all: the line goes once all is read.
  if (reads_->Unread()) {
    // ReadAll takes the code from ComboBox1, not from the user argument.
    ReadAll();
    return;
  }
  reads_->Read(Undone::List, [&] { ReadGrants(user); });
}

// Runs on each edit of the text as well as on a choice from the list. An emptied box starts no
// read, so Look2 and Edit1 keep what they showed.
void Tyhsqglfm::ComboBox1Change() {
  const QString text = ComboBox1->currentText();
  if (text.isEmpty()) return;
  if (reads_->Unread()) {
    ReadAll();
    return;
  }
  reads_->Read(Undone::List, [&] { ReadOperator(text); });
}

void Tyhsqglfm::ComboBox1Exit() {
  if (!ComboBox1->currentText().isEmpty()) OpenGrants(ComboBox1->currentText());
}

// Besides colouring the label of the list in use red, this sets the state by which SB1Click picks
// its branch.
void Tyhsqglfm::MarkActive(ActiveList list) {
  active_ = list;
  const auto colour = [list](ActiveList mine) {
    return QStringLiteral("color: %1;").arg(list == mine ? "red" : "black");
  };
  Label1->setStyleSheet(colour(ActiveList::Main));
  Label2->setStyleSheet(colour(ActiveList::Sub));
  Label3->setStyleSheet(colour(ActiveList::Current));
}

void Tyhsqglfm::Look1Enter() {
  // If the condition fails, the buttons keep the state they had; the label is marked either way.
  if (grants_.Active() && !ComboBox1->currentText().isEmpty()) {
    SB1->setEnabled(true);
    sb2->setEnabled(true);
    SB3->setEnabled(false);
    SB4->setEnabled(false);
  }
  MarkActive(ActiveList::Main);
}

void Tyhsqglfm::look3Enter() {
  if (!ComboBox1->currentText().isEmpty()) {
    SB1->setEnabled(true);
    sb2->setEnabled(true);
    SB3->setEnabled(false);
    SB4->setEnabled(false);
  }
  MarkActive(ActiveList::Sub);
}

void Tyhsqglfm::Look2Enter() {
  if (functions_.Active()) {
    SB1->setEnabled(false);
    sb2->setEnabled(false);
    SB3->setEnabled(true);
    SB4->setEnabled(true);
  }
  MarkActive(ActiveList::Current);
}

// Needs a current record in functions_, whose right always heads the list. A main function with
// three sub-functions gives four rights when withAllSubs is true; otherwise it gives two, the main
// function and the selected sub-function.
void Tyhsqglfm::GrantChosen(bool withAllSubs) {
  const QString user = ComboBox1->currentText();
  const Query& funk = functions_;
  const Query& sub = subFunctions_;
  std::vector<TRight> rights{
      {funk.AsString(QStringLiteral("ownerename")), funk.AsString(QStringLiteral("ownercname"))}};
  if (withAllSubs) {
    for (int r = 0; sub.Active() && r < sub.RecordCount(); ++r)
      rights.emplace_back(sub.ValueAt(r, QStringLiteral("funcename")).toString(),
                          sub.ValueAt(r, QStringLiteral("funccname")).toString());
  } else {
    const int row = look3->currentRow();
    // Without a selected sub-function nothing is granted, not even the main function already in
    // rights.
    if (!sub.Active() || row < 0 || row >= sub.RecordCount()) return;
    rights.emplace_back(sub.ValueAt(row, QStringLiteral("funcename")).toString(),
                        sub.ValueAt(row, QStringLiteral("funccname")).toString());
  }
  TOperatorStore::Grant(user, rights);
}

void Tyhsqglfm::SB1Click() {
  const ActionNamed granting(QStringLiteral("授权"));
  const QString user = ComboBox1->currentText();
  if (user.isEmpty()) {
    ShowMessage(QString::fromUtf8(kNoCode));
    return;
  }
  const bool catalogue = functions_.Active() && functions_.RecordCount() > 0;
  // With active_ at None or Current neither branch runs, and the click only rereads the rights. An
  // error from this branch is not caught, so it leaves before the reread.
  if (active_ == ActiveList::Main && catalogue && SB1->isEnabled()) {
    GrantChosen(true);
  } else if (active_ == ActiveList::Sub && catalogue) {
    try {
      GrantChosen(false);
    } catch (const DbError& e) {
      // This path ignores its errors, the list below showing what was
      // stored; a grant another program's lock kept out is said as the grant.
      if (e.Locked()) throw;
    }
  }
  OpenGrants(user);
}

void Tyhsqglfm::Look1DblClick() {
  if (!functions_.Active() || functions_.RecordCount() == 0 || !SB1->isEnabled()) {
    ShowBox(QStringLiteral("没有选择权限等级，操作无效!"), QStringLiteral("提示"),
            Dialogs::Icon::Error);
    return;
  }
  // Must precede SB1Click, which chooses what to grant from active_.
  MarkActive(ActiveList::Main);
  SB1Click();
}

void Tyhsqglfm::look3DblClick() {
  if (!functions_.Active() || functions_.RecordCount() == 0 || !SB1->isEnabled()) {
    ShowBox(QStringLiteral("没有选择权限等级，操作无效!"), QStringLiteral("提示"),
            Dialogs::Icon::Error);
    return;
  }
  MarkActive(ActiveList::Sub);
  SB1Click();
}

void Tyhsqglfm::sb2Click() {
  if (ComboBox1->currentText().isEmpty()) {
    ShowMessage(QString::fromUtf8(kNoCode));
    return;
  }
  const ActionNamed granting(QStringLiteral("全部授权"));
  const QString user = ComboBox1->currentText().trimmed();
  TOperatorStore::GrantAll(user);
  OpenGrants(user);
}

// Returns true when the caller must stop, with the message already shown. " Admin " is refused
// like "admin", because blanks and letter case are ignored.
bool Tyhsqglfm::RefuseRevoke() {
  const QString user = ComboBox1->currentText();
  if (user.isEmpty()) {
    ShowMessage(QString::fromUtf8(kNoCode));
    return true;
  }
  // The administrator keeps its rights, however its code is typed.
  if (user.trimmed().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0) {
    ShowMessage(QStringLiteral("超级用户不能修改!"));
    return true;
  }
  return false;
}

void Tyhsqglfm::SB3Click() {
  const ActionNamed revoking(QStringLiteral("撤消"));
  if (RefuseRevoke()) return;
  const Query& q = grants_;
  const int row = Look2->currentRow();
  if (!q.Active() || row < 0 || row >= q.RecordCount()) return;
  // Both keys come from the listed record and not from ComboBox1, so the row removed is the one
  // selected in Look2.
  TOperatorStore::Revoke(q.ValueAt(row, QStringLiteral("loginuser")).toString(),
                         q.ValueAt(row, QStringLiteral("funcename")).toString());
  OpenGrants(ComboBox1->currentText());
}

void Tyhsqglfm::SB4Click() {
  const ActionNamed revoking(QStringLiteral("全部撤消"));
  if (RefuseRevoke()) return;
  TOperatorStore::RevokeAll(ComboBox1->currentText());
  // Reached only if RevokeAll did not throw, so the success message never follows a failed
  // removal.
  ShowMessage(QStringLiteral("用户权限删除成功！"));
  OpenGrants(ComboBox1->currentText());
}

void Tyhsqglfm::BitBtn1Click() { close(); }
