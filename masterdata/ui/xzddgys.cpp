#include "masterdata/ui/xzddgys.h"

#include <QLineEdit>

TFormxzddgys::TFormxzddgys(QWidget* parent)
    : TMasterEditForm(SupplierKind(), parent),
      Edit1(LineEdit("Edit1")),
      Edit2(LineEdit("Edit2")),
      Edit3(LineEdit("Edit3")),
      Edit4(LineEdit("Edit4")),
      Edit5(LineEdit("Edit5")),
      Edit6(LineEdit("Edit6")),
      Edit7(LineEdit("Edit7")),
      Edit8(LineEdit("Edit8")),
      Edit9(LineEdit("Edit9")) {}
