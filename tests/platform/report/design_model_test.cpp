/*
 * Checks the report design model against real template files, with no window involved. A typical
 * test loads a template with Open(), which keeps the starting bytes in original_, edits it through
 * model_, and calls Save() before looking at the file or printing it. Several tests then undo
 * every step and save again, expecting the file to equal original_ byte for byte, so the undo
 * stack and the text formatter are proved together. The printing tests fill the order buffers
 * first, since the fields in a template take their values from there.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

#include "platform/db/Query.h"
#include "platform/report/ReportDesignModel.h"
#include "platform/report/ReportRender.h"
#include "platform/reportcore/ReportServices.h"
#include "platform/reportcore/ReportTemplate.h"
#include "tests/platform/report/ReportTestBase.h"

namespace {

// Googletest builds a new fixture for each test, so model_ starts with no template and an empty
// undo stack. Within one test Open() may be called again, which replaces path_ and original_.
class DesignModelTest : public ReportTestBase {
 protected:
  // path_ has to be set before FileBytes(), which reads from it, and original_ is taken before the
  // model touches the file. The ASSERT ends only this helper; the calling test carries on after
  // it.
  void Open(const QString& file) {
    path_ = Report::TemplatePath(file);
    original_ = FileBytes();
    QString error;
    ASSERT_TRUE(model_.Load(path_, &error)) << error.toStdString();
  }
  // Reads the disk on every call, so it shows what the last Save() wrote and not what the model
  // holds now. If the file can't be opened, the test is marked failed and the result is empty.
  QByteArray FileBytes() const {
    QFile f(path_);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  void Save() {
    QString error;
    ASSERT_TRUE(model_.Save(&error)) << error.toStdString();
  }
  // The object of that name, as the saved file holds it.
  QJsonObject Saved(const QString& name) const {
    // The first match in file order wins. With no match the result is an empty object, whose
    // members read as 0 or an empty string, so a missing object shows up as a wrong value.
    for (const QJsonValue& b : QJsonDocument::fromJson(FileBytes())["bands"].toArray())
      for (const QJsonValue& o : b["objects"].toArray())
        if (o["name"] == name) return o.toObject();
    return {};
  }
  // Returns 0 when no object has the name, and the callers test for 0 before they use the id. With
  // two objects of one name, the first in AllObjectIds() is taken.
  int IdOf(const QString& name) const {
    for (int id : model_.AllObjectIds())
      if (model_.Object(id).value("name") == name) return id;
    return 0;
  }
  // Band indexes start at 0, so "not found" has to be -1 here, unlike the 0 of IdOf().
  int BandNamed(const QString& type) const {
    for (int b = 0; b < model_.BandCount(); ++b)
      if (model_.BandTypeOf(b) == type) return b;
    return -1;
  }

  ReportDesignModel model_;
  QString path_;
  // The file as it was at the last Open(); Save() does not refresh it.
  QByteArray original_;
};

TEST_F(DesignModelTest, EveryShippedTemplateSavesBackUnchanged) {
  for (const QString& file : DefaultTemplateNames()) {
    SCOPED_TRACE(file.toStdString());
    Open(file);
    EXPECT_FALSE(model_.Modified());
    Save();
    // Nothing was edited, so a difference here means that the formatter writes some number, key
    // order or spacing differently from the shipped file.
    EXPECT_EQ(FileBytes(), original_);
    // A change and its undo leave the same bytes; the formatted text is the shipped one too.
    const QList<int> ids = model_.AllObjectIds();
    ASSERT_FALSE(ids.isEmpty());
    // A real change in between shows that the equal bytes below come from undo, and not from a
    // model that ignores edits.
    model_.Move({ids.first()}, QPointF(1, 0));
    EXPECT_NE(model_.Text(), original_);
    model_.UndoStack()->undo();
    // Undoing back to the step at which the file was last saved counts as unmodified, without
    // another save.
    EXPECT_FALSE(model_.Modified());
    Save();
    EXPECT_EQ(FileBytes(), original_);
    // Formats the parsed root directly, so the formatter is checked apart from the text the model
    // returns.
    EXPECT_EQ(FormatTemplateJson(model_.Root()).toUtf8(), original_);
  }
}

TEST_F(DesignModelTest, KeyboardAndMouseMovesLandInTheSavedFileAndUndoRestoresIt) {
  Open("sdgdd.rmf");
  const int ddbh = IdOf("ddbh");
  ASSERT_NE(ddbh, 0);
  const QRectF before = model_.Rect(ddbh);
  // Arrow right twice (1 mm), Shift+down three times (0.1 mm).
  model_.Move({ddbh}, QPointF(1, 0));
  model_.Move({ddbh}, QPointF(1, 0));
  for (int i = 0; i < 3; ++i) model_.Move({ddbh}, QPointF(0, 0.1));
  Save();
  EXPECT_DOUBLE_EQ(Saved("ddbh")["x"].toDouble(), before.x() + 2);
  // In binary, 0.1 added three times gives 0.30000000000000004. The expected value is therefore
  // rounded to hundredths, as the saved one must be: from y = 8 the file holds 8.3.
  EXPECT_DOUBLE_EQ(Saved("ddbh")["y"].toDouble(), std::round((before.y() + 0.3) * 100) / 100);
  // Looks at the written digits and not the parsed number, since a long binary tail would vanish
  // in a comparison of doubles. QByteArray::number gives at most six significant digits by
  // default.
  EXPECT_TRUE(model_.Text().contains("\"y\": " + QByteArray::number(before.y() + 0.3)))
      << model_.Text().toStdString();

  // A mouse drag of 10.3 mm right lands on the millimetre grid.
  const QPointF snapped = model_.SnapMove({ddbh}, QPointF(10.3, 0));
  model_.Move({ddbh}, snapped);
  Save();
  const double x = Saved("ddbh")["x"].toDouble();
  // The model's x is already 2 mm past its start, so the drag aims at before.x() + 12.3. From 10
  // that is 22.3, which lands on 22, 0.3 mm away; the grid can shift a position by half a
  // millimetre at the most.
  EXPECT_DOUBLE_EQ(x, std::round(x));
  EXPECT_NEAR(x, before.x() + 12.3, 0.5 + 1e-9);

  while (model_.UndoStack()->canUndo()) model_.UndoStack()->undo();
  // The loop runs until nothing is left to undo, so this check does not depend on how many steps
  // the repeated moves were stored as.
  Save();
  EXPECT_EQ(FileBytes(), original_);
}

TEST_F(DesignModelTest, DragsSnapToTheEdgesOfOtherObjects) {
  Open("sdgdd.rmf");
  const int a = IdOf("ddbh");
  const int b = IdOf("khmc");
  // IdOf() gives 0 for an unknown name, so this stops the test if either object is missing.
  ASSERT_TRUE(a && b);
  // Rect() is measured from the top of the object's own band, so the two rectangles can be
  // compared only within one band.
  ASSERT_EQ(model_.BandOf(a), model_.BandOf(b));
  const QRectF ra = model_.Rect(a);
  const QRectF rb = model_.Rect(b);
  // Dragged to within a millimetre of b's left edge: caught by it, not by the grid.
  const double wanted = rb.left() - ra.left();
  // With a at 10 and b at 50, wanted is 40 and the drag asks for 40.7. The edge pulls it back to
  // 40, while the grid alone would have taken the left side from 50.7 to 51.
  const QPointF d = model_.SnapMove({a}, QPointF(wanted + 0.7, 0));
  EXPECT_NEAR(ra.left() + d.x(), rb.left(), 1e-9);
  // Far from every edge: the grid.
  EXPECT_NEAR(model_.SnapX(model_.BandOf(a), 500.4, {}), 500, 1e-9);
  // The same pull in the vertical: 0.8 mm below b's bottom goes back to that bottom edge.
  EXPECT_NEAR(model_.SnapY(model_.BandOf(a), rb.bottom() + 0.8, {a}), rb.bottom(), 1e-9);
}

// Runs one long chain of edits, counts the undo steps it made, and then walks all of them back to
// the original file.
TEST_F(DesignModelTest, AlignSizeDeletePasteAndPropertiesAllUndo) {
  Open("sdgdd2.rmf");
  const int ddbh = IdOf("ddbh");
  const int khmc = IdOf("khmc");
  ASSERT_TRUE(ddbh && khmc);
  model_.Align({ddbh, khmc}, ReportDesignModel::Edge::Left);
  EXPECT_EQ(model_.Rect(khmc).left(), model_.Rect(ddbh).left());
  model_.SameSize({ddbh, khmc}, ReportDesignModel::Size::Width);
  EXPECT_EQ(model_.Rect(khmc).width(), model_.Rect(ddbh).width());
  // A width of 40.25 is off the millimetre grid, so this also shows that SetRect() takes the given
  // numbers without snapping them.
  model_.SetRect(ddbh, QRectF(10, 2, 40.25, 6));
  EXPECT_EQ(model_.Rect(ddbh), QRectF(10, 2, 40.25, 6));
  // Two objects changed in one call make one undo step.
  model_.SetProperty({ddbh, khmc}, "font.bold", true);
  model_.SetProperty({ddbh}, "align", "right");
  model_.SetProperty({ddbh}, "wrap", QJsonValue());  // removing an absent key is no step
  model_.Copy({ddbh, khmc});
  const int band = model_.BandOf(ddbh);
  const QList<int> pasted = model_.Paste(band);
  ASSERT_EQ(pasted.size(), 2);
  // The paste is shifted 2 mm right and down from the copied box, (10, 2) to (12, 4), with the
  // size kept. pasted follows the order of the copied ids, so its first entry is the copy of ddbh.
  EXPECT_EQ(model_.Rect(pasted[0]), QRectF(12, 4, 40.25, 6));
  // A copy that kept the name would give the template two objects called ddbh, and a lookup by
  // name could then find either.
  EXPECT_FALSE(model_.Object(pasted[0]).contains("name"));
  model_.Delete({ddbh});
  EXPECT_FALSE(model_.Contains(ddbh));
  model_.SetBandProperty(band, "repeatOnNewPage", false);
  model_.SetTemplateProperty("page.margins", QJsonArray{5, 5, 5, 5});
  // The nine steps are Align, SameSize, SetRect, the two SetProperty calls that change something,
  // Paste, Delete and the band and template properties. Copy and the removal of the absent "wrap"
  // add none.
  EXPECT_EQ(model_.UndoStack()->count(), 9);
  Save();
  QString error;
  ReportTemplate saved;
  // Parsing the saved bytes shows that the edited file is still a valid template, and not merely
  // well-formed JSON.
  ASSERT_TRUE(ReportTemplate::Parse(FileBytes(), &saved, &error)) << error.toStdString();
  EXPECT_FALSE(saved.Band(BandType::MasterHeader)->repeatOnNewPage);

  // Undo the delete: the object is back under its own id.
  model_.UndoStack()->undo();
  model_.UndoStack()->undo();
  model_.UndoStack()->undo();
  // The three undos take back the margins, repeatOnNewPage and the delete, in that order. The
  // alignment was set before the delete, so it must have come back with the object.
  EXPECT_EQ(model_.Object(ddbh).value("align"), "right");
  while (model_.UndoStack()->canUndo()) model_.UndoStack()->undo();
  // The clean point is where Save() ran, after all nine steps, so the model counts as modified
  // although its content equals the first file again.
  EXPECT_TRUE(model_.Modified());  // saved after the changes
  Save();
  EXPECT_EQ(FileBytes(), original_);
}

TEST_F(DesignModelTest, TypingATextIsOneStepAndABandTooTallIsRefused) {
  Open("sdgdd.rmf");
  const int ddbh = IdOf("ddbh");
  // Three changes of the same property on the same object merge into one step, so a single undo
  // takes back the whole word and not its last character.
  for (const char* typed : {"订", "订单", "订单号"}) model_.SetProperty({ddbh}, "text", typed);
  EXPECT_EQ(model_.UndoStack()->count(), 1);
  model_.UndoStack()->undo();
  EXPECT_EQ(model_.Text(), original_);

  // A refused change is reported through the Refused signal, so the test has to be connected
  // before it makes the change.
  QString refused;
  QObject::connect(&model_, &ReportDesignModel::Refused,
                   [&refused](const QString& why) { refused = why; });
  model_.SetBandProperty(BandNamed("masterHeader"), "height", 500);
  EXPECT_TRUE(refused.contains("超出")) << refused.toStdString();
  // original_ is the right comparison, because the typed text was undone above. A refusal must
  // leave neither a changed height nor an undo step behind.
  EXPECT_EQ(model_.Text(), original_);
  EXPECT_FALSE(model_.Modified());
}

TEST_F(DesignModelTest, AnInsertedFieldPrintsItsBufferValue) {
  FillSalesOrderBuffers(Db(), "SO-0001", 1, 5);
  Open("sdgdd.rmf");
  const int header = BandNamed("masterHeader");
  ASSERT_GE(header, 0);
  // The fields on offer depend on the band: the header lists those of the order, the detail band
  // those of its lines.
  EXPECT_TRUE(model_.FieldsOf(header).contains("lxdh"));
  EXPECT_TRUE(model_.FieldsOf(BandNamed("detail")).contains("spmc"));
  model_.Add(header, QJsonObject{{"type", "text"},
                                 {"name", "phone"},
                                 {"x", 0},
                                 {"y", 0},
                                 {"w", 60},
                                 {"h", 5},
                                 {"text", "电话：[lxdh]"}});
  Save();
  // Prepare() is given the file name and not the model, so the new object can print only after
  // Save().
  const PreparedReport r = Prepare("sdgdd.rmf");
  ASSERT_FALSE(r.pages.empty());
  const QStringList phone = r.pages[0].TextsOf("phone");
  ASSERT_EQ(phone.size(), 1);
  EXPECT_TRUE(phone[0].startsWith("电话：")) << phone[0].toStdString();
  // The label 电话： is three characters long, so anything longer means that [lxdh] was replaced by
  // something printable.
  EXPECT_GT(phone[0].size(), 3);
}

TEST_F(DesignModelTest, TheJsonTextCarriesBothWaysAndABrokenOneNamesItsLine) {
  Open("sdgdd.rmf");
  model_.Move({IdOf("title")}, QPointF(5, 0));
  const QByteArray designed = model_.Text();
  Save();
  // Read back as the JSON tab shows it: the same JSON.
  EXPECT_EQ(QJsonDocument::fromJson(FileBytes()), QJsonDocument::fromJson(designed));

  QByteArray edited = designed;
  edited.replace("\"销售订单\"", "\"销售订单(客户联)\"");
  QString error;
  ASSERT_TRUE(model_.SetText(edited, &error)) << error.toStdString();
  // The id is looked up again by name, because SetText() has replaced the whole document.
  EXPECT_EQ(model_.Object(IdOf("title")).value("text"), "销售订单(客户联)");
  EXPECT_TRUE(model_.Modified());

  QByteArray broken = edited;
  // Takes out the colon after the "title" key, which stands on the second line of the file; the
  // error must begin with that line number.
  broken.replace("\"title\": ", "\"title\" ");
  EXPECT_FALSE(model_.SetText(broken, &error));
  EXPECT_TRUE(error.startsWith("第 2 行")) << error.toStdString();
  EXPECT_EQ(model_.Text(), edited);  // the model keeps the last good text
  // SetText() was a single undo step and the failed call added none, so one undo returns to the
  // text that still has the 5 mm move in it.
  model_.UndoStack()->undo();
  EXPECT_EQ(model_.Text(), designed);
}

TEST_F(DesignModelTest, AnObjectMovedIntoAnotherBandBelongsToItAndUndoRestoresTheFile) {
  Open("sdgdd.rmf");
  const int gsmc = IdOf("gsmc");
  const int header = BandNamed("masterHeader");
  const int footer = BandNamed("masterFooter");
  ASSERT_TRUE(gsmc && header >= 0 && footer >= 0);
  // The start has to be the header, or the move below would prove nothing about changing bands.
  ASSERT_EQ(model_.BandOf(gsmc), header);
  const QRectF before = model_.Rect(gsmc);
  // Dragged 3 mm right and down to 2 mm below the footer's top.
  const double down = model_.BandTop(footer) + 2 - (model_.BandTop(header) + before.y());
  // The offset runs across the bands, while the result is measured inside the new one. With the
  // header at 0, the object at y = 5 and the footer at 200, down is 200 + 2 - 5 = 197, and the new
  // y is 2.
  model_.MoveToBand({gsmc}, footer, QPointF(3, down));
  EXPECT_EQ(model_.BandOf(gsmc), footer);
  EXPECT_TRUE(model_.ObjectIds(footer).contains(gsmc));
  EXPECT_FALSE(model_.ObjectIds(header).contains(gsmc));
  EXPECT_NEAR(model_.Rect(gsmc).x(), before.x() + 3, 0.01);
  EXPECT_NEAR(model_.Rect(gsmc).y(), 2, 0.01);
  Save();
  const QJsonArray bands = QJsonDocument::fromJson(FileBytes())["bands"].toArray();
  // Uses the model's band indexes on the saved array, which works because the file lists its bands
  // in the model's order.
  auto names = [&bands](int band) {
    QStringList n;
    for (const QJsonValue& o : bands[band]["objects"].toArray()) n << o["name"].toString();
    return n;
  };
  EXPECT_TRUE(names(footer).contains("gsmc"));
  EXPECT_FALSE(names(header).contains("gsmc"));
  // Dropped below the band's bottom, it stays inside the band.
  model_.MoveToBand({gsmc}, header, QPointF(0, 500));
  // The 500 mm drop is far past the end of the band, so the object is held with its bottom on the
  // band's lower edge.
  const double height = model_.Band(header).value("height").toDouble();
  EXPECT_NEAR(model_.Rect(gsmc).bottom(), height, 0.01);

  // One undo for each of the two MoveToBand() calls.
  model_.UndoStack()->undo();
  model_.UndoStack()->undo();
  EXPECT_EQ(model_.BandOf(gsmc), header);
  Save();
  EXPECT_EQ(FileBytes(), original_);
}

TEST_F(DesignModelTest, AnImageIsCopiedBesideTheTemplateSavedAndPrinted) {
  FillSalesOrderBuffers(Db(), "SO-0001", 1, 5);
  Open("sdgdd.rmf");
  // The picture is twice as wide as it is high, a proportion the pixel checks further down rely
  // on.
  auto picture = [this](const QString& name, QColor colour) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = Folder() + name;
    EXPECT_TRUE(image.save(path));
    return path;
  };
  // QImage::save() does not create folders, so both must exist before picture() writes into them.
  QDir().mkpath(Folder() + "a");
  QDir().mkpath(Folder() + "b");
  QString error;
  const QString red = picture("a/logo.png", Qt::red);
  // The result is the bare file name, which is what the template stores; the copy itself goes into
  // the template's folder.
  EXPECT_EQ(model_.PlaceImage(red, &error), "logo.png");
  EXPECT_EQ(model_.PlaceImage(red, &error), "logo.png");  // the same picture is not copied again
  // Another picture of that name keeps the first one.
  EXPECT_EQ(model_.PlaceImage(picture("b/logo.png", Qt::blue), &error), "logo_2.png");
  const QString placed = Folder() + "report/logo.png";
  EXPECT_TRUE(QFile::exists(placed));
  // Failure is an empty name with the reason in error, and the reason names the file that was not
  // found.
  EXPECT_TRUE(model_.PlaceImage(Folder() + "none.png", &error).isEmpty());
  EXPECT_TRUE(error.contains("none.png")) << error.toStdString();

  const int header = BandNamed("masterHeader");
  const int id = model_.Add(header, QJsonObject{{"type", "image"},
                                                {"name", "logo"},
                                                {"x", 2},
                                                {"y", 1},
                                                {"w", 30},
                                                {"h", 10},
                                                {"file", "logo.png"}});
  ASSERT_NE(id, 0);
  Save();
  // QJsonObject keeps its keys sorted by name, so this order, with type and name first, has to
  // come from the formatter.
  EXPECT_TRUE(FileBytes().contains(R"("type": "image", "name": "logo", "x": 2, "y": 1, )"
                                   R"("w": 30, "h": 10, "file": "logo.png"})"));
  ReportDesignModel reread;
  ASSERT_TRUE(reread.Load(path_, &error)) << error.toStdString();
  EXPECT_EQ(reread.Text(), FileBytes());

  // Printed: the picture fills its box's height, centred; 2 mm in from the left margin.
  auto logoOf = [](const PreparedPage& page) {
    // If no item matches, the default item has an empty file and the path check below fails.
    for (const PreparedItem& item : page.items)
      if (item.name == "logo") return item;
    return PreparedItem();
  };
  PreparedReport r = Prepare("sdgdd.rmf");
  ASSERT_FALSE(r.pages.empty());
  const PreparedItem logo = logoOf(r.pages[0]);
  EXPECT_EQ(logo.kind, TemplateObject::Kind::Image);
  // Canonical paths make two spellings of one path equal. They are empty for a file that does not
  // exist, so this has to run while the picture is still in place.
  EXPECT_EQ(QFileInfo(logo.file).canonicalFilePath(), QFileInfo(placed).canonicalFilePath());
  const double dpi = 254;  // 10 pixels a millimetre
  QImage page = RenderPageImage(r.pages[0], dpi);
  const QPoint centre = (logo.rect.center() * 10).toPoint();
  EXPECT_EQ(page.pixelColor(centre), QColor(Qt::red));
  // The 2:1 picture fills the 30 x 10 mm box as 20 x 10, leaving 5 mm free on each side. A point 1
  // mm inside the left edge must therefore still be paper.
  EXPECT_EQ(page.pixelColor((QPointF(logo.rect.left() + 1, logo.rect.center().y()) * 10).toPoint()),
            QColor(Qt::white));  // beside the picture kept in its proportions
  QString pdfError;
  EXPECT_TRUE(ExportPdf(r, Folder() + "logo.pdf", &pdfError)) << pdfError.toStdString();

  // A picture gone from the folder prints an empty frame; the print goes on.
  ASSERT_TRUE(QFile::remove(placed));
  r = Prepare("sdgdd.rmf");
  ASSERT_FALSE(r.pages.empty());
  page = RenderPageImage(r.pages[0], dpi);
  EXPECT_EQ(page.pixelColor(centre), QColor(Qt::white));
  // The point lies on the left edge of the box, 3 mm (30 pixels) below its corner, where the line
  // of the empty frame runs.
  EXPECT_LT(page.pixelColor((logo.rect.topLeft() * 10).toPoint() + QPoint(0, 30)).lightness(), 128);

  while (model_.UndoStack()->canUndo()) model_.UndoStack()->undo();
  Save();
  EXPECT_EQ(FileBytes(), original_);
}

TEST_F(DesignModelTest, EveryColumnOfEveryBridgeIsListedWithWhatItHolds) {
  for (const ReportBridge& bridge : CurrentReportServices().bridges) {
    SCOPED_TRACE(bridge.name.toStdString());
    Query* q = bridge.dataset();
    ASSERT_TRUE(q);
    // The field names come from an open query, and the dataset may or may not be open already.
    if (!q->Active()) q->Open();
    ASSERT_FALSE(q->FieldNames().isEmpty());
    // The captions are keyed by lower-case field names, so the name is lowered before the lookup.
    // A field missing from the map gives an empty caption and fails here.
    for (const QString& field : q->FieldNames())
      EXPECT_FALSE(bridge.captions.value(field.toLower()).isEmpty()) << field.toStdString();
  }
  Open("sdgdd.rmf");
  EXPECT_EQ(model_.FieldCaption(BandNamed("masterHeader"), "gsdh"), "本公司电话");
  EXPECT_EQ(model_.FieldCaption(BandNamed("detail"), "ddje"), "金额");
}

TEST_F(DesignModelTest, AnImageWithoutItsFileOrWithTextKeysIsRefused) {
  // Each pair holds an object and the key that the error has to name. In the second one the file
  // is a single blank, which counts as no file at all.
  const char* const cases[][2] = {
      {R"({"type": "image", "x": 0, "y": 0, "w": 5, "h": 5})", "file"},
      {R"({"type": "image", "x": 0, "y": 0, "w": 5, "h": 5, "file": " "})", "file"},
      {R"({"type": "image", "x": 0, "y": 0, "w": 5, "h": 5, "file": "a.png", "text": "x"})",
       "text"},
  };
  for (const auto& [object, named] : cases) {
    SCOPED_TRACE(object);
    // Apart from the object under test this is a small complete template, and the error must name
    // the object's key, so a refusal for another reason does not pass.
    const QByteArray text = QByteArray(R"({"title": "t", "page": {"width": 100, "height": 50},)"
                                       R"( "master": "qkhdb_s", "bands": [{"type": )"
                                       R"("masterHeader", "height": 10, "objects": [)") +
                            object + "]}]}";
    ReportTemplate tpl;
    QString error;
    EXPECT_FALSE(ReportTemplate::Parse(text, &tpl, &error));
    EXPECT_TRUE(error.contains(named)) << error.toStdString();
  }
}

}  // namespace
