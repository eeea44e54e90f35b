// Launch to first frame: starts the game RUNS times, each with QUILLMERE_LAUNCH_NS set to the
// monotonic time just before exec, reads the window's "first frame on screen" report from its
// standard error, then asks it to close (SIGTERM, which SDL turns into a window close).
// It does not start a display; run it under one (bench/figures.sh uses Xvfb).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Milliseconds from launch to the first frame, or a negative number when none was reported.
double launchOnce(char** argv) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  long long launch = monotonicNs();
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    setenv("QUILLMERE_LAUNCH_NS", std::to_string(launch).c_str(), 1);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv);
    _exit(127);
  }
  close(fds[1]);
  std::string seen;
  double ms = -1;
  const std::string marker = "first frame on screen ";
  long long deadline = monotonicNs() + 10'000'000'000LL;
  while (ms < 0 && monotonicNs() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, size_t(n));
    if (size_t at = seen.find(marker); at != std::string::npos && seen.find('\n', at) != std::string::npos)
      ms = std::strtod(seen.c_str() + at + marker.size(), nullptr);
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  if (ms < 0) std::fprintf(stderr, "launch_bench: no first frame reported; the game said:\n%s\n", seen.c_str());
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: launch_bench RUNS GAME [ARGS...]\n");
    return 2;
  }
  int runs = std::max(1, std::atoi(argv[1]));
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    double ms = launchOnce(argv + 2);
    if (ms < 0) return 1;
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("launch to first frame over %d runs: min %.1f ms, median %.1f ms, max %.1f ms\n", runs, times.front(),
              times[times.size() / 2], times.back());
  return 0;
}
