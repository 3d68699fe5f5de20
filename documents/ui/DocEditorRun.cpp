/*
 * Opens document editors modally and keeps two maps from unit name to factory, one for editors and
 * one for pickers. Code that needs another kind's window asks for a factory by name and gets a
 * wrapper that searches the map only when it is called. A list passes its editor run through
 * ThenReadAgain, so that its rows are read again afterwards.
 */
#include "documents/ui/DocEditorRun.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "documents/ui/DocEditForm.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

namespace {

std::map<QString, DocEditorFactory>& Registry() {
  static std::map<QString, DocEditorFactory> editors;
  return editors;
}

std::map<QString, DocPickerFactory>& Pickers() {
  static std::map<QString, DocPickerFactory> pickers;
  return pickers;
}

// A factory that looks unit up in registry when it is called.
template <typename Factory>
Factory RegisteredAs(std::map<QString, Factory>& registry, const QString& unit, const char* what) {
  // The lambda keeps the registry by reference, which stays valid because both maps are function
  // statics. Looking up late lets kinds refer to each other whatever the order of registration.
  return [&registry, unit, what](QWidget* owner) {
    auto it = registry.find(unit);
    if (it == registry.end())
      throw std::logic_error(std::string("no document ") + what + " registered as " +
                             unit.toStdString());
    return it->second(owner);
  };
}

}  // namespace

void RunDocEditor(TDocEditForm* editor, const std::function<void(TDocEditForm&)>& prepare) {
  std::unique_ptr<TDocEditForm> owned(editor);
  {
    // A stored or converted document of many lines loads for a while.
    const WaitCursor wait;
    // Both guards end with this block, so neither covers the modal session that follows.
    const ActionNamed opening(Undone::Open);
    prepare(*owned);
  }
  Dialogs::Get().Exec(owned.get());
}

void ThenReadAgain(const std::function<void()>& open, const std::function<void()>& after) {
  try {
    open();
  } catch (const DbError& e) {
    if (!e.Locked()) after();
    throw;
  } catch (...) {
    after();
    throw;
  }
  after();
}

void RegisterDocEditor(const QString& unit, DocEditorFactory factory) {
  // A second registration under the same unit replaces the first.
  Registry()[unit] = std::move(factory);
}

DocEditorFactory DocEditorOf(const QString& unit) {
  return RegisteredAs(Registry(), unit, "editor");
}

void RegisterDocPicker(const QString& unit, DocPickerFactory factory) {
  Pickers()[unit] = std::move(factory);
}

DocPickerFactory DocPickerOf(const QString& unit) {
  return RegisteredAs(Pickers(), unit, "picker");
}

QStringList RegisteredDocPickers() {
  QStringList units;
  for (const auto& [unit, factory] : Pickers()) units << unit;
  return units;
}
