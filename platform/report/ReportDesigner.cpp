#include "platform/report/ReportDesigner.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>

#include "platform/report/ReportPageView.h"
#include "platform/reportcore/ReportTemplate.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScreenFit.h"

namespace {
// Live preview waits for a pause in typing.
constexpr int kLiveDelayMs = 500;
}  // namespace

QString BlankTemplateText() {
  QString master;
  for (const ReportBridge& b : CurrentReportServices().bridges)
    if (b.master.isEmpty()) {
      master = b.name;
      break;
    }
  return QStringLiteral(
             "{\n"
             "  \"title\": \"新报表\",\n"
             "  \"page\": {\"width\": 210, \"height\": 297, \"margins\": [10, 10, 10, 10]},\n"
             "  \"font\": {\"families\": [\"WenQuanYi Micro Hei\", \"Noto Sans CJK SC\", "
             "\"SimSun\"], \"size\": 10},\n"
             "  \"master\": \"%1\",\n"
             "  \"bands\": [\n"
             "    {\"type\": \"masterHeader\", \"height\": 12, \"objects\": [\n"
             "      {\"type\": \"text\", \"x\": 0, \"y\": 0, \"w\": 190, \"h\": 10, \"text\": "
             "\"新报表\", \"align\": \"center\", \"font\": {\"size\": 16, \"bold\": true}}\n"
             "    ]}\n"
             "  ]\n"
             "}\n")
      .arg(master);
}

ReportDesigner::ReportDesigner(const QString& path, QWidget* parent)
    : QDialog(parent), path_(path) {
  setWindowTitle(QStringLiteral("报表设计 - %1").arg(QDir::toNativeSeparators(path)));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  ResizeWithinScreen(this, QSize(1200, 760));

  memo = new QPlainTextEdit;
  memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  btnValidate = new QPushButton(QStringLiteral("校验"));
  btnPreview = new QPushButton(QStringLiteral("预览"));
  btnSave = new QPushButton(QStringLiteral("保存"));
  btnClose = new QPushButton(QStringLiteral("关闭"));
  sePage = new QSpinBox;
  sePage->setPrefix(QStringLiteral("第 "));
  sePage->setSuffix(QStringLiteral(" 页"));
  lblStatus = new QLabel;
  lblStatus->setWordWrap(true);
  view = new ReportPageView;
  view->SetZoom(ReportPageView::kWholePage);

  auto* right = new QWidget;
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(sePage, 0, Qt::AlignLeft);
  rightLayout->addWidget(view, 1);
  auto* split = new QSplitter;
  split->addWidget(memo);
  split->addWidget(right);
  split->setSizes({560, 640});
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblStatus, 1);
  for (QPushButton* b : {btnValidate, btnPreview, btnSave, btnClose}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split, 1);
  layout->addLayout(buttons);

  QFile f(path_);
  if (f.open(QIODevice::ReadOnly)) savedText_ = QString::fromUtf8(f.readAll());
  memo->setPlainText(savedText_);

  live_.setSingleShot(true);
  live_.setInterval(kLiveDelayMs);
  connect(&live_, &QTimer::timeout, this, &ReportDesigner::PreviewClick);
  connect(memo, &QPlainTextEdit::textChanged, &live_, qOverload<>(&QTimer::start));
  connect(sePage, &QSpinBox::valueChanged, this, [this](int v) { ShowPreviewPage(v - 1); });
  connect(btnValidate, &QPushButton::clicked, this, &ReportDesigner::ValidateClick);
  connect(btnPreview, &QPushButton::clicked, this, &ReportDesigner::PreviewClick);
  connect(btnSave, &QPushButton::clicked, this, &ReportDesigner::SaveClick);
  connect(btnClose, &QPushButton::clicked, this, &ReportDesigner::CloseClick);
  PreviewClick();
}

bool ReportDesigner::Modified() const { return memo->toPlainText() != savedText_; }

bool ReportDesigner::Check(PreparedReport* out, QString* error) const {
  ReportTemplate tpl;
  if (!ReportTemplate::Parse(memo->toPlainText().toUtf8(), &tpl, error)) return false;
  out->source = path_;
  return PrepareReport(tpl, out, error);
}

void ReportDesigner::ValidateClick() {
  PreparedReport prepared;
  QString error;
  if (Check(&prepared, &error))
    ShowMessage(QStringLiteral("模板正确。"));
  else
    ShowMessage(QStringLiteral("模板有错误：%1").arg(error));
}

void ReportDesigner::PreviewClick() {
  live_.stop();
  PreparedReport prepared;
  QString error;
  if (!Check(&prepared, &error)) {
    lblStatus->setStyleSheet(QStringLiteral("color: #b00000"));
    lblStatus->setText(QStringLiteral("模板有错误：%1").arg(error));
    return;
  }
  preview_ = std::move(prepared);
  lblStatus->setStyleSheet(QString());
  lblStatus->setText(preview_.IsEmpty()
                         ? QStringLiteral("模板正确；打印缓冲区没有数据。")
                         : QStringLiteral("模板正确；共 %1 页。").arg(preview_.pages.size()));
  const QSignalBlocker block(sePage);
  sePage->setRange(1, std::max<int>(1, preview_.pages.size()));
  ShowPreviewPage(std::min<int>(sePage->value() - 1, preview_.pages.size() - 1));
}

void ReportDesigner::ShowPreviewPage(int page) {
  if (page < 0 || page >= static_cast<int>(preview_.pages.size())) {
    view->SetPage(nullptr);
    return;
  }
  view->SetPage(&preview_.pages[page]);
}

void ReportDesigner::SaveClick() {
  PreparedReport prepared;
  QString error;
  if (!Check(&prepared, &error)) {
    ShowMessage(QStringLiteral("模板有错误，没有保存：%1").arg(error));
    return;
  }
  const QString text = memo->toPlainText();
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
    ShowMessage(QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(path_)));
    return;
  }
  savedText_ = text;
  ShowMessage(QStringLiteral("模板已保存。"));
}

void ReportDesigner::CloseClick() { reject(); }

void ReportDesigner::reject() {
  if (Modified() && AskYesNo(QStringLiteral("模板已修改，是否保存？"))) {
    SaveClick();
    if (Modified()) return;  // not saved: stay open
  }
  QDialog::reject();
}
