// The folder picker of the automatic backup folder: the backup window's
// folder picker with its own caption and hint.
#pragma once

#include "shell/ui/qdlj.h"

class TFormqdlj2 : public Tqdljfm {
  Q_OBJECT

 public:
  explicit TFormqdlj2(QWidget* owner, const QString& start = QString());
};
