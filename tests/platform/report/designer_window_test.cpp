/*
 * Works the report designer window as a user would, by sending mouse, key and drag events to its
 * widgets or calling its click handlers, and then reads the outcome from the model, the saved file
 * or the preview. Positions start as page millimetres and go through the canvas's ToWidget() to
 * become widget pixels. Message boxes, questions and file choices are answered by dialogs_, so an
 * answer has to be queued before the action that asks for it. A test that ends with unsaved
 * changes and closes the window queues a "no" first.
 */
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "platform/report/ReportDesignCanvas.h"
#include "platform/report/ReportDesignModel.h"
#include "platform/report/ReportDesigner.h"
#include "tests/platform/report/ReportTestBase.h"

namespace {

// Each test builds its own designer, so the helpers take it as a parameter and the fixture keeps
// none.
class DesignerWindowTest : public ReportTestBase {
 protected:
  // Gives 0 if no object has the name.
  int IdOf(ReportDesigner& d, const QString& name) {
    for (int id : d.Model()->AllObjectIds())
      if (d.Model()->Object(id).value("name") == name) return id;
    return 0;
  }
  // Matches on the item's UserRole data, which is the bare field name; the visible text has the
  // caption beside it.
  static QListWidgetItem* FieldItem(ReportDesigner& d, const QString& field) {
    for (int i = 0; i < d.lstFields->count(); ++i)
      if (d.lstFields->item(i)->data(Qt::UserRole) == field) return d.lstFields->item(i);
    return nullptr;
  }
  // During a release the left button is what changed but is no longer held, so the buttons state
  // is empty then. sendEvent() delivers at once and does not take ownership, so the event can live
  // on the stack and its effect can be checked on return.
  static void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
    QApplication::sendEvent(w, &e);
  }
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &e);
  }
  // Reads the template's text from storage, so it sees a change only after the designer has saved.
  // An unknown name gives an empty object.
  QJsonObject SavedObject(const QString& file, const QString& name) {
    const QJsonDocument doc = QJsonDocument::fromJson(TemplateText(file).toUtf8());
    for (const QJsonValue& b : doc["bands"].toArray())
      for (const QJsonValue& o : b["objects"].toArray())
        if (o["name"] == name) return o.toObject();
    return {};
  }
};

TEST_F(DesignerWindowTest, TheMouseAndTheKeysMoveAnObjectAndUndoPutsItBack) {
  const QString original = TemplateText("sdgdd.rmf");
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  ReportDesignCanvas* canvas = d.canvas;
  const int gsmc = IdOf(d, "gsmc");
  ASSERT_NE(gsmc, 0);
  const QRectF before = d.Model()->Rect(gsmc);
  EXPECT_FALSE(d.isWindowModified());

  // Dragged 10 mm right from the middle of its box.
  const QPointF from = canvas->ToWidget(canvas->PageRect(gsmc).center());
  // The distance is in widget pixels, so 10 mm is multiplied by the canvas's current scale.
  const QPointF to = from + QPointF(10 * canvas->PixelsPerMm(), 0);
  Mouse(canvas, QEvent::MouseButtonPress, from);
  // A stop halfway makes sure that the moves do not add up: 5 mm and then 10 mm from the press
  // must end at 10, not 15.
  Mouse(canvas, QEvent::MouseMove, (from + to) / 2);
  Mouse(canvas, QEvent::MouseMove, to);
  Mouse(canvas, QEvent::MouseButtonRelease, to);
  EXPECT_EQ(canvas->Selection(), QList<int>{gsmc});
  // The drop may be drawn to the grid or to a neighbouring edge, so the result is exact only to
  // within the snap tolerance.
  EXPECT_NEAR(d.Model()->Rect(gsmc).x(), before.x() + 10, ReportDesignModel::kSnapTolerance);
  // The key steps below are counted from where the drag really ended, not from where it was aimed.
  const double dragged = d.Model()->Rect(gsmc).x();
  EXPECT_TRUE(d.isWindowModified());

  // An arrow key moves by 1 mm, and with Shift by 0.1 mm.
  Key(canvas, Qt::Key_Right);
  Key(canvas, Qt::Key_Down, Qt::ShiftModifier);
  d.SaveClick();
  EXPECT_EQ(dialogs_.LastText(), "模板已保存。");
  EXPECT_FALSE(d.isWindowModified());
  EXPECT_DOUBLE_EQ(SavedObject("sdgdd.rmf", "gsmc")["x"].toDouble(), dragged + 1);
  EXPECT_DOUBLE_EQ(SavedObject("sdgdd.rmf", "gsmc")["y"].toDouble(),
                   std::round((before.y() + 0.1) * 100) / 100);

  // Three steps: the whole drag with both its mouse moves, and one for each key.
  for (int i = 0; i < 3; ++i) d.Model()->UndoStack()->undo();
  d.SaveClick();
  EXPECT_EQ(TemplateText("sdgdd.rmf"), original);
}

// The window speaks as a clerk does: the template by its title and file name
// (no folders of the machine), its text tab "模板文本"; Ctrl+Y redoes as well
// as Ctrl+Shift+Z.
TEST_F(DesignerWindowTest, TheTitleNamesTheTemplateAndCtrlYRedoes) {
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  const QString title = d.Model()->Root().value("title").toString();
  ASSERT_FALSE(title.isEmpty());
  // The [*] is Qt's placeholder for the modified mark. windowTitle() returns it as it stands,
  // whether or not the window is modified.
  EXPECT_EQ(d.windowTitle(), "报表设计 - " + title + "（sdgdd.rmf）[*]");
  EXPECT_EQ(d.tabs->tabText(1), "模板文本");
  d.Model()->SetTemplateProperty("title", QString("送货单"));
  EXPECT_EQ(d.windowTitle(), "报表设计 - 送货单（sdgdd.rmf）[*]");
  // With an empty title, the file name stands alone and without brackets.
  d.Model()->SetTemplateProperty("title", QString());
  EXPECT_EQ(d.windowTitle(), "报表设计 - sdgdd.rmf[*]");

  QAction* redo = nullptr;
  // The action is found by its shortcut, so the test does not depend on its caption or its place
  // in the window.
  for (QAction* a : d.actions())
    if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) redo = a;
  ASSERT_NE(redo, nullptr);
  EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
  d.Model()->UndoStack()->undo();
  // One undo takes back only the emptied title; the two title changes stayed separate steps.
  EXPECT_EQ(d.windowTitle(), "报表设计 - 送货单（sdgdd.rmf）[*]");
  redo->trigger();
  EXPECT_EQ(d.windowTitle(), "报表设计 - sdgdd.rmf[*]");
  // The redone title is an unsaved change, so closing asks, and the answer has to be waiting.
  dialogs_.AnswerQuestion(false);
  d.CloseClick();
}

TEST_F(DesignerWindowTest, RubberBandAndCtrlClickSelect) {
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  ReportDesignCanvas* canvas = d.canvas;
  const int ddbh = IdOf(d, "ddbh");
  const int khmc = IdOf(d, "khmc");
  const QRectF both = canvas->PageRect(ddbh).united(canvas->PageRect(khmc));
  // Dragged over an empty corner of the page, around nothing: nothing selected.
  Mouse(canvas, QEvent::MouseButtonPress, canvas->ToWidget(canvas->PageRect(ddbh).center()));
  Mouse(canvas, QEvent::MouseButtonRelease, canvas->ToWidget(canvas->PageRect(ddbh).center()));
  // A plain click, pressed and released on one spot, selects the object and does not move it.
  EXPECT_EQ(canvas->Selection(), QList<int>{ddbh});
  Mouse(canvas, QEvent::MouseButtonPress, canvas->ToWidget(canvas->PageRect(khmc).center()),
        Qt::ControlModifier);
  Mouse(canvas, QEvent::MouseButtonRelease, canvas->ToWidget(canvas->PageRect(khmc).center()),
        Qt::ControlModifier);
  // The lists are compared in order: the object added with Ctrl comes after the one selected
  // first.
  EXPECT_EQ(canvas->Selection(), (QList<int>{ddbh, khmc}));
  // A rubber band from outside the page around both.
  const QPointF start = canvas->ToWidget(QPointF(0, 0)) - QPointF(8, 8);
  // The start lies 8 pixels above and to the left of the page corner, where no object can be hit,
  // so the press begins a rubber band and clears the selection at once.
  Mouse(canvas, QEvent::MouseButtonPress, start);
  EXPECT_TRUE(canvas->Selection().isEmpty());
  // Half a millimetre past the far corner, so that both boxes lie fully inside the band.
  Mouse(canvas, QEvent::MouseMove, canvas->ToWidget(both.bottomRight() + QPointF(0.5, 0.5)));
  Mouse(canvas, QEvent::MouseButtonRelease,
        canvas->ToWidget(both.bottomRight() + QPointF(0.5, 0.5)));
  // Tests for the two ids and not for an exact list, since a band drawn from the page corner may
  // enclose other objects as well.
  EXPECT_TRUE(canvas->Selection().contains(ddbh));
  EXPECT_TRUE(canvas->Selection().contains(khmc));
}

TEST_F(DesignerWindowTest, AFieldFromTheListPrintsItsValueInThePreview) {
  FillSalesOrderBuffers(Db(), "SO-0001", 1, 5);
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  const int khmc = IdOf(d, "khmc");
  // The double-click further down puts the field into the text of the selected object, so one must
  // be selected first.
  d.canvas->SetSelection({khmc});
  QListWidgetItem* phone = FieldItem(d, "lxdh");
  ASSERT_TRUE(phone);
  EXPECT_EQ(phone->text(), "lxdh  联系电话");  // what the field holds beside its name
  // The field goes in at the text cursor. Moved to the end, it gives 客户名称：[khmc][lxdh] and does
  // not split the existing text.
  d.edText->moveCursor(QTextCursor::End);
  // Emits the list's own signal, which saves working out where the row lies on the screen.
  d.lstFields->itemDoubleClicked(phone);
  EXPECT_EQ(d.Model()->Object(khmc).value("text"), "客户名称：[khmc][lxdh]");
  d.PreviewClick();
  ASSERT_EQ(d.Preview().pages.size(), 1u);
  EXPECT_EQ(d.tabs->currentIndex(), 2);
  const QStringList texts = d.Preview().pages[0].TextsOf("khmc");
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith("客户名称：华东机电有限公司")) << texts[0].toStdString();
  // The line must be longer than the label and customer name alone, which shows that the phone
  // number was printed after them.
  EXPECT_GT(texts[0].size(), QString("客户名称：华东机电有限公司").size());
}

TEST_F(DesignerWindowTest, AFieldDroppedOnThePageLandsInTheBandUnderItAndPrints) {
  FillSalesOrderBuffers(Db(), "SO-0001", 1, 5);
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  ReportDesignCanvas* canvas = d.canvas;
  int header = -1;
  for (int b = 0; b < d.Model()->BandCount(); ++b)
    if (d.Model()->BandTypeOf(b) == "masterHeader") header = b;
  ASSERT_GE(header, 0);
  // Page position is the margin, plus the band's top, plus the place within the band. The odd 0.3
  // and 0.2 mm are there to be snapped away, leaving 120 and 20.
  const QPointF at(d.Model()->Template().margins.left() + 120.3,
                   d.Model()->Template().margins.top() + d.Model()->BandTop(header) + 20.2);
  QMimeData data;
  data.setData(ReportDesignCanvas::kFieldMimeType, "lxdh");
  // As a drag from the list arrives: entering the page, moving over it, dropped.
  QDragEnterEvent enter(canvas->ToWidget(at).toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(canvas, &enter);
  // Qt passes on no moves and no drop to a widget that did not accept the enter event, so the rest
  // would mean nothing without this.
  ASSERT_TRUE(enter.isAccepted());
  QDragMoveEvent move(canvas->ToWidget(at).toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(canvas, &move);
  EXPECT_TRUE(move.isAccepted());
  QDropEvent drop(canvas->ToWidget(at), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(canvas, &drop);
  // The dropped field becomes the selection, which is how the test learns its id.
  ASSERT_EQ(canvas->Selection().size(), 1);
  const int id = canvas->Selection().first();
  EXPECT_EQ(d.Model()->BandOf(id), header);
  EXPECT_EQ(d.Model()->Object(id).value("text"), "[lxdh]");
  EXPECT_DOUBLE_EQ(d.Model()->Rect(id).x(), 120);
  EXPECT_DOUBLE_EQ(d.Model()->Rect(id).y(), 20);
  d.PreviewClick();
  ASSERT_EQ(d.Preview().pages.size(), 1u);
  // The template's own phone line is named lxdh too; the dropped field prints the bare value.
  EXPECT_TRUE(d.Preview().pages[0].TextsOf("lxdh").contains("021-55551234"));
  // The drag starts from the field list with the field's name.
  QListWidgetItem* phone = FieldItem(d, "lxdh");
  ASSERT_TRUE(phone);
  const QModelIndex index = d.lstFields->model()->index(d.lstFields->row(phone), 0);
  // mimeData() hands its result over to the caller, hence the unique_ptr.
  std::unique_ptr<QMimeData> dragged(d.lstFields->model()->mimeData({index}));
  ASSERT_TRUE(dragged);
  EXPECT_EQ(dragged->data(ReportDesignCanvas::kFieldMimeType), "lxdh");
  // The whole drop is one step, so a single undo removes the new object.
  d.Model()->UndoStack()->undo();
  EXPECT_FALSE(d.Model()->Contains(id));
}

TEST_F(DesignerWindowTest, AnObjectDraggedIntoAnotherBandMovesThereAndUndoPutsItBack) {
  const QString original = TemplateText("sdgdd.rmf");
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  ReportDesignCanvas* canvas = d.canvas;
  const int gsmc = IdOf(d, "gsmc");
  const int header = d.Model()->BandOf(gsmc);
  int footer = -1;
  for (int b = 0; b < d.Model()->BandCount(); ++b)
    if (d.Model()->BandTypeOf(b) == "masterFooter") footer = b;
  ASSERT_GE(footer, 0);
  // PageRect() includes the page margins, while Rect() counts from the band; the checks below
  // convert between the two.
  const QRectF box = canvas->PageRect(gsmc);
  const double footerTop = d.Model()->Template().margins.top() + d.Model()->BandTop(footer);
  // The box's top-left pulled to 1 mm below the footer's top.
  const QPointF from = canvas->ToWidget(box.center());
  // With the box's top at 15 and the footer's at 200, the pointer goes down 200 + 1 - 15 = 186 mm,
  // which puts the box's top at 201.
  const QPointF to = canvas->ToWidget(box.center() + QPointF(0, footerTop + 1 - box.top()));
  // Snapped in the footer: to its grid or to an edge of its objects.
  const QPointF snapped = d.Model()->SnapMove({gsmc}, (to - from) / canvas->PixelsPerMm(), footer);
  // The expected snap was worked out before these events, because SnapMove() starts from the
  // object's present place and the drag changes that.
  Mouse(canvas, QEvent::MouseButtonPress, from);
  Mouse(canvas, QEvent::MouseMove, to);
  Mouse(canvas, QEvent::MouseButtonRelease, to);
  EXPECT_EQ(d.Model()->BandOf(gsmc), footer);
  // The old page position plus the snapped distance, less the footer's top, gives the y inside the
  // footer.
  EXPECT_NEAR(d.Model()->Rect(gsmc).y(), box.top() + snapped.y() - footerTop, 0.01);
  EXPECT_NEAR(d.Model()->Rect(gsmc).y(), 1, ReportDesignModel::kSnapTolerance);
  // The drag went straight down, so x is unchanged once the left margin is taken off the page
  // position.
  EXPECT_NEAR(d.Model()->Rect(gsmc).x(), box.x() - d.Model()->Template().margins.left(), 0.01);
  d.Model()->UndoStack()->undo();
  EXPECT_EQ(d.Model()->BandOf(gsmc), header);

  // Let go between the footer and the page footer: the nearer band takes it, inside its height.
  const double footerHeight = d.Model()->Band(footer).value("height").toDouble();
  // Half a millimetre below the footer's lower edge, so the pointer is over no band when the
  // button is released.
  const QPointF below = canvas->ToWidget(QPointF(box.center().x(), footerTop + footerHeight + 0.5));
  // from can be used again because the undo has put the box back where it started.
  Mouse(canvas, QEvent::MouseButtonPress, from);
  Mouse(canvas, QEvent::MouseMove, below);
  Mouse(canvas, QEvent::MouseButtonRelease, below);
  EXPECT_EQ(d.Model()->BandOf(gsmc), footer);
  EXPECT_LE(d.Model()->Rect(gsmc).bottom(), footerHeight + 0.01);
  d.Model()->UndoStack()->undo();
  d.SaveClick();
  EXPECT_EQ(TemplateText("sdgdd.rmf"), original);
}

TEST_F(DesignerWindowTest, TheImageToolCopiesThePictureBesideTheTemplate) {
  QImage image(60, 30, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(Folder() + "stamp.png"));
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  d.canvas->SetSelection({IdOf(d, "gsmc")});
  // The answer must be queued before AddObject(), which asks for the picture file.
  dialogs_.AnswerFile(Folder() + "stamp.png");
  d.AddObject("image");
  ASSERT_EQ(d.canvas->Selection().size(), 1);
  const QJsonObject o = d.Model()->Object(d.canvas->Selection().first());
  EXPECT_EQ(o.value("type"), "image");
  EXPECT_EQ(o.value("file"), "stamp.png");
  // The picture is 60 by 30 pixels, so its box must be twice as wide as it is high.
  EXPECT_DOUBLE_EQ(o.value("w").toDouble() / o.value("h").toDouble(), 2);  // its proportions
  EXPECT_TRUE(QFile::exists(Folder() + "report/stamp.png"));
  // An image has no text, so its text field is switched off, while its frame can still be set.
  EXPECT_FALSE(d.edText->isEnabled());
  EXPECT_TRUE(d.chkFrame[0]->isEnabled());
  d.chkFrame[0]->setChecked(true);
  EXPECT_EQ(d.Model()->Object(d.canvas->Selection().first()).value("frame"), QJsonArray{"left"});
  // Cancelled, nothing is added.
  const int objects = d.Model()->AllObjectIds().size();
  // An empty file name stands for a cancelled file dialog.
  dialogs_.AnswerFile(QString());
  d.AddObject("image");
  EXPECT_EQ(d.Model()->AllObjectIds().size(), objects);
  // Shows that both queued file answers were really asked for; otherwise the unchanged count could
  // also mean that no dialog had opened.
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(DesignerWindowTest, EnterInAPanelFieldTakesTheValueAndTheZoomScalesThePage) {
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  // The window is shown so that the focus and the Enter key act as they do in use.
  d.show();
  const int gsmc = IdOf(d, "gsmc");
  d.canvas->SetSelection({gsmc});
  d.seBox[2]->setFocus();
  // With the old width selected, the first digit replaces it and the next ones are added, giving
  // 100.
  d.seBox[2]->selectAll();
  for (const char* digit : {"1", "0", "0"}) {
    // The digit keys have consecutive codes, so '1' gives Key_0 + 1, which is Key_1. The typed
    // character is passed as well, because the edit field inserts the event's text.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_0 + digit[0] - '0', {}, QString::fromLatin1(digit));
    QApplication::sendEvent(d.seBox[2], &typed);
  }
  Key(d.seBox[2], Qt::Key_Return);
  EXPECT_DOUBLE_EQ(d.Model()->Rect(gsmc).width(), 100);
  // In a dialog, Enter can also press the default button. No message and a window still open show
  // that the field kept the key to itself.
  EXPECT_EQ(dialogs_.LastText(), QString());  // no button of the window pressed
  EXPECT_TRUE(d.isVisible());

  const double real = d.canvas->PixelsPerMm();
  // The entry is chosen by its scale factor and not by its place in the list.
  d.cbZoom->setCurrentIndex(d.cbZoom->findData(0.5));
  EXPECT_DOUBLE_EQ(d.canvas->PixelsPerMm(), real / 2);
  dialogs_.AnswerQuestion(false);
  d.CloseClick();
}

// Closing with unsaved changes: Cancel goes back to the design, No leaves it unsaved.
TEST_F(DesignerWindowTest, ClosingWithChangesCanGoBackToTheDesign) {
  const QString original = TemplateText("sdgdd.rmf");
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  d.show();
  const int title = IdOf(d, "title");
  d.Model()->Move({title}, QPointF(10, 0));
  // Cancel must leave both the window and the unsaved change as they were, so the same question
  // can come up again on the next close.
  dialogs_.AnswerQuestionOrCancel(Dialogs::Answer::Cancel);
  d.CloseClick();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.isWindowModified());
  EXPECT_EQ(dialogs_.LastText(), "模板已修改，是否保存？");
  dialogs_.AnswerQuestionOrCancel(Dialogs::Answer::No);
  d.CloseClick();
  EXPECT_FALSE(d.isVisible());
  // No closes the window and writes nothing to the template.
  EXPECT_EQ(TemplateText("sdgdd.rmf"), original);
  EXPECT_TRUE(dialogs_.AllUsed());
}

// A designer destroyed with changes (closed after "否", or with its parent) runs
// nothing of itself: the undo stack, clearing as it goes, and the tabs, losing
// their pages, signal to a designer whose own part is already gone.
TEST_F(DesignerWindowTest, ADesignerDestroyedWithChangesRunsNothingOfItself) {
  // Counts the events that a late signal would cause if it still reached the designer's code and
  // changed the title or the modified mark. It returns false, so the events go on to the window as
  // usual.
  struct Watch : QObject {
    int events = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::ModifiedChange || e->type() == QEvent::WindowTitleChange) ++events;
      return false;
    }
  };
  // Each tab is tried as the open one, since the tab widget changes its current page while its
  // pages are being destroyed.
  for (int tab : {0, 1, 2}) {
    SCOPED_TRACE(tab);
    // Made with new so that the test decides when the destructor runs, while the watcher is still
    // there to see it.
    auto* d = new ReportDesigner(Report::TemplatePath("sdgdd.rmf"));
    d->show();
    d->Model()->Move({IdOf(*d, "title")}, QPointF(10, 0));
    d->tabs->setCurrentIndex(tab);
    // On the text tab the text is changed too, so the designer goes down with an edit that has not
    // reached the model.
    if (tab == 1) d->memo->appendPlainText(" ");
    ASSERT_TRUE(d->isWindowModified());
    // Installed after the edits, so that the events they cause are not counted; only those during
    // the delete are.
    Watch watch;
    d->installEventFilter(&watch);
    delete d;
    EXPECT_EQ(watch.events, 0);
  }
}

TEST_F(DesignerWindowTest, TheJsonTabCarriesChangesBothWaysAndKeepsABrokenText) {
  ReportDesigner d(Report::TemplatePath("sdgdd.rmf"));
  const int title = IdOf(d, "title");
  d.canvas->SetSelection({title});
  d.Model()->Move({title}, QPointF(5, 0));
  d.tabs->setCurrentIndex(1);
  // Opening the text tab fills it from the model, so the 5 mm move must show there.
  EXPECT_EQ(d.memo->toPlainText().toUtf8(), d.Model()->Text());  // the design in the text

  QString text = d.memo->toPlainText();
  // replace() changes text itself, so from here on the variable holds the edited version, which is
  // broken further down.
  d.memo->setPlainText(text.replace("\"销售订单\"", "\"销售订单(客户联)\""));
  // Going back to the design tab is what reads the text into the model.
  d.tabs->setCurrentIndex(0);
  EXPECT_EQ(d.tabs->currentIndex(), 0);
  // The id is looked up again, because the document has been read anew from the text.
  EXPECT_EQ(d.Model()->Object(IdOf(d, "title")).value("text"), "销售订单(客户联)");

  d.tabs->setCurrentIndex(1);
  d.memo->setPlainText(text.replace("\"title\": ", "\"title\" "));
  d.tabs->setCurrentIndex(0);
  // The switch is taken back, so the broken text stays on show for correction and is not lost.
  EXPECT_EQ(d.tabs->currentIndex(), 1);  // kept on the text
  EXPECT_TRUE(dialogs_.LastText().startsWith("模板有错误：第 2 行"))
      << dialogs_.LastText().toStdString();
  // Text blocks count from 0, so block 1 is the second line, the one named in the message.
  EXPECT_EQ(d.memo->textCursor().blockNumber(), 1);
  // The model still holds the earlier changes, so closing asks whether to save them.
  dialogs_.AnswerQuestion(false);
  d.CloseClick();
  EXPECT_TRUE(dialogs_.AllUsed());
}

}  // namespace
