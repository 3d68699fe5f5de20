// An editor loading a stored or converted document (a conversion of many
// lines) shows the wait cursor; its own modal run, where the user works, does not.
#include <gtest/gtest.h>

#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "platform/ui/WaitCursor.h"
#include "support/DocKinds.h"

namespace {

class EditorWaitsTest : public KindFixture {};

TEST_P(EditorWaitsTest, TheLoadWaitsAndTheEditorsModalRunDoesNot) {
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
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorWaitsTest, ::testing::ValuesIn(EveryKind()), KindName);

}  // namespace
