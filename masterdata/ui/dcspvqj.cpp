/*
 * Sets the shared tree picker to goods; the button members are second pointers to the base's
 * buttons.
 */
#include "masterdata/ui/dcspvqj.h"

TFormdcspvqj::TFormdcspvqj(QWidget* parent, Query* list)
    : TTreePickForm(GoodsKind(), parent, list),
      BitBtn7(SearchButton),
      BitBtn5(ChooseButton),
      BitBtn6(CancelButton),
      BitBtn4(NewButton),
      BitBtn1(EditButton),
      BitBtn3(ExpandButton),
      BitBtn10(CollapseButton) {}
