/*
 * Binds the shared tree window to the customer kind and names its buttons.
 */
#include "masterdata/ui/khgl.h"

TFormkhgl::TFormkhgl(QWidget* parent)
    : TMdiChild(CustomerKind(), parent),
      BitBtn9(NewButton),
      BitBtn1(EditButton),
      BitBtn3(ExportButton),
      BitBtn4(CloseButton),
      BitBtn6(SearchButton) {}
