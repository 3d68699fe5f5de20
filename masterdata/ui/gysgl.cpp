/*
 * Adds deletion of a single supplier to the shared tree window, by a button and by a context menu
 * that end in the same handler. It also answers whether a category subtree still holds suppliers.
 */
#include "masterdata/ui/gysgl.h"

#include <QMenu>
#include <QPushButton>

#include "masterdata/MasterStore.h"
#include "platform/db/Query.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "shell/data/dbware.h"

TFormgysgl::TFormgysgl(QWidget* parent)
    : TMdiChild(SupplierKind(), parent),
      BitBtn9(NewButton),
      BitBtn1(EditButton),
      BitBtn2(new QPushButton(QStringLiteral("删除"), this)),
      BitBtn3(ExportButton),
      BitBtn4(CloseButton),
      BitBtn6(SearchButton),
      BitBtn7(ExpandButton),
      BitBtn10(CollapseButton) {
  // The other buttons come from the base; this one is created here and so has to be added to the
  // bar.
  AddButton(BitBtn2);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  PopupMenu2 = new QMenu(this);
  N3 = PopupMenu2->addAction(QStringLiteral("删除一条供应商"));
  connect(N3, &QAction::triggered, this, [this] { N3Click(); });
  dbgrid3->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports the position relative to its viewport, so the viewport must do the
  // mapping, or the menu would be shifted by the header.
  connect(dbgrid3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu2->popup(dbgrid3->viewport()->mapToGlobal(at)); });
}

void TFormgysgl::N3Click() {
  Query& list = List();
  if (!list.Active()) return;
  // The empty test comes first, so no question is asked without a row.
  if (list.IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗？"))) return;
  // The delete and the reopening share one guard; if the delete throws, the list is not reopened.
  Guarded([&] {
    MasterStore(Kind(), dbhouse->adoconn).Delete(list.AsInteger(QStringLiteral("iid")));
    list.Open();
  });
}

bool TFormgysgl::SubtreeHasRecords(int categoryId) {
  // Counts in the database, leaving the displayed list and its filter alone.
  return MasterStore(Kind(), dbhouse->adoconn).CountInSubtree(categoryId) > 0;
}
