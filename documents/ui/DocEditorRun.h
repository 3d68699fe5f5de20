// Running a kind's editor as the lists and conversions do (modal, freed when
// it closes), and the registry through which one kind reaches another kind's
// editor without including it: app/ registers every kind's editor by the
// unit name of its window ("xzdd", "xzck", ...).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "documents/ui/DocWindowKinds.h"

class QWidget;
class TDocEditForm;
class TDocPickForm;

// Makes a kind's picker (the caller runs and frees it).
using DocPickerFactory = std::function<TDocPickForm*(QWidget* owner)>;

// Puts the editor on its document (prepare: ini, LoadStored, LoadConverted),
// shows it modally and frees it, also when an error escapes. Another
// program's lock within prepare is said as the opening not done
// (Undone::Open): the editor is not shown.
void RunDocEditor(TDocEditForm* editor, const std::function<void(TDocEditForm&)>& prepare);

// Runs open (an editor's run from a list), then after (the list read again),
// after also when open fails, except when another program's lock kept the
// editor from opening: then nothing changed, and the list stays as it was,
// its current row too.
void ThenReadAgain(const std::function<void()>& open, const std::function<void()>& after);

// app/ wiring: the editor of a kind, by its unit name.
void RegisterDocEditor(const QString& unit, DocEditorFactory factory);
// A factory that makes the editor registered under unit when it is called
// (std::logic_error when none is registered by then).
DocEditorFactory DocEditorOf(const QString& unit);

// app/ wiring: a kind's picker by its unit name ("dcddxx"), for the source
// picks of other kinds' editors.
void RegisterDocPicker(const QString& unit, DocPickerFactory factory);
// A factory that makes the picker registered under unit when it is called.
DocPickerFactory DocPickerOf(const QString& unit);
// The unit names of the registered pickers.
QStringList RegisteredDocPickers();
