/*
 * Words the goods search prompt; BitBtn1 and BitBtn2 alias buttons the base constructor has made.
 */
#include "queries/ui/spxxcx.h"

#include <QLabel>

TFormspxxcx::TFormspxxcx(QWidget* parent)
    : TPromptForm(QStringLiteral("商品信息查询条件"), QStringLiteral("确定"),
                  QStringLiteral("取消"), parent),
      BitBtn1(OkButton),
      BitBtn2(CancelButton) {
  Label1->setText(QStringLiteral("商品名称或规格或编号"));
}
