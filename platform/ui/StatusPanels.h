// A status bar made of fixed-width text panels addressed by index, as the
// windows' status bars ("sb1") are used: panel texts set and read by number.
#pragma once

#include <QStatusBar>
#include <vector>

class QLabel;

class StatusPanels : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusPanels(QWidget* parent = nullptr);

  // Appends a panel of the given width; right-aligned text when asked.
  QLabel* AddPanel(int width, bool alignRight = false, const QString& text = QString());
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  QLabel* Panel(int index) const { return panels_.at(index); }
  QString PanelText(int index) const;
  void SetPanelText(int index, const QString& text);

 private:
  std::vector<QLabel*> panels_;
};
