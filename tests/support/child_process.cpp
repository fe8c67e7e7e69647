/*
 * Runs test code or whole programs in forked children and brings their text back through a pipe.
 * The parent closes its own write end before reading, since a read ends only when no write end is
 * left open. It waits for the child only after reading, so a child with more text than the pipe
 * holds can finish writing.
 */
#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace guyworld::testing {

void writeAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    // One write may take only part of the text, so the loop goes on from `done`.
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

std::string inChild(const std::function<std::string()>& body, unsigned watchdogSeconds) {
  int ends[2];
  if (::pipe(ends) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  // Nothing buffered before the fork may be written twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    // The signal's default action kills the child, so a hang ends the parent's read too.
    if (watchdogSeconds > 0) ::alarm(watchdogSeconds);
    // The body changes only the child's copy of memory; its text alone gets back.
    writeAll(ends[1], body());
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string text = readAll(ends[0]);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM
              ? "the child hung (killed by the watchdog)"
              : "the child died: " + std::to_string(status));
  return text;
}

ProgramRun runProgramCaptured(std::vector<std::string> arguments) {
  ProgramRun run;
  int ends[2];
  if (::pipe(ends) != 0) return run;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(ends[1]);
  run.output = readAll(ends[0]);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by signal 9 gives 137; a failed exec gives 127.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

long childField(const std::string& text, const std::string& name) {
  // The leading newline ties the name to a line's start, so "b" does not match "ab=1". For
  // "a=1\nb=22" the prefix is found at 4, and 4 + 3 - 1 = 6 is where "22" starts in `text`.
  const std::string prefix = "\n" + name + "=";
  const std::size_t at = ("\n" + text).find(prefix);
  return at == std::string::npos ? -1 : std::stol(text.substr(at + prefix.size() - 1));
}

}  // namespace guyworld::testing
