#include "app/WindowCatalogue.h"

#include "shell/WindowRegistry.h"
#include "shell/user.h"
#include "shell/xtbf.h"
#include "shell/yhsqgl.h"

void RegisterWindows() {
  // 系统维护管理
  RegisterMdiWindow<Tuserfm>(QStringLiteral("N49"));
  RegisterMdiWindow<Tyhsqglfm>(QStringLiteral("N50"));
  RegisterMdiWindow<TFormxtbf>(QStringLiteral("N51"));
}
