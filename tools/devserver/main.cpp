// quillmere-devserver --port PORT [--mode MODE] [--not-found PATH]... [--tracking-key KEY] [--ng-list TEXT]
// Serves every online path of the game on 127.0.0.1; port 0 picks a free one. Prints
// "listening on PORT" first, then one line per request.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <unistd.h>

#include "tools/devserver/DevServer.h"

namespace {
// The handler does nothing but set this flag, because little else is permitted inside a signal
// handler; main's wait loop reads it and does the actual shutdown.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  qm::dev::DevServer server;
  // Negative values mean no usable port: -1 when --port never appeared, -2 when its value did not
  // parse. Both fail the range check after the loop, so 0 stays free to mean "pick one".
  int port = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the option's value and moves i past it, so the loop does not read the value as another
    // option. A missing value ends the process with status 2; std::exit throws nothing, so the
    // catch around --port cannot swallow it.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "quillmere-devserver: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--port") {
      try {
        port = std::stoi(next());
      } catch (...) {
        port = -2;
      }
    } else if (a == "--mode") {
      qm::dev::Mode m;
      std::string name = next();
      if (!qm::dev::parseMode(name, m)) {
        std::cerr << "quillmere-devserver: unknown mode " << name << "\n";
        return 2;
      }
      server.setMode(m);
    } else if (a == "--not-found") {
      server.setNotFound(next(), true);
    } else if (a == "--tracking-key") {
      server.setTrackingKey(next());
    } else if (a == "--ng-list") {
      server.setNgList(next());
    } else if (a == "--help") {
      std::cout
          << "quillmere-devserver --port PORT [--mode normal|down|trickle|endless|huge|redirect-loop|"
             "redirect-file|redirect-off-host|deep-page] [--not-found PATH]... [--tracking-key KEY] [--ng-list TEXT]\n";
      return 0;
    } else {
      std::cerr << "quillmere-devserver: unknown option " << a << "\n";
      return 2;
    }
  }
  if (port < 0 || port > 65535) {
    std::cerr << "quillmere-devserver: --port PORT is required (0 picks a free port)\n";
    return 2;
  }
  // Set before start(), since requests can arrive as soon as the server listens. The flush after
  // each line lets a program reading through a pipe see it at once.
  server.setLogLine([](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  int bound = server.start(port);
  // Status 1 means the server could not start, while command-line mistakes return 2.
  if (bound <= 0) {
    std::cerr << "quillmere-devserver: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::printf("listening on %d\n", bound);
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!g_stop) pause();
  server.stop();
  return 0;
}
