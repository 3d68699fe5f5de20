// Shows one prepared page at a zoom, in a scroll area (preview and designer).
#pragma once

#include <QScrollArea>

#include "platform/reportcore/PreparedReport.h"

class QLabel;

class ReportPageView : public QScrollArea {
  Q_OBJECT

 public:
  // Zoom modes besides a fixed factor.
  static constexpr double kFitWidth = -1;
  static constexpr double kWholePage = -2;

  explicit ReportPageView(QWidget* parent = nullptr);

  // The page to show (nullptr: nothing); the page must outlive the view's use of it.
  void SetPage(const PreparedPage* page);
  // A factor (1 = real size on the screen) or kFitWidth / kWholePage.
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  // The factor in effect after fitting.
  double EffectiveZoom() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Redraw();

  const PreparedPage* page_ = nullptr;
  double zoom_ = kFitWidth;
  QLabel* canvas_;
};
