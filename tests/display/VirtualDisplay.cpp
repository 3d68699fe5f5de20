#include "display/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace {
constexpr int kStartLimitMs = 10000;
}  // namespace

VirtualDisplay::VirtualDisplay() {
  // Xvfb picks the first free number itself and writes it to the pipe once
  // it takes connections (-displayfd), so two test programs never share one.
  // It ends by itself when its last client has gone (-terminate): a test
  // program that crashed leaves no server behind.
  int pipe[2];
  if (::pipe(pipe) != 0) return;
  fcntl(pipe[0], F_SETFD, FD_CLOEXEC);  // the server inherits the writing end alone
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string fd = std::to_string(pipe[1]);
  const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",    "0",
                        "1366x768x24", "-nolisten",  "tcp",      "-terminate", nullptr};
  const bool spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr,
                                    const_cast<char* const*>(argv), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipe[1]);
  if (!spawned) {
    server_ = -1;
    close(pipe[0]);
    return;
  }
  std::string number;
  pollfd ready{pipe[0], POLLIN, 0};
  char c = 0;
  while (poll(&ready, 1, kStartLimitMs) == 1 && read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipe[0]);
  if (c == '\n' && !number.empty())
    name_ = QStringLiteral(":") + QString::fromStdString(number);
  else
    End();
}

VirtualDisplay::~VirtualDisplay() { End(); }

void VirtualDisplay::End() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
  server_ = -1;
}
