// The waits of an editor: loading a stored or converted document and
// preparing its print show the wait cursor; the editor's and the preview's
// own modal runs, where the user works, do not.
#include <gtest/gtest.h>

#include <memory>

#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/WaitCursor.h"
#include "shell/Global.h"
#include "shell/common/ui/DateEdit.h"
#include "support/DocKinds.h"

namespace {

class EditorWaitsTest : public KindFixture {};

TEST_P(EditorWaitsTest, TheLoadAndThePrintWaitAndTheModalRunsDoNot) {
  bool loading = false, editing = true;
  dialogs_.OnExec([&](QDialog*) {
    editing = WaitCursor::Shown();
    return 0;
  });
  RunDocEditor(GetParam().list().editor(nullptr), [&](TDocEditForm& e) {
    e.ini->click();
    loading = WaitCursor::Shown();
  });
  EXPECT_TRUE(loading);
  EXPECT_FALSE(editing);

  AppGlobal->str_savedy = "否";
  std::unique_ptr<TDocEditForm> e(GetParam().list().editor(nullptr));
  e->ini->click();
  AddScratch(e->Edit2->text(), "A", 2, 1.5);
  DocHeader h = Header(e->Edit2->text());
  h.date = e->Edit1->text();
  e->FillHeader(h);
  e->ShowLines();
  const int before = WaitCursor::TimesShown();
  bool previewed = false, previewWaits = true;
  dialogs_.OnExec([&](QDialog* d) {
    previewed = qobject_cast<ReportPreview*>(d) != nullptr;
    previewWaits = WaitCursor::Shown();
    return 0;
  });
  e->BitBtn5Click();
  EXPECT_TRUE(previewed);
  EXPECT_FALSE(previewWaits);
  EXPECT_GT(WaitCursor::TimesShown(), before);
  EXPECT_FALSE(WaitCursor::Shown());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorWaitsTest, ::testing::ValuesIn(EveryKind()), KindName);

}  // namespace
