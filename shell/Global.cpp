#include "shell/Global.h"

#include "platform/ui/ProgramFolder.h"

TGlobal* AppGlobal = nullptr;

// Placeholder: reading and writing the file follow.
TGlobal::TGlobal() : IniFileName(ProgramFolder() + ProgramName() + QStringLiteral(".ini")) {}
TGlobal::~TGlobal() {}
void TGlobal::Save() {}
