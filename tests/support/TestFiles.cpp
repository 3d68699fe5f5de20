/*
 * Moves whole files to and from byte arrays; opening with WriteOnly alone truncates, so no old
 * tail survives.
 */
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
