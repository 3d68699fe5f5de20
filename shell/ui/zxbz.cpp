/*
 * Plays a timed progress display through a chain of single-shot timers, so the dialog keeps
 * handling events between steps. step_ carries the position from one call of UpgradeStep to the
 * next, and the disabled start button keeps a second chain from starting.
 */
#include "shell/ui/zxbz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"

namespace {
// The bar's values and the pause after each.
const int kProgress[] = {0, 30, 60, 100};
// Paired by index with kProgress; both need as many entries as the limit in UpgradeStep. The
// pauses add up to 4200 ms.
const int kPauseMs[] = {2000, 1000, 700, 500};
}  // namespace

TFormzxbz::TFormzxbz(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Formzxbz"));
  setWindowTitle(QStringLiteral("在线帮助"));
  Label1 = new QLabel(this);
  Label1->setText(QStringLiteral("%1\n\n使用中遇到问题，请先查阅“帮助”菜单中的“软件使用说明”。\n"
                                 "如需进一步帮助，请与软件供应商的技术支持联系。")
                      .arg(AppTitle()));
  Label1->setWordWrap(true);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  spSkinButton1 = new QPushButton(QStringLiteral("自动升级"), this);
  spSkinButton2 = new QPushButton(QStringLiteral("返回"), this);
  QHBoxLayout* buttons = RightAlignedButtons({spSkinButton1, spSkinButton2});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ProgressBar1);
  layout->addLayout(buttons);
  setMinimumWidth(380);
  connect(spSkinButton1, &QPushButton::clicked, this, &TFormzxbz::spSkinButton1Click);
  connect(spSkinButton2, &QPushButton::clicked, this, &TFormzxbz::spSkinButton2Click);
}

void TFormzxbz::spSkinButton1Click() {
  spSkinButton1->setEnabled(false);
  step_ = 0;
  UpgradeStep();
}

void TFormzxbz::UpgradeStep() {
  if (step_ < 4) {
    ProgressBar1->show();
    ProgressBar1->setValue(kProgress[step_]);
    // The dialog is the timer's context object, so destroying it cancels the pending step.
    QTimer::singleShot(kPauseMs[step_], this, &TFormzxbz::UpgradeStep);
    ++step_;
    return;
  }
  // The fifth call, with step_ at 4, ends here and resets everything for another run.
  ProgressBar1->hide();
  step_ = 0;
  spSkinButton1->setEnabled(true);
  ShowMessage(QStringLiteral("已升级完成！"));
}

void TFormzxbz::spSkinButton2Click() { accept(); }
