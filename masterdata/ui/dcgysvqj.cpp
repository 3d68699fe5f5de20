/*
 * Sets the shared tree picker to suppliers and gives its buttons their names here.
 */
#include "masterdata/ui/dcgysvqj.h"

TFormdcgysvqj::TFormdcgysvqj(QWidget* parent, Query* list)
    : TTreePickForm(SupplierKind(), parent, list),
      BitBtn3(SearchButton),
      BitBtn1(ChooseButton),
      BitBtn2(CancelButton),
      BitBtn4(NewButton),
      BitBtn5(EditButton) {}
