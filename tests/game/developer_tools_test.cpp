// The versions record, the developer keys and the resolution presets.
#include "support/host_fixture.h"

#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/frame/versions.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/time.h"

#include <string>
#include <vector>

namespace {

using Halvorn::GeneralManager;
using Halvorn::HalvornVersions;
using Halvorn::ResolutionPreset;

// Gathers error-level log lines in errors, while the versions record, the preset, the data
// directory and the registry are static state that outlives a test. TearDown puts them back so
// that one test's settings do not reach the next.
class DeveloperToolsTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Halvorn::Registry::Reload();
    // The sink's lambda holds this, so it has to be removed in TearDown before the fixture goes
    // away. Levels other than Error are dropped, which lets the tests count errors exactly.
    sink = host::Log::AddSink([this](host::LogLevel level, std::string_view text) {
      if (level == host::LogLevel::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    host::Log::RemoveSink(sink);
    GeneralManager::SetVersions(HalvornVersions{});
    GeneralManager::SetResolutionPreset(ResolutionPreset::None);
    host::Resources::SetDataDir(dataDir);
    HostTest::TearDown();
    Halvorn::Registry::Reload();
  }
  // Puts the default record back first, so a field missing from text shows its default and not a
  // value left by an earlier Read. The text is given as an override under the versions file name,
  // so no file has to be written.
  void Read(const char* text) {
    GeneralManager::SetVersions(HalvornVersions{});
    host::Resources::OverrideText(GeneralManager::VersionsFileName, text);
    GeneralManager::ReadVersionsFile();
  }
  std::vector<std::string> errors;
  std::uint64_t sink = 0;
  // Initialised when the fixture is constructed, before a test body can change the directory, so
  // it holds the path to return to.
  std::filesystem::path dataDir = host::Resources::DataDir();
};

TEST_F(DeveloperToolsTest, VersionsTextFillsTheRecordOrLeavesTheDefaults) {
  Read(R"({"GameVersion": 7})");
  EXPECT_EQ(GeneralManager::Versions().Version, "0.1");
  EXPECT_EQ(GeneralManager::Versions().GameVersion, 7);
  EXPECT_EQ(GeneralManager::Versions().iOSBuild, 0);
  EXPECT_TRUE(errors.empty());

  Read("");
  EXPECT_EQ(GeneralManager::Versions().GameVersion, 1);
  EXPECT_TRUE(errors.empty()) << "an empty text is no error";

  Read("null");
  EXPECT_EQ(GeneralManager::Versions().Version, "0.1") << "a null record still gives a record";

  // The error list is not cleared between reads, so this failure is entry 0 and the missing file
  // further down is entry 1.
  Read("not json");
  EXPECT_EQ(GeneralManager::Versions().GameVersion, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Versions parse error: HalvornVersions!!");

  // The override from the last Read is still set and has to go before the read can turn to the
  // data directory, which here holds no versions file.
  host::Resources::ClearOverrides();
  host::Resources::SetDataDir(TempDir());
  GeneralManager::ReadVersionsFile();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "Versions file could not opened: HalvornVersions");
}

TEST_F(DeveloperToolsTest, ShippedVersionsAndTheWriterFormat) {
  host::Resources::SetDataDir(dataDir);
  GeneralManager::ReadVersionsFile();
  EXPECT_TRUE(errors.empty());
  HalvornVersions v;
  EXPECT_EQ(v.ToJson(), R"({"Version":"0.1","GameVersion":1,"iOSBuild":0})");
}

TEST_F(DeveloperToolsTest, F2NamesTheShotByPresetAndLevel) {
  GeneralManager::Instance();
  Halvorn::Registry::SetCurrentLevelNo(12);
  struct Case {
    ResolutionPreset preset;
    const char* file;
  } cases[] = {{ResolutionPreset::None, "None_12.png"}, {ResolutionPreset::SS_621x1104, "SS_621x1104_12.png"}};
  for (const auto& c : cases) {
    GeneralManager::SetResolutionPreset(c.preset);
    // Requests pile up over the loop, so each case compares with the count just before its key
    // press: 0 to 1, then 1 to 2.
    const std::size_t before = platform->ScreenshotRequests().size();
    platform->QueueKey(host::Key::F2);
    Frames(2);
    ASSERT_EQ(platform->ScreenshotRequests().size(), before + 1) << c.file;
    EXPECT_EQ(platform->ScreenshotRequests().back().first.filename(), c.file);
    EXPECT_EQ(platform->ScreenshotRequests().back().second, 2) << "twice the screen resolution";
  }
}

TEST_F(DeveloperToolsTest, F1AndF2TogetherStartOnlyTheSeries) {
  GeneralManager::Instance();
  // One input frame carries both keys, so they count as pressed in the same frame and not one
  // after the other.
  host::InputFrame both;
  both.keysPressed = {host::Key::F1, host::Key::F2};
  platform->QueueFrame(both);
  Frames(3);
  EXPECT_TRUE(platform->ScreenshotRequests().empty());
}

TEST_F(DeveloperToolsTest, PresetsSetTheWindowAndNoneOnlyStores) {
  GeneralManager::SetResolutionPreset(ResolutionPreset::P_1080x1920);
  EXPECT_EQ(platform->Width(), 1080);
  EXPECT_EQ(platform->Height(), 1920);
  GeneralManager::SetResolutionPreset(ResolutionPreset::None);
  EXPECT_EQ(GeneralManager::GetResolutionPreset(), ResolutionPreset::None);
  EXPECT_EQ(platform->Width(), 1080);
  // 42 has no enumerator. It is stored all the same, its name falls back to the number, and the
  // window keeps 1080 by 1920.
  GeneralManager::SetResolutionPreset(static_cast<ResolutionPreset>(42));
  EXPECT_EQ(Halvorn::ResolutionPresetName(GeneralManager::GetResolutionPreset()), "42");
  EXPECT_EQ(platform->Height(), 1920);
}

TEST_F(DeveloperToolsTest, TimeScaleSwitches) {
  GeneralManager::PauseGame();
  EXPECT_TRUE(GeneralManager::IsGamePaused());
  // Called straight from the paused state: the scale is set to 3 with no resume in between.
  GeneralManager::FastGame();
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 3.f);
  GeneralManager::ResumeGame();
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 1.f);
}

}  // namespace
