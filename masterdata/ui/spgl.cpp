/*
 * Extends the shared tree window for goods with two buttons, import and delete all. Import needs a
 * chosen category and hands over to the GoodsImport hook; deletion works on the rows of List() and
 * opens the list again afterwards.
 */
#include "masterdata/ui/spgl.h"

#include <QPushButton>

#include "masterdata/MasterStore.h"
#include "masterdata/ui/CategoryTree.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "shell/data/dbware.h"

GoodsImportFunc TFormspgl::GoodsImport;

TFormspgl::TFormspgl(QWidget* parent)
    : TMdiChild(GoodsKind(), parent),
      BitBtn9(NewButton),
      BitBtn1(EditButton),
      BitBtn3(ExportButton),
      BitBtn4(CloseButton),
      BitBtn5(new QPushButton(QStringLiteral("导入商品"), this)),
      BitBtn6(new QPushButton(QStringLiteral("全部删除"), this)),
      BitBtn8(SearchButton),
      BitBtn7(ExpandButton),
      BitBtn10(CollapseButton) {
  AddButton(BitBtn5);
  AddButton(BitBtn6);
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
}

// An empty node caption stands for no chosen category. The hook is tested before the call, so an
// unset one makes the click do nothing.
void TFormspgl::BitBtn5Click() {
  if (lblNodeCaption->text().isEmpty())
    return ShowMessage(QStringLiteral("请先点击窗体左边类别树型表，选择好类别"));
  if (GoodsImport) GoodsImport(this, Tree->Context(), List());
}

void TFormspgl::BitBtn6Click() {
  Query& list = List();
  if (!list.Active() || list.IsEmpty()) return;
  if (!AskYesNo(QStringLiteral("您确定要删除全部商品记录吗？"))) return;
  Guarded([&] {
    // Exactly the goods the list shows, each with its stock row.
    std::vector<std::pair<QString, qint64>> goods;
    for (int r = 0; r < list.RecordCount(); ++r)
      goods.emplace_back(list.ValueAt(r, QStringLiteral("spbh")).toString(),
                         list.ValueAt(r, QStringLiteral("iid")).toLongLong());
    // The codes and iids were copied out first, so the deletion does not depend on the list. If it
    // throws, the list is not opened again.
    MasterStore(Kind(), dbhouse->adoconn).DeleteGoods(goods);
    list.Open();
  });
}
