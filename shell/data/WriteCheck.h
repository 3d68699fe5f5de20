// Whether the program can write its database file, asked the way a save
// meets it: the start says why before the login, and changes nothing where
// it cannot.
#pragma once

#include <QString>

class Connection;

// Why the file cannot be written, in the program's words ("数据库文件是只读的");
// empty when it can, or when another program's lock kept the check out (a
// save then waits as it would). A write SQLite journals, taken back at once:
// the file is as it was either way.
QString UnwritableCause(Connection& conn);
