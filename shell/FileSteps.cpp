#include "shell/FileSteps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

FileSteps* installed = nullptr;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Writes all of buffer to fd; 0 when done, else the error number.
int WriteAll(int fd, const char* buffer, ssize_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, buffer, static_cast<size_t>(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    buffer += written;
    size -= written;
  }
  return 0;
}

// fsync of what path names, opened with flags; 0 when done, else the error number.
int SyncPath(const QString& path, int flags) {
  const int fd = ::open(Native(path).constData(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    error = errno;
    break;
  }
  ::close(fd);
  return error;
}

}  // namespace

int FileSteps::CopyBytes(const QString& from, const QString& to) {
  const int in = ::open(Native(from).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  const int out = ::open(Native(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return error;
  }
  ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
  // As much as the kernel takes at once: on one file system, the whole file.
  constexpr size_t kChunk = static_cast<size_t>(SSIZE_MAX) & ~((size_t{1} << 30) - 1);
  bool inKernel = true;
  std::vector<char> buffer;
  int error = 0;
  for (;;) {
    ssize_t copied;
    if (inKernel) {
      copied = ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
      if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                         errno == EOPNOTSUPP || errno == EPERM)) {
        inKernel = false;  // both offsets are where the kernel left them
        continue;
      }
    } else {
      if (buffer.empty()) buffer.resize(size_t{1} << 20);
      copied = ::read(in, buffer.data(), buffer.size());
      if (copied > 0) {
        error = WriteAll(out, buffer.data(), copied);
        if (error != 0) break;
      }
    }
    if (copied == 0) break;
    if (copied < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
  }
  if (::close(out) != 0 && error == 0) error = errno;
  ::close(in);
  return error;
}

int FileSteps::CreateFile(const QString& path) {
  const int fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  return ::close(fd) == 0 ? 0 : errno;
}

int FileSteps::MakeFolder(const QString& path) {
  return ::mkdir(Native(path).constData(), 0777) == 0 ? 0 : errno;
}

// A write-back error of the copy's pages reaches this fsync on a descriptor of
// its own too: the kernel keeps an error no one has seen for the next fsync.
int FileSteps::SyncFile(const QString& path) { return SyncPath(path, O_RDONLY); }

int FileSteps::Rename(const QString& from, const QString& to) {
  return std::rename(Native(from).constData(), Native(to).constData()) == 0 ? 0 : errno;
}

int FileSteps::SyncFolder(const QString& folder) {
  const int error = SyncPath(folder, O_RDONLY | O_DIRECTORY);
  // A file system that cannot sync a folder (some network and FUSE ones)
  // keeps its entries as it keeps them: there is nothing more to ask of it.
  return error == EINVAL ? 0 : error;
}

int FileSteps::Remove(const QString& path) {
  return ::unlink(Native(path).constData()) == 0 ? 0 : errno;
}

FileSteps& FileSteps::Get() {
  static FileSteps system;
  return installed ? *installed : system;
}

void FileSteps::Install(FileSteps* steps) { installed = steps; }
