// Whole files as the tests read and write them.
#pragma once

#include <QByteArray>
#include <QString>

// The file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
// The file holds bytes and nothing else (a test failure when it cannot be opened).
void WriteFile(const QString& path, const QByteArray& bytes);
