// The list button of a conversion: asks its question about the current
// document, fills the target's scratch lines (FillConversion) and runs the
// target editor in load mode on them; afterwards the list is queried again
// (unless requery is false: a conversion into another kind may leave it).
#pragma once

#include "documents/DocConversion.h"
#include "documents/ui/DocWindowKinds.h"

// A list action for the conversion into the editor that editor makes (the
// list's own kind, or DocEditorOf("xzck") for another). relocate: the list
// goes back to the document last clicked afterwards; requery false: the list
// is left as it was.
ListAction ConversionAction(const QString& component, const QString& caption,
                            DocConversion conversion, DocEditorFactory editor, bool relocate,
                            bool requery = true);

// The conversion of sourceNumber from any window: false when the operator
// answers No (nothing happens), else the editor has run.
bool RunConversion(QWidget* owner, const DocConversion& conversion, const DocEditorFactory& editor,
                   const QString& sourceNumber);
