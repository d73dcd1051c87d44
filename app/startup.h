// The executable's start: its flags, and the log and random seed every run starts with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  long long frames = -1;
  std::string dataDir;
  std::string remoteConfig;
  std::optional<std::uint64_t> seed;
  std::string size = "540x960";
  std::string screenshot;
  std::string logLevel = "info";
};

// Reads the command line into `o`. Returns -1 when the game should run, else the code to exit
// with (0 after --help, 2 after a bad flag or value, with a short message on stderr).
int ParseFlags(int argc, const char* const* argv, Options& o);

// The log level, the data folder with its game.log, and the random generator seeded from
// --seed or from the system. The seed line ("random seed: N") is written whatever the log
// level, to stderr and game.log, so that every run can be repeated. Returns the seed.
std::uint64_t StartLogAndSeed(const Options& o);

}  // namespace app
