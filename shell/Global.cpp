/*
 * Ties each setting to its ini key and default in one table, which loading and saving both walk.
 * The constructor fills the fields from the file; changes made to them afterwards stay in memory
 * until Save or the destructor writes them out. A new setting therefore needs a field and a table
 * row: without the row it would be neither read nor written.
 */
#include "shell/Global.h"

#include <QDebug>

#include "platform/program/ProgramFolder.h"
#include "platform/text/IniFile.h"

// Null until an object is assigned to it; the constructor does not register itself here.
TGlobal* AppGlobal = nullptr;

namespace {

// One row of the table: the pointer to member lets the same loop reach a different field of
// whichever object it runs on.
struct Key {
  const char* name;
  QString TGlobal::*field;
  const char* fallback;  // UTF-8
};

// Every key in the order the file holds them, with the value a missing key takes.
const Key kKeys[] = {
    {"str_zg", &TGlobal::str_zg, ""},
    {"str_kj", &TGlobal::str_kj, ""},
    {"str_skr", &TGlobal::str_skr, ""},
    {"str_bt", &TGlobal::str_bt, ""},
    {"str_qy", &TGlobal::str_qy, ""},
    {"strsjlx", &TGlobal::strsjlx, "普通收据"},
    {"strdyf", &TGlobal::strdyf, "N"},
    {"str_dj", &TGlobal::str_dj, "0"},
    {"str_server", &TGlobal::str_server, "127.0.0.1"},
    {"str_jbr", &TGlobal::str_jbr, ""},
    {"strskdw", &TGlobal::strskdw, ""},
    {"strskfs", &TGlobal::strskfs, ""},
    {"strskdwlxdh", &TGlobal::strskdwlxdh, ""},
    {"strskr9", &TGlobal::strskr9, ""},
    {"strskr9sfzh", &TGlobal::strskr9sfzh, ""},
    {"strjbr9", &TGlobal::strjbr9, ""},
    {"strjbr9lxdh", &TGlobal::strjbr9lxdh, ""},
    {"strsyl", &TGlobal::strsyl, "0.08"},
    {"strbzsm9", &TGlobal::strbzsm9, ""},
    {"strcny", &TGlobal::strcny, ""},
    {"strblsj", &TGlobal::strblsj, ""},
    {"strqydy", &TGlobal::strqydy, "是"},
    {"strxm1", &TGlobal::strxm1, "维护基金"},
    {"strxm2", &TGlobal::strxm2, "契税"},
    {"strxm3", &TGlobal::strxm3, "合同印花税"},
    {"strxm4", &TGlobal::strxm4, "产权交易登记费(车位)"},
    {"strxm5", &TGlobal::strxm5, "产权交易登记费"},
    {"strxm6", &TGlobal::strxm6, "产权交易手续费"},
    {"strxm7", &TGlobal::strxm7, "工本印花费"},
    {"strxm8", &TGlobal::strxm8, "国土分割工本费、印花税"},
    {"strxm9", &TGlobal::strxm9, "预抵押手续费"},
    {"strxm10", &TGlobal::strxm10, "预抵押、预告、转抵押登记费"},
    {"strxm11", &TGlobal::strxm11, "产权证工本费"},
    {"strxm12", &TGlobal::strxm12, "其它"},
    {"strqytd", &TGlobal::strqytd, "Y"},
    {"stryglxdh", &TGlobal::stryglxdh, ""},
    {"str_jczy", &TGlobal::str_jczy, "admin"},
    {"strdyhs", &TGlobal::strdyhs, "5"},
    {"strgsmc", &TGlobal::strgsmc, "Zenvar软件"},
    {"strgsdh", &TGlobal::strgsdh, ""},
    {"strgsdz", &TGlobal::strgsdz, ""},
    {"strdyxz", &TGlobal::strdyxz, "3"},
    {"strdyspbh", &TGlobal::strdyspbh, "是"},
    {"strautopath", &TGlobal::strautopath, ""},
    {"strdcjg", &TGlobal::strdcjg, "否"},
    {"str_savedy", &TGlobal::str_savedy, "是"},
    {"s_qydj", &TGlobal::s_qydj, "是"},
};

}  // namespace

// The path must be set before Load runs, because Load opens the file it names.
TGlobal::TGlobal() : IniFileName(SettingsFilePath()) { Load(); }

TGlobal::~TGlobal() {
  // An exception leaving a destructor would end the program, so a failed write is caught here.
  try {
    Save();
  } catch (const IniError& e) {
    qWarning("%s", e.what());
  }
}

// Overwrites every field in the table, so changes not yet saved are lost. With no strsyl key in
// the file, for example, that field becomes "0.08".
void TGlobal::Load() {
  const IniFile ini(IniFileName);
  for (const Key& key : kKeys)
    this->*key.field = ini.Read(QStringLiteral("judge"), QString::fromLatin1(key.name),
                                QString::fromUtf8(key.fallback));
}

void TGlobal::Save() {
  IniFile ini(IniFileName);
  IniFile::KeyValues values;
  // Collected in table order, which is the order the section is handed over in.
  for (const Key& key : kKeys) values.emplace_back(QString::fromLatin1(key.name), this->*key.field);
  ini.WriteSection(QStringLiteral("Judge"), values);
  ini.Save();
}
