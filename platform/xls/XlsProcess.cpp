#include "platform/xls/XlsProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <cmath>

#include "platform/text/NumberText.h"
#include "platform/xls/XlsFrames.h"

extern char** environ;

namespace {

using namespace xlsframes;

XlsReadLimits limits;
QString readerProgram;

// Far beyond any sheet the spreadsheet formats can hold.
constexpr std::uint32_t kMaxRows = 1u << 20;
constexpr std::uint32_t kMaxColumns = 1u << 14;

QString Garbled() { return QStringLiteral("文件已损坏，或不是 Excel 文件。"); }

}  // namespace

XlsReadLimits CurrentXlsReadLimits() { return limits; }
void SetXlsReadLimits(const XlsReadLimits& l) { limits = l; }

QString XlsReaderProgram() {
  if (!readerProgram.isEmpty()) return readerProgram;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/zenvar-xlsread");
}

void SetXlsReaderProgram(const QString& path) { readerProgram = path; }

// --- decoding ------------------------------------------------------------------------

void XlsFrameDecoder::Fail(const QString& reason) {
  if (state_ == State::Failed) return;
  state_ = State::Failed;
  reason_ = reason;
  sheet_ = {};
  pending_.clear();
}

XlsFrameDecoder::State XlsFrameDecoder::Feed(const char* data, std::size_t size) {
  if (state_ != State::Reading) {
    if (state_ == State::Done && size > 0) Fail(Garbled());  // bytes after the end
    return state_;
  }
  pending_.append(data, size);
  std::size_t used = 0;
  if (!magicSeen_) {
    if (pending_.size() < sizeof kMagic) return state_;
    if (pending_.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
      Fail(Garbled());
      return state_;
    }
    magicSeen_ = true;
    used = sizeof kMagic;
  }
  while (state_ == State::Reading && pending_.size() - used >= kFrameHeader) {
    const auto* header = reinterpret_cast<const unsigned char*>(pending_.data() + used);
    const std::uint32_t length = GetU32(header + 1);
    if (length > kMaxPayload) {
      Fail(Garbled());
      return state_;
    }
    if (pending_.size() - used - kFrameHeader < length) break;
    Frame(header[0], header + kFrameHeader, length);
    used += kFrameHeader + length;
  }
  if (state_ == State::Failed) return state_;
  if (state_ == State::Done && used != pending_.size()) {
    Fail(Garbled());
    return state_;
  }
  pending_.erase(0, used);
  return state_;
}

bool XlsFrameDecoder::CellPosition(const unsigned char* payload, std::uint32_t size, int& row,
                                   int& column) {
  if (!sheetSeen_ || size < 8) return false;
  const std::uint32_t r = GetU32(payload), c = GetU32(payload + 4);
  if (r >= static_cast<std::uint32_t>(sheet_.rows) ||
      c >= static_cast<std::uint32_t>(sheet_.columns))
    return false;
  row = static_cast<int>(r);
  column = static_cast<int>(c);
  return true;
}

void XlsFrameDecoder::Frame(unsigned char kind, const unsigned char* payload, std::uint32_t size) {
  int row = 0, column = 0;
  switch (kind) {
    case kSheet: {
      if (sheetSeen_ || size != 8) return Fail(Garbled());
      const std::uint32_t rows = GetU32(payload), columns = GetU32(payload + 4);
      if (rows > kMaxRows || columns > kMaxColumns) return Fail(Garbled());
      sheet_.rows = static_cast<int>(rows);
      sheet_.columns = static_cast<int>(columns);
      sheetSeen_ = true;
      return;
    }
    case kText:
    case kNumber: {
      if (!CellPosition(payload, size, row, column)) return Fail(Garbled());
      if (kind == kNumber && size != 16) return Fail(Garbled());
      if (++cellFrames_ > limits_.maxCells)
        return Fail(QStringLiteral("文件过大，超过 %1 个单元格。").arg(limits_.maxCells));
      textBytes_ += size;
      if (textBytes_ > limits_.maxTextBytes)
        return Fail(
            QStringLiteral("文件过大，超过 %1 MB 的数据。").arg(limits_.maxTextBytes >> 20));
      const QString text = kind == kNumber
                               ? PlainNumberText(GetDouble(payload + 8))
                               : QString::fromUtf8(reinterpret_cast<const char*>(payload + 8),
                                                   static_cast<qsizetype>(size - 8));
      sheet_.cells.insert(XlsSheetCells::Key(row, column), text);
      return;
    }
    case kFailure: {
      if (size != 9) return Fail(Garbled());
      switch (payload[0]) {
        case kPassword:
          return Fail(QStringLiteral("文件设有密码。"));
        case kNoSheet:
          return Fail(QStringLiteral("文件中没有工作表。"));
        case kDamagedCell:
          return Fail(QStringLiteral("第 %1 行第 %2 列的数据已损坏。")
                          .arg(qint64(GetU32(payload + 1)) + 1)
                          .arg(qint64(GetU32(payload + 5)) + 1));
        case kOutOfMemory:
          return Fail(QStringLiteral("读取所需的内存超出限制，文件可能已损坏。"));
        default:
          return Fail(Garbled());
      }
    }
    case kEnd:
      if (!sheetSeen_ || size != 0) return Fail(Garbled());
      state_ = State::Done;
      return;
    default:
      return Fail(Garbled());
  }
}

// --- the process ---------------------------------------------------------------------

namespace {

// The child's standard streams: nothing in, the pipe out, no error text.
bool Spawn(const QString& fileName, int outFd, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const QByteArray program = QFile::encodeName(XlsReaderProgram());
  const QByteArray file = QFile::encodeName(fileName);
  const QByteArray memory = QByteArray::number(limits.memoryMiB);
  const QByteArray cpu = QByteArray::number(limits.cpuSeconds);
  char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(file.constData()),
                  const_cast<char*>(memory.constData()), const_cast<char*>(cpu.constData()),
                  nullptr};
  const int rc = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

bool ReadXlsInReaderProcess(const QString& fileName, XlsSheetCells& sheet, QString& reason) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    reason = QStringLiteral("无法启动读取程序。");
    return false;
  }
  pid_t pid = 0;
  if (!Spawn(fileName, fds[1], pid)) {
    close(fds[0]);
    close(fds[1]);
    reason = QStringLiteral("无法启动读取程序 %1。").arg(XlsReaderProgram());
    return false;
  }
  close(fds[1]);

  XlsFrameDecoder decoder(limits);
  QElapsedTimer clock;
  clock.start();
  const qint64 allowed = qint64(limits.wallSeconds) * 1000;
  bool timedOut = false;
  char buffer[1 << 16];
  while (decoder.state() != XlsFrameDecoder::State::Failed) {
    const qint64 left = allowed - clock.elapsed();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      timedOut = true;
      break;
    }
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    decoder.Feed(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  // The reader is not needed past this point, whatever state it is in.
  if (timedOut || decoder.state() != XlsFrameDecoder::State::Done) kill(pid, SIGKILL);
  const int status = WaitFor(pid);

  if (timedOut) {
    reason = QStringLiteral("读取超时，文件可能已损坏。");
    return false;
  }
  if (decoder.state() == XlsFrameDecoder::State::Failed) {
    reason = decoder.reason();
    return false;
  }
  if (decoder.state() == XlsFrameDecoder::State::Done && WIFEXITED(status) &&
      WEXITSTATUS(status) == 0) {
    sheet = std::move(decoder.sheet());
    return true;
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)
    reason = QStringLiteral("读取超时，文件可能已损坏。");
  else if (WIFSIGNALED(status))
    reason = QStringLiteral("读取时出错（读取程序异常结束），文件可能已损坏。");
  else if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    reason = QStringLiteral("无法启动读取程序 %1。").arg(XlsReaderProgram());
  else
    reason = Garbled();
  return false;
}
