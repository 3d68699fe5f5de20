// The numeric edit fields' key filter: only what NumericKeyFilter lets through
// reaches the field.
#pragma once

#include <QObject>

class QLineEdit;

// Drops every typed character that NumericKeyFilter refuses before it reaches
// the edit field; navigation and control keys (Enter, Tab, arrows, Ctrl+C) pass.
class NumericKeyGuard : public QObject {
  Q_OBJECT
 public:
  // Installs a guard on the edit field, owned by it.
  static void Install(QLineEdit* edit);
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
