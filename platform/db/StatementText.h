// Statement texts built over column names of our own code (never user
// text): the values themselves are always bound as parameters.
#pragma once

#include <QString>

#include "platform/db/Connection.h"

// "insert into table(a,b) values(:a,:b)" over the names of values.
QString InsertText(const QString& table, const Params& values);
// "update table set a= :a,b= :b" over the names of values.
QString UpdateText(const QString& table, const Params& values);
