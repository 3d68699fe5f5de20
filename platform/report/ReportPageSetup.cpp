/*
 * Lets the user choose paper and orientation for a printer the caller owns, and changes that
 * printer only on OK. The paper list drives the two size fields, and the page handed over is built
 * from the fields alone, so listed and custom papers take the same path. Cancelling leaves the
 * printer as it was.
 */
#include "platform/report/ReportPageSetup.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/report/ReportRender.h"

namespace {
const QPageSize::PageSizeId kStandardSizes[] = {QPageSize::A3, QPageSize::A4, QPageSize::A5,
                                                QPageSize::B5, QPageSize::Letter};
}  // namespace

ReportPageSetup::ReportPageSetup(QPrinter* printer, const QSizeF& reportPage, QWidget* parent)
    : QDialog(parent), printer_(printer) {
  setWindowTitle(QStringLiteral("页面设置"));
  cbPaper = new QComboBox;
  cbPaper->addItem(
      QStringLiteral("报表纸张 (%1 x %2 mm)").arg(reportPage.width()).arg(reportPage.height()),
      UprightSize(reportPage));
  for (QPageSize::PageSizeId id : kStandardSizes) {
    const QPageSize size(id);
    cbPaper->addItem(size.name(), size.size(QPageSize::Millimeter));
  }
  // Must stay the last item: the search below starts from it as the fallback, and PaperChange
  // knows it by its missing size.
  cbPaper->addItem(QStringLiteral("自定义"));  // no size of its own: the fields give it
  seWidth = new QDoubleSpinBox;
  seHeight = new QDoubleSpinBox;
  for (QDoubleSpinBox* box : {seWidth, seHeight}) {
    // The spin boxes clamp to this range and round to 0.1 mm, which bounds what Layout can return.
    box->setRange(10, 2000);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
  }
  rbPortrait = new QRadioButton(QStringLiteral("纵向"));
  rbLandscape = new QRadioButton(QStringLiteral("横向"));
  btnOk = new QPushButton(QStringLiteral("确定"));
  btnCancel = new QPushButton(QStringLiteral("取消"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("纸张"), cbPaper);
  form->addRow(QStringLiteral("宽度"), seWidth);
  form->addRow(QStringLiteral("高度"), seHeight);
  auto* orientation = new QHBoxLayout;
  orientation->addWidget(rbPortrait);
  orientation->addWidget(rbLandscape);
  orientation->addStretch();
  form->addRow(QStringLiteral("方向"), orientation);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  // The fields start from the printer's page, the report's paper when it is that.
  const QPageLayout current = printer->pageLayout();
  const QSizeF size = UprightSize(current.pageSize().size(QPageSize::Millimeter));
  // The loop stops before the last item, so a page matching no listed paper ends as custom. Half a
  // millimetre of slack absorbs rounding: 209.9 x 297.1 still counts as A4. The report's own paper
  // comes first and wins over an equal standard size.
  int index = cbPaper->count() - 1;
  for (int i = 0; i + 1 < cbPaper->count(); ++i) {
    const QSizeF candidate = cbPaper->itemData(i).toSizeF();
    if (qAbs(candidate.width() - size.width()) < 0.5 &&
        qAbs(candidate.height() - size.height()) < 0.5) {
      index = i;
      break;
    }
  }
  // Filled before PaperChange, which leaves the fields alone for a custom paper; a listed one then
  // replaces them with its exact size.
  seWidth->setValue(size.width());
  seHeight->setValue(size.height());
  cbPaper->setCurrentIndex(index);
  PaperChange(index);
  (current.orientation() == QPageLayout::Landscape ? rbLandscape : rbPortrait)->setChecked(true);

  // Connected only now, so filling the list and selecting the paper above did not run the slot;
  // hence the direct call.
  connect(cbPaper, &QComboBox::currentIndexChanged, this, &ReportPageSetup::PaperChange);
  connect(btnOk, &QPushButton::clicked, this, &ReportPageSetup::OkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ReportPageSetup::PaperChange(int index) {
  const QVariant data = cbPaper->itemData(index);
  const bool custom = data.typeId() != QMetaType::QSizeF;
  seWidth->setEnabled(custom);
  seHeight->setEnabled(custom);
  if (custom) return;
  seWidth->setValue(data.toSizeF().width());
  seHeight->setValue(data.toSizeF().height());
}

QPageLayout ReportPageSetup::Layout() const {
  return UprightPageLayout(
      QSizeF(seWidth->value(), seHeight->value()),
      rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void ReportPageSetup::OkClick() {
  printer_->setPageLayout(Layout());
  accept();
}
