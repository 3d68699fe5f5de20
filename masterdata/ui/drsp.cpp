/*
 * Imports a goods sheet into one category and shows the progress. Run copies the category into
 * labels, the import button reads the chosen file completely, and the importer then writes row by
 * row with the category read back from those labels. After a full import the caller's goods list
 * is reopened and the dialog closes; a read or write error leaves it open.
 */
#include "masterdata/ui/drsp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "masterdata/GoodsImport.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeepPainted.h"
#include "platform/xls/XlsReader.h"
#include "shell/data/dbware.h"

TFormdrsp::TFormdrsp(QWidget* owner, Query* goodsList)
    : TFormDialog(owner),
      lblNodeCaption(new QLabel(this)),
      lblNodeIndex(new QLabel(this)),
      lblParentIndex(new QLabel(this)),
      lblParentCaption(new QLabel(this)),
      Label2(new QLabel(QStringLiteral("<a href=\"#\">商品资料导入格式</a>"), this)),
      BitBtn1(new QPushButton(QStringLiteral("导入商品资料"), this)),
      pg1(new QProgressBar(this)),
      goodsList_(goodsList) {
  setWindowTitle(QStringLiteral("商品导入"));
  resize(420, 180);
  // The hidden labels are storage, not decoration: Category() reads its values from them, so they
  // must be kept although the user never sees them.
  for (QLabel* l : {lblNodeIndex, lblParentIndex, lblParentCaption}) l->hide();
  Label2->setCursor(Qt::PointingHandCursor);
  pg1->setValue(0);

  auto* category = new QHBoxLayout;
  category->addWidget(new QLabel(QStringLiteral("类别名称："), this));
  category->addWidget(lblNodeCaption, 1);
  auto* actions = new QHBoxLayout;
  actions->addWidget(Label2);
  actions->addStretch();
  actions->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(category);
  layout->addLayout(actions);
  layout->addStretch();
  layout->addWidget(pg1);

  connect(Label2, &QLabel::linkActivated, this, [this] { Label2Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFormdrsp::Run(QWidget* owner, const CategoryContext& category, Query& goodsList) {
  // The labels have to be filled before the dialog is shown, because an import started in it takes
  // its target from them. The pointer frees the dialog once the modal run ends.
  std::unique_ptr<TFormdrsp> dialog(new TFormdrsp(owner, &goodsList));
  dialog->lblNodeCaption->setText(category.nodeCaption);
  dialog->lblNodeIndex->setText(category.nodeIndex);
  dialog->lblParentCaption->setText(category.parentCaption);
  dialog->lblParentIndex->setText(category.parentIndex);
  Dialogs::Get().Exec(dialog.get());
}

// Chooses the wording by how far the import came. With 30 of 100 rows written it names the first
// 30 as imported and the other 70 as not; with 0 written it says that none of the 100 was.
QString TFormdrsp::ImportLockedText(size_t written, size_t rows) {
  if (written == 0)
    return LockedText(QStringLiteral("这次导入没有完成，表格里的 %1 个商品都没有导入。").arg(rows),
                      QStringLiteral("可以再导入一次。"));
  // A goods item already imported is updated again by the next import of the sheet.
  return LockedText(
      QStringLiteral("这次导入没有全部完成：表格里的前 %1 个商品已经导入，其余 %2 个没有导入。")
          .arg(written)
          .arg(rows - written),
      QStringLiteral("可以再导入一次，已导入的商品会按表格再更新一次。"));
}

CategoryContext TFormdrsp::Category() const {
  return {lblNodeCaption->text(), lblNodeIndex->text(), lblParentCaption->text(),
          lblParentIndex->text()};
}

void TFormdrsp::Label2Click() { Dialogs::Get().ShellOpen(ProgramFolder() + "导入模板"); }

void TFormdrsp::BitBtn1Click() {
  const QString file =
      Dialogs::Get().OpenFile(QStringLiteral("导入商品资料"), ProgramFolder(),
                              QStringLiteral("Excel files (*.xls);;All files (*.*)"));
  // An empty name means that no file was chosen; nothing has been changed yet.
  if (file.isEmpty()) return;

  // The whole sheet is read before anything is written: a file that cannot be
  // read imports nothing.
  GoodsSheet sheet;
  try {
    sheet = ReadGoodsSheet(file);
  } catch (const XlsError& e) {
    ShowBox(e.message(), AppTitle(), Dialogs::Icon::Error);
    return;
  }

  // One step per row written: the bar reaches its end with the last one.
  pg1->setRange(0, std::max(static_cast<int>(sheet.rows.size()), 1));
  pg1->setValue(0);
  GoodsImporter importer(dbhouse->adoconn, Category());
  try {
    // The callback moves the bar one step for each call and handles pending painting at every
    // hundredth, so 250 rows paint at 100 and 200. Doing it for each row would slow a long import.
    importer.Write(sheet.rows, [this] {
      pg1->setValue(pg1->value() + 1);
      if (pg1->value() % 100 == 0) PaintPending();
    });
  } catch (const DbError& e) {
    // The rows before the failing one stay imported; the dialog stays open.
    if (e.Locked()) return ShowMessage(ImportLockedText(importer.Written(), sheet.rows.size()));
    ShowBox(e.Shown(), AppTitle(), Dialogs::Icon::Error);
    return;
  }

  // A list that has no SQL was never queried, so there is nothing to open again.
  if (goodsList_ && !goodsList_->SQL().isEmpty()) {
    // A failed refresh is kept apart from the import: the rows are already written, so success is
    // still reported.
    try {
      goodsList_->Close();
      goodsList_->Open();
    } catch (const DbError&) {
      // The goods window shows its list again on its next query.
    }
  }
  // Reached only when each row was written; the early returns above leave the flag as it was.
  imported_ = true;
  pg1->setValue(pg1->maximum());
  ShowMessage(QStringLiteral("导入成功"));
  pg1->setValue(0);
  accept();
}
