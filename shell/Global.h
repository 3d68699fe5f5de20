// The settings object: every key of the settings file as a text field.
#pragma once

#include <QString>

// Holds every setting as text ("是"/"否" for yes/no), reads them all from
// <program folder><program name>.ini when created and writes them all back
// by Save() and when destroyed. Windows read and change the fields directly.
class TGlobal {
 public:
  TGlobal();   // sets IniFileName and loads
  ~TGlobal();  // saves; a failure is only logged, since nobody is left to show it
  TGlobal(const TGlobal&) = delete;
  TGlobal& operator=(const TGlobal&) = delete;

  // Reads every key from the section "judge"; a missing file or key gives its default.
  void Load();
  // Writes every key, in order, into the section "Judge"; throws IniError
  // when the file cannot be written (the values in memory stay).
  void Save();

  QString IniFileName;

  QString str_zg;
  QString str_kj;
  QString str_skr;
  QString str_bt;
  QString str_qy;
  QString strsjlx;
  QString strdyf;
  QString str_dj;
  QString str_server;
  QString str_jbr;
  QString strskdw;
  QString strskfs;
  QString strskdwlxdh;
  QString strskr9;
  QString strskr9sfzh;
  QString strjbr9;
  QString strjbr9lxdh;
  QString strsyl;
  QString strbzsm9;
  QString strcny;
  QString strblsj;
  QString strqydy;
  QString strxm1;
  QString strxm2;
  QString strxm3;
  QString strxm4;
  QString strxm5;
  QString strxm6;
  QString strxm7;
  QString strxm8;
  QString strxm9;
  QString strxm10;
  QString strxm11;
  QString strxm12;
  QString strqytd;
  QString stryglxdh;
  QString str_jczy;     // user code of the last successful login
  QString strdyhs;      // lines per printed page group: "5", "10" or "280"
  QString strgsmc;      // own company name on some prints
  QString strgsdh;      // own company phone
  QString strgsdz;      // own company address
  QString strdyxz;      // paper: "3" a third, "2" a half, "1" a whole A4 sheet
  QString strdyspbh;    // print goods codes
  QString strautopath;  // folder of the automatic backup copy
  QString strdcjg;      // remember the last price per party and goods
  QString str_savedy;   // print right after a save (only the exact "是")
  QString s_qydj;       // print prices and amounts on outbound notes
};

extern TGlobal* AppGlobal;
