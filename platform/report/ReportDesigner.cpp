/*
 * Builds the report designer's window over a ReportDesignModel: a drawing canvas with a property
 * panel, the template's JSON as editable text, and a paged preview. Edits on the canvas, toolbar
 * and panel become commands on the model, whose Changed signal refills the text, the panel and the
 * title. The flag loading_ tells such filling from the user's typing, and memoEdited_ marks typed
 * JSON that the model has not taken yet. TakeMemo therefore runs before the text tab is left and
 * before a check, preview or save started from a button. Check prepares the report from the
 * model's text, and the preview shows the resulting pages.
 */
#include "platform/report/ReportDesigner.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>

#include "platform/report/ReportDesignCanvas.h"
#include "platform/report/ReportDesignModel.h"
#include "platform/report/ReportPageView.h"
#include "platform/reportcore/ReportTemplate.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/WindowReads.h"

namespace {

// The values are compared with tab indexes, so their order must stay the order of the addTab calls
// in the constructor.
enum Tab { kDesignTab, kJsonTab, kPreviewTab };

// Choices of the panel's lists: what the user reads, what the file holds.
struct Choice {
  // Labels are UTF-8 and go through QString::fromUtf8 before they are shown; the value becomes the
  // combo box item's data, which findData looks up when the panel is filled.
  const char* label;
  const char* value;
};
const Choice kAligns[] = {{"左对齐", "left"}, {"居中", "center"}, {"右对齐", "right"}};
// The empty value stands for no format. An object without a "format" key reads as an empty string,
// so findData lands on this first entry.
const Choice kFormats[] = {
    {"(无)", ""}, {"金额 0.00", "money"}, {"数字", "number"}, {"日期", "date"}};
// One index order for four things: these names, the labels below, the chkFrame boxes and the four
// numbers of "page.margins". Reordering one alone would put a value on the wrong side.
const char* const kSides[] = {"left", "top", "right", "bottom"};
const char* const kSideLabels[] = {"左", "上", "右", "下"};

// With keyboard tracking off, valueChanged waits until the entry is finished. Otherwise typing 120
// would send 1, 12 and 120 as three changes to the model. The field has no parent here; the layout
// it is put into sees to that.
QDoubleSpinBox* MmSpin(double max) {
  auto* s = new QDoubleSpinBox;
  s->setRange(0, max);
  s->setDecimals(1);
  s->setSingleStep(0.5);
  s->setSuffix(QStringLiteral(" mm"));
  s->setKeyboardTracking(false);
  return s;
}

// Four millimetre fields, two a row, each after its label.
QGridLayout* MmGrid(QDoubleSpinBox* (&spins)[4], const char* const (&labels)[4], double max) {
  // The array references hold the caller to exactly four entries, and the new fields are written
  // straight into the caller's array, so seBox and seMargin are filled by this call.
  auto* grid = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    spins[i] = MmSpin(max);
    // Labels take columns 0 and 2, fields columns 1 and 3. For i = 3 that is row 1, label in
    // column 2, field in column 3.
    grid->addWidget(new QLabel(QString::fromUtf8(labels[i])), i / 2, (i % 2) * 2);
    grid->addWidget(spins[i], i / 2, (i % 2) * 2 + 1);
  }
  return grid;
}

// The frame as the file writes it: none, "all" or the list of sides.
QJsonValue FrameValue(const bool sides[4]) {
  QJsonArray list;
  for (int i = 0; i < 4; ++i)
    if (sides[i]) list << QLatin1String(kSides[i]);
  if (list.isEmpty()) return QJsonValue();
  // LoadProperties accepts both forms, "all" and a list. Left and right ticked give ["left",
  // "right"]; all four ticked give "all".
  if (list.size() == 4) return QStringLiteral("all");
  return list;
}

// The fields of the band's data set, dragged onto the page as data fields.
class FieldList : public QListWidget {
 public:
  FieldList() {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
  }

 protected:
  // Only the first item is carried, under the canvas's own type as the bare UTF-8 name and as
  // plain text in the "[field]" form, which a text editor can take. The name comes from UserRole
  // because the visible label may have a caption after it. With no items the null result means no
  // drag starts.
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
    if (items.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    const QString field = items.first()->data(Qt::UserRole).toString();
    data->setData(QLatin1String(ReportDesignCanvas::kFieldMimeType), field.toUtf8());
    data->setText(QStringLiteral("[%1]").arg(field));
    return data;
  }
};

}  // namespace

// The master is the first bridge that has no master of its own; when there is none the name stays
// empty. The heading is 190 mm wide because the 210 mm page loses 10 mm of margin on each side,
// and its 10 mm height fits the 12 mm band.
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

// The order matters. The widgets and the loaded model exist before the signals are connected, so
// the connected slots find memo, canvas and reads_ in place, and neither loading nor adding tabs
// sets them off. The closing calls then fill the window by hand.
ReportDesigner::ReportDesigner(const QString& path, QWidget* parent)
    : QDialog(parent), path_(path), model_(new ReportDesignModel(this)) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  ResizeWithinScreen(this, QSize(1300, 800));

  memo = new QPlainTextEdit;
  memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  btnValidate = new QPushButton(QStringLiteral("校验"));
  btnPreview = new QPushButton(QStringLiteral("预览"));
  btnSave = new QPushButton(QStringLiteral("保存"));
  btnClose = new QPushButton(QStringLiteral("关闭"));
  // Enter in a field of the panel takes the value; it presses no button of the window.
  for (QPushButton* b : {btnValidate, btnPreview, btnSave, btnClose}) b->setAutoDefault(false);
  sePage = new QSpinBox;
  sePage->setPrefix(QStringLiteral("第 "));
  sePage->setSuffix(QStringLiteral(" 页"));
  lblStatus = new QLabel;
  lblStatus->setWordWrap(true);
  view = new ReportPageView;
  view->SetZoom(ReportPageView::kWholePage);

  auto* previewTab = new QWidget;
  auto* previewLayout = new QVBoxLayout(previewTab);
  previewLayout->addWidget(sePage, 0, Qt::AlignLeft);
  previewLayout->addWidget(view, 1);

  QString error;
  // Loaded before the design tab is built, so the canvas starts on the file's content. The result
  // is kept until the end, since showing a failure needs the tabs and the status label.
  const bool loaded = model_->Load(path_, &error);
  tabs = new QTabWidget;
  tabs->addTab(BuildDesignTab(), QStringLiteral("设计"));
  tabs->addTab(memo, QStringLiteral("模板文本"));
  tabs->addTab(previewTab, QStringLiteral("预览"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblStatus, 1);
  for (QPushButton* b : {btnValidate, btnPreview, btnSave, btnClose}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs, 1);
  layout->addLayout(buttons);
  // The fields and the preview read the print buffers: what another program's
  // lock kept unread is said over the tabs and read on 重新读取.
  reads_ = &WindowReads::Install(this, QString(), layout, 0);
  // LoadProperties and RefreshPreview go through reads_ without testing it, so it has to be set
  // before either of them first runs.
  reads_->OfferReadAgain([this] { ReadAgain(); });

  connect(model_, &ReportDesignModel::Changed, this, [this] {
    ShowModelText();
    LoadProperties();
    UpdateTitle();
  });
  connect(model_, &ReportDesignModel::Refused, this, [this](const QString& why) {
    lblStatus->setStyleSheet(QStringLiteral("color: #b00000"));
    lblStatus->setText(QStringLiteral("不能这样修改：%1").arg(why));
  });
  // Modified() rests on the stack's clean state, which can change without the template changing,
  // so the title follows that signal too.
  connect(model_->UndoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::UpdateTitle);
  connect(canvas, &ReportDesignCanvas::SelectionChanged, this, &ReportDesigner::LoadProperties);
  // Text put in by ShowModelText arrives here as well; loading_ keeps it from counting as the
  // user's edit.
  connect(memo, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    memoEdited_ = true;
    UpdateTitle();
  });
  // currentChanged comes after the switch, so lastTab_ is what tells which tab was left. When the
  // typed JSON is refused, TakeMemo has already gone back to the text tab and set lastTab_, and
  // nothing more may be done here. The preview is made anew on each visit.
  connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) {
    if (lastTab_ == kJsonTab && tab != kJsonTab && !TakeMemo()) return;
    lastTab_ = tab;
    if (tab == kPreviewTab) RefreshPreview();
  });
  connect(sePage, &QSpinBox::valueChanged, this, [this](int v) { ShowPreviewPage(v - 1); });
  connect(btnValidate, &QPushButton::clicked, this, [this] { Guarded([&] { ValidateClick(); }); });
  connect(btnPreview, &QPushButton::clicked, this, [this] { Guarded([&] { PreviewClick(); }); });
  connect(btnSave, &QPushButton::clicked, this, [this] { Guarded([&] { SaveClick(); }); });
  connect(btnClose, &QPushButton::clicked, this, &ReportDesigner::CloseClick);

  if (!loaded) {
    // A file the designer cannot take is shown as text, to be mended there.
    QFile f(path_);
    loading_ = true;
    if (f.open(QIODevice::ReadOnly)) memo->setPlainText(QString::fromUtf8(f.readAll()));
    loading_ = false;
    // Set by hand because loading_ silenced textChanged. It makes the window count as modified,
    // keeps ShowModelText from replacing the file's text with the model's, and has TakeMemo parse
    // the mended text before the tab can be left.
    memoEdited_ = true;
    tabs->setCurrentIndex(kJsonTab);
    lastTab_ = kJsonTab;
    lblStatus->setStyleSheet(QStringLiteral("color: #b00000"));
    lblStatus->setText(QStringLiteral("模板有错误：%1").arg(error));
  } else {
    // Changed was not yet connected while the file was loaded, so the first text and the first
    // preview are asked for here.
    ShowModelText();
    RefreshPreview();
  }
  LoadProperties();
  UpdateTitle();
  canvas->setFocus();
}

ReportDesigner::~ReportDesigner() {
  // The model and the widgets go after the designer's own part: their last
  // signals (the undo stack's cleanChanged as it clears, the tabs losing their
  // pages) must not reach a designer that is no longer one.
  model_->UndoStack()->disconnect(this);
  // findChildren goes down the whole tree, so the canvas, the tabs and the panel's controls are
  // covered. The lambdas are cut off too, since they were connected with this as their context.
  // The undo stack is a member of the model and is handled by itself above.
  for (QObject* part : findChildren<QObject*>()) part->disconnect(this);
}

// Creates canvas, toolbar and cbZoom, so it must run before the constructor connects the canvas.
// The buttons act on canvas->Selection() and canvas->CurrentBand() as they are at the click, not
// as they were when the button was made.
QWidget* ReportDesigner::BuildDesignTab() {
  canvas = new ReportDesignCanvas(model_);
  auto* scroll = new QScrollArea;
  scroll->setWidget(canvas);
  scroll->setBackgroundRole(QPalette::Dark);

  toolbar = new QToolBar;
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // An action with a key is also added to the dialog. Its shortcut works where the focus is inside
  // a widget holding the action, and the toolbar alone would leave out the canvas. Buttons given
  // an empty key are reached by clicking only.
  auto add = [this](const QString& text, const QKeySequence& key, auto slot) {
    QAction* a = toolbar->addAction(text);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(a);
    }
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  // The stack itself enables and disables these two actions and appends the name of the step to
  // the given word, so no code here has to keep them current.
  QAction* undo = model_->UndoStack()->createUndoAction(this, QStringLiteral("撤销"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = model_->UndoStack()->createRedoAction(this, QStringLiteral("重做"));
  // Ctrl+Y as clerks know it from other programs, beside the platform's own keys.
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  // setShortcuts replaces the whole list, so the platform's keys come first and a key is added
  // only where it is not among them already.
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
    if (!redoKeys.contains(key)) redoKeys << key;
  redo->setShortcuts(redoKeys);
  toolbar->addAction(undo);
  toolbar->addAction(redo);
  addAction(undo);
  addAction(redo);
  toolbar->addSeparator();
  add(QStringLiteral("文本"), {}, [this] { AddObject(QStringLiteral("text")); });
  add(QStringLiteral("数据字段"), {}, [this] { AddObject(QStringLiteral("field")); });
  add(QStringLiteral("线"), {}, [this] { AddObject(QStringLiteral("line")); });
  add(QStringLiteral("矩形"), {}, [this] { AddObject(QStringLiteral("rect")); });
  add(QStringLiteral("图片"), {}, [this] { AddObject(QStringLiteral("image")); });
  toolbar->addSeparator();
  using Edge = ReportDesignModel::Edge;
  using Size = ReportDesignModel::Size;
  const std::pair<const char*, Edge> aligns[] = {
      {"左对齐", Edge::Left},   {"右对齐", Edge::Right},     {"顶对齐", Edge::Top},
      {"底对齐", Edge::Bottom}, {"水平居中", Edge::HCenter}, {"垂直居中", Edge::VCenter}};
  // The init capture copies the edge into the lambda, which outlives both the loop and the local
  // array; a structured binding cannot be captured by name before C++20.
  for (const auto& [label, edge] : aligns)
    add(QString::fromUtf8(label), {}, [this, e = edge] { model_->Align(canvas->Selection(), e); });
  add(QStringLiteral("同宽"), {}, [this] { model_->SameSize(canvas->Selection(), Size::Width); });
  add(QStringLiteral("同高"), {}, [this] { model_->SameSize(canvas->Selection(), Size::Height); });
  toolbar->addSeparator();
  add(QStringLiteral("复制"), QKeySequence::Copy, [this] { model_->Copy(canvas->Selection()); });
  // Paste returns the ids of the copies, and selecting them lets the next move or alignment act on
  // the copies instead of the originals.
  add(QStringLiteral("粘贴"), QKeySequence::Paste,
      [this] { canvas->SetSelection(model_->Paste(canvas->CurrentBand())); });
  add(QStringLiteral("删除"), {}, [this] { model_->Delete(canvas->Selection()); });
  toolbar->addSeparator();
  // Real size first; a wide sheet beside the panel is seen whole when smaller.
  cbZoom = new QComboBox;
  for (int percent : {100, 75, 50, 125, 150, 200})
    cbZoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
  cbZoom->setToolTip(QStringLiteral("缩放"));
  toolbar->addWidget(cbZoom);
  // Connected after the list is filled, because adding the first item makes it current and would
  // already call SetZoom. The item data is the factor: 75% is held as 0.75.
  connect(cbZoom, &QComboBox::currentIndexChanged, this,
          [this] { canvas->SetZoom(cbZoom->currentData().toDouble()); });

  auto* split = new QSplitter;
  split->addWidget(scroll);
  split->addWidget(BuildPropertyPanel());
  // Extra width goes to the canvas; the panel keeps its own when the window grows.
  split->setStretchFactor(0, 1);
  split->setSizes({900, 320});
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolbar);
  layout->addWidget(split, 1);
  return tab;
}

// Makes the controls, lays them out in three groups and connects them last, so that adding list
// items and setting ranges here sends nothing to the model. Later fillings come from
// LoadProperties, which sets loading_ for the same purpose. The panel sits in a scroll area, so a
// low window still reaches the page group.
QWidget* ReportDesigner::BuildPropertyPanel() {
  // The selected objects.
  edText = new QPlainTextEdit;
  edText->setMaximumHeight(60);
  lstFields = new FieldList;
  lstFields->setMaximumHeight(130);
  lstFields->setToolTip(QStringLiteral("双击插入字段，或拖到页面上"));
  cbFont = new QComboBox;
  cbFont->setEditable(true);
  cbFont->addItems(DefaultFontFamilies());
  seFontSize = new QDoubleSpinBox;
  seFontSize->setRange(1, 400);
  seFontSize->setDecimals(1);
  seFontSize->setKeyboardTracking(false);
  chkBold = new QCheckBox(QStringLiteral("粗体"));
  chkItalic = new QCheckBox(QStringLiteral("斜体"));
  cbAlign = new QComboBox;
  for (const Choice& c : kAligns) cbAlign->addItem(QString::fromUtf8(c.label), c.value);
  cbFormat = new QComboBox;
  for (const Choice& c : kFormats) cbFormat->addItem(QString::fromUtf8(c.label), c.value);
  auto* frames = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    chkFrame[i] = new QCheckBox(QString::fromUtf8(kSideLabels[i]));
    frames->addWidget(chkFrame[i]);
  }
  chkWrap = new QCheckBox(QStringLiteral("自动换行"));
  const char* const boxLabels[] = {"X", "Y", "宽", "高"};
  QGridLayout* box = MmGrid(seBox, boxLabels, 2400);
  auto* objectGroup = new QGroupBox(QStringLiteral("对象"));
  auto* objectForm = new QFormLayout(objectGroup);
  objectForm->addRow(box);
  objectForm->addRow(QStringLiteral("文字"), edText);
  objectForm->addRow(QStringLiteral("字段"), lstFields);
  objectForm->addRow(QStringLiteral("字体"), cbFont);
  objectForm->addRow(QStringLiteral("字号"), seFontSize);
  auto* styles = new QHBoxLayout;
  styles->addWidget(chkBold);
  styles->addWidget(chkItalic);
  styles->addWidget(chkWrap);
  objectForm->addRow(styles);
  objectForm->addRow(QStringLiteral("对齐"), cbAlign);
  objectForm->addRow(QStringLiteral("格式"), cbFormat);
  objectForm->addRow(QStringLiteral("边框"), frames);

  // The band of the selection (or the one clicked).
  seBandHeight = MmSpin(1200);
  chkRepeat = new QCheckBox(QStringLiteral("换页时重复"));
  auto* bandGroup = new QGroupBox(QStringLiteral("栏目"));
  auto* bandForm = new QFormLayout(bandGroup);
  bandForm->addRow(QStringLiteral("高度"), seBandHeight);
  bandForm->addRow(chkRepeat);

  // The page.
  edTitle = new QLineEdit;
  sePageWidth = MmSpin(1200);
  sePageHeight = MmSpin(1200);
  cbOrientation = new QComboBox;
  cbOrientation->addItems({QStringLiteral("纵向"), QStringLiteral("横向")});
  QGridLayout* margins = MmGrid(seMargin, kSideLabels, 600);
  auto* pageGroup = new QGroupBox(QStringLiteral("页面"));
  auto* pageForm = new QFormLayout(pageGroup);
  pageForm->addRow(QStringLiteral("标题"), edTitle);
  pageForm->addRow(QStringLiteral("宽"), sePageWidth);
  pageForm->addRow(QStringLiteral("高"), sePageHeight);
  pageForm->addRow(QStringLiteral("方向"), cbOrientation);
  pageForm->addRow(QStringLiteral("页边距"), margins);

  // Edits become commands; filling the controls (loading_) does not.
  for (int i = 0; i < 4; ++i) {
    connect(seBox[i], &QDoubleSpinBox::valueChanged, this, [this] {
      // SetRect needs the whole box, so each field sends all four values. While LoadProperties
      // sets them one after another the box is half old and half new, and without loading_ each
      // step would be written to the object. With several objects selected one box would be forced
      // on all, hence exactly one.
      if (loading_ || canvas->Selection().size() != 1) return;
      model_->SetRect(canvas->Selection().first(), QRectF(seBox[0]->value(), seBox[1]->value(),
                                                          seBox[2]->value(), seBox[3]->value()));
    });
    connect(chkFrame[i], &QCheckBox::toggled, this, [this] {
      // The four ticks form a single value in the file, so a change of one reads them all.
      // SetObjects drops the call while the panel is being filled.
      bool sides[4];
      for (int s = 0; s < 4; ++s) sides[s] = chkFrame[s]->isChecked();
      SetObjects(QStringLiteral("frame"), FrameValue(sides));
    });
    connect(seMargin[i], &QDoubleSpinBox::valueChanged, this, [this] {
      if (loading_) return;
      // Margins are one array in the file, in the order left, top, right, bottom, so all four
      // fields are read whichever one changed.
      model_->SetTemplateProperty(QStringLiteral("page.margins"),
                                  QJsonArray{seMargin[0]->value(), seMargin[1]->value(),
                                             seMargin[2]->value(), seMargin[3]->value()});
    });
  }
  connect(edText, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) SetObjects(QStringLiteral("text"), edText->toPlainText());
  });
  connect(lstFields, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { InsertField(item->data(Qt::UserRole).toString()); });
  connect(cbFont, &QComboBox::currentTextChanged, this, [this](const QString& family) {
    if (loading_ || family.trimmed().isEmpty()) return;
    // The chosen font first, the program's fonts after it where it is not installed.
    QJsonArray families{family.trimmed()};
    // The chosen family is left out here so that it is not listed twice: with program fonts A, B,
    // C, choosing B gives [B, A, C].
    for (const QString& f : DefaultFontFamilies())
      if (f != family.trimmed()) families << f;
    SetObjects(QStringLiteral("font.families"), families);
  });
  connect(seFontSize, &QDoubleSpinBox::valueChanged, this,
          [this](double v) { SetObjects(QStringLiteral("font.size"), v); });
  connect(chkBold, &QCheckBox::toggled, this, [this](bool on) {
    SetObjects(QStringLiteral("font.bold"), on ? QJsonValue(true) : QJsonValue());
  });
  connect(chkItalic, &QCheckBox::toggled, this, [this](bool on) {
    SetObjects(QStringLiteral("font.italic"), on ? QJsonValue(true) : QJsonValue());
  });
  connect(chkWrap, &QCheckBox::toggled, this, [this](bool on) {
    SetObjects(QStringLiteral("wrap"), on ? QJsonValue(true) : QJsonValue());
  });
  connect(cbAlign, &QComboBox::currentIndexChanged, this, [this] {
    const QString a = cbAlign->currentData().toString();
    SetObjects(QStringLiteral("align"), a == QLatin1String("left") ? QJsonValue() : QJsonValue(a));
  });
  connect(cbFormat, &QComboBox::currentIndexChanged, this, [this] {
    const QString f = cbFormat->currentData().toString();
    SetObjects(QStringLiteral("format"), f.isEmpty() ? QJsonValue() : QJsonValue(f));
  });
  connect(seBandHeight, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (!loading_) model_->SetBandProperty(canvas->CurrentBand(), QStringLiteral("height"), v);
  });
  connect(chkRepeat, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_)
      model_->SetBandProperty(canvas->CurrentBand(), QStringLiteral("repeatOnNewPage"),
                              on ? QJsonValue() : QJsonValue(false));
  });
  // editingFinished comes on Enter or when the focus leaves, so a new title reaches the model as a
  // whole and not letter by letter.
  connect(edTitle, &QLineEdit::editingFinished, this, [this] {
    if (!loading_) model_->SetTemplateProperty(QStringLiteral("title"), edTitle->text());
  });
  connect(sePageWidth, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (!loading_) model_->SetTemplateProperty(QStringLiteral("page.width"), v);
  });
  connect(sePageHeight, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (!loading_) model_->SetTemplateProperty(QStringLiteral("page.height"), v);
  });
  connect(cbOrientation, &QComboBox::currentIndexChanged, this, [this](int landscape) {
    if (loading_) return;
    // Turning the paper swaps its sides: the longer one goes across for landscape.
    const double a = sePageWidth->value();
    const double b = sePageHeight->value();
    // Taking the longer and shorter side instead of plainly swapping makes the result independent
    // of how the paper lay before: 210 x 297 becomes 297 x 210 for landscape, and paper already
    // lying across stays as it is.
    const double across = landscape ? std::max(a, b) : std::min(a, b);
    const double down = landscape ? std::min(a, b) : std::max(a, b);
    // The page object is copied and set as a whole, which keeps its other keys, such as the
    // margins, and turns the paper in one step. Setting width and height separately would pass
    // through a 297 x 297 sheet and need two undos.
    QJsonObject page = model_->Root().value(QStringLiteral("page")).toObject();
    page.insert(QStringLiteral("width"), across);
    page.insert(QStringLiteral("height"), down);
    model_->SetTemplateProperty(QStringLiteral("page"), page);
    LoadProperties();  // a refused turn shows the paper as it stays
  });

  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(objectGroup);
  layout->addWidget(bandGroup);
  layout->addWidget(pageGroup);
  layout->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(panel);
  scroll->setWidgetResizable(true);
  scroll->setMinimumWidth(300);
  return scroll;
}

// The common way from the panel to the selected objects. Lines are left out of the ids unless the
// key is "frameWidth", so in a mixed selection the other objects still get the value. Returning
// while loading_ is set keeps a mere change of selection from writing the first object's values to
// all selected ones.
void ReportDesigner::SetObjects(const QString& key, const QJsonValue& value) {
  if (loading_) return;
  QList<int> ids;
  for (int id : canvas->Selection())
    if (model_->Object(id).value(QStringLiteral("type")).toString() != QLatin1String("line") ||
        key == QLatin1String("frameWidth"))
      ids << id;
  model_->SetProperty(ids, key, value);
}

// Fills the whole panel from the model after each change and each new selection. The first
// selected object stands for the selection; what it does not set is shown from the template's own
// font. The rollback puts loading_ back to its former value, not simply to false, so a call made
// during another filling does not end that one early.
void ReportDesigner::LoadProperties() {
  const QScopedValueRollback<bool> filling(loading_, true);
  const QList<int> sel = canvas->Selection();
  const QJsonObject o = sel.isEmpty() ? QJsonObject() : model_->Object(sel.first());
  const QString type = o.value(QStringLiteral("type")).toString();
  // An object without a type counts as text. An empty selection has an empty type too, which is
  // why it is ruled out first.
  const bool isText = !sel.isEmpty() && (type.isEmpty() || type == QLatin1String("text"));
  const bool framed = isText || type == QLatin1String("image");
  const ReportTemplate& t = model_->Template();
  for (QWidget* w : std::initializer_list<QWidget*>{edText, cbFont, seFontSize, chkBold, chkItalic,
                                                    cbAlign, cbFormat, chkWrap})
    w->setEnabled(isText);
  for (int i = 0; i < 4; ++i) {
    chkFrame[i]->setEnabled(framed);
    seBox[i]->setEnabled(sel.size() == 1);
  }
  // With none or several selected the fields are disabled and keep their last numbers, since no
  // single box applies.
  if (sel.size() == 1) {
    const QRectF r = model_->Rect(sel.first());
    const double values[] = {r.x(), r.y(), r.width(), r.height()};
    for (int i = 0; i < 4; ++i) seBox[i]->setValue(values[i]);
  }
  const QString text = o.value(QStringLiteral("text")).toString();
  // This also runs after each change typed into edText itself. Setting equal text again would
  // throw the cursor to the start at every key.
  if (edText->toPlainText() != text) edText->setPlainText(text);
  const QJsonObject font = o.value(QStringLiteral("font")).toObject();
  const QJsonArray families = font.value(QStringLiteral("families")).toArray();
  cbFont->setCurrentText(families.isEmpty() ? t.font.families.value(0)
                                            : families.first().toString());
  seFontSize->setValue(font.value(QStringLiteral("size")).toDouble(t.font.size));
  chkBold->setChecked(font.value(QStringLiteral("bold")).toBool(t.font.bold));
  chkItalic->setChecked(font.value(QStringLiteral("italic")).toBool(t.font.italic));
  // findData gives -1 for a missing or unknown value, and max turns that into 0, the first entry:
  // left for the alignment, no format for the format below.
  const int align = cbAlign->findData(o.value(QStringLiteral("align")).toString());
  cbAlign->setCurrentIndex(std::max(align, 0));
  cbFormat->setCurrentIndex(std::max(cbFormat->findData(o.value("format").toString()), 0));
  chkWrap->setChecked(o.value(QStringLiteral("wrap")).toBool());
  const QJsonValue frame = o.value(QStringLiteral("frame"));
  for (int i = 0; i < 4; ++i)
    chkFrame[i]->setChecked(frame == QStringLiteral("all") ||
                            frame.toArray().contains(QLatin1String(kSides[i])));

  const int band = canvas->CurrentBand();
  lstFields->clear();
  // Fields another program's lock kept unread are read again on 重新读取 only;
  // without a band none are shown, so none are unread.
  QStringList fields;
  if (band < 0)
    reads_->Succeeded(Undone::List);
  else if (readingAgain_ || !reads_->Unread(Undone::List))
    reads_->Read(Undone::List, [&] { fields = model_->FieldsOf(band); });
  // Each field by its name, as the text refers to it, and what it holds.
  for (const QString& field : fields) {
    const QString caption = model_->FieldCaption(band, field);
    auto* item = new QListWidgetItem(
        caption.isEmpty() ? field : field + QStringLiteral("  ") + caption, lstFields);
    // The bare name is kept apart from the label, because dragging and inserting need it without
    // the caption.
    item->setData(Qt::UserRole, field);
  }
  seBandHeight->setEnabled(band >= 0);
  if (band >= 0) seBandHeight->setValue(model_->Band(band).value("height").toDouble());
  chkRepeat->setEnabled(band >= 0 && model_->BandTypeOf(band) == QLatin1String("masterHeader"));
  // A missing key counts as true, so only an explicit false clears the box. Only a masterHeader
  // band lets it be changed.
  chkRepeat->setChecked(band >= 0 && model_->Band(band).value("repeatOnNewPage").toBool(true));

  if (edTitle->text() != t.title) edTitle->setText(t.title);
  sePageWidth->setValue(t.pageSize.width());
  sePageHeight->setValue(t.pageSize.height());
  // Orientation is worked out from the sides and not stored here: 297 x 210 shows as landscape,
  // while a square sheet shows as portrait.
  cbOrientation->setCurrentIndex(t.pageSize.width() > t.pageSize.height() ? 1 : 0);
  const double m[] = {t.margins.left(), t.margins.top(), t.margins.right(), t.margins.bottom()};
  for (int i = 0; i < 4; ++i) seMargin[i]->setValue(m[i]);
}

// edText is enabled only when the first selected object is text, so one selected text object gets
// "[field]" at the edit's cursor. Otherwise a new field object is made at the top left of the
// current band. Ids start at 1, so 0 means nothing was added and the selection stays.
void ReportDesigner::InsertField(const QString& field) {
  const QList<int> sel = canvas->Selection();
  const QString ref = QStringLiteral("[%1]").arg(field);
  if (sel.size() == 1 && edText->isEnabled()) {
    edText->insertPlainText(ref);  // the text edit's change makes the command
    return;
  }
  const int id = model_->AddField(canvas->CurrentBand(), field, QPointF(0, 0));
  if (id) canvas->SetSelection({id});
}

void ReportDesigner::AddObject(const QString& type) {
  const int band = canvas->CurrentBand();
  if (band < 0) return;
  if (type == QLatin1String("field")) {
    QListWidgetItem* item = lstFields->currentItem();
    if (!item && lstFields->count() > 0) item = lstFields->item(0);
    if (!item) return;
    canvas->SetSelection({});
    InsertField(item->data(Qt::UserRole).toString());
    return;
  }
  // The band's height limits the new object's, because an object starts at the band's top: a
  // rectangle is 10 mm high, but 8 mm in an 8 mm band, and a text 5 mm, but 3 mm in a 3 mm band.
  const double height = model_->Band(band).value(QStringLiteral("height")).toDouble();
  QJsonObject o;
  if (type == QLatin1String("image")) {
    const QString chosen = Dialogs::Get().OpenFile(
        QStringLiteral("选择图片"), QFileInfo(path_).absolutePath(),
        QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif);;所有文件 (*)"));
    if (chosen.isEmpty()) return;
    QString error;
    // The object is given the name returned here, not the chosen path, since the picture now lies
    // in the template's folder and may have been given a numbered name there.
    const QString file = model_->PlaceImage(chosen, &error);
    if (file.isEmpty()) {
      ShowMessage(error);
      return;
    }
    // As wide as 30 mm allows, in the picture's proportions, within the band.
    const QSize pixels = QImageReader(chosen).size();
    // The square stays when the picture's size cannot be read. Otherwise 800 x 600 pixels give 30
    // x 22.5 mm, and a 12 mm band shrinks that to 16 x 12 mm.
    QSizeF size(30, 30);
    if (pixels.isValid() && pixels.width() > 0)
      size.setHeight(30.0 * pixels.height() / pixels.width());
    size.scale(QSizeF(30, height), Qt::KeepAspectRatio);
    o = {{"type", "image"},
         {"x", 0},
         {"y", 0},
         {"w", std::round(size.width() * 10) / 10},
         {"h", std::round(size.height() * 10) / 10},
         {"file", file}};
  } else if (type == QLatin1String("line")) {
    o = {{"type", "line"}, {"x1", 0}, {"y1", 0}, {"x2", 40}, {"y2", 0}};
  } else if (type == QLatin1String("rect")) {
    o = {{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 40}, {"h", std::min(10.0, height)}};
  } else {
    o = {{"type", "text"},
         {"x", 0},
         {"y", 0},
         {"w", 40},
         {"h", std::min(5.0, height)},
         {"text", QStringLiteral("文本")}};
  }
  const int id = model_->Add(band, o);
  if (id) canvas->SetSelection({id});
}

// Equal text is not set again, which keeps the cursor and the edit's own undo history. When it is
// set, loading_ stops textChanged from marking the model's text as typed by the user.
void ReportDesigner::ShowModelText() {
  if (memoEdited_) return;  // the user's text stays until it is taken or refused
  const QString text = QString::fromUtf8(model_->Text());
  if (memo->toPlainText() == text) return;
  const QScopedValueRollback<bool> filling(loading_, true);
  memo->setPlainText(text);
}

// After true the model holds what the text tab shows, so the caller may go on; after false the
// user has been told and the caller must stop. The refusal text is put before the error, so a save
// can say that nothing was saved.
bool ReportDesigner::TakeMemo(const QString& refusal) {
  if (!memoEdited_) return true;
  QString error;
  if (!model_->SetText(memo->toPlainText().toUtf8(), &error)) {
    tabs->setCurrentIndex(kJsonTab);
    // Set by hand because currentChanged does not come when the text tab is already the current
    // one.
    lastTab_ = kJsonTab;
    // A parse error names its line: the cursor goes there.
    static const QRegularExpression line(QStringLiteral("^第 (\\d+) 行"));
    const QRegularExpressionMatch m = line.match(error);
    if (m.hasMatch()) {
      const QTextBlock block = memo->document()->findBlockByNumber(m.captured(1).toInt() - 1);
      if (block.isValid()) memo->setTextCursor(QTextCursor(block));
    }
    ShowMessage(refusal + error);
    return false;
  }
  // Cleared only now: while SetText runs, its Changed signal reaches ShowModelText, which must
  // leave the typed text alone. The call below then shows the text as the model holds it.
  memoEdited_ = false;
  ShowModelText();
  UpdateTitle();
  return true;
}

void ReportDesigner::UpdateTitle() {
  // The clerk knows a template by its title and file name, not by the folders
  // of the machine. "[*]" is the title's modified mark, so a name's own is doubled.
  auto shown = [](QString text) {
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[**]"));
  };
  const QString file = shown(QFileInfo(path_).fileName());
  const QString title = shown(model_->Root().value(QStringLiteral("title")).toString().trimmed());
  // Both names go in through one arg call, so a "%2" within a template's title is not taken for
  // the place of the file name.
  setWindowTitle(title.isEmpty() ? QStringLiteral("报表设计 - %1[*]").arg(file)
                                 : QStringLiteral("报表设计 - %1（%2）[*]").arg(title, file));
  setWindowModified(Modified());
}

// Either side may hold unsaved work: commands on the undo stack, or typed JSON the model has not
// taken yet.
bool ReportDesigner::Modified() const { return model_->Modified() || memoEdited_; }

// Parses the model's text again, the same text Save writes, so what passes here is what the file
// gets. The text tab is not looked at; a caller that wants typed JSON included runs TakeMemo
// first. On false the error says whether parsing or preparing failed only through its own words.
bool ReportDesigner::Check(PreparedReport* out, QString* error) const {
  ReportTemplate tpl;
  if (!ReportTemplate::Parse(model_->Text(), &tpl, error)) return false;
  out->source = path_;
  return PrepareReport(tpl, out, error);
}

void ReportDesigner::ValidateClick() {
  if (!TakeMemo()) return;
  PreparedReport prepared;
  QString error;
  bool checked = false;
  {
    // The check reads the print buffers: behind another program's lock it was not made.
    const ActionNamed checking(btnValidate->text());
    checked = Check(&prepared, &error);
  }
  // The message is shown after the block, so the button's name covers the check alone and not the
  // time the message stays open.
  if (checked)
    ShowMessage(QStringLiteral("模板正确。"));
  else
    ShowMessage(QStringLiteral("模板有错误：%1").arg(error));
}

void ReportDesigner::PreviewClick() {
  if (!TakeMemo()) return;
  // When the refresh fails the current tab stays, so the user is not taken to a page that was not
  // made.
  if (RefreshPreview() && tabs->currentIndex() != kPreviewTab) tabs->setCurrentIndex(kPreviewTab);
}

// Has three endings. Buffers that could not be read empty the preview; a faulty template leaves
// the last good preview standing with the error in red below the tabs; otherwise the new pages
// replace the old. Only the last returns true.
bool ReportDesigner::RefreshPreview() {
  PreparedReport prepared;
  QString error;
  bool checked = false;
  if (!reads_->Read(Undone::Preview, [&] { checked = Check(&prepared, &error); })) {
    // The line over the tabs says it; the last preview is no longer what the buffers hold.
    lblStatus->clear();
    preview_ = PreparedReport();
    ShowPreviewPage(-1);
    return false;
  }
  if (!checked) {
    lblStatus->setStyleSheet(QStringLiteral("color: #b00000"));
    lblStatus->setText(QStringLiteral("模板有错误：%1").arg(error));
    return false;
  }
  preview_ = std::move(prepared);
  lblStatus->setStyleSheet(QString());
  lblStatus->setText(preview_.IsEmpty()
                         ? QStringLiteral("模板正确；打印缓冲区没有数据。")
                         : QStringLiteral("模板正确；共 %1 页。").arg(preview_.pages.size()));
  // Narrowing the range can change the page number, and its signal would show a page in between;
  // the page is shown once, below.
  const QSignalBlocker block(sePage);
  sePage->setRange(1, std::max<int>(1, preview_.pages.size()));
  // The page being looked at is kept where it still exists. From page 5 of a report now 3 pages
  // long the number drops to 3, index 2. With no pages the index is -1, which empties the view.
  ShowPreviewPage(std::min<int>(sePage->value() - 1, preview_.pages.size() - 1));
  return true;
}

// readingAgain_ lets LoadProperties try a field list marked as unread, which it otherwise passes
// over. The rollback clears the flag again even if a read throws.
void ReportDesigner::ReadAgain() {
  const QScopedValueRollback<bool> again(readingAgain_, true);
  LoadProperties();
  RefreshPreview();
}

// Takes a zero-based index, while sePage counts from 1. The view is handed the address of a page
// inside preview_, so whoever replaces preview_ must call this again afterwards.
void ReportDesigner::ShowPreviewPage(int page) {
  if (page < 0 || page >= static_cast<int>(preview_.pages.size())) {
    view->SetPage(nullptr);
    return;
  }
  view->SetPage(&preview_.pages[page]);
}

// The steps build on each other: typed JSON is taken into the model, the model's text is checked,
// and only then is the file written. A failure at any step leaves the file unwritten and the
// window open.
void ReportDesigner::SaveClick() {
  if (!TakeMemo(QStringLiteral("模板有错误，没有保存："))) return;
  PreparedReport prepared;
  QString error;
  bool checked = false;
  {
    // The check before the write reads the print buffers: behind another
    // program's lock the save was not made, and the design stays as it is.
    const ActionNamed saving(btnSave->text());
    checked = Check(&prepared, &error);
  }
  if (!checked) {
    ShowMessage(QStringLiteral("模板有错误，没有保存：%1").arg(error));
    return;
  }
  if (!model_->Save(&error)) {
    ShowMessage(error);
    return;
  }
  UpdateTitle();
  ShowMessage(QStringLiteral("模板已保存。"));
}

void ReportDesigner::CloseClick() { reject(); }

// The close button comes here through CloseClick, and QDialog sends Escape and the window's own
// close button here as well, so one question covers all the ways out.
void ReportDesigner::reject() {
  if (Modified()) {
    switch (AskToSave(QStringLiteral("模板已修改，是否保存？"))) {
      case Dialogs::Answer::Cancel:
        return;  // back to the design
      case Dialogs::Answer::Yes:
        Guarded([&] { SaveClick(); });
        // SaveClick returns nothing and shows its own messages, so whether work is still unsaved
        // is what tells that the save did not go through.
        if (Modified()) return;  // not saved: stay open
        break;
      case Dialogs::Answer::No:
        break;
    }
  }
  QDialog::reject();
}
