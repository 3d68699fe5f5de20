#include "documents/ui/DocEditorRun.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "documents/ui/DocEditForm.h"
#include "platform/ui/Dialogs.h"

namespace {

std::map<QString, DocEditorFactory>& Registry() {
  static std::map<QString, DocEditorFactory> editors;
  return editors;
}

}  // namespace

void RunDocEditor(TDocEditForm* editor, const std::function<void(TDocEditForm&)>& prepare) {
  std::unique_ptr<TDocEditForm> owned(editor);
  prepare(*owned);
  Dialogs::Get().Exec(owned.get());
}

void RegisterDocEditor(const QString& unit, DocEditorFactory factory) {
  Registry()[unit] = std::move(factory);
}

DocEditorFactory DocEditorOf(const QString& unit) {
  return [unit](QWidget* owner) -> TDocEditForm* {
    auto it = Registry().find(unit);
    if (it == Registry().end())
      throw std::logic_error("no document editor registered as " + unit.toStdString());
    return it->second(owner);
  };
}
