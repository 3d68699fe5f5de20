// The settings object: every setting of the INI file as a text field.
#pragma once

#include <QString>

class TGlobal {
 public:
  TGlobal();   // reads <program folder><program name>.ini
  ~TGlobal();  // writes it back
  void Save();

  QString IniFileName;
  QString str_jczy = QStringLiteral("admin");
  QString strdyhs = QStringLiteral("5");
  QString strdyxz = QStringLiteral("3");
  QString strdyspbh = QStringLiteral("是");
  QString strdcjg = QStringLiteral("否");
  QString str_savedy = QStringLiteral("是");
  QString s_qydj = QStringLiteral("是");
  QString strgsmc = QStringLiteral("Zenvar软件");
  QString strgsdz;
  QString strgsdh;
  QString strautopath;
};

extern TGlobal* AppGlobal;
