#pragma once
// End-to-end runs each happen in a forked child, so that nothing one run leaves in the game's
// single instances reaches the next and a run can be killed like a phone would kill it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace autoplay::e2e {

// What a child wrote to its pipe, with how it ended.
struct ChildResult {
  std::string output;
  int status = 0;
  bool Exited() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
  bool Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

// Writes all of `s` or ends the child.
inline void WriteAll(int fd, const std::string& s) {
  for (size_t done = 0; done < s.size();) {
    ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n <= 0) _exit(4);
    done += static_cast<size_t>(n);
  }
}

// Runs `child(fd)` in a forked process; it writes what it reports to `fd`.
template <class Fn>
ChildResult InChild(Fn child) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  ChildResult r;
  char buf[4096];
  for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) r.output.append(buf, static_cast<size_t>(got));
  close(fds[0]);
  waitpid(pid, &r.status, 0);
  return r;
}

}  // namespace autoplay::e2e
