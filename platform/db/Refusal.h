// A refusal: a store that will not do what it was asked throws one carrying
// the message text; the window's guard shows it as a plain message box.
#pragma once

#include <QString>
#include <stdexcept>

class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};
