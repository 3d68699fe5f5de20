#include "salesorders/SalesOrderEditing.h"

#include <QPushButton>
#include <memory>

#include "platform/ui/Dialogs.h"
#include "salesorders/xzdd.h"

namespace {

// The editor lives in Formxzdd while it is shown, for its own browsing.
void Run(QWidget* owner, const std::function<void(TFormxzdd&)>& prepare) {
  auto editor = std::make_unique<TFormxzdd>(owner);
  Formxzdd = editor.get();
  prepare(*editor);
  Dialogs::Get().Exec(editor.get());
}

}  // namespace

void OpenNewSalesOrder(QWidget* owner) {
  Run(owner, [](TFormxzdd& e) { e.ini->click(); });
}

void OpenStoredSalesOrder(QWidget* owner, const QString& number) {
  Run(owner, [&number](TFormxzdd& e) { e.LoadStoredOrder(number); });
}
