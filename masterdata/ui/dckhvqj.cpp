/*
 * Sets the shared tree picker to customers; the button members are second pointers to the base's
 * buttons.
 */
#include "masterdata/ui/dckhvqj.h"

TFormdckhvqj::TFormdckhvqj(QWidget* parent, Query* list)
    : TTreePickForm(CustomerKind(), parent, list),
      BitBtn3(SearchButton),
      BitBtn1(ChooseButton),
      BitBtn2(CancelButton),
      BitBtn4(NewButton),
      BitBtn5(EditButton),
      BitBtn7(ExpandButton),
      BitBtn10(CollapseButton) {}
