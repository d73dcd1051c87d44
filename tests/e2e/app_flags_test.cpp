// The executable's command line: good runs exit 0, bad flags exit 2 with a message.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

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
    dir = std::filesystem::temp_directory_path() /
          ("lumenrush-app-" + std::to_string(::getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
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

TEST_F(AppFlags, HelpExitsZero) {
  const GameRun r = RunGame("--help", dir);
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.output.find("--data-dir"), std::string::npos);
}

TEST_F(AppFlags, BadFlagsExitTwoWithAMessage) {
  for (const char* args : {"--no-such-flag", "--frames -3", "--frames lots", "--size 10x10", "--size 99999999999x960",
                           "--size 540x", "--size x960", "--size 540x960x2", "--log-level loud", "--seed minus",
                           "--remote-config /no/such/file.json", "extra-positional"}) {
    const GameRun r = RunGame(std::string(args) + " --headless --frames 1 " + DataDir(), dir);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
    EXPECT_FALSE(r.output.empty()) << args;
  }
}

}  // namespace
