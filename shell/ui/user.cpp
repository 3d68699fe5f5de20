/*
 * Edits the operator table through a list and three fields, with mode_ deciding what a save means:
 * Browse ignores it, Insert adds the typed operator, and Edit changes the one stored under
 * editedCode_. Writes go through TOperatorStore, after which Reopen reads the list again and
 * returns to Browse; only a password change skips that. The fields are plain edits filled by
 * ShowCurrentRow from the current row of users_, so typing does not touch the list. mode_ has to
 * be set before the fields are filled, because each change of the code text runs DBEdit1Change,
 * which reads it.
 */
#include "shell/ui/user.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/grid/DBGridEh.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowReads.h"
#include "shell/OperatorStore.h"
#include "shell/common/temp.h"
#include "shell/common/ui/NumericKeyGuard.h"
#include "shell/data/dbware.h"
#include "shell/ui/Dialogfm.h"
#include "shell/ui/mmlr1.h"
#include "shell/ui/xgxm.h"

namespace {
const char* const kOperatorsSql = "select * from userk";

void Hint(const QString& text) { ShowBox(text, QStringLiteral("提示")); }
bool IsAdminText(const QString& text) { return text.trimmed().toUpper() == QLatin1String("ADMIN"); }
}  // namespace

// users_ works on the connection of dbhouse, or gets a null one when dbhouse does not exist.
Tuserfm::Tuserfm() : users_(dbhouse ? &dbhouse->adoconn : nullptr) {
  users_.SetSQL(QStringLiteral("select * from userk"));
  setObjectName(QStringLiteral("userfm"));
  setWindowTitle(QStringLiteral("用户管理"));
  auto button = [this](const char* caption) {
    return new QPushButton(QString::fromUtf8(caption), this);
  };
  btnAdd = button("新增");
  btnModify = button("修改");
  btnDelete = button("删除");
  btnCancel = button("取消");
  btnSave = button("保存");
  btnPassword = button("密码修改");
  btnReturn = button("返回");
  btnRename = button("修改操作员姓名");
  DBGridEh1 = new DBGridEh(this);
  DBGridEh1->SetColumns({GridColumn(QStringLiteral("dm"), QStringLiteral("用户代码"), 110),
                         GridColumn(QStringLiteral("loginuser"), QStringLiteral("用户姓名"), 120),
                         GridColumn(QStringLiteral("userid"), QStringLiteral("用户ID"), 70)});
  DBGridEh1->SetDataSet(&users_);
  DBEdit1 = new QLineEdit(this);
  DBEdit2 = new QLineEdit(this);
  DBEdit3 = new QLineEdit(this);
  // Matches btnSaveClick, which accepts an ID of exactly three characters.
  DBEdit3->setMaxLength(3);
  NumericKeyGuard::Install(DBEdit3);

  auto* top = new QHBoxLayout;
  for (QPushButton* b : {btnAdd, btnModify, btnDelete, btnCancel, btnSave, btnPassword, btnReturn})
    top->addWidget(b);
  top->addStretch();
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("用户代码"), this), 0, 0);
  fields->addWidget(DBEdit1, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("用户姓名"), this), 1, 0);
  fields->addWidget(DBEdit2, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("用户ID"), this), 2, 0);
  fields->addWidget(DBEdit3, 2, 1);
  fields->addWidget(btnRename, 3, 1);
  auto* notes = new QVBoxLayout;
  for (const char* note :
       {"注：用户ID号不能有重复！", "admin用户是系统默认用户,用户代号不能删除和修改，密码可以修改",
        "输入用户ID后请直接回车或点上面的“保存”按钮！"}) {
    auto* label = new QLabel(QString::fromUtf8(note), this);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #a00000;"));
    notes->addWidget(label);
  }
  notes->addStretch();
  auto* right = new QVBoxLayout;
  right->addLayout(fields);
  right->addLayout(notes);
  auto* body = new QHBoxLayout;
  body->addWidget(DBGridEh1, 1);
  body->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(body);
  resize(760, 420);
  // The list another program's lock kept unread: said above it, with a button that reads it.
  reads_ = &WindowReads::Install(this, QString(), layout, 1);
  reads_->OfferReadAgain([this] { ReadAgain(); });

  auto* passwordItem = new QAction(QStringLiteral("密码修改"), this);
  addAction(passwordItem);
  // With this policy Qt builds the context menu from the window's actions, so passwordItem appears
  // on a right click.
  setContextMenuPolicy(Qt::ActionsContextMenu);

  connect(btnAdd, &QPushButton::clicked, this, &Tuserfm::btnAddClick);
  connect(btnModify, &QPushButton::clicked, this, &Tuserfm::btnModifyClick);
  connect(btnDelete, &QPushButton::clicked, this, &Tuserfm::btnDeleteClick);
  connect(btnCancel, &QPushButton::clicked, this, &Tuserfm::btnCancelClick);
  connect(btnSave, &QPushButton::clicked, this, &Tuserfm::btnSaveClick);
  connect(btnPassword, &QPushButton::clicked, this, &Tuserfm::btnPasswordClick);
  connect(passwordItem, &QAction::triggered, this, &Tuserfm::btnPasswordClick);
  connect(btnReturn, &QPushButton::clicked, this, &Tuserfm::btnReturnClick);
  connect(btnRename, &QPushButton::clicked, this, &Tuserfm::btnRenameClick);
  connect(DBGridEh1, &DBGridEh::CellClick, this, &Tuserfm::DBGridEh1CellClick);
  // textChanged also fires for setText and clear in code, unlike textEdited, so filling the fields
  // renews the lock on the code just as typing does.
  connect(DBEdit1, &QLineEdit::textChanged, this, &Tuserfm::DBEdit1Change);
  connect(DBEdit1, &QLineEdit::returnPressed, this, &Tuserfm::DBEdit1KeyPress);
  connect(DBEdit2, &QLineEdit::returnPressed, this, &Tuserfm::DBEdit2KeyPress);
  connect(DBEdit3, &QLineEdit::returnPressed, this, &Tuserfm::DBEdit3KeyPress);
}

void Tuserfm::FormShow() {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(0, 0);
  // Reopen comes first: it ends in Browse with a row in the fields, and would undo the empty
  // Insert state that btnAddClick sets up.
  Reopen();
  btnAddClick();  // the window opens ready for a new operator
}

void Tuserfm::FormClose() { users_.Close(); }

// Reloads users_ only and leaves mode_ and the fields alone, which lets ReadAgain use it while an
// operator is being typed.
void Tuserfm::ReadUsers() {
  reads_->Read(Undone::List, [this] {
    Query& q = users_;
    q.Close();
    q.SetSQL(QString::fromUtf8(kOperatorsSql));
    q.Open();
  });
}

void Tuserfm::Reopen() {
  ReadUsers();
  mode_ = Mode::Browse;
  ShowCurrentRow();
}

void Tuserfm::ReadAgain() {
  // An operator being typed or changed stays in the fields.
  if (mode_ == Mode::Browse)
    Reopen();
  else
    ReadUsers();
}

// An empty result stands for a closed list as well as for one without rows, so callers need a
// single test.
QString Tuserfm::CurrentCode() const {
  const Query& q = users_;
  return q.Active() && q.RecordCount() > 0 ? q.AsString(QStringLiteral("dm")) : QString();
}

void Tuserfm::ShowCurrentRow() {
  const Query& q = users_;
  const bool row = q.Active() && q.RecordCount() > 0;
  DBEdit1->setText(row ? q.AsString(QStringLiteral("dm")) : QString());
  DBEdit2->setText(row ? q.AsString(QStringLiteral("loginuser")) : QString());
  DBEdit3->setText(row ? q.AsString(QStringLiteral("userid")) : QString());
  // This locks code and name. DBEdit3 is not covered, but btnSaveClick returns at once in Browse,
  // so an ID typed there is not stored.
  SetEditable(false);
}

void Tuserfm::SetEditable(bool editable) {
  DBEdit1->setReadOnly(!editable);
  DBEdit2->setReadOnly(!editable);
  // The unlock above would also open the administrator's code, so DBEdit1Change checks the text
  // and mode_ once more. Locking needs no such second look.
  if (editable) DBEdit1Change();
}

void Tuserfm::btnAddClick() {
  mode_ = Mode::Insert;
  editedCode_.clear();
  DBEdit1->clear();
  DBEdit2->clear();
  DBEdit3->clear();
  SetEditable(true);
  DBEdit2->setFocus();
}

void Tuserfm::btnModifyClick() {
  // DBGridEh1CellClick stores SelectedUserCode trimmed and in capitals, so a clicked row "admin"
  // matches ADMIN here even if the field's text has changed since.
  if (IsAdminText(DBEdit1->text()) || SelectedUserCode == QLatin1String("ADMIN")) {
    DBEdit1->setReadOnly(true);
    Hint(QStringLiteral("超级用户不能修改！"));
    return;
  }
  if (mode_ == Mode::Insert) return;  // the new row is still being entered
  if (CurrentCode().isEmpty()) return;
  mode_ = Mode::Edit;
  // The code field may be retyped before saving, so the stored code is kept apart as the key for
  // Change and for the ID check.
  editedCode_ = CurrentCode();
  SetEditable(true);
}

void Tuserfm::btnDeleteClick() {
  int operators = 0;
  {
    const ActionNamed deleting(Undone::Delete);
    // The count is asked of the store rather than taken from users_. A count of 1 stops the
    // deletion before the user is asked to confirm.
    operators = TOperatorStore::OperatorCount();
  }
  if (operators == 1) {
    Hint(QStringLiteral("系统至少要有一条用户登录记录!"));
    return;
  }
  if (users_.RecordCount() == 0) {
    Hint(QStringLiteral("没有数据记录可删除了!"));
    return;
  }
  if (!AskYesNo(QStringLiteral("您确定要删除该记录吗？!"), QStringLiteral("提示"))) return;
  if (mode_ == Mode::Insert) {
    // Deleting a row not yet saved only drops it.
    btnCancelClick();
    return;
  }
  // Taken from the list's row, since the code field can hold changed text in Edit.
  const QString code = CurrentCode();
  if (code == QLatin1String("admin")) {
    Hint(QStringLiteral("超级用户，不能删除!"));
    return;
  }
  TOperatorStore::Delete(code);
  Reopen();
}

// Drops what was typed by refilling the fields from the current row of users_, without reopening
// the list.
void Tuserfm::btnCancelClick() {
  mode_ = Mode::Browse;
  editedCode_.clear();
  ShowCurrentRow();
  // An empty field stays open for typing.
  for (QLineEdit* edit : {DBEdit1, DBEdit2})
    if (edit->text().isEmpty()) edit->setReadOnly(false);
}

void Tuserfm::btnSaveClick() {
  if (mode_ == Mode::Browse) return;  // nothing entered or changed
  if (DBEdit1->text().isEmpty()) {
    Hint(QStringLiteral("请输入用户代号!"));
    DBEdit1->setFocus();
    return;
  }
  if (DBEdit2->text().isEmpty()) {
    Hint(QStringLiteral("请输入用户姓名!"));
    DBEdit2->setFocus();
    return;
  }
  if (DBEdit3->text().isEmpty()) {
    Hint(QStringLiteral("请输入用户ID号!"));
    DBEdit3->setFocus();
    return;
  }
  // The length is counted in characters of text, so "007" passes and "7" does not.
  if (DBEdit3->text().size() != 3) {
    Hint(QStringLiteral("输入用户ID号长度应为3位!"));
    DBEdit3->setFocus();
    return;
  }
  bool idTaken = false;
  {
    const ActionNamed saving(Undone::Save);
    // A change passes the operator's stored code along with the ID; a new operator has no stored
    // code to pass.
    idTaken = mode_ == Mode::Insert ? TOperatorStore::UserIdTaken(DBEdit3->text())
                                    : TOperatorStore::UserIdTaken(DBEdit3->text(), editedCode_);
  }
  if (idTaken) {
    ShowMessage(QStringLiteral("用户ID不能重复！"));
    return;
  }
  {
    TDialogfm dialog(this);
    dialog.Label1->setText(QStringLiteral("用户代号：") + DBEdit1->text());
    const int result = Dialogs::Get().Exec(&dialog);
    PasswordInput = dialog.Edit1->text();
    // A cancelled password saves nothing: an empty password would lock the operator out.
    if (result != TDialogfm::mrOk) return;
  }
  // The values are copied before Reopen overwrites the fields, and op.dm is still needed
  // afterwards to find the row.
  const TOperator op{DBEdit1->text(), DBEdit2->text(), DBEdit3->text(), PasswordInput};
  try {
    if (mode_ == Mode::Insert)
      TOperatorStore::Add(op);
    else
      TOperatorStore::Change(editedCode_, op);
  } catch (const DbError& e) {
    // Another program's lock is no duplicate: the operator stays as typed for the same click.
    if (e.Locked()) throw;
    ShowMessage(QStringLiteral("用户重复，请重新输入!"));
    // The entry is given up here: back in Browse, the fields show the list's current row again.
    mode_ = Mode::Browse;
    ShowCurrentRow();
    return;
  }
  Reopen();
  // The fresh list need not stand on the saved operator. Locate moves to its code and the fields
  // are filled once more; if it is not found, they keep the row Reopen showed.
  if (users_.Locate(QStringLiteral("dm"), op.dm)) ShowCurrentRow();
}

void Tuserfm::btnPasswordClick() {
  // Both inputs are cleared first because the dialog's result is not looked at: leaving it without
  // confirming leaves them empty, and the check below then ends the change.
  OldPasswordInput.clear();
  NewPasswordInput.clear();
  {
    Tmmlr1_fm dialog(this);
    Dialogs::Get().Exec(&dialog);
  }
  if (OldPasswordInput.isEmpty() || NewPasswordInput.isEmpty()) return;
  const QString code = DBEdit1->text();
  bool matches = false;
  {
    const ActionNamed saving(Undone::Save);  // the check is the change's first step
    matches = TOperatorStore::PasswordMatches(code, OldPasswordInput);
  }
  if (!matches) {
    ShowMessage(QStringLiteral("原密码输入不对！"));
    return;
  }
  TOperatorStore::SetPassword(code, NewPasswordInput);
  ShowMessage(QStringLiteral("密码成功更改！"));
}

void Tuserfm::btnReturnClick() { close(); }

void Tuserfm::btnRenameClick() {
  const Query& q = users_;
  if (!q.Active() || q.RecordCount() == 0) return;
  // The rename works on the list's row whatever mode_ is. The code is read before the dialog runs
  // and identifies the operator for SetName. The Reopen at the end returns to Browse, so an
  // unsaved entry is dropped.
  const QString code = q.AsString(QStringLiteral("dm"));
  TFormxgxm dialog(this);
  dialog.Edit1->setText(code);
  dialog.Edit2->setText(q.AsString(QStringLiteral("loginuser")));
  if (Dialogs::Get().Exec(&dialog) != TFormxgxm::mrOk) return;
  TOperatorStore::SetName(code, dialog.Edit2->text());
  Reopen();
}

void Tuserfm::DBGridEh1CellClick() {
  Query& q = users_;
  if (!q.Active() || q.RecordCount() == 0) return;
  // Choosing another row gives up what was being entered.
  mode_ = Mode::Browse;
  editedCode_.clear();
  ShowCurrentRow();
  SelectedUserCode = q.AsString(QStringLiteral("dm")).trimmed().toUpper();
  DBEdit1Change();
}

// Locks the code in Browse, and in the other modes whenever the text reads admin in any case and
// with any outer blanks: " Admin " locks, "admin2" does not.
void Tuserfm::DBEdit1Change() {
  DBEdit1->setReadOnly(IsAdminText(DBEdit1->text()) || mode_ == Mode::Browse);
}

// Enter walks from code to name to ID and then saves, so an operator can be entered from the
// keyboard alone.
void Tuserfm::DBEdit1KeyPress() { DBEdit2->setFocus(); }
void Tuserfm::DBEdit2KeyPress() { DBEdit3->setFocus(); }
void Tuserfm::DBEdit3KeyPress() { btnSaveClick(); }
