// The windows, editors and pickers opened as a user opens them.
#include <QPushButton>

#include "bench/ten_years/Documents.h"
#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Screen.h"
#include "bench/ten_years/Sections.h"
#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocListForm.h"
#include "platform/grid/DBGridEh.h"

namespace bench {

// Each window gets up to two rows: its opening, then 查询 in it. The timed openings close their own
// windows, so one more is opened outside the timing for the query to run in.
void Windows() {
  Header(
      QStringLiteral("Windows opened from their menu items: built, shown, painted; 查询 in "
                     "the open window"));
  for (const Item& item : kWindows) {
    if (!Chosen(item)) continue;
    const QString name = Title(item.item);
    QWidget* w = nullptr;
    // The lambdas hold w by reference, so the cleanup closes the very window that program has just
    // opened. CloseWindow leaves w null, and does nothing where the item gave no window.
    const Timing open = Compare(
        {.program = [&] { w = OpenWindow(item.item); }, .cleanup = [&] { CloseWindow(w); }});
    Row(name + QStringLiteral(": open"), open, Under(open.program, 50));
    w = OpenWindow(item.item);
    if (!w) continue;
    if (QAbstractButton* query = QueryButton(w)) {
      const Timing t = Compare({.program = [&] {
        query->click();
        // repaint() paints at once instead of queueing, so the painting of the grid falls inside
        // the measured time.
        if (DBGridEh* g = MainGrid(w)) g->repaint();
      }});
      Row(name + QStringLiteral(": 查询"), t, WithinRaw(t, 3));
    }
    CloseWindow(w);
  }
}

// 修改 on the list's first document.
void EditorsAndPickers() {
  Header(QStringLiteral("Editors opened from their lists (修改), pickers opened from the editor"));
  for (const KindCase& k : kKinds) {
    QWidget* w = OpenWindow(k.listItem);
    auto* list = qobject_cast<TDocListForm*>(w);
    // An empty list has no document to edit, so the kind gets no editor row. Its pickers are still
    // timed, from an editor created separately.
    if (list && !list->List().IsEmpty()) {
      const Timing edit = Compare({.program = [&] { list->spSkinButton6Click(); }});
      Row(QStringLiteral("%1 editor, from 修改 on %2").arg(k.name, list->CurrentNumber()), edit,
          Under(edit.program, 50));
    }
    CloseWindow(w);

    // Created without a parent, so nothing else owns this editor and it is deleted at the end of
    // the round.
    TDocEditForm* editor = DocEditorOf(k.editor)(nullptr);
    Paint(editor);
    editor->ini->click();
    const auto picker = [&](QPushButton* button, const char* what) {
      // A button this kind's editor lacks or hides gives no row.
      if (!button || !button->isVisibleTo(editor)) return;
      const Timing t = Compare({.program = [&] { button->click(); }});
      Row(QStringLiteral("%1 editor: %2 (%3)").arg(k.name, what, button->text()), t,
          Under(t.program, 50));
    };
    picker(editor->BitBtn7, "party picker");
    picker(editor->BitBtn15, "goods picker");
    if (k.kind().edit9 == Edit9Role::SourceNumber) picker(editor->BitBtn14, "source picker");
    delete editor;
  }
}

}  // namespace bench
