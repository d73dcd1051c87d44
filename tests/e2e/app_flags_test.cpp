// The executable's command line: good runs exit 0, bad flags exit 2 with a message.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <unistd.h>

#include "support/host_fixture.h"

namespace {

struct GameRun {
  int code = -1;
  std::string output;
};

// Runs the game with arguments (single-quoted for the shell), capturing both streams.
GameRun RunGame(const std::string& args, const std::filesystem::path& dir) {
  const auto out = dir / "output.txt";
  const std::string cmd = std::string("'") + LUMENRUSH_APP + "' " + args + " >'" + out.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  GameRun r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  std::ostringstream ss;
  ss << in.rdbuf();
  r.output = ss.str();
  return r;
}

class AppFlags : public testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::FreshTestDir("lumenrush-app");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string DataDir() { return "--data-dir '" + (dir / "data").string() + "'"; }
  std::filesystem::path dir;
};

TEST_F(AppFlags, HeadlessRunForSomeFramesExitsCleanlyAndWritesTheLog) {
  const GameRun r = RunGame("--headless --frames 5 --seed 3 --size 720x1280 --log-level info " + DataDir(), dir);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "game.log")) << r.output;
  EXPECT_NE(r.output.find("quit after 5 frames"), std::string::npos) << r.output;
}

// Frame counts are decimal, leading zeros and all, and the last line counts them in words.
TEST_F(AppFlags, FrameCountsReadAsDecimalAndTheLastLineSaysHowMany) {
  const struct {
    const char* frames;
    const char* line;
  } cases[] = {{"010", "quit after 10 frames\n"}, {"09", "quit after 9 frames\n"}, {"1", "quit after 1 frame\n"},
               {"0", "quit after 0 frames\n"}, {"2", "quit after 2 frames\n"}};
  for (const auto& c : cases) {
    const GameRun r = RunGame(std::string("--headless --frames ") + c.frames + " " + DataDir(), dir);
    EXPECT_EQ(r.code, 0) << c.frames << "\n" << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << "--frames " << c.frames << "\n" << r.output;
  }
}

// The usage line names the game, not the path it was started from.
TEST_F(AppFlags, HelpExitsZeroAndItsUsageLineNamesTheGame) {
  const GameRun r = RunGame("--help", dir);
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.output.find("--data-dir"), std::string::npos);
  EXPECT_NE(r.output.find("\nUsage: lumenrush [OPTIONS]\n"), std::string::npos) << r.output;
}

// Refused before anything starts: exit 2 and a message of one short line (CLI11 may add a
// line pointing to --help).
TEST_F(AppFlags, BadFlagsExitTwoWithAShortMessage) {
  for (const char* args : {"--no-such-flag", "--frames -3", "--frames -1", "--frames lots", "--frames 99999999999999999999",
                           "--size 10x10", "--size 99999999999x960", "--size 540x", "--size x960", "--size 540x960x2",
                           "--log-level loud", "--seed minus", "--seed -1", "--seed -5",
                           "--seed 18446744073709551616", "--seed 99999999999999999999999999", "--seed ''", "--seed 0x10",
                           "--seed 1e3", "--seed ' 7'", "--remote-config /no/such/file.json", "extra-positional",
                           "--screenshot shot.png"}) {
    const GameRun r = RunGame(std::string(args) + " --headless --frames 1 " + DataDir(), dir);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
    ASSERT_FALSE(r.output.empty()) << args;
    std::istringstream lines(r.output);
    std::string first;
    std::getline(lines, first);
    EXPECT_LT(first.size(), 120u) << args << ": " << first;
    EXPECT_EQ(r.output.find("[info]"), std::string::npos) << args << ": the game started\n" << r.output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

// Every run logs its seed; without --seed each run has its own, with --seed it is that one.
TEST_F(AppFlags, TheRandomSeedIsLoggedAndDiffersFromRunToRunUnlessGiven) {
  auto seedOf = [&](const std::string& extra) {
    const GameRun r = RunGame("--headless --frames 1 " + extra + " " + DataDir(), dir);
    EXPECT_EQ(r.code, 0) << r.output;
    const std::string mark = "random seed: ";
    const std::size_t at = r.output.find(mark);
    if (at == std::string::npos) return std::string("(none)");
    return r.output.substr(at + mark.size(), r.output.find('\n', at) - at - mark.size());
  };
  const std::string a = seedOf(""), b = seedOf("");
  EXPECT_NE(a, "(none)");
  EXPECT_NE(a, b);
  EXPECT_EQ(seedOf("--seed 1234"), "1234");
  EXPECT_EQ(seedOf("--seed " + a), a) << "a logged seed is accepted back";
  EXPECT_EQ(seedOf("--seed 0"), "0");
  EXPECT_EQ(seedOf("--seed 18446744073709551615"), "18446744073709551615");
  // Decimal whatever the leading zeros: the value checked is the value used.
  for (auto [given, used] : {std::pair{"010", "10"}, {"0777", "777"}, {"09", "9"}, {"00", "0"},
                             {"018446744073709551615", "18446744073709551615"}})
    EXPECT_EQ(seedOf(std::string("--seed ") + given), used) << "--seed " << given;
}

// The seed line is there at every log level, on stderr and in game.log; the other info lines
// follow the level.
TEST_F(AppFlags, TheSeedIsLoggedAtEveryLogLevel) {
  for (const char* level : {"info", "warning", "error"}) {
    std::filesystem::remove_all(dir / "data");
    const GameRun r = RunGame(std::string("--headless --frames 3 --seed 4242 --log-level ") + level + " " + DataDir(), dir);
    EXPECT_EQ(r.code, 0) << level << "\n" << r.output;
    EXPECT_NE(r.output.find("random seed: 4242\n"), std::string::npos) << level << "\n" << r.output;
    std::ifstream in(dir / "data" / "game.log");
    std::ostringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("random seed: 4242\n"), std::string::npos) << level << "\n" << log.str();
    EXPECT_EQ(r.output.find("quit after 3 frames") != std::string::npos, std::string(level) == "info") << level;
  }
}

}  // namespace
