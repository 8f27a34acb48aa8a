#pragma once
// Crash tests: a forked child plays, writing one byte per finished step to the pipe it is given,
// and is killed with SIGKILL somewhere inside the steps after the first `steps`.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace game::testing_support {

struct KillResult {
  int stepsSeen = 0;
  bool killed = false;  // false: the child ended on its own (its exit code tells why)
  int exitCode = 0;
};

// `play` never returns in the child (it ends with _exit when it fails).
inline KillResult PlayUntilKilled(const std::function<void(int progressFd)>& play, int steps,
                                  std::chrono::microseconds spin) {
  KillResult r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const pid_t child = fork();
  if (child < 0) return r;
  if (child == 0) {
    close(fds[0]);
    play(fds[1]);
    _exit(5);
  }
  close(fds[1]);
  char buf[64];
  while (r.stepsSeen < steps) {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;  // the child died on its own
    r.stepsSeen += static_cast<int>(n);
  }
  // Land somewhere inside the next steps, not only at a step boundary.
  for (const auto until = std::chrono::steady_clock::now() + spin; std::chrono::steady_clock::now() < until;) {
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  r.killed = WIFSIGNALED(status);
  if (!r.killed) r.exitCode = WEXITSTATUS(status);
  return r;
}

}  // namespace game::testing_support
