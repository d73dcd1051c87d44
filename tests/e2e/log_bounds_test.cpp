// What bad remote files leave in the log, through the real start-up (the config reads the values
// when it is made and again at the delivery): a NUL byte refuses the file, each refusal is logged
// once, a megabyte token gives a short line that still says where, and level 1 is played to its
// level-passed screen all the same. Then the executable itself: game.log stays within its bound
// with a 64 MB log from before and a 10 MB level id.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "support/level_packs.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_repository.h"
#include "host/log.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "real_game_fixture.h"
#include "support/host_fixture.h"

namespace {

using Halvorn::Config;
using Halvorn::GameState;
using Halvorn::LevelRepository;
using host::Json;
using host::LogLevel;

using level_packs::BuiltInPack;

// The built-in pack with level 4 given an id of idBytes bytes and a band slower than the game
// takes; *band is set to the band's index among the level's objects.
Json PackWithLongIdAndRefusedBand(std::size_t idBytes, std::size_t* band) {
  Json pack = BuiltInPack();
  Json& level = pack["Levels"][3];
  level["Id"] = std::string(idBytes, 'x');
  Json& objects = level["Objects"];
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (objects[i]["T"] == "Band") {
      objects[i]["C"][0]["D"]["SpeedEffect"] = -5;
      *band = i;
      return pack;
    }
  ADD_FAILURE() << "level 4 of the built-in pack has no band";
  return pack;
}

// One remote file per case; what its one error must say.
struct BadFile {
  const char* name;
  std::string text;
  std::string logged;
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

BadFile NulAfterTheDocument() {
  using namespace std::string_literals;
  return {"NulAfterTheDocument", "{\"1.0_initialMoney\": 777}\0{\"1.0_initialMoney\": 5}"s,
          "unexpected NUL byte; expected end of input); keeping the values as they were"};
}

BadFile CutOffInsideA5MBString() {
  return {"CutOffInsideA5MBString", "{\"v1.0_gameSettings\": \"" + std::string(5'000'000, 'a'),
          "(v1.0_gameSettings: [json.exception.parse_error.101] parse error at line 1, column 5000024: syntax error "
          "while parsing value - invalid string: missing closing quote; last read: \"\"" +
              std::string(63, 'a') + "\"... (5000001 bytes)); keeping the values as they were"};
}

BadFile RefusedGameSettings() {
  return {"RefusedGameSettings", R"({"v1.0_gameSettings": {"ForwardSpeed": 1e30}})",
          "Config ReadConfigValues General with exception: GameSettings.ForwardSpeed: 1e+30 is above 30"};
}

BadFile PackWith1MBLevelId() {
  std::size_t band = 0;
  const Json pack = PackWithLongIdAndRefusedBand(1'000'000, &band);
  return {"PackWith1MBLevelId", Json{{"v1.0_levels", pack.dump()}}.dump(),
          "LevelPack parse exception:v1.0_levels: Levels[3] (\"" + std::string(64, 'x') + "\"... (1000000 bytes)).Objects[" +
              std::to_string(band) + "] (Band).BandData.SpeedEffect: -5 is below -0.75"};
}

class BadRemoteFile : public real_game::RealGameTest, public testing::WithParamInterface<BadFile> {
 protected:
  void BeforeStart() override {
    const auto file = TempDir() / "remote-config.json";
    std::ofstream(file, std::ios::binary) << GetParam().text;
    log.emplace();
    host::RemoteConfig::Start(file);
  }
  std::optional<host::LogCapture> log;
};

TEST_P(BadRemoteFile, IsRefusedWithOneShortErrorAndLevelOneStillPlaysToTheLevelPassedScreen) {
  ASSERT_NE(Halvorn::GameManager::Instance(), nullptr);
  ASSERT_EQ(Game().GameState(), GameState::MainMenu);
  ASSERT_EQ(Halvorn::LevelLoader::LoadedLevel()->Id(), "level-01");
  // The built-in values are in use: nothing of the file was taken.
  EXPECT_EQ(Config::Instance().GetInitialMoney(), 0);
  EXPECT_FLOAT_EQ(Config::Instance().GetGameSettings()->ForwardSpeed, 3.f);
  EXPECT_EQ(LevelRepository::Instance().GetLevel(3)->Id, "level-04");

  PlayToTheLevelPassedScreen(60 * 120, "LEVEL 1 COMPLETED");
  if (HasFatalFailure()) return;
  int errors = 0;
  for (const auto& e : log->Entries()) {
    EXPECT_LT(e.text.size(), 1024u) << e.text.substr(0, 1024);
    if (e.level != LogLevel::Error) continue;
    ++errors;
    EXPECT_NE(e.text.find(GetParam().logged), std::string::npos) << e.text;
  }
  EXPECT_EQ(errors, 1) << "one error for the one refusal";
}

INSTANTIATE_TEST_SUITE_P(RemoteFiles, BadRemoteFile,
                         testing::Values(NulAfterTheDocument(), CutOffInsideA5MBString(), RefusedGameSettings(),
                                         PackWith1MBLevelId()),
                         [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The executable, as a player starts it: game.log in its data folder.
class GameLogOfTheExecutable : public testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::FreshTestDir("lumenrush-log");
    std::filesystem::create_directories(dir / "data");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Starts the game headless for a few frames with this remote file; returns its exit code.
  int Start(const std::filesystem::path& remote) {
    const std::string cmd = std::string("'") + LUMENRUSH_APP + "' --headless --frames 30 --data-dir '" +
                            (dir / "data").string() + "' --remote-config '" + remote.string() + "' >'" +
                            (dir / "output.txt").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) longest = std::max(longest, line.size());
    return longest;
  }
  std::filesystem::path dir;
};

TEST_F(GameLogOfTheExecutable, StaysWithinItsBoundWithAnOldLogOf64MBAndA10MBLevelId) {
  const auto log = dir / "data" / "game.log";
  const auto older = dir / "data" / "game.log.1";
  {
    std::ofstream out(log, std::ios::binary);
    const std::string line = "[info] an old line" + std::string(81, '.') + "\n";
    for (int i = 0; i < 64 * 1024 * 1024 / 100; ++i) out << line;
  }
  std::size_t band = 0;
  const auto remote = dir / "remote-config.json";
  std::ofstream(remote, std::ios::binary) << Json{{"v1.0_levels", PackWithLongIdAndRefusedBand(10'000'000, &band).dump()}}.dump();

  for (int start = 1; start <= 3; ++start) {
    ASSERT_EQ(Start(remote), 0) << Read(dir / "output.txt").substr(0, 2000);
    const std::string now = Read(log);
    EXPECT_LE(std::filesystem::file_size(older), host::Log::kMaxFileBytes);
    EXPECT_LE(now.size(), 4096u * start) << "start " << start;
    EXPECT_LT(LongestLine(now), 400u);
    std::size_t refusals = 0;
    for (std::size_t at = now.find("LevelPack parse exception:v1.0_levels: Levels[3]"); at != std::string::npos;
         at = now.find("LevelPack parse exception:v1.0_levels: Levels[3]", at + 1))
      ++refusals;
    EXPECT_EQ(refusals, static_cast<std::size_t>(start)) << "one refusal per start";
    EXPECT_NE(now.find("(10000000 bytes)).Objects[" + std::to_string(band) + "] (Band).BandData.SpeedEffect: -5"),
              std::string::npos);
  }
  // What stays of the old log is its end.
  const std::string kept = Read(older);
  EXPECT_EQ(kept.rfind("[info] an old line", 0), 0u);
  EXPECT_EQ(kept.find("[info] an old line", kept.size() - 100), kept.size() - 100);
}

}  // namespace
