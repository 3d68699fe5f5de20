/*
 * Runs the salesman window on one query that the window owns. A search fills the query from the
 * name-or-phone box and the grid displays it; change, delete and export then work on that same
 * query. New and change open a separate editor dialog, and change first copies the current row
 * into it. Showing the window searches at once, and closing it closes the query.
 */
#include "masterdata/ui/ywygl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "masterdata/SalesmanStore.h"
#include "masterdata/ui/xzywy.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

TFormywygl::TFormywygl()
    : Edit1(new QLineEdit(this)),
      BitBtn1(new QPushButton(QStringLiteral("查询"), this)),
      BitBtn2(new QPushButton(QStringLiteral("新增"), this)),
      BitBtn3(new QPushButton(QStringLiteral("修改"), this)),
      BitBtn4(new QPushButton(QStringLiteral("删除"), this)),
      BitBtn5(new QPushButton(QStringLiteral("导出Excel"), this)),
      BitBtn6(new QPushButton(QStringLiteral("返回"), this)),
      dbgrid3(new DBGridEh(this)),
      list_(std::make_unique<Query>(&dbhouse->adoconn)) {
  setWindowTitle(QStringLiteral("业务员管理"));
  resize(760, 480);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("姓名或电话"), this));
  top->addWidget(Edit1);
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6}) top->addWidget(b);
  top->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(dbgrid3, 1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  dbgrid3->SetColumns({
      GridColumn("xm", QStringLiteral("姓名"), 100),
      GridColumn("lxdh", QStringLiteral("联系电话"), 130),
      GridColumn("sfzh", QStringLiteral("身份证号"), 170),
      GridColumn("addr", QStringLiteral("住址"), 260),
  });
  dbgrid3->SetRowSelect(true);
  dbgrid3->SetRowNumbers(true);
  dbgrid3->SetSortable(true);
  // Bound once: searches pass this same query object to OpenList, so the grid needs no new binding
  // afterwards.
  dbgrid3->SetDataSet(&List());

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { close(); });
}

void TFormywygl::FormShow() { BitBtn1Click(); }

void TFormywygl::FormClose() { List().Close(); }

void TFormywygl::BitBtn1Click() {
  // Undone::List names what is lost if the read fails on a lock; the text for that case asks the
  // user to search again.
  reads_->Read(Undone::List, [&] { SalesmanStore::OpenList(List(), Edit1->text()); });
}

void TFormywygl::BitBtn2Click() {
  std::unique_ptr<TFormxzywy> editor(new TFormxzywy(this));
  editor->iniClick();
  Dialogs::Get().Exec(editor.get());
}

void TFormywygl::BitBtn3Click() {
  // ListEmpty also covers a query that is not open, so the field reads below have a current row to
  // work on.
  if (ListEmpty()) return;
  std::unique_ptr<TFormxzywy> editor(new TFormxzywy(this));
  editor->iniClick();
  // The fields are set after iniClick, so the editor opens with the selected row's values.
  editor->Edit1->setText(List().AsString("xm"));
  editor->Edit2->setText(List().AsString("lxdh"));
  editor->Edit3->setText(List().AsString("sfzh"));
  editor->Edit4->setText(List().AsString("addr"));
  Dialogs::Get().Exec(editor.get());
}

void TFormywygl::BitBtn4Click() {
  if (ListEmpty()) return;
  if (!AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗？"))) return;
  // The row is deleted by its iid, which the query carries although the grid has no column for it.
  SalesmanStore(dbhouse->adoconn).Delete(List().AsInteger("iid"));
  // Opens the query directly instead of through BitBtn1Click, so Edit1 is not read here.
  List().Open();
}

void TFormywygl::BitBtn5Click() { GridEhToXls(&List(), *dbgrid3); }
