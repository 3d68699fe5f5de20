// The designer's page: the template drawn at its real size with its margins and
// bands, objects as they print (fields by name); objects are selected, moved and
// resized with the mouse and the arrow keys, dragged into another band, band
// heights dragged; a data field dropped from the field list lands where it is dropped.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include "platform/reportcore/PreparedReport.h"

class ReportDesignModel;

class ReportDesignCanvas : public QWidget {
  Q_OBJECT

 public:
  // Room around the page and, on the left, for the band titles (pixels).
  static constexpr int kBorder = 16;
  static constexpr int kTitleGutter = 72;
  // What the field list drags: a data set column's name.
  static constexpr const char* kFieldMimeType = "application/x-zenvar-report-field";

  explicit ReportDesignCanvas(ReportDesignModel* model, QWidget* parent = nullptr);

  QList<int> Selection() const { return selection_; }
  void SetSelection(const QList<int>& ids);
  // The band new and pasted objects go to: the selection's, else the one last clicked.
  int CurrentBand() const;
  void SetZoom(double zoom);  // 1 = real size on the screen
  double PixelsPerMm() const;

  // Widget pixels and millimetres on the page.
  QPointF ToWidget(QPointF pageMm) const;
  QPointF ToPage(QPointF widget) const;
  // An object's box on the page (mm).
  QRectF PageRect(int id) const;
  // The topmost object under a page point, 0 when none.
  int ObjectAt(QPointF pageMm) const;
  // The band under a page point, -1 when none.
  int BandAt(QPointF pageMm) const;
  // The band under a page point, else the one nearest above or below it; -1 without bands.
  int NearestBand(QPointF pageMm) const;

  QSize sizeHint() const override;

 signals:
  void SelectionChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  enum class Drag { None, Move, ResizeRight, ResizeBottom, ResizeCorner, BandHeight, Rubber };

  void Rebuild();
  QPointF BandOrigin(int band) const;  // page mm of the band's top-left (left margin)
  // The band whose bottom edge is under a widget point, -1 when none.
  int BandEdgeAt(QPointF widget) const;
  Drag HandleAt(QPointF widget) const;
  // The box an object has while being dragged (page mm).
  QRectF DraggedRect(int id) const;

  ReportDesignModel* model_;
  ReportTemplate template_;
  PreparedPage page_;   // the objects as they print, fields by name
  QList<int> itemIds_;  // the object of each item of page_
  QList<int> selection_;
  int clickedBand_ = -1;
  double zoom_ = 1;

  Drag drag_ = Drag::None;
  QPointF pressAt_;      // widget
  QPointF dragDeltaMm_;  // moves
  int dragTarget_ = -1;  // the band a move goes to
  QRectF dragRect_;      // resizes (band mm)
  int dragBand_ = -1;
  double dragHeight_ = 0;  // band height
  QRectF rubber_;          // widget
};
