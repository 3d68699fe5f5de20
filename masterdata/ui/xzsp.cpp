/*
 * Binds the shared editor to the goods kind and finds its fields by name.
 */
#include "masterdata/ui/xzsp.h"

#include <QLineEdit>

TFormxzsp::TFormxzsp(QWidget* parent)
    : TMasterEditForm(GoodsKind(), parent),
      Edit1(LineEdit("Edit1")),
      Edit2(LineEdit("Edit2")),
      Edit3(LineEdit("Edit3")),
      Edit4(LineEdit("Edit4")),
      Edit5(LineEdit("Edit5")) {}
