/*
 * Runs a document conversion as a question followed by the target editor, and wraps it as a list
 * action that decides whether the list is read again.
 */
#include "documents/ui/DocConvert.h"

#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocListForm.h"
#include "platform/ui/Dialogs.h"
#include "shell/data/dbware.h"

bool RunConversion(QWidget* owner, const DocConversion& conversion, const DocEditorFactory& editor,
                   const QString& sourceNumber) {
  // The name Undone::Open covers only this read; the inner block ends it before the question
  // appears.
  QString subject;
  {
    const ActionNamed opening(Undone::Open);
    subject = QuestionSubject(dbhouse->adoconn, conversion, sourceNumber);
  }
  if (!AskYesNo(conversion.question.arg(subject))) return false;
  // The scratch lines are filled for the editor's own kind, and before LoadConverted, which shows
  // them.
  RunDocEditor(editor(owner), [&](TDocEditForm& e) {
    const ConvertedDocument doc =
        FillConversion(dbhouse->adoconn, conversion, e.Kind(), sourceNumber);
    e.LoadConverted(doc.header);
  });
  return true;
}

ListAction ConversionAction(const QString& component, const QString& caption,
                            DocConversion conversion, DocEditorFactory editor, bool relocate,
                            bool requery) {
  return {component, caption, [conversion, editor, relocate, requery](TDocListForm& list) {
            if (!list.List().Active() || list.List().IsEmpty()) return;
            // failed is cleared only when RunConversion returns, so a throw still requeries the
            // list. An answer of No leaves both flags false and the list alone.
            bool ran = false, failed = true;
            ThenReadAgain(
                [&] {
                  ran = RunConversion(&list, conversion, editor, list.CurrentNumber());
                  failed = false;
                },
                [&] {
                  if (requery && (ran || failed)) list.Requery(relocate);
                });
          }};
}
