#include "platform/program/ProgramLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <thread>

namespace {

QByteArray FileOf(const QString& folder, const QString& name) {
  return QFile::encodeName(QDir(folder).filePath(name));
}

const QString kEndingFile = QStringLiteral("zenvar.ending");

}  // namespace

ProgramLock::~ProgramLock() { Release(); }

bool ProgramLock::TryAcquire(const QString& folder) {
  Release();
  const QByteArray path = FileOf(folder, QStringLiteral("zenvar.lock"));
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

ProgramEnding::ProgramEnding(const QString& folder) {
  const int fd = open(FileOf(folder, kEndingFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;  // the exit goes on unmarked
  // A second start looks for the mark for a moment only; past a second the
  // exit goes on unmarked rather than waiting.
  for (int tries = 0; tries < 100; ++tries) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(fd);
}

ProgramEnding::~ProgramEnding() {
  if (fd_ >= 0) close(fd_);
}

bool ProgramEnding::Marked(const QString& folder) {
  const int fd = open(FileOf(folder, kEndingFile).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;  // no program ever marked the folder
  // A shared lock: looks at the mark without keeping another look out.
  const bool marked = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // frees the look's lock
  return marked;
}
