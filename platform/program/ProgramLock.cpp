#include "platform/program/ProgramLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

ProgramLock::~ProgramLock() { Release(); }

bool ProgramLock::TryAcquire(const QString& folder) {
  Release();
  const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("zenvar.lock")));
  // Close-on-exec: the reader processes the program starts must not hold it.
  const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void ProgramLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // closing frees the lock
  fd_ = -1;
}
