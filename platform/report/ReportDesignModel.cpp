/*
 * Holds a report template as JSON and turns designer edits into undoable steps. A State pairs the
 * JSON root with one id list per band, parallel to that band's objects, so an object stays
 * addressable by id while its index shifts. An edit copies state_, changes the copy and hands it
 * to Push, which parses the result and either emits Refused or puts a command on the undo stack.
 * The command's redo and undo both go through Apply, which replaces state_, reparses template_ and
 * emits Changed. Rects are in millimetres relative to the object's band, and BandTop converts
 * between bands. Save and PlaceImage work from path_, which Load sets.
 */
#include "platform/report/ReportDesignModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/reportcore/ReportServices.h"
#include "platform/reportcore/ReportTemplate.h"

namespace {

const QString kBands = QStringLiteral("bands");
const QString kObjects = QStringLiteral("objects");

// Lengths are kept to a hundredth of a millimetre, so 0.1 mm steps stay short in the file.
double Mm(double v) { return std::round(v * 100) / 100; }

// A line is stored as two end points (x1, y1, x2, y2), any other object as x, y, w, h, so code
// that reads or writes a box has to ask this first.
bool IsLine(const QJsonObject& o) { return o.value(QStringLiteral("type")) == "line"; }

// Sets a key, "a.b" inside the object a; an undefined value removes it (and an emptied a).
QJsonObject WithKey(QJsonObject o, const QString& key, const QJsonValue& value) {
  // Only the first dot splits, and the rest goes through the recursion, so "a.b.c" reaches two
  // objects deep. A key with a leading dot is taken as a plain key.
  const int dot = key.indexOf(QLatin1Char('.'));
  if (dot > 0) {
    const QString outer = key.left(dot);
    // A missing or non-object outer value reads as an empty object, so the nested object is
    // created on demand.
    const QJsonObject inner = WithKey(o.value(outer).toObject(), key.mid(dot + 1), value);
    if (inner.isEmpty())
      o.remove(outer);
    else
      o.insert(outer, inner);
    return o;
  }
  if (value.isUndefined())
    o.remove(key);
  else
    o.insert(key, value);
  return o;
}

}  // namespace

// A change as the template before and after it: undo puts back exactly what was.
class ReportDesignModel::StateCommand : public QUndoCommand {
 public:
  StateCommand(ReportDesignModel* model, const QString& text, State before, State after,
               QString mergeKey)
      : QUndoCommand(text),
        model_(model),
        before_(std::move(before)),
        after_(std::move(after)),
        mergeKey_(std::move(mergeKey)) {}
  void undo() override { model_->Apply(before_); }
  void redo() override { model_->Apply(after_); }
  // Qt never merges commands whose id is -1, so steps without a merge key stay separate. Keyed
  // steps share id 1 and are told apart by the key in mergeWith.
  int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
  bool mergeWith(const QUndoCommand* other) override {
    // The cast relies on Qt calling mergeWith only for commands with equal ids, so no other
    // command class on this stack may return 1.
    const auto* next = static_cast<const StateCommand*>(other);
    if (next->mergeKey_ != mergeKey_) return false;
    // before_ keeps the state from the start of the run, so one undo takes back all merged steps
    // together.
    after_ = next->after_;
    return true;
  }

 private:
  ReportDesignModel* model_;
  State before_;
  State after_;
  QString mergeKey_;  // steps with the same key in a row are one
};

ReportDesignModel::ReportDesignModel(QObject* parent) : QObject(parent) {}

// The path is taken over only after the text was accepted. A file that can't be opened or parsed
// leaves the current template, its history and path_ as they were.
bool ReportDesignModel::Load(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("无法打开文件 %1").arg(QDir::toNativeSeparators(path));
    return false;
  }
  if (!SetText(f.readAll(), error, false)) return false;
  path_ = path;
  return true;
}

// Parse vets the text before anything changes. As a command, the text becomes one undoable step,
// or none if it equals the current text; otherwise it replaces everything and the history is
// dropped. Either way Indexed gives the objects new ids, so ids held from before no longer match
// until an undo brings the old state back.
bool ReportDesignModel::SetText(const QByteArray& text, QString* error, bool asCommand) {
  ReportTemplate checked;
  if (!ReportTemplate::Parse(text, &checked, error)) return false;
  const QJsonObject root = QJsonDocument::fromJson(text).object();
  State read = Indexed(root);
  // Keeping the bytes lets Text and Save give back the user's own layout until the next edit made
  // through the model.
  read.text = text;
  if (asCommand) {
    if (text != Text()) Push(QStringLiteral("编辑 JSON"), read);
    return true;
  }
  undo_.clear();
  Apply(read);
  return true;
}

// A non-empty text in the state is the exact source of its root; an empty one means the root was
// edited here and has to be formatted.
QByteArray ReportDesignModel::Text() const {
  if (!state_.text.isEmpty()) return state_.text;
  return FormatTemplateJson(state_.root).toUtf8();
}

bool ReportDesignModel::Save(QString* error) {
  const QByteArray text = Text();
  QSaveFile f(path_);
  // QSaveFile writes to a temporary file and replaces the target in commit, so a failed or short
  // write leaves the old file intact.
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
    *error = QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(path_));
    return false;
  }
  // Marks the current undo position as the saved one, so undoing back to it later counts as
  // unmodified again.
  undo_.setClean();
  return true;
}

// Numbers the objects in file order. With nextId_ at 5, bands of two and one objects get {5, 6}
// and {7}. A band without objects still gets an empty list, because ids must have one entry per
// band. The ids live only in memory and are not part of the JSON.
ReportDesignModel::State ReportDesignModel::Indexed(const QJsonObject& root) {
  State s;
  s.root = root;
  for (const QJsonValue& band : root.value(kBands).toArray()) {
    QList<int> ids;
    for (qsizetype i = 0; i < band.toObject().value(kObjects).toArray().size(); ++i)
      ids << nextId_++;
    s.ids.push_back(ids);
  }
  return s;
}

// Undo and redo bring back the id lists together with the JSON, so an id kept elsewhere means the
// same object again after an undo.
void ReportDesignModel::Apply(const State& state) {
  state_ = state;
  QString error;
  ReportTemplate::Parse(Text(), &template_, &error);  // every state held was checked
  emit Changed();
}

// Returns false and leaves state_ and the history untouched when Parse rejects the result. The
// copy an edit starts from still carries the old source text, which no longer fits the changed
// root and must be dropped here, or Text would return the template from before the edit.
bool ReportDesignModel::Push(const QString& what, State after, const QString& mergeKey) {
  // A change made here is written formatted; a text taken from the user keeps its bytes.
  if (after.text == state_.text) after.text.clear();
  ReportTemplate checked;
  QString error;
  const QByteArray text =
      after.text.isEmpty() ? FormatTemplateJson(after.root).toUtf8() : after.text;
  if (!ReportTemplate::Parse(text, &checked, &error)) {
    emit Refused(error);
    return false;
  }
  // QUndoStack::push calls redo at once, so state_ already is the new state, and Changed has been
  // emitted, when this returns.
  undo_.push(new StateCommand(this, what, state_, std::move(after), mergeKey));
  return true;
}

int ReportDesignModel::BandCount() const { return static_cast<int>(state_.ids.size()); }

QJsonObject ReportDesignModel::Band(int band) const {
  return state_.root.value(kBands).toArray().at(band).toObject();
}

QString ReportDesignModel::BandTypeOf(int band) const {
  return Band(band).value(QStringLiteral("type")).toString();
}

// The page footer sits at the bottom of the printable area; other bands stack from the top, and
// footers among them take no room. With heights 20, 10 (pageFooter) and 8 on a printable height of
// 277, the tops are 0, 267 and 20.
double ReportDesignModel::BandTop(int band) const {
  if (BandTypeOf(band) == QLatin1String("pageFooter"))
    return template_.PrintableSize().height() -
           Band(band).value(QStringLiteral("height")).toDouble();
  double top = 0;
  for (int b = 0; b < band; ++b)
    if (BandTypeOf(b) != QLatin1String("pageFooter"))
      top += Band(b).value(QStringLiteral("height")).toDouble();
  return top;
}

// A band without a dataset of its own uses the template's master.
QString ReportDesignModel::BridgeOf(int band) const {
  const QString dataset = Band(band).value(QStringLiteral("dataset")).toString();
  return dataset.isEmpty() ? state_.root.value(QStringLiteral("master")).toString() : dataset;
}

// Captions are looked up by the lower-case field name; an unknown bridge or field gives an empty
// string.
QString ReportDesignModel::FieldCaption(int band, const QString& field) const {
  const ReportBridge* b = FindReportBridge(BridgeOf(band));
  return b ? b->captions.value(field.toLower()) : QString();
}

// Opens the band's query if needed to learn its columns, then caches the names per bridge.
// Failures are not cached, so the next call tries again. A locked database is thrown on to the
// caller, who has to catch it; other database errors give an empty list.
QStringList ReportDesignModel::FieldsOf(int band) const {
  const QString bridge = BridgeOf(band);
  auto known = fields_.constFind(bridge);
  if (known != fields_.constEnd()) return *known;
  const ReportBridge* b = FindReportBridge(bridge);
  Query* q = b && b->dataset ? b->dataset() : nullptr;
  if (!q) return {};
  try {
    if (!q->Active()) q->Open();
  } catch (const DbError& e) {
    if (e.Locked()) throw;  // the designer says what it did not read
    return {};              // the list stays empty; the preview names what is wrong
  }
  fields_.insert(bridge, q->FieldNames());
  return q->FieldNames();
}

QList<int> ReportDesignModel::ObjectIds(int band) const {
  return band >= 0 && band < BandCount() ? state_.ids[band] : QList<int>();
}

QList<int> ReportDesignModel::AllObjectIds() const {
  QList<int> all;
  for (const QList<int>& ids : state_.ids) all << ids;
  return all;
}

// Takes the state as a parameter because edits that remove objects must search their working copy,
// where indexes have already shifted. An unknown id gives {-1, -1}.
std::pair<int, int> ReportDesignModel::Find(const State& s, int id) const {
  for (int b = 0; b < static_cast<int>(s.ids.size()); ++b) {
    const int i = static_cast<int>(s.ids[b].indexOf(id));
    if (i >= 0) return {b, i};
  }
  return {-1, -1};
}

bool ReportDesignModel::Contains(int id) const { return Find(state_, id).first >= 0; }

QJsonObject ReportDesignModel::ObjectAt(const State& s, int band, int index) {
  return s.root.value(kBands)
      .toArray()
      .at(band)
      .toObject()
      .value(kObjects)
      .toArray()
      .at(index)
      .toObject();
}

// Qt's JSON containers are values, so the changed object has to be written back level by level:
// objects, band, bands, root. An index at or past the end appends. The id lists are not touched
// here: a caller that appends must add the id itself to keep them parallel.
void ReportDesignModel::PutObject(State* s, int band, int index, const QJsonObject& object) {
  QJsonArray bands = s->root.value(kBands).toArray();
  QJsonObject b = bands.at(band).toObject();
  QJsonArray objects = b.value(kObjects).toArray();
  if (index >= objects.size())
    objects.append(object);
  else
    objects.replace(index, object);
  b.insert(kObjects, objects);
  bands.replace(band, b);
  s->root.insert(kBands, bands);
}

// Unlike PutObject, this also removes the id, so JSON and id list stay parallel. The index must be
// valid.
QJsonObject ReportDesignModel::TakeObject(State* s, int band, int index) {
  QJsonArray bands = s->root.value(kBands).toArray();
  QJsonObject b = bands.at(band).toObject();
  QJsonArray objects = b.value(kObjects).toArray();
  const QJsonObject taken = objects.takeAt(index).toObject();
  b.insert(kObjects, objects);
  bands.replace(band, b);
  s->root.insert(kBands, bands);
  s->ids[band].removeAt(index);
  return taken;
}

QJsonObject ReportDesignModel::Object(int id) const {
  const auto [band, index] = Find(state_, id);
  return band < 0 ? QJsonObject() : ObjectAt(state_, band, index);
}

int ReportDesignModel::BandOf(int id) const { return Find(state_, id).first; }

// The box is relative to the band, and missing numbers read as 0. A line is normalized: from (50,
// 10) to (20, 10) it gives left 20 and width 30, so its direction is lost here and Placed takes it
// from the object.
QRectF ReportDesignModel::Rect(int id) const {
  const QJsonObject o = Object(id);
  auto n = [&o](const char* key) { return o.value(QLatin1String(key)).toDouble(); };
  if (IsLine(o)) return QRectF(QPointF(n("x1"), n("y1")), QPointF(n("x2"), n("y2"))).normalized();
  return QRectF(n("x"), n("y"), n("w"), n("h"));
}

// The object placed in a box; a line keeps its direction, its ends on the box's corners.
QJsonObject ReportDesignModel::Placed(const QJsonObject& object, const QRectF& rect) {
  QJsonObject o = object;
  if (IsLine(o)) {
    // The old ends decide which corner each end goes to. A line with x1 = 50 and x2 = 20, placed
    // in a box from 25 to 55, gets x1 = 55 and x2 = 25.
    const bool leftFirst = o.value(QStringLiteral("x1")).toDouble() <= o.value("x2").toDouble();
    const bool topFirst = o.value(QStringLiteral("y1")).toDouble() <= o.value("y2").toDouble();
    o.insert(QStringLiteral("x1"), Mm(leftFirst ? rect.left() : rect.right()));
    o.insert(QStringLiteral("x2"), Mm(leftFirst ? rect.right() : rect.left()));
    o.insert(QStringLiteral("y1"), Mm(topFirst ? rect.top() : rect.bottom()));
    o.insert(QStringLiteral("y2"), Mm(topFirst ? rect.bottom() : rect.top()));
    return o;
  }
  // Positions stay on the page: the format takes no negative box.
  o.insert(QStringLiteral("x"), Mm(std::max(0.0, rect.x())));
  o.insert(QStringLiteral("y"), Mm(std::max(0.0, rect.y())));
  o.insert(QStringLiteral("w"), Mm(std::max(0.0, rect.width())));
  o.insert(QStringLiteral("h"), Mm(std::max(0.0, rect.height())));
  return o;
}

// Each object is read from state_ and written to the same index in the copy, so no index shifts on
// the way. Unknown ids are skipped, and a move that changes nothing after rounding makes no undo
// step.
void ReportDesignModel::Move(const QList<int>& ids, QPointF deltaMm) {
  State after = state_;
  bool any = false;
  for (int id : ids) {
    const auto [band, index] = Find(state_, id);
    if (band < 0) continue;
    PutObject(&after, band, index,
              Placed(ObjectAt(state_, band, index), Rect(id).translated(deltaMm)));
    any = true;
  }
  if (any && after.root != state_.root) Push(QStringLiteral("移动"), after);
}

// Moves objects so that they keep their place on the page apart from the delta, then fits them
// into the target band's height. They go to the end of that band's object list.
void ReportDesignModel::MoveToBand(const QList<int>& ids, int band, QPointF deltaMm) {
  if (band < 0 || band >= BandCount()) return;
  const double height = Band(band).value(QStringLiteral("height")).toDouble();
  State after = state_;
  bool any = false;
  for (int id : ids) {
    // Searched in the working copy, since taking an earlier object out shifts the indexes behind
    // it. Rect and BandTop still read state_, which holds the positions from before the move.
    const auto [from, index] = Find(after, id);
    if (from < 0) continue;
    // Adding the difference of the band tops turns the old band's y into the target's. From a band
    // at 20 to one at 50, y = 5 with a delta of 32 becomes 7.
    QRectF r = Rect(id).translated(deltaMm.x(), deltaMm.y() + BandTop(from) - BandTop(band));
    // In a band 10 high, an object 5 high can start at 5 at the lowest. The inner max keeps the
    // upper bound at 0 for an object taller than the band, as std::clamp needs bounds in order.
    r.moveTop(std::clamp(r.top(), 0.0, std::max(0.0, height - r.height())));
    const QJsonObject moved = Placed(TakeObject(&after, from, index), r);
    PutObject(&after, band, static_cast<int>(after.ids[band].size()), moved);
    after.ids[band] << id;
    any = true;
  }
  if (any) Push(QStringLiteral("移动"), after);
}

void ReportDesignModel::SetRect(int id, const QRectF& rectMm) {
  const auto [band, index] = Find(state_, id);
  if (band < 0) return;
  State after = state_;
  // Normalizing turns a box dragged past its opposite edge into one with positive width and
  // height; Placed would otherwise cut a negative size to 0.
  PutObject(&after, band, index, Placed(ObjectAt(state_, band, index), rectMm.normalized()));
  if (after.root != state_.root) Push(QStringLiteral("改变大小"), after);
}

// Shared by Align and SameSize: the first id is the anchor and stays as it is, the others get the
// box that shape returns. It needs at least two ids and an existing anchor. Boxes are
// band-relative, so objects in different bands are compared by their position within their own
// band.
void ReportDesignModel::Reshape(const QList<int>& ids, const QString& what,
                                const std::function<QRectF(QRectF anchor, QRectF box)>& shape) {
  if (ids.size() < 2 || !Contains(ids.first())) return;
  const QRectF anchor = Rect(ids.first());
  State after = state_;
  for (int id : ids.mid(1)) {
    const auto [band, index] = Find(state_, id);
    if (band >= 0)
      PutObject(&after, band, index,
                Placed(ObjectAt(state_, band, index), shape(anchor, Rect(id))));
  }
  if (after.root != state_.root) Push(what, after);
}

void ReportDesignModel::Align(const QList<int>& ids, Edge edge) {
  Reshape(ids, QStringLiteral("对齐"), [edge](QRectF anchor, QRectF r) {
    switch (edge) {
      case Edge::Left:
        r.moveLeft(anchor.left());
        break;
      case Edge::Right:
        r.moveRight(anchor.right());
        break;
      case Edge::Top:
        r.moveTop(anchor.top());
        break;
      case Edge::Bottom:
        r.moveBottom(anchor.bottom());
        break;
      // The centre cases change one axis and keep the other. With an anchor from 10 to 40, a box
      // 10 wide ends up from 20 to 30.
      case Edge::HCenter:
        r.moveCenter(QPointF(anchor.center().x(), r.center().y()));
        break;
      case Edge::VCenter:
        r.moveCenter(QPointF(r.center().x(), anchor.center().y()));
        break;
    }
    return r;
  });
}

void ReportDesignModel::SameSize(const QList<int>& ids, Size size) {
  Reshape(ids, QStringLiteral("同样大小"), [size](QRectF anchor, QRectF r) {
    // Each test excludes the opposite single-axis choice, so a size that is neither Width nor
    // Height sets both.
    if (size != Size::Height) r.setWidth(anchor.width());
    if (size != Size::Width) r.setHeight(anchor.height());
    return r;
  });
}

void ReportDesignModel::Delete(const QList<int>& ids) {
  State after = state_;
  bool any = false;
  for (int id : ids) {
    // The working copy is searched because each removal shifts later indexes; an id listed twice
    // is simply not found the second time.
    const auto [band, index] = Find(after, id);
    if (band < 0) continue;
    TakeObject(&after, band, index);
    any = true;
  }
  if (any) Push(QStringLiteral("删除"), after);
}

// The clipboard holds the objects' JSON, so it outlives later edits and deletion of the originals.
// If none of the ids exists, the previous clipboard stays.
void ReportDesignModel::Copy(const QList<int>& ids) {
  QList<QJsonObject> copied;
  int band = -1;
  for (int id : ids) {
    if (!Contains(id)) continue;
    copied << Object(id);
    // The band of the first object found stands for the whole copy when Paste decides about the
    // offset.
    if (band < 0) band = BandOf(id);
  }
  if (copied.isEmpty()) return;
  clipboard_ = copied;
  clipboardBand_ = band;
}

QList<int> ReportDesignModel::Paste(int band) {
  if (clipboard_.isEmpty() || band < 0 || band >= BandCount()) return {};
  // Pasted where it came from, a copy would hide under its original.
  const double offset = band == clipboardBand_ ? kPasteOffset : 0;
  State after = state_;
  QList<int> added;
  for (const QJsonObject& o : clipboard_) {
    QJsonObject copy = o;
    copy.remove(QStringLiteral("name"));  // names are the objects' own
    // The box is worked out from the JSON, as Rect needs an id and the copied object may no longer
    // exist.
    QRectF r;
    if (IsLine(o)) {
      r = QRectF(QPointF(o.value("x1").toDouble(), o.value("y1").toDouble()),
                 QPointF(o.value("x2").toDouble(), o.value("y2").toDouble()))
              .normalized();
    } else {
      r = QRectF(o.value("x").toDouble(), o.value("y").toDouble(), o.value("w").toDouble(),
                 o.value("h").toDouble());
    }
    PutObject(&after, band, static_cast<int>(after.ids[band].size()),
              Placed(copy, r.translated(offset, offset)));
    // The id is appended right after its object, which keeps both lists parallel and makes size()
    // the right append index for the next copy.
    after.ids[band] << nextId_;
    added << nextId_++;
  }
  if (!Push(QStringLiteral("粘贴"), after)) return {};
  return added;
}

// Returns the new object's id, or 0 if the band doesn't exist or the template was refused. The
// object is stored as given, without the rounding and clamping that Placed does.
int ReportDesignModel::Add(int band, const QJsonObject& object) {
  if (band < 0 || band >= BandCount()) return 0;
  State after = state_;
  PutObject(&after, band, static_cast<int>(after.ids[band].size()), object);
  after.ids[band] << nextId_;
  if (!Push(QStringLiteral("添加"), after)) return 0;
  return nextId_++;
}

// Creates a text object with the field in brackets, its top-left at the drop point rounded to
// whole millimetres.
int ReportDesignModel::AddField(int band, const QString& field, QPointF atMm) {
  if (band < 0 || band >= BandCount()) return 0;
  const double width = template_.PrintableSize().width();
  const double height = Band(band).value(QStringLiteral("height")).toDouble();
  // Shrinking to the page width and band height also keeps the upper bounds of the clamps below
  // from going negative. On a printable width of 190, a drop at x = 180.4 lands at 160, so the 30
  // mm box still fits.
  const QSizeF size(std::min(30.0, width), std::min(5.0, height));
  const double x = std::clamp(std::round(atMm.x()), 0.0, width - size.width());
  const double y = std::clamp(std::round(atMm.y()), 0.0, height - size.height());
  return Add(band, Placed(QJsonObject{{"type", "text"},
                                      {"name", field},
                                      {"text", QStringLiteral("[%1]").arg(field)}},
                          QRectF(QPointF(x, y), size)));
}

// Copies the picture into the template's folder and returns the bare file name, or an empty string
// with the error set. The template itself is not changed; the caller has to store the name.
QString ReportDesignModel::PlaceImage(const QString& source, QString* error) const {
  const QFileInfo from(source);
  const QDir folder = QFileInfo(path_).absoluteDir();
  QFile in(source);
  if (!from.isFile() || !in.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("无法读取图片 %1").arg(QDir::toNativeSeparators(source));
    return {};
  }
  const QByteArray bytes = in.readAll();
  // The same picture already there is used as it is; another one of that name is kept.
  for (int n = 1;; ++n) {
    // For logo.png the tries are logo.png, logo_2.png, logo_3.png and so on, until a name is free
    // or holds the same bytes.
    const QString name =
        n == 1 ? from.fileName()
               : QStringLiteral("%1_%2.%3").arg(from.completeBaseName()).arg(n).arg(from.suffix());
    QFile there(folder.filePath(name));
    if (there.exists()) {
      if (there.open(QIODevice::ReadOnly) && there.readAll() == bytes) return name;
      // An existing file that can't be read counts as a different picture, so it is not
      // overwritten.
      continue;
    }
    QSaveFile out(there.fileName());
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
      *error = QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(there.fileName()));
      return {};
    }
    return name;
  }
}

// Sets one key on several objects as a single undo step; an undefined value removes the key. If no
// object changes, no step is made.
void ReportDesignModel::SetProperty(const QList<int>& ids, const QString& key,
                                    const QJsonValue& value) {
  State after = state_;
  for (int id : ids) {
    const auto [band, index] = Find(state_, id);
    if (band >= 0)
      PutObject(&after, band, index, WithKey(ObjectAt(state_, band, index), key, value));
  }
  if (after.root == state_.root) return;
  // Typing a text is one step, however many keys it takes.
  QString mergeKey;
  if (key == QLatin1String("text")) {
    mergeKey = key;
    // The key lists the ids in order, for example "text 3 7", so typing into another selection
    // starts a new undo step.
    for (int id : ids) mergeKey += QLatin1Char(' ') + QString::number(id);
  }
  Push(QStringLiteral("修改属性"), after, mergeKey);
}

// The id lists are carried over unchanged, so this must not be used to replace the band's objects
// array. The same holds for SetTemplateProperty and the bands array.
void ReportDesignModel::SetBandProperty(int band, const QString& key, const QJsonValue& value) {
  if (band < 0 || band >= BandCount()) return;
  State after = state_;
  QJsonArray bands = after.root.value(kBands).toArray();
  bands.replace(band, WithKey(bands.at(band).toObject(), key, value));
  after.root.insert(kBands, bands);
  if (after.root != state_.root) Push(QStringLiteral("修改栏目"), after);
}

void ReportDesignModel::SetTemplateProperty(const QString& key, const QJsonValue& value) {
  State after = state_;
  after.root = WithKey(after.root, key, value);
  if (after.root != state_.root) Push(QStringLiteral("修改页面"), after);
}

// Collects the left and right, or top and bottom, edges of the band's objects. Objects being
// dragged must be excluded, or they would snap to their own old position.
QList<double> ReportDesignModel::Edges(int band, const QList<int>& exclude, bool horizontal) const {
  QList<double> edges;
  for (int id : ObjectIds(band)) {
    if (exclude.contains(id)) continue;
    const QRectF r = Rect(id);
    if (horizontal)
      edges << r.left() << r.right();
    else
      edges << r.top() << r.bottom();
  }
  return edges;
}

// The nearest edge within the tolerance, else the nearest millimetre; pull is how far it moved.
double ReportDesignModel::Snap(double v, const QList<double>& edges, double* pull) const {
  double best = std::round(v);
  double bestPull = std::abs(best - v);
  bool onEdge = false;
  for (double e : edges) {
    const double d = std::abs(e - v);
    // The first edge in reach replaces the grid value even if the grid is nearer; later edges must
    // be nearer than the best edge so far. With a tolerance of 1, v = 12.4 goes to an edge at 12.9
    // rather than to 12.
    if (d <= kSnapTolerance && (!onEdge || d < bestPull)) {
      best = e;
      bestPull = d;
      onEdge = true;
    }
  }
  if (pull) *pull = onEdge ? bestPull : bestPull + kSnapTolerance;  // edges win over the grid
  return best;
}

double ReportDesignModel::SnapX(int band, double x, const QList<int>& exclude) const {
  return Snap(x, Edges(band, exclude, true), nullptr);
}

double ReportDesignModel::SnapY(int band, double y, const QList<int>& exclude) const {
  return Snap(y, Edges(band, exclude, false), nullptr);
}

// Returns the delta corrected so that the box around all moved objects snaps as one, which keeps
// their distances. The band of the first existing id supplies the edges, unless toBand names
// another one. Without an existing id the delta comes back unchanged.
QPointF ReportDesignModel::SnapMove(const QList<int>& ids, QPointF deltaMm, int toBand) const {
  QRectF box;
  int band = -1;
  for (int id : ids) {
    if (!Contains(id)) continue;
    box = box.isNull() ? Rect(id) : box.united(Rect(id));
    if (band < 0) band = BandOf(id);
  }
  if (band < 0) return deltaMm;
  // Into another band, the box snaps to that band's grid and objects.
  if (toBand >= 0 && toBand < BandCount() && toBand != band) {
    // Only the box is shifted into the target band's coordinates. The returned delta stays in page
    // terms, as MoveToBand adds the band offset itself.
    box.translate(0, BandTop(band) - BandTop(toBand));
    band = toBand;
  }
  const QRectF moved = box.translated(deltaMm);
  // Either side of the box may catch an edge; the one pulled least wins.
  auto snapAxis = [&](double low, double high, bool horizontal) {
    const QList<double> edges = Edges(band, ids, horizontal);
    double pullLow = 0, pullHigh = 0;
    const double toLow = Snap(low, edges, &pullLow) - low;
    const double toHigh = Snap(high, edges, &pullHigh) - high;
    // Equal pulls go to the low side. With a tolerance of 1, a box from 10 to 40.5 moved by 3.2
    // reaches 13.2 to 43.7; an edge at 44 pulls the high side by 0.3, while the grid pull of the
    // low side counts as 1.2, so the delta becomes 3.5.
    return pullHigh < pullLow ? toHigh : toLow;
  };
  return QPointF(Mm(deltaMm.x() + snapAxis(moved.left(), moved.right(), true)),
                 Mm(deltaMm.y() + snapAxis(moved.top(), moved.bottom(), false)));
}
