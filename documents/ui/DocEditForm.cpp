/*
 * Builds and runs the dialog that edits one document of a given kind. The header lives in the
 * widgets and passes in and out as a DocHeader; the lines live in the kind's scratch table,
 * written through ScratchLines objects and read back into the grid and totals by ShowLines. A
 * document comes in as a fresh one (iniClick), a stored one, a converted one or a picked return
 * note. A save commits, prints if the setting asks for it, and restarts through ini. A fingerprint
 * taken after a fresh start or a stored load lets closeEvent tell whether lines are unsaved.
 */
#include "documents/ui/DocEditForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "documents/DocBrowse.h"
#include "documents/DocHeaderRow.h"
#include "documents/DocPrint.h"
#include "documents/DocReturns.h"
#include "documents/DocSave.h"
#include "documents/LineImport.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocPickForm.h"
#include "masterdata/ui/PartySearch.h"
#include "platform/grid/DBGridEh.h"
#include "platform/program/ProgramFolder.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKeys.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowReads.h"
#include "platform/xls/XlsReader.h"
#include "shell/Global.h"
#include "shell/common/temp.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/FocusButton.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/common/ui/NumericKeyGuard.h"
#include "shell/common/ui/TypedInputBox.h"
#include "shell/common/ui/rkxg.h"
#include "shell/data/PrintMarking.h"
#include "shell/data/dbware.h"

namespace {

const char* const kUnitsSql = "select distinct dw from dd_spmcb order by dw";
const char* const kPickListSql = "select * from dd_fzb where bz= :bz order by nr";
const char* const kSalesmenSql = "select * from dd_ywyb order by xm";

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QPushButton* Button(const QString& text, QWidget* parent) { return new QPushButton(text, parent); }

// These buttons are never shown; code runs what Connect attached to them by calling click(). Since
// click() does nothing on a disabled button, disabling one also switches its action off.
QPushButton* HiddenButton(const QString& name, QWidget* parent) {
  auto* b = new QPushButton(name, parent);
  b->setObjectName(name);
  b->hide();
  return b;
}

// Free text is allowed. NoInsert keeps typed text from becoming an entry on Enter, and without a
// completer the text stays as typed instead of being completed to an entry.
QComboBox* EditableCombo(QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setCompleter(nullptr);
  c->setMaxVisibleItems(16);
  return c;
}

// The values are matched to ScratchLines::Goods by position: code, name, model, unit, purchase
// price, sales price. Swapping the last two would still compile and offer the wrong price.
ScratchLines::Goods GoodsOf(const PickedRecord& row) {
  return {row.Text(QStringLiteral("spbh")),   row.Text(QStringLiteral("spmc")),
          row.Text(QStringLiteral("xhgg")),   row.Text(QStringLiteral("dw")),
          row.Number(QStringLiteral("jhdj")), row.Number(QStringLiteral("xsdj"))};
}

// Both index and text are emptied, because the text of an editable combo need not match any entry.
void ClearChoice(QComboBox* combo) {
  combo->setCurrentIndex(-1);
  combo->setEditText(QString());
}

// The combo's entries read again (keep: only its choice emptied), none chosen.
void Fill(QComboBox* combo, bool keep, const QString& sql, const QString& field,
          const Params& params = {}) {
  // Adding the first entry to an empty combo makes it the current one, so ClearChoice has to run
  // after the loop, not before it.
  if (!keep) {
    combo->clear();
    Query q(&dbhouse->adoconn);
    q.SetSQL(sql);
    for (const auto& [name, value] : params) q.SetParam(name, value);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) combo->addItem(q.AsString(field));
  }
  ClearChoice(combo);
}

// The grid's date column: a date field with its ">>>" button as the cell
// editor; a text that is no date is refused with the system's message.
class DateCellDelegate : public QStyledItemDelegate {
 public:
  // nextColumn is the column that becomes current after a date is picked. The grid is the
  // delegate's parent and so deletes it.
  DateCellDelegate(DBGridEh* grid, int nextColumn)
      : QStyledItemDelegate(grid), grid_(grid), next_(nextColumn) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* editor = new TDateEdit(parent);
    editor->SetButtonAlwaysShown(true);
    editor->setAutoFillBackground(true);
    // A picked date is committed first, then the editor is closed, then the current cell moves
    // along the same row. Closing first would end the edit before the date was written.
    QObject::connect(editor, &TDateEdit::DatePicked, editor, [this, editor, index] {
      // createEditor is const while the delegate's signals are not, hence the cast.
      auto* self = const_cast<DateCellDelegate*>(this);
      emit self->commitData(editor);
      emit self->closeEditor(editor);
      grid_->setCurrentIndex(index.sibling(index.row(), next_));
    });
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // Only the first ten characters are shown, so a value such as "2024-05-01 00:00:00" is edited
    // as "2024-05-01".
    static_cast<TDateEdit*>(editor)->setText(index.data(Qt::EditRole).toString().left(10));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const QString text = static_cast<TDateEdit*>(editor)->text().trimmed();
    QDate date;
    // Text that is no date returns before setData, so the cell keeps its old value. An empty text
    // passes and clears the cell, and a valid date is written back in DateText's form.
    if (!text.isEmpty() && !TryParseDate(text, date)) {
      ShowMessage(QStringLiteral("预交日期格式不对"));
      return;
    }
    model->setData(index, text.isEmpty() ? QString() : DateText(date), Qt::EditRole);
  }

 private:
  DBGridEh* grid_;
  int next_;
};

}  // namespace

TDocEditForm::TDocEditForm(const DocEditKind& kind, QWidget* parent)
    : QDialog(parent), kind_(kind) {
  // Hooked in before the grid is first opened, so lines posted from the grid pass through it.
  // Quantity 3 at price 1.111 gives 3.333, stored as 3.33.
  grid_->BeforePost = [this](Query& line) { RoundTypedAmount(kind_, line); };
  BuildWindow();
  Connect();
}

TDocEditForm::~TDocEditForm() = default;

// The fields are created whatever the kind and hidden where it has no use for them, so that the
// handlers can use them without testing for null. Edit9Date is the exception: it is created only
// for the two date roles.
void TDocEditForm::BuildWindow() {
  const DocEditCaptions& c = kind_.captions;
  setWindowTitle(c.window);
  resize(1098, 598);

  // Header.
  auto* header = new QWidget(this);
  auto* hg = new QGridLayout(header);
  hg->setContentsMargins(0, 0, 0, 0);
  Edit1 = new TDateEdit(header);
  Edit1->SetButtonAlwaysShown(true);
  BitBtn12 = Edit1->Button();
  Edit2 = new QLineEdit(header);
  Edit2->setReadOnly(true);
  Edit21 = new QLineEdit(header);
  BitBtn10 = Button(QStringLiteral(">>>"), header);
  BitBtn10->setFixedWidth(BitBtn12->width());
  new FocusButton(Edit21, BitBtn10);
  BitBtn7 = Button(c.addParty, header);
  BitBtn7->setVisible(kind_.addButtons);
  Edit3 = new QLineEdit(header);
  Edit4 = new QLineEdit(header);
  Edit16 = new QLineEdit(header);
  Edit5 = new QLineEdit(header);
  Edit19 = new QLineEdit(header);
  ComboBox4 = EditableCombo(header);
  Edit20 = new QLineEdit(header);
  ComboBox5 = EditableCombo(header);
  ComboBox5->setMaxVisibleItems(22);
  ComboBox6 = EditableCombo(header);
  ComboBox6->setMaxVisibleItems(22);
  Label57 = new QLabel(QStringLiteral("已付款金额"), header);
  Edit57 = new QLineEdit(header);
  Label57->hide();
  Edit57->hide();

  auto* codeBox = new QHBoxLayout;
  codeBox->setSpacing(2);
  codeBox->addWidget(Edit21, 1);
  codeBox->addWidget(BitBtn10);
  codeBox->addWidget(BitBtn7);
  hg->addWidget(Caption(QStringLiteral("日期"), header), 0, 0);
  hg->addWidget(Edit1, 0, 1);
  hg->addWidget(Caption(c.number, header), 0, 2);
  hg->addWidget(Edit2, 0, 3);
  hg->addWidget(Caption(c.partyCode, header), 0, 4);
  hg->addLayout(codeBox, 0, 5);
  hg->addWidget(Caption(c.partyName, header), 0, 6);
  hg->addWidget(Edit3, 0, 7);
  hg->addWidget(Caption(QStringLiteral("联系人"), header), 1, 0);
  hg->addWidget(Edit4, 1, 1);
  hg->addWidget(Caption(QStringLiteral("电话"), header), 1, 2);
  hg->addWidget(Edit16, 1, 3);
  hg->addWidget(Caption(QStringLiteral("地址"), header), 1, 4);
  hg->addWidget(Edit5, 1, 5, 1, 3);
  hg->addWidget(Caption(c.contract, header), 2, 0);
  hg->addWidget(Edit19, 2, 1);
  hg->addWidget(Caption(QStringLiteral("业务员"), header), 2, 2);
  hg->addWidget(ComboBox4, 2, 3);
  // list5 serves twice: as the caption here and as the bz value that selects the entries in
  // RefillLists. The hidden combo still exists, because FillHeader writes to it without asking;
  // the same goes for list6 and ComboBox6.
  if (!kind_.list5.isEmpty()) {
    hg->addWidget(Caption(kind_.list5, header), 2, 4);
    hg->addWidget(ComboBox5, 2, 5);
  } else {
    ComboBox5->hide();
  }
  if (!kind_.list6.isEmpty()) {
    hg->addWidget(Caption(kind_.list6, header), 2, 6);
    hg->addWidget(ComboBox6, 2, 7);
  } else {
    ComboBox6->hide();
  }
  hg->addWidget(Caption(QStringLiteral("备注说明"), header), 3, 0);
  hg->addWidget(Edit20, 3, 1, 1, 3);
  for (int col : {1, 3, 5, 7}) hg->setColumnStretch(col, 1);

  // Edit9 and BitBtn14 by the kind's role.
  switch (kind_.edit9) {
    // For a date role Edit9 and BitBtn14 are the inner field and button of a TDateEdit; for the
    // other roles they are a read-only field and a plain button. Either way both members are set,
    // so the rest of the form can use Edit9 without caring which it is.
    case Edit9Role::ExpectedDate:
    case Edit9Role::DeliveryDate:
      Edit9Date = new TDateEdit(this);
      Edit9 = Edit9Date->Edit();
      BitBtn14 = Edit9Date->Button();
      break;
    case Edit9Role::SourceNumber:
    case Edit9Role::None:
      Edit9 = new QLineEdit(this);
      Edit9->setReadOnly(true);
      BitBtn14 = Button(c.sourcePick, this);
      break;
  }
  // A source number and a delivery date belong to the whole document and go into the header. The
  // expected date belongs to a single line, so its field is placed later, in the entry row.
  if (kind_.edit9 == Edit9Role::SourceNumber) {
    hg->addWidget(Caption(c.source, header), 3, 4);
    auto* sourceBox = new QHBoxLayout;
    sourceBox->addWidget(Edit9, 1);
    sourceBox->addWidget(BitBtn14);
    hg->addLayout(sourceBox, 3, 5, 1, 3);
  } else if (kind_.edit9 == Edit9Role::DeliveryDate) {
    hg->addWidget(Caption(c.source, header), 3, 4);
    hg->addWidget(Edit9Date, 3, 5);
  } else if (kind_.edit9 == Edit9Role::None) {
    Edit9->hide();
    BitBtn14->hide();
  }

  // Line entry.
  GroupBox1 = new QGroupBox(c.entryGroup, this);
  auto* eg = new QGridLayout(GroupBox1);
  Edit6 = new QLineEdit(GroupBox1);
  BitBtn11 = Button(QStringLiteral(">>>"), GroupBox1);
  BitBtn11->setFixedWidth(BitBtn12->width());
  new FocusButton(Edit6, BitBtn11);
  BitBtn15 = Button(QStringLiteral("先添加商品"), GroupBox1);
  BitBtn15->setVisible(kind_.addButtons);
  Edit7 = new QLineEdit(GroupBox1);
  Edit8 = new QLineEdit(GroupBox1);
  ComboBox3 = EditableCombo(GroupBox1);
  Edit12 = new QLineEdit(GroupBox1);
  Edit13 = new QLineEdit(GroupBox1);
  Edit14 = new QLineEdit(GroupBox1);
  Edit15 = new QLineEdit(GroupBox1);
  Edit15->setMaxLength(235);
  Edit10 = new QLineEdit(GroupBox1);
  Edit18 = new QLineEdit(GroupBox1);
  Edit10->hide();
  Edit18->hide();
  auto* goodsBox = new QHBoxLayout;
  goodsBox->setSpacing(2);
  goodsBox->addWidget(Edit6, 1);
  goodsBox->addWidget(BitBtn11);
  goodsBox->addWidget(BitBtn15);
  eg->addWidget(Caption(QStringLiteral("商品编号"), GroupBox1), 0, 0);
  eg->addLayout(goodsBox, 0, 1);
  eg->addWidget(Caption(QStringLiteral("商品名称"), GroupBox1), 0, 2);
  eg->addWidget(Edit7, 0, 3);
  eg->addWidget(Caption(QStringLiteral("型号规格"), GroupBox1), 0, 4);
  eg->addWidget(Edit8, 0, 5);
  eg->addWidget(Caption(QStringLiteral("单位"), GroupBox1), 0, 6);
  eg->addWidget(ComboBox3, 0, 7);
  eg->addWidget(Caption(c.quantity, GroupBox1), 1, 0);
  eg->addWidget(Edit12, 1, 1);
  eg->addWidget(Caption(QStringLiteral("单价"), GroupBox1), 1, 2);
  eg->addWidget(Edit13, 1, 3);
  eg->addWidget(Caption(QStringLiteral("金额"), GroupBox1), 1, 4);
  eg->addWidget(Edit14, 1, 5);
  if (kind_.edit9 == Edit9Role::ExpectedDate) {
    eg->addWidget(Caption(c.source, GroupBox1), 1, 6);
    eg->addWidget(Edit9Date, 1, 7);
  }
  eg->addWidget(Caption(QStringLiteral("备注说明"), GroupBox1), 2, 0);
  eg->addWidget(Edit15, 2, 1, 1, 3);
  BitBtn1 = Button(QStringLiteral("输入完一行确定"), GroupBox1);
  BitBtn2 = Button(QStringLiteral("重填一行"), GroupBox1);
  BitBtn3 = Button(QStringLiteral("修改"), GroupBox1);
  BitBtn13 = Button(QStringLiteral("删除一行"), GroupBox1);
  auto* entryButtons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn13}) entryButtons->addWidget(b);
  eg->addLayout(entryButtons, 2, 4, 1, 4);
  auto* hint1 = new QLabel(QStringLiteral("提示:输入一行记录后，点“输入完一行确定”"), GroupBox1);
  auto* hint2 = new QLabel(c.hint, GroupBox1);
  for (QLabel* l : {hint1, hint2}) l->setStyleSheet(QStringLiteral("color: red"));
  eg->addWidget(hint1, 3, 0, 1, 4);
  eg->addWidget(hint2, 3, 4, 1, 4);
  for (int col : {1, 3, 5, 7}) eg->setColumnStretch(col, 1);

  // Lines.
  DBGrid1 = new DBGridEh(this);
  DBGrid1->setToolTip(QStringLiteral("双击可以修改一条记录"));
  DBGrid1->SetRowSelect(false);
  DBGrid1->SetSortable(false);
  // Double click is left out of the edit triggers because Connect uses it to open the line dialog.
  DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  DBGrid1->SetColumns(kind_.columns);
  DBGrid1->SetDataSet(&GridData());
  DBGrid1->SetWheelAsArrowKeys(kind_.wheelMovesGrid);
  // The expected-date column gets its own cell editor, and picking a date moves on to the column
  // after it: with yjrq at index 5 the current cell goes to 6.
  for (int i = 0; i < static_cast<int>(kind_.columns.size()); ++i)
    if (kind_.columns[i].field == QStringLiteral("yjrq"))
      DBGrid1->setItemDelegateForColumn(i, new DateCellDelegate(DBGrid1, i + 1));
  PopupMenu1 = new QMenu(this);
  N1 = PopupMenu1->addAction(QStringLiteral("导入(从Excel导入)"));
  PopupMenu1->addSeparator();
  Excel1 = PopupMenu1->addAction(QStringLiteral("导出Excel"));
  N1->setVisible(kind_.lineImport);
  Excel1->setVisible(kind_.lineExport);
  PopupMenu1->addSeparator();
  N4 = PopupMenu1->addAction(QStringLiteral("全部删除"));
  N4->setVisible(kind_.deleteAll);
  // A menu whose entries would all do nothing is not shown.
  if (kind_.lineImport || kind_.lineExport || kind_.deleteAll) {
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
  }

  auto* side = new QVBoxLayout;
  BitBtn4 = Button(c.reset, this);
  BitBtn5 = Button(QStringLiteral("打印预览"), this);
  BitBtn6 = Button(c.save, this);
  BitBtn16 = Button(QStringLiteral("前一张"), this);
  BitBtn17 = Button(QStringLiteral("后一张"), this);
  BitBtn16->setVisible(kind_.browsing);
  BitBtn17->setVisible(kind_.browsing);
  BitBtn8 = Button(c.design, this);
  BitBtn9 = Button(QStringLiteral("返回"), this);
  for (QPushButton* b : {BitBtn4, BitBtn5, BitBtn6, BitBtn16, BitBtn17, BitBtn8, BitBtn9})
    side->addWidget(b);
  side->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(DBGrid1, 1);
  middle->addLayout(side);

  // RefreshTotals addresses the panels by position: 0 and 2 are captions, 1 holds the quantity and
  // 3 the amount. A panel added in front would shift them.
  sb1 = new StatusPanels(this);
  sb1->AddPanel(140, false, QStringLiteral("总数量"))->setAlignment(Qt::AlignCenter);
  sb1->AddPanel(140, true, QStringLiteral("0"));
  sb1->AddPanel(140, false, QStringLiteral("总金额"))->setAlignment(Qt::AlignCenter);
  sb1->AddPanel(140, true, QStringLiteral("0"));

  ini = HiddenButton(QStringLiteral("ini"), this);
  ini2 = HiddenButton(QStringLiteral("ini2"), this);
  prt = HiddenButton(QStringLiteral("prt"), this);
  btnfh = HiddenButton(QStringLiteral("btnfh"), this);
  comje = HiddenButton(QStringLiteral("comje"), this);

  auto* page = new QVBoxLayout(this);
  page->addWidget(header);
  page->addWidget(GroupBox1);
  page->addLayout(middle, 1);
  page->addWidget(sb1);
  // Lines another program's lock kept from being shown: said above them until read.
  reads_ = &WindowReads::Install(this, QString(), page, 2);
  // The offered retry is ShowLines, which reads through reads_ again, so a second lock is reported
  // in the same way.
  reads_->OfferReadAgain([this] { ShowLines(); });

  // Buttons react to Enter only while they have the focus (keyPressEvent).
  for (QPushButton* b : findChildren<QPushButton*>()) {
    // A push button in a QDialog is autoDefault unless told otherwise, and Enter in a field could
    // then press it. The loop must come after the last button is created, as it only finds those
    // that exist.
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  for (QLineEdit* e : {Edit12, Edit13, Edit14}) NumericKeyGuard::Install(e);
  // Enter moves on through the header and the entry row (NextOnEnter).
  auto* enter = new EnterKeys(this, [this](QWidget* from) { return NextOnEnter(from); });
  enter->Watch({Edit1->Edit(), Edit21, Edit3, Edit4, Edit16, Edit5, Edit19, ComboBox4, Edit20,
                Edit6, Edit7, Edit8, ComboBox3, Edit12, Edit13, Edit14, Edit9, Edit15});
  DBGrid1->installEventFilter(this);

  // Tab walks the fields as they stand: header, entry row, its buttons, the
  // lines (arrow keys move inside them), the buttons on the right.
  DBGrid1->setTabKeyNavigation(false);
  QList<QWidget*> order{Edit1->Edit(), BitBtn12, Edit21, BitBtn10,  BitBtn7,   Edit3,     Edit4,
                        Edit16,        Edit5,    Edit19, ComboBox4, ComboBox5, ComboBox6, Edit20};
  // Edit9 enters the chain where its role puts it on screen: behind the header for a delivery
  // date, before Edit15 for an expected date. For a source number only the button is listed, the
  // field being read-only.
  if (kind_.edit9 == Edit9Role::SourceNumber) order << BitBtn14;
  if (kind_.edit9 == Edit9Role::DeliveryDate) order << Edit9 << BitBtn14;
  order << Edit6 << BitBtn11 << BitBtn15 << Edit7 << Edit8 << ComboBox3 << Edit12 << Edit13
        << Edit14;
  if (kind_.edit9 == Edit9Role::ExpectedDate) order << Edit9 << BitBtn14;
  order << Edit15 << BitBtn1 << BitBtn2 << BitBtn3 << BitBtn13 << DBGrid1 << BitBtn4 << BitBtn5
        << BitBtn6 << BitBtn16 << BitBtn17 << BitBtn8 << BitBtn9;
  // setTabOrder links two widgets at a time, so the walk is exactly the sequence of this list; a
  // new field has to be inserted at its place here.
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TDocEditForm::Connect() {
  connect(ini, &QPushButton::clicked, this, [this] { iniClick(); });
  connect(ini2, &QPushButton::clicked, this, [this] { ini2Click(); });
  connect(prt, &QPushButton::clicked, this, &TDocEditForm::prtClick);
  connect(btnfh, &QPushButton::clicked, this, &TDocEditForm::btnfhClick);
  connect(comje, &QPushButton::clicked, this, &TDocEditForm::comjeClick);
  Edit1->SetNextFocus(Edit21);
  // After an expected date the entry row goes on to its remark; a delivery date names no field to
  // follow.
  if (Edit9Date) Edit9Date->SetNextFocus(kind_.edit9 == Edit9Role::ExpectedDate ? Edit15 : nullptr);
  connect(BitBtn10, &QPushButton::clicked, this, &TDocEditForm::BitBtn10Click);
  connect(BitBtn7, &QPushButton::clicked, this, &TDocEditForm::BitBtn7Click);
  connect(BitBtn11, &QPushButton::clicked, this, &TDocEditForm::BitBtn11Click);
  connect(BitBtn15, &QPushButton::clicked, this, &TDocEditForm::BitBtn15Click);
  // Quantity and price share one handler, so a change to either recomputes the amount. An amount
  // typed by hand therefore stands only until one of the two changes again.
  connect(Edit12, &QLineEdit::textChanged, this, &TDocEditForm::Edit13Change);
  connect(Edit13, &QLineEdit::textChanged, this, &TDocEditForm::Edit13Change);
  // Behind another program's lock a click says which of the user's actions
  // was not done, by the caption the user clicked: no save was asked for.
  auto named = [this](const QString& caption, void (TDocEditForm::*handler)()) {
    // The caption is copied when the signal is connected, and the ActionNamed lives just as long
    // as the handler's call.
    return [this, caption, handler] {
      const ActionNamed action(caption);
      (this->*handler)();
    };
  };
  connect(BitBtn1, &QPushButton::clicked, this,
          named(BitBtn1->text(), &TDocEditForm::BitBtn1Click));
  connect(BitBtn2, &QPushButton::clicked, this,
          named(BitBtn2->text(), &TDocEditForm::BitBtn2Click));
  connect(BitBtn3, &QPushButton::clicked, this,
          named(BitBtn3->text(), &TDocEditForm::BitBtn3Click));
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
          named(BitBtn3->text(), &TDocEditForm::DBGrid1DblClick));
  connect(BitBtn13, &QPushButton::clicked, this,
          named(BitBtn13->text(), &TDocEditForm::BitBtn13Click));
  connect(N4, &QAction::triggered, this, named(N4->text(), &TDocEditForm::N4Click));
  connect(N1, &QAction::triggered, this, named(QStringLiteral("导入"), &TDocEditForm::N1Click));
  connect(Excel1, &QAction::triggered, this, [this] { Excel1Click(); });
  connect(DBGrid1, &DBGridEh::ColExit, this, &TDocEditForm::DBGrid1ColExit);
  connect(DBGrid1, &DBGridEh::CellClick, this, &TDocEditForm::DBGrid1CellClick);
  // With a date field BitBtn14 is that field's own button and is not wired here.
  if (!Edit9Date) connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
  connect(BitBtn4, &QPushButton::clicked, this,
          named(BitBtn4->text(), &TDocEditForm::BitBtn4Click));
  connect(BitBtn5, &QPushButton::clicked, this, &TDocEditForm::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn16, &QPushButton::clicked, this,
          named(BitBtn16->text(), &TDocEditForm::BitBtn16Click));
  connect(BitBtn17, &QPushButton::clicked, this,
          named(BitBtn17->text(), &TDocEditForm::BitBtn17Click));
  connect(BitBtn8, &QPushButton::clicked, this, &TDocEditForm::BitBtn8Click);
  connect(BitBtn9, &QPushButton::clicked, this, &TDocEditForm::BitBtn9Click);
}

// --- starting afresh and loading --------------------------------------------------

void TDocEditForm::iniClick() {
  // The number is fetched before anything is cleared, so a lock at this point leaves lines and
  // fields untouched. Any other database error is kept as text, the window is emptied all the
  // same, and the message is shown at the end.
  QString number;
  QString exhausted;
  try {
    number = kind_.nextNumber ? kind_.nextNumber() : QString();
  } catch (const DbError& e) {
    if (e.Locked()) throw;  // another program's lock: nothing was started afresh
    exhausted = e.message();
  }
  // The lines go first: a write another program kept out leaves the fields as they were.
  if (!restart_.linesCleared) Lines().Clear();
  // The picked note belongs to the document being left. If it were kept, the next pick would
  // compare the new header with the old note.
  picked_.reset();
  Edit1->SetDate(QDate::currentDate());
  Edit2->setText(number);
  ClearFields(false, false);
  ShowLines();
  RefillLists();
  // Taken after the fields, lines and lists are in their starting state, because the fingerprint
  // reads the widgets as well as the scratch table.
  MarkUnchanged();
  if (exhausted.isEmpty()) return;
  // No number left today: an empty editor that takes nothing, so no save can
  // land on the last stored document.
  for (QWidget* w : findChildren<QWidget*>())
    if (w != BitBtn9 && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w)))
      w->setEnabled(false);
  // The loop above also disables the hidden buttons, so ini->click() no longer does anything.
  // BitBtn9 is spared so that the window can still be left by its button.
  ShowMessage(exhausted);
}

// Replaces the document in the editor by a stored one: lines first, then header. MarkUnchanged
// comes last so that the fingerprint includes whatever OnLoaded changes; taken earlier, an
// untouched document could count as unsaved.
void TDocEditForm::LoadNumber(const QString& number) {
  picked_.reset();
  Lines().Reload(number);
  FillHeader(ReadStoredHeader(dbhouse->adoconn, kind_, number));
  OnLoaded(number);
  ShowLines();
  MarkUnchanged();
}

// The clearing step has to come before the load, since it empties the fields that FillHeader then
// sets.
void TDocEditForm::LoadStored(const QString& number) {
  Ini2BeforeLoad();
  LoadNumber(number);
}

// The caller has already put the lines into the scratch table. There is no MarkUnchanged here: the
// converted document is not stored yet, so closing the window with its lines should ask first.
void TDocEditForm::LoadConverted(const DocHeader& header) {
  Ini2BeforeLoad();
  FillHeader(header);
  ShowLines();
}

// loading_ keeps ini2Click from showing lines, because the callers show them once the header is
// filled. The rollback object restores the flag even if the click throws.
void TDocEditForm::Ini2BeforeLoad() {
  const QScopedValueRollback<bool> loading(loading_, true);
  ini2->click();
}

// The reset before a load: it leaves the scratch lines and the document number alone, and keeps
// the party's name and contact where the kind says so.
void TDocEditForm::ini2Click() {
  Edit1->SetDate(QDate::currentDate());
  ClearFields(kind_.ini2KeepsParty, true);
  RefillLists();
  if (kind_.ini2ShowsLines && !loading_) ShowLines();
}

// keepParty spares the name and contact, keepCode the party code and a document-level Edit9.
// iniClick passes false for both and empties them all. Phone and address are cleared in either
// case.
void TDocEditForm::ClearFields(bool keepParty, bool keepCode) {
  // Edit14 must stand behind Edit12 and Edit13. Clearing those fires Edit13Change, which writes
  // "0" into Edit14, so an Edit14 cleared before them would not stay empty.
  QList<QLineEdit*> cleared{Edit6,  Edit7, Edit8,  Edit19, Edit12, Edit13, Edit14,
                            Edit16, Edit5, Edit20, Edit15, Edit10, Edit18};
  if (!keepParty) cleared << Edit3 << Edit4;
  if (!keepCode) cleared << Edit21;
  // The entry row's date and the deposit keep their text; a source number or
  // delivery date is the document's and starts empty.
  if (!keepCode && kind_.edit9 != Edit9Role::ExpectedDate) cleared << Edit9;
  for (QLineEdit* e : cleared) e->clear();
  ComboBox3->setEditText(QString());
}

void TDocEditForm::RefillLists() {
  // A save changes no unit, pick list or salesman; only the goods picker's
  // editors, reachable from here, can bring a new unit.
  const bool keep = restart_.afterSave && listsRead_;
  // The units are read again even after a save when BitBtn15Click marked them stale, and the mark
  // is dropped only once that read has succeeded. listsRead_ is set at the very end, so a first
  // fill that fails leaves the next call reading everything.
  Fill(ComboBox3, keep && !unitsStale_, QString::fromUtf8(kUnitsSql), QStringLiteral("dw"));
  unitsStale_ = false;
  if (!kind_.list5.isEmpty())
    Fill(ComboBox5, keep, QString::fromUtf8(kPickListSql), QStringLiteral("nr"),
         {{QStringLiteral("bz"), kind_.list5}});
  if (!kind_.list6.isEmpty())
    Fill(ComboBox6, keep, QString::fromUtf8(kPickListSql), QStringLiteral("nr"),
         {{QStringLiteral("bz"), kind_.list6}});
  Fill(ComboBox4, keep, QString::fromUtf8(kSalesmenSql), QStringLiteral("xm"));
  listsRead_ = true;
}

// Collects the fields as typed, dates included, without checking them. Edit9 goes into source or
// deliveryDate according to its role; an expected date goes into neither, because BitBtn1Click
// puts it on the line.
DocHeader TDocEditForm::Header() const {
  DocHeader h;
  h.date = Edit1->text();
  h.number = Edit2->text();
  if (kind_.edit9 == Edit9Role::SourceNumber) h.source = Edit9->text();
  h.partyCode = Edit21->text();
  h.partyName = Edit3->text();
  h.contact = Edit4->text();
  h.phone = Edit16->text();
  h.address = Edit5->text();
  h.contract = Edit19->text();
  h.salesman = ComboBox4->currentText();
  h.remark = Edit20->text();
  // HeaderListField gives a pointer to the DocHeader member that the kind's column stands for, so
  // the same combo can feed a different header field from kind to kind.
  if (!kind_.list5.isEmpty()) h.*HeaderListField(kind_.list5Column) = ComboBox5->currentText();
  if (!kind_.list6.isEmpty()) h.*HeaderListField(kind_.list6Column) = ComboBox6->currentText();
  if (kind_.edit9 == Edit9Role::DeliveryDate) h.deliveryDate = Edit9->text();
  return h;
}

// The counterpart of Header(). The two must cover the same fields: one that is filled but not
// collected would be lost when a loaded document is saved again.
void TDocEditForm::FillHeader(const DocHeader& h) {
  Edit1->setText(h.date);
  Edit2->setText(h.number);
  if (kind_.edit9 == Edit9Role::SourceNumber) Edit9->setText(h.source);
  Edit21->setText(h.partyCode);
  Edit3->setText(h.partyName);
  Edit4->setText(h.contact);
  Edit16->setText(h.phone);
  Edit5->setText(h.address);
  Edit19->setText(h.contract);
  Edit20->setText(h.remark);
  ComboBox4->setEditText(h.salesman);
  ComboBox5->setEditText(h.*HeaderListField(kind_.list5Column));
  ComboBox6->setEditText(h.*HeaderListField(kind_.list6Column));
  if (kind_.edit9 == Edit9Role::DeliveryDate) Edit9->setText(h.deliveryDate);
}

// A new object on each call is enough, as the lines themselves are in the scratch table.
// OperatorName becomes the operator of the lines that the object adds.
ScratchLines TDocEditForm::Lines() const {
  return ScratchLines(kind_, dbhouse->adoconn, OperatorName);
}

DataSet& TDocEditForm::GridData() const { return *grid_; }

bool TDocEditForm::HasLines() const { return GridData().Active() && !GridData().IsEmpty(); }

// Reads the scratch table again and goes back to the row that was current. If row 4 of five lines
// was current and one line is deleted, 4 < 4 fails and the grid stays where Open put it. Row 0
// needs no move.
void TDocEditForm::ReopenGrid() {
  DataSet& q = GridData();
  const int row = q.Active() ? q.RecNo() : 0;
  q.Close();
  q.SetSQL(Lines().SelectText());
  q.Open();
  if (row > 0 && row < q.RecordCount()) q.MoveTo(row);
}

// The totals are summed from the scratch table and not from the grid, so a change counts only
// after it has been posted.
void TDocEditForm::RefreshTotals() {
  const ScratchLines::Totals t = Lines().Sum();
  sb1->SetPanelText(1, PlainNumberText(t.quantity));
  sb1->SetPanelText(3, PlainNumberText(t.amount));
}

// Grid and totals are read under one name, so a lock met in either is reported as the lines not
// being shown.
void TDocEditForm::ShowLines() {
  reads_->Read(Undone::Lines, [this] {
    ReopenGrid();
    RefreshTotals();
  });
}

// --- header fields ---------------------------------------------------------------

void TDocEditForm::BitBtn12Click() { Edit1->ButtonClick(); }

// Also run by Enter in the party code field. When no party is chosen the header stays as typed.
void TDocEditForm::BitBtn10Click() {
  PartySearchOptions options;
  options.match = kind_.searchByPrefix ? SearchMatch::AllPrefix : SearchMatch::CodePrefix;
  options.nameField = Edit3;
  options.searchButton = BitBtn10;
  if (auto party = SearchParty(this, kind_.party, Edit21->text(), options)) TakeParty(*party);
}

void TDocEditForm::BitBtn7Click() {
  if (auto party = BrowseParties(this, kind_.party)) TakeParty(*party);
}

// Overwrites the five party fields, including what was typed there. Lines already entered keep
// their prices, although OfferedPrice depends on the party code.
void TDocEditForm::TakeParty(const PartyChoice& party) {
  Edit21->setText(party.code);
  Edit3->setText(party.name);
  Edit4->setText(party.contact);
  Edit16->setText(party.phone);
  Edit5->setText(party.address);
  Edit19->setFocus();
}

// --- goods and the entry row --------------------------------------------------------

void TDocEditForm::BitBtn11Click() {
  // The search starts from what stands in the code field; Enter in that field runs it too.
  GoodsSearchOptions options;
  options.match = kind_.searchByPrefix ? SearchMatch::AllPrefix : SearchMatch::CodePrefix;
  options.orderBy = kind_.goodsSearchOrder;
  options.nameField = Edit7;
  options.searchButton = BitBtn11;
  TakeGoods(SearchGoods(this, Edit6->text(), options));
}

void TDocEditForm::BitBtn15Click() {
  unitsStale_ = true;  // its "新增" and "修改" may bring a unit the combo lacks
  TakeGoods(BrowseGoods(
      this, kind_.pickerKeepsTicks ? PickerButtons::EditorsAndReturn : PickerButtons::Editors,
      kind_.goodsPickerOrder, !kind_.pickerKeepsTicks));
}

// A single goods only fills the entry row, where the user can still change and confirm it. Several
// ticked ones become lines at once, each of quantity 1 at its offered price.
void TDocEditForm::TakeGoods(const GoodsChoice& choice) {
  if (!choice.Taken()) return;
  if (choice.single || choice.tickCount == 1) {
    FillEntry(GoodsOf(choice.rows.front()));
    return;
  }
  QDate date;
  // The date is parsed once before the loop, so a bad date adds no line at all.
  if (!ParseDate(Edit1->text(), date)) return;
  ScratchLines lines = Lines();
  for (const PickedRecord& row : choice.rows) {
    const ScratchLines::Goods goods = GoodsOf(row);
    // The result is ignored: in a kind that merges, goods that already have a line are passed over
    // and the rest are still added.
    lines.AddPicked(Edit2->text(), Edit9->text(), date, goods,
                    lines.OfferedPrice(goods, Edit21->text(), *AppGlobal));
  }
  ShowLines();
}

void TDocEditForm::FillEntry(const ScratchLines::Goods& goods) {
  Edit6->setText(goods.code);
  Edit7->setText(goods.name);
  Edit8->setText(goods.model);
  // The offer depends on the party code in the header, so the same goods can get another price
  // when the party is entered first.
  Edit13->setText(PlainNumberText(Lines().OfferedPrice(goods, Edit21->text(), *AppGlobal)));
  ComboBox3->setEditText(goods.unit);
  // The change handlers have run by now, so the row shows the amount for quantity 1: a price of
  // 12.5 gives an amount of 12.5. The quantity is selected, ready to be typed over.
  Edit12->setText(QStringLiteral("1"));
  FocusSelected(Edit12);
}

void TDocEditForm::comjeClick() {
  const QString qty = Edit12->text(), price = Edit13->text();
  // An empty or zero factor sets the amount to "0". Text that is not a number, such as a lone
  // minus sign, leaves the amount as it was. Otherwise quantity 3 and price 2.5 give 7.5; the
  // product is not rounded here.
  if (qty.isEmpty() || price.isEmpty() || qty == QStringLiteral("0") ||
      price == QStringLiteral("0")) {
    Edit14->setText(QStringLiteral("0"));
    return;
  }
  double q = 0, p = 0;
  if (TryParseNumber(qty, q) && TryParseNumber(price, p)) Edit14->setText(PlainNumberText(q * p));
}

void TDocEditForm::Edit13Change() { comje->click(); }

void TDocEditForm::BitBtn1Click() {
  // Checks the row, writes it as one entry and empties it for the next. The first empty field in
  // the order of the list is reported, and nothing is written until every check has passed.
  const DocEditCaptions& c = kind_.captions;
  for (const auto& [field, message] :
       {std::pair<QString, QString>{Edit1->text(), QStringLiteral("日期不能为空！")},
        {Edit21->text(), c.partyCodeEmpty},
        {Edit3->text(), c.partyNameEmpty},
        {Edit6->text(), QStringLiteral("商品编号不能为空！")},
        {Edit7->text(), QStringLiteral("商品名称不能为空！")}})
    if (field.isEmpty()) {
      ShowMessage(message);
      return;
    }
  // Putting "0" into the quantity or price fires Edit13Change, which sets the amount to "0" too. A
  // row with either left empty is therefore added with amount 0.
  for (QLineEdit* e : {Edit12, Edit13, Edit14})
    if (e->text().isEmpty()) e->setText(QStringLiteral("0"));
  ScratchLines::Entry entry;
  QDate expected;
  // The amount is taken from its field and not recomputed, so one typed by hand after quantity and
  // price goes onto the line.
  if (!ParseNumber(Edit12->text(), entry.quantity) || !ParseNumber(Edit13->text(), entry.price) ||
      !ParseNumber(Edit14->text(), entry.amount) || !ParseDate(Edit1->text(), entry.date))
    return;
  // The entry row's expected date goes onto the line it adds.
  if (kind_.edit9 == Edit9Role::ExpectedDate && !Edit9->text().trimmed().isEmpty()) {
    if (!TryParseDate(Edit9->text(), expected)) {
      ShowMessage(QStringLiteral("预交日期格式不对"));
      return;
    }
    entry.expected = expected;
  }
  entry.number = Edit2->text();
  entry.source = Edit9->text();
  entry.code = Edit6->text();
  entry.name = Edit7->text();
  entry.model = Edit8->text();
  entry.unit = ComboBox3->currentText();
  entry.remark = Edit15->text();
  try {
    Lines().AddEntry(entry);  // a merged quantity beyond the exact range fails whole
  } catch (const DbError& e) {
    ShowMessage(e.Shown());
    return;
  }
  // Only a line that was added empties the row; the error branch above returns first and leaves
  // the typed values for another try.
  BitBtn2Click();
  Edit6->setFocus();
}

// As in ClearFields, the amount has to be cleared after quantity and price, whose change handler
// writes "0" into it.
void TDocEditForm::BitBtn2Click() {
  for (QLineEdit* e : {Edit6, Edit7, Edit8, Edit12, Edit13, Edit14, Edit15}) e->clear();
  // In the other roles Edit9 belongs to the header and must survive from one line to the next.
  if (kind_.edit9 == Edit9Role::ExpectedDate) Edit9->clear();
  ShowLines();
}

// --- the lines ---------------------------------------------------------------------

void TDocEditForm::BitBtn3Click() {
  // The dialog works on a copy of the current line, and the table is written only when EditLine
  // returns true. Of the copied values just quantity, price, amount, remark and expected date are
  // passed on; code, name, model and unit are there to be shown.
  if (!HasLines()) return;
  const DataSet& q = GridData();
  TLineChange line;
  line.spbh = q.AsString(QStringLiteral("spbh"));
  line.spmc = q.AsString(QStringLiteral("spmc"));
  line.xhgg = q.AsString(QStringLiteral("xhgg"));
  line.dw = q.AsString(QStringLiteral("dw"));
  line.sl = q.AsFloat(kind_.qtyColumn);
  line.dj = q.AsFloat(QStringLiteral("dj"));
  line.je = q.AsFloat(kind_.amountColumn);
  line.bzsm = q.AsString(QStringLiteral("bzsm"));
  line.withDate = kind_.expectedDate;
  // A null date leaves line.yjrq invalid, and an invalid date goes back to Change as a null value,
  // so an emptied date is passed on as null.
  if (line.withDate && !q.IsNull(QStringLiteral("yjrq")))
    line.yjrq = q.AsDate(QStringLiteral("yjrq"));
  // The line is identified by its iid, read before the dialog opens, and not by its position in
  // the grid.
  const qint64 iid = q.AsInteger(QStringLiteral("iid"));
  if (TFormrkxg::EditLine(this, line))
    Lines().Change(iid, line.sl, line.dj, line.je, line.bzsm,
                   line.yjrq.isValid() ? QVariant(line.yjrq) : QVariant());
  ShowLines();
}

void TDocEditForm::DBGrid1DblClick() { BitBtn3Click(); }

void TDocEditForm::BitBtn13Click() {
  if (!HasLines()) return;
  if (!AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗"))) return;
  ScratchLines lines = Lines();
  const qint64 iid = GridData().AsInteger(QStringLiteral("iid"));
  // Only a line of a document already stored is logged, and only in kinds with a log; a line of a
  // new document simply goes.
  if (!kind_.deletedLog.isEmpty() && lines.Stored(Edit2->text())) {
    QDate date;
    if (!ParseDate(Edit1->text(), date)) return;
    // Logged before the delete, because LogDeleted is given no more than the iid and the line has
    // to be there still. A date that cannot be parsed returns before either step.
    lines.LogDeleted(iid, date);
  }
  lines.Delete(iid);
  ShowLines();
}

void TDocEditForm::N4Click() {
  if (!HasLines()) return;
  if (!AskYesNo(QStringLiteral("您确定要全部删除吗？"))) return;
  Lines().Clear();
  ShowLines();
}

void TDocEditForm::DBGrid1ColExit(int column) {
  if (!HasLines() || column < 0 || column >= static_cast<int>(kind_.columns.size())) return;
  DataSet& q = GridData();
  const QString field = kind_.columns[column].field;
  // Leaving quantity, price or amount sets the amount to quantity x price, so an amount typed into
  // the grid is replaced. Post then runs the BeforePost rule: 3 x 1.111 = 3.333 is stored as 3.33.
  if (field == kind_.qtyColumn || field == QStringLiteral("dj") || field == kind_.amountColumn) {
    try {
      q.Edit();
      q.SetValue(kind_.amountColumn, q.AsFloat(kind_.qtyColumn) * q.AsFloat(QStringLiteral("dj")));
      q.Post();
    } catch (const std::exception&) {
      q.Cancel();  // an empty quantity or price leaves the line as it is
    }
    RefreshTotals();
  } else if (field == QStringLiteral("bzsm")) {
    // Edit followed by Post changes no value of its own; it is there to store a remark just typed.
    try {
      q.Edit();
      q.Post();
    } catch (const std::exception&) {
      q.Cancel();
    }
  }
}

// A click counts like leaving the clicked column: on quantity, price or amount it recomputes and
// posts the line.
void TDocEditForm::DBGrid1CellClick(int column) { DBGrid1ColExit(column); }

// Called by eventFilter when the focus leaves the grid, so that a value typed last is stored
// before a button such as save reads the scratch table.
void TDocEditForm::DBGrid1Exit() {
  if (!HasLines()) return;
  DataSet& q = GridData();
  try {
    q.Edit();
    q.Post();
  } catch (const std::exception&) {
    q.Cancel();
  }
  RefreshTotals();
}

// --- buttons on the right ------------------------------------------------------------

void TDocEditForm::BitBtn14Click() {
  // Kinds that return goods against a note open the note picker; in the others the button can only
  // open the calendar of a date field, if there is one.
  if (kind_.returns.note) {
    PickReturnedNote();
    return;
  }
  if (Edit9Date) Edit9Date->ButtonClick();
}

// Runs a picker and loads what take makes of the choice. A refusal or database error is shown here
// and leaves header empty, and the editor then keeps its fields. The same happens when take itself
// finds nothing to load.
void TDocEditForm::PickSource(const QString& pickerUnit,
                              const std::function<std::optional<DocHeader>(TDocPickForm&)>& take) {
  std::unique_ptr<TDocPickForm> picker(DocPickerOf(pickerUnit)(this));
  if (Dialogs::Get().Exec(picker.get()) != TDocPickForm::mrChoose) return;
  const WaitCursor wait;
  // What the choice writes and reads is the click's (the picker's own actions were its own).
  const ActionNamed picking(BitBtn14->text());
  std::optional<DocHeader> header;
  try {
    header = take(*picker);
  } catch (const Refusal& r) {
    ShowMessage(r.message());
  } catch (const DbError& e) {
    ShowMessage(e.Shown());
  }
  // The picker must live until take has read its lines; it is released before the editor is
  // filled.
  picker.reset();
  if (!header) return;
  // take has already read the typed header, which this call wipes from the fields; calling it
  // earlier would lose what the clerk typed.
  Ini2BeforeLoad();
  FillHeader(*header);
  ShowLines();
}

void TDocEditForm::PickReturnedNote() {
  PickSource(kind_.returns.picker, [this](TDocPickForm& picker) -> std::optional<DocHeader> {
    const QString note = picker.ChosenNumber();
    // Chosen on an empty list, or on a note without lines: no choice.
    if (note.isEmpty() || picker.Lines().IsEmpty()) return std::nullopt;
    // What the clerk typed before the pick stays where the note fills nothing.
    const DocHeader typed = picked_ ? TypedSincePick(Header(), *picked_) : Header();
    // picked_ changes only if the lines were taken: a throw leaves the former pick in place, and
    // PickSource shows the message.
    picked_ = TakeReturnedLines(dbhouse->adoconn, kind_, picker.Lines(), note, Edit2->text());
    return PickedOverTyped(*picked_, typed);
  });
}

void TDocEditForm::BitBtn4Click() { ini->click(); }

void TDocEditForm::BitBtn6Click() {
  // Save, optional print and restart in one go. When a print follows, the lines stay in the
  // scratch table after the commit, because prtClick reads them there.
  if (!HasLines()) return;
  const bool printFollows = AppGlobal->str_savedy == QStringLiteral("是");
  // A save is done once its commit is: one that failed anywhere, its commit
  // included (another program reading the file), stored nothing and leaves
  // the editor as typed, its scratch lines back, for the same click to save.
  bool saved = false, lockedOut = false;
  // A copy of the print marks for the save to fill in. The shared values are replaced only after
  // the commit, so a failed save leaves them pointing where they did.
  PrintContext printed{PrintDocKind, PrintDocNo};
  try {
    Transaction t(dbhouse->adoconn);
    const bool written =
        DocSave(kind_, dbhouse->adoconn, *AppGlobal).Save(Header(), OperatorName, printed);
    // With no print to read them, the saved lines leave the scratch table in
    // the save's own commit: the restart below would empty it anyway.
    if (written && !printFollows) Lines().Clear();
    // saved is set after the commit, so a commit that throws counts as not saved, and leaving the
    // block without one rolls the work back.
    t.Commit();
    saved = written;
  } catch (const Refusal& r) {
    ShowMessage(r.message());
  } catch (const DbError& e) {
    lockedOut = e.Locked();
    ShowMessage(e.Shown());
  }
  if (!saved) {
    // Behind another program's lock the rollback left the lines as the grid
    // shows them; no second read to fail beside the save's one box.
    if (!lockedOut) ShowLines();
    return;
  }
  OnSaved();
  // Must be in place before prt->click(), because PreparePrint starts from these shared values.
  PrintDocKind = printed.kind;
  PrintDocNo = printed.docNo;
  // The grid is not read again before the restart empties it: a print
  // prepares and shows the saved lines itself.
  if (printFollows) prt->click();
  // Tells iniClick and RefillLists that this restart follows a save, and whether the lines are
  // gone already. It is set after the print, and the rollback object restores the former state
  // when ini is done.
  const QScopedValueRollback<Restart> restart(restart_, {true, !printFollows});
  ini->click();
}

// Shared by preview and print. Returns true only when rmkdst holds a job to run; no lines, a
// refusal, a database error or a layout without a template give false.
bool TDocEditForm::PreparePrint() {
  if (!HasLines()) return false;
  const WaitCursor wait;
  DocPrint print(kind_, dbhouse->adoconn, *AppGlobal);
  // The hook has to be set before Prepare, so that the window can add its own values to the
  // printed header row.
  print.headerHook = [this](const DocHeader& h, Params& row) { AddPrintHeader(h, row); };
  const DocHeader h = Header();
  bool prepared = false, lockedOut = false;
  PrintContext printed{PrintDocKind, PrintDocNo};
  try {
    prepared = print.Prepare(h, OperatorName, printed);
  } catch (const Refusal& r) {
    ShowMessage(r.message());
  } catch (const DbError& e) {
    lockedOut = e.Locked();
    ShowMessage(e.Shown());
  }
  PrintDocKind = printed.kind;
  PrintDocNo = printed.docNo;
  if (!lockedOut) ShowLines();  // as after a save kept out: the lines are as shown
  if (!prepared) return false;
  dbhouse->qkh.Close();
  dbhouse->qdd.Close();
  const QString file = print.TemplateFile();
  if (file.isEmpty()) return false;  // a paper layout without a template: the buffers only
  rmkdst = PrintJob(file, EditorPrintContext());
  return true;
}

// Differs from prtClick only in the action named and in the last call, so both show the same
// prepared buffers.
void TDocEditForm::BitBtn5Click() {
  const ActionNamed previewing(Undone::Preview);
  if (PreparePrint()) ShowingRefusals([&] { rmkdst.Preview(this); });
}

void TDocEditForm::prtClick() {
  const ActionNamed printing(Undone::Print);
  if (PreparePrint()) ShowingRefusals([&] { rmkdst.Print(this); });
}

void TDocEditForm::btnfhClick() {
  // Writes the page-group keys. With a size of 5, twelve lines fall into groups of 5, 5 and 2.
  // Only the grid is reopened, because grouping changes neither quantity nor amount.
  if (!HasLines()) return;
  int size = 0;
  if (!ShowingRefusals([&] { size = DocPrint(kind_, dbhouse->adoconn, *AppGlobal).GroupSize(); }))
    return;
  Lines().AssignPageGroups(size);
  ReopenGrid();
}

void TDocEditForm::BitBtn8Click() {
  const QString file = DocPrint(kind_, dbhouse->adoconn, *AppGlobal).TemplateFile();
  if (!file.isEmpty()) PrintJob::Design(file, this);
}

void TDocEditForm::BitBtn9Click() { close(); }

// --- browsing, line import and export ------------------------------------------------

bool TDocEditForm::PastLastOfDay(const QString& number, const QDate& today) {
  // The leading :: reaches the free function of the same name; without it the name would mean this
  // method.
  return ::PastLastOfDay(dbhouse->adoconn, kind_, number, today);
}

void TDocEditForm::BitBtn16Click() {
  // An editor without a number is started afresh first, so that there is a number to step back
  // from. An empty answer means there is no earlier document, and the editor stays on the present
  // one.
  if (!kind_.browsing) return;
  if (Edit2->text().isEmpty()) BitBtn4Click();
  const QString previous = BrowseNumber(kind_, Edit2->text(), -1, QDate::currentDate());
  if (previous.isEmpty()) {
    ShowMessage(QStringLiteral("已经是今天第一张了！"));
    return;
  }
  // The log is emptied before the load, so deletions noted for the document being left are not
  // carried to the next one.
  Lines().ClearLog();
  LoadNumber(previous);
}

void TDocEditForm::BitBtn17Click() {
  if (!kind_.browsing) return;
  if (Edit2->text().isEmpty()) BitBtn4Click();
  const QDate today = QDate::currentDate();
  const QString next = BrowseNumber(kind_, Edit2->text(), 1, today);
  // Unlike the step back, the document is loaded first and tested afterwards. Past the last one of
  // the day the message is shown and the editor starts afresh, which replaces what was just
  // loaded.
  Lines().ClearLog();
  LoadNumber(next);
  if (PastLastOfDay(next, today)) {
    ShowMessage(QStringLiteral("已经是今天最后一张了！"));
    BitBtn4Click();
  }
}

void TDocEditForm::N1Click() {
  if (!kind_.lineImport) return;
  const QString file =
      Dialogs::Get().OpenFile(QStringLiteral("导入(从Excel导入)"), ProgramFolder(),
                              QStringLiteral("Excel files (*.xls);;All files (*.*)"));
  if (file.isEmpty()) return;
  // Everything is read and checked before the first line is written.
  QDate date;
  if (!ParseDate(Edit1->text(), date)) return;
  std::vector<ImportedLine> lines;
  try {
    // The sheet is read into memory as a whole, so an unreadable one ends here with the scratch
    // table as it was.
    lines = ReadImportSheet(XlsReader(file), QDate::currentDate(), kind_.expectedDate);
  } catch (const XlsError& e) {
    ShowMessage(e.message());
    return;
  }
  ImportLines(dbhouse->adoconn, kind_, lines, Edit2->text(), date, OperatorName);
  // Empties the entry row and shows the imported lines.
  BitBtn2Click();
}

void TDocEditForm::Excel1Click() {
  if (kind_.lineExport) DBGridToXls(&GridData(), *DBGrid1);
}

// --- keys and closing ----------------------------------------------------------------

QWidget* TDocEditForm::NextOnEnter(QWidget* from) {
  // The returned widget is the one to go to next; nullptr means no move. The two code fields
  // return nullptr after running their search, since TakeParty and FillEntry set the focus
  // themselves.
  if (from == Edit1->Edit()) return Edit21;
  if (from == Edit21) {
    BitBtn10Click();
    return nullptr;
  }
  if (from == Edit3) return Edit4;
  if (from == Edit4) return Edit16;
  if (from == Edit16) return Edit5;
  if (from == Edit5) return Edit19;
  if (from == Edit19) return ComboBox4;
  // Enter in an editable combo can come from the combo or from its inner line edit, so both are
  // compared.
  if (from == ComboBox4 || from == ComboBox4->lineEdit()) return Edit20;
  if (from == Edit20) return Edit6;
  if (from == Edit6) {
    BitBtn11Click();
    return nullptr;
  }
  if (from == Edit7) return Edit8;
  if (from == Edit8) return ComboBox3;
  if (from == ComboBox3 || from == ComboBox3->lineEdit()) return Edit12;
  if (from == Edit12) return Edit13;
  if (from == Edit13) return Edit14;
  if (from == Edit14) return kind_.edit9 == Edit9Role::ExpectedDate ? Edit9 : Edit15;
  if (from == Edit9 && kind_.edit9 == Edit9Role::ExpectedDate) return Edit15;
  // The row ends on its confirm button, where another Enter presses it through keyPressEvent.
  if (from == Edit15) return BitBtn1;
  return nullptr;
}

void TDocEditForm::FormShow() { Lines().ClearLog(); }

void TDocEditForm::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. They must not run FormShow, which would empty the log of deleted lines in the middle
  // of an edit.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

bool TDocEditForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DBGrid1 && event->type() == QEvent::FocusOut) {
    // Leaving the grid posts its line; moving into one of its cell editors does not.
    QWidget* now = QApplication::focusWidget();
    // No focus widget at all, as when another program's window comes to the front, counts as
    // leaving too, so the line is posted.
    if (!now || !DBGrid1->isAncestorOf(now)) DBGrid1Exit();
  }
  return QDialog::eventFilter(watched, event);
}

void TDocEditForm::keyPressEvent(QKeyEvent* event) {
  // Esc does not close an editor: its unsaved lines are never lost to a stray key.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // Enter on a focused button is dealt with first; other keys go on to QDialog.
  if (EnterKeys::PressFocusedButton(event)) return;
  QDialog::keyPressEvent(event);
}

namespace {
// The goods and figures of each scratch line, in entry order.
const char* const kLineFingerprintSql =
    "select spbh,spmc,xhgg,dw,{qty},dj,{amount},bzsm from {scratch} order by iid";
}  // namespace

// Puts the header and the lines into one text that can be compared later. Values typed into the
// entry row but not yet added are not part of it.
QString TDocEditForm::Fingerprint() const {
  const DocHeader h = Header();
  QStringList parts{h.date,    h.number,  h.source,   h.partyCode, h.partyName,
                    h.contact, h.phone,   h.address,  h.contract,  h.salesman,
                    h.remark,  h.payment, h.delivery, h.place,     h.deliveryDate};
  Query lines(&dbhouse->adoconn);
  lines.SetSQL(KindSql(kind_, kLineFingerprintSql));
  lines.Open();
  for (lines.First(); !lines.Eof(); lines.Next())
    for (const QString& field : lines.FieldNames()) parts << lines.Value(field).toString();
  // The separator is a control character that is not normally typed, so neighbouring values cannot
  // run together: "1" and "23" differ from "12" and "3".
  return parts.join(QChar(0x1f));
}

void TDocEditForm::MarkUnchanged() { unchanged_ = Fingerprint(); }

// Without lines nothing counts as unsaved, even if header fields were changed, and the fingerprint
// is not computed. An editor that was never marked counts as unsaved once it has lines.
bool TDocEditForm::HasUnsavedLines() const {
  return Lines().Count() > 0 && (!unchanged_ || *unchanged_ != Fingerprint());
}

// The return button ends here too, since it calls close(). Answering No ignores the event and
// keeps the window and its lines.
void TDocEditForm::closeEvent(QCloseEvent* event) {
  bool unsaved = false;
  Guarded([&] {
    try {
      unsaved = HasUnsavedLines();
    } catch (const DbError& e) {
      // Lines another program's lock keeps unread may be unsaved: the question is the one box.
      if (!e.Locked()) throw;
      unsaved = true;
    }
  });
  if (unsaved && !AskYesNo(QStringLiteral("单据尚未保存，确定要关闭吗？"))) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// QDialog's close handling arrives here through reject(), so the grid's query is closed on that
// way out as well.
void TDocEditForm::done(int result) {
  // The scratch lines stay until the next ini or load; only the grid closes.
  GridData().Close();
  QDialog::done(result);
}
