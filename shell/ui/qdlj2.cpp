/*
 * Relabels the base folder picker and shows the hint label that the base constructor hides.
 */
#include "shell/ui/qdlj2.h"

#include <QLabel>

TFormqdlj2::TFormqdlj2(QWidget* owner, const QString& start) : Tqdljfm(owner, start) {
  setObjectName(QStringLiteral("Formqdlj2"));
  setWindowTitle(QStringLiteral("自动备份路径选择"));
  Label1->setText(QStringLiteral("提示：双击左上边的列表可以选择备份路径！"));
  Label1->show();
}
