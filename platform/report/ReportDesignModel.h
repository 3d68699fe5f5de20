// The report designer's model: a template's JSON as bands of objects with ids,
// every change a command on an undo stack. Windows draw it and call it; tests
// drive it without a window. The file's text is kept as it was read until a
// change is made (undoing every change gives back the same bytes).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "platform/reportcore/ReportTemplate.h"

class ReportDesignModel : public QObject {
  Q_OBJECT

 public:
  // What a snapped edge may be pulled by (mm).
  static constexpr double kSnapTolerance = 1.0;
  // Where a pasted copy lands from its original in the same band (mm).
  static constexpr double kPasteOffset = 2;

  enum class Edge { Left, Right, Top, Bottom, HCenter, VCenter };
  enum class Size { Width, Height, Both };

  explicit ReportDesignModel(QObject* parent = nullptr);

  // Reads a template file; false with a message (the model is left as it was).
  bool Load(const QString& path, QString* error);
  // Takes a template's text in place of the model's; on a fresh model (or with
  // asCommand false) this is the file's text, otherwise an undoable change.
  // A text that does not parse is refused with a message naming its line.
  bool SetText(const QByteArray& text, QString* error, bool asCommand = true);
  // The text the file gets: as read while nothing changed, else formatted.
  QByteArray Text() const;
  // Writes Text() through a QSaveFile (never a half-written file); false with a message.
  bool Save(QString* error);
  QString Path() const { return path_; }
  bool Modified() const { return !undo_.isClean(); }
  QUndoStack* UndoStack() { return &undo_; }

  const QJsonObject& Root() const { return state_.root; }
  // The template as it prints; the model only ever holds a valid one.
  const ReportTemplate& Template() const { return template_; }
  int BandCount() const;
  QJsonObject Band(int band) const;
  QString BandTypeOf(int band) const;
  // The band's top on the printable area (mm): bands one below the other, the
  // page footer at the bottom as it prints.
  double BandTop(int band) const;
  // Column names of the data set the band prints from (detail: its dataset, else the master).
  QStringList FieldsOf(int band) const;
  // What a column of that data set holds, in words; empty when the program names none.
  QString FieldCaption(int band, const QString& field) const;

  // Objects by id; ids stay with an object through every change and its undo.
  QList<int> ObjectIds(int band) const;
  QList<int> AllObjectIds() const;
  bool Contains(int id) const;
  QJsonObject Object(int id) const;
  int BandOf(int id) const;
  // The object's box in its band (mm); a line's box spans its two ends.
  QRectF Rect(int id) const;

  // Commands; each is one step on the undo stack. Ids not in the model are ignored.
  // A change that would leave an invalid template (bands taller than the page, ...)
  // is not made: Refused tells why.
  void Move(const QList<int>& ids, QPointF deltaMm);
  // Moves the objects by deltaMm (on the page) into another band: y becomes relative
  // to that band and is kept inside it.
  void MoveToBand(const QList<int>& ids, int band, QPointF deltaMm);
  void SetRect(int id, const QRectF& rectMm);
  void Align(const QList<int>& ids, Edge edge);     // to the first id's edge
  void SameSize(const QList<int>& ids, Size size);  // as the first id
  void Delete(const QList<int>& ids);
  void Copy(const QList<int>& ids);
  // Adds copies of the copied objects to the band; returns their ids.
  QList<int> Paste(int band);
  // Adds an object to a band; returns its id.
  int Add(int band, const QJsonObject& object);
  // Adds a data field ("[field]", named after it) at a point of the band, kept inside
  // the band and the printable width; returns its id.
  int AddField(int band, const QString& field, QPointF atMm);
  // Copies a picture into the template's folder for an image object and returns the
  // name the object refers to it by: the file's own name, or a numbered one where a
  // different file of that name is there already. Empty with a message when it cannot.
  QString PlaceImage(const QString& source, QString* error) const;
  // Sets a key of the objects; "font.size" reaches into the object's font; an
  // undefined value removes the key.
  void SetProperty(const QList<int>& ids, const QString& key, const QJsonValue& value);
  void SetBandProperty(int band, const QString& key, const QJsonValue& value);
  // Keys of the template itself: "title", "page.width", "page.margins", ...
  void SetTemplateProperty(const QString& key, const QJsonValue& value);

  // The delta that moves the objects' box onto the nearest edge of another
  // object in the band (within kSnapTolerance), else onto the millimetre grid;
  // toBand names the band they are dragged into (-1: their own).
  QPointF SnapMove(const QList<int>& ids, QPointF deltaMm, int toBand = -1) const;
  // A coordinate of an edge of the box being resized, snapped likewise.
  double SnapX(int band, double x, const QList<int>& exclude) const;
  double SnapY(int band, double y, const QList<int>& exclude) const;

 signals:
  // The template changed (a command, its undo or redo, a new text).
  void Changed();
  void Refused(const QString& why);

 private:
  struct State {
    QJsonObject root;
    std::vector<QList<int>> ids;  // per band, one per object in order
    QByteArray text;              // the text it was read from; empty once changed
  };
  class StateCommand;

  void Apply(const State& state);
  bool Push(const QString& what, State after, const QString& mergeKey = QString());
  // Where an id sits: band and index, or (-1, -1).
  std::pair<int, int> Find(const State& s, int id) const;
  static QJsonObject ObjectAt(const State& s, int band, int index);
  static void PutObject(State* s, int band, int index, const QJsonObject& object);
  // Removes the object and its id from the band; returns it.
  static QJsonObject TakeObject(State* s, int band, int index);
  // Reshapes the boxes of all but the first id after the first one's, as one step.
  void Reshape(const QList<int>& ids, const QString& what,
               const std::function<QRectF(QRectF anchor, QRectF box)>& shape);
  static QJsonObject Placed(const QJsonObject& object, const QRectF& rect);
  QList<double> Edges(int band, const QList<int>& exclude, bool horizontal) const;
  double Snap(double v, const QList<double>& edges, double* pull) const;
  State Indexed(const QJsonObject& root);
  // The bridge a band prints from: its dataset, else the master.
  QString BridgeOf(int band) const;

  QString path_;
  State state_;
  ReportTemplate template_;
  int nextId_ = 1;
  mutable QHash<QString, QStringList> fields_;  // by bridge
  QList<QJsonObject> clipboard_;
  int clipboardBand_ = -1;
  QUndoStack undo_;
};
