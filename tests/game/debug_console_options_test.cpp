// Who gets the debug console and what the game's options do.
#include "support/host_fixture.h"

#include "game/content/game_ui.h"
#include "game/frame/config.h"
#include "game/interface/gui_manager.h"
#include "game/services/haptic_test_screen.h"
#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/frame/level_service.h"
#include "game/frame/registry.h"
#include "game/services/debug_console_options.h"
#include "host/debug_console.h"
#include "host/preferences.h"
#include "host/remote_config.h"
#include "host/log.h"
#include "host/time.h"
#include "spine_fixture.h"

#include <map>
#include <memory>
#include <string>

namespace {

using Halvorn::Config;
using Halvorn::DebugConsoleOptions;
using Halvorn::Registry;

// Each test starts with a fresh registry, config and options object, a remote config without a
// file, and a console of its own to inspect.
class DebugOptionsTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Registry::Reload();
    Config::ResetInstance();
    DebugConsoleOptions::ResetForTests();
    DebugConsoleOptions::SetDebugUserType("");
    host::RemoteConfig::Start(TempDir() / "no-file.json");
    console = &host::DebugConsole::Install();
  }
  // The console goes first, then the options that were registered with it. Time scale and
  // resolution are global, so a test that pauses the game would otherwise freeze the ones after
  // it.
  void TearDown() override {
    host::DebugConsole::Uninstall();
    DebugConsoleOptions::ResetForTests();
    Config::ResetInstance();
    host::RemoteConfig::Stop();
    host::Time::SetTimeScale(1.f);
    Halvorn::GeneralManager::SetResolutionPreset(Halvorn::ResolutionPreset::None);
    HostTest::TearDown();
    Registry::Reload();
  }
  // The config is made before the values are set, and one frame runs afterwards, so a test can
  // call DoAccessSettings straight away.
  void UserType(const char* type) {
    Config::Instance();
    host::RemoteConfig::SetValues(host::Json{{"v1.0_userType", type}});
    Frames(1);
  }
  // Keys look like "Action/Pause". The options are copies, but their get, set and invoke still act
  // on the live game. Indexing the map with an unknown label adds an empty option instead of
  // failing.
  std::map<std::string, host::DebugOption> ByLabel() {
    std::map<std::string, host::DebugOption> m;
    for (auto& o : console->SortedOptions()) m[o.category + "/" + o.Label()] = o;
    return m;
  }
  host::DebugConsole* console = nullptr;
};

// The debug flag lets the console be opened, but the options container depends on the user type.
TEST_F(DebugOptionsTest, DebugFlagAloneEnablesOnlyTheTrigger) {
  Registry::SetDebug(true);
  UserType("player");
  DebugConsoleOptions::DoAccessSettings();
  EXPECT_TRUE(console->TriggerActive());
  EXPECT_TRUE(console->Containers().empty());
}

TEST_F(DebugOptionsTest, OnlyTheExactDebugUserTypeGetsTheOptionsAndOnlyOnce) {
  // The comparison is exact in case and length. The accepted type comes last because access, once
  // given, stays for the rest of the test.
  struct Case {
    const char* type;
    bool options;
  } cases[] = {{"Debug", false}, {"debug ", false}, {"debug", true}};
  for (const auto& c : cases) {
    UserType(c.type);
    DebugConsoleOptions::DoAccessSettings();
    EXPECT_EQ(console->TriggerActive(), c.options) << c.type;
    EXPECT_EQ(console->Containers().size(), c.options ? 1u : 0u) << c.type;
  }
  // Further calls must not register the same options again.
  DebugConsoleOptions::DoAccessSettings();
  DebugConsoleOptions::DoAccessSettings();
  EXPECT_EQ(console->Containers().size(), 1u);
  // A configured value replaces the built-in one.
  DebugConsoleOptions::SetDebugUserType("qa-team");
  EXPECT_EQ(DebugConsoleOptions::DebugUserType(), "qa-team");
}

TEST_F(DebugOptionsTest, WithoutAConsoleOrAccessNothingHappens) {
  // A refused call must not even create the options object.
  DebugConsoleOptions::DoAccessSettings();  // no flag, no user type
  EXPECT_FALSE(console->TriggerActive());
  EXPECT_EQ(DebugConsoleOptions::InstancePtr(), nullptr);
  host::DebugConsole::Uninstall();
  Registry::SetDebug(true);
  DebugConsoleOptions::DoAccessSettings();  // no console: nothing to enable, nothing made
  EXPECT_EQ(host::DebugConsole::Instance(), nullptr);
  EXPECT_EQ(DebugConsoleOptions::InstancePtr(), nullptr);
  // The fixture's pointer is set again because the console it pointed to has been uninstalled.
  console = &host::DebugConsole::Install();
  EXPECT_FALSE(console->TriggerActive()) << "nothing was kept for a console installed later";
}

TEST_F(DebugOptionsTest, LevelOptionReadsTheCurrentLevelAndGoesToTheNumberSet) {
  auto owned = std::make_unique<spine_test::FakeLevels>();
  // The service takes ownership, so the test keeps a plain pointer, valid until the service is
  // replaced at the end.
  spine_test::FakeLevels* levels = owned.get();
  levels->count = 10;
  Halvorn::SetLevelService(std::move(owned));
  // The call record is shared between tests, so entries from earlier ones are removed first.
  spine_test::Calls().clear();
  UserType("debug");
  DebugConsoleOptions::DoAccessSettings();
  auto o = ByLabel();
  host::DebugOption& level = o["Set Level/Level"];
  EXPECT_EQ(level.get(), 1);
  level.set(4);
  EXPECT_EQ(level.get(), 4);
  EXPECT_EQ(Registry::CurrentLevelNo(), 4);
  // Level numbers start at 1 and pack indexes at 0, so level 4 loads index 3, after the current
  // level is unloaded.
  EXPECT_EQ(spine_test::Calls(), (std::vector<std::string>{"unload", "load 3"}));
  // Past the end of the pack the repeat rule picks the level; the number is kept.
  level.set(25);
  EXPECT_EQ(level.get(), 25);
  // The expected index comes from the same rule the game uses; the two checks below only require
  // that it lies within the ten levels of the pack, 0 to 9.
  EXPECT_EQ(spine_test::Calls().back(), "load " + std::to_string(Halvorn::GeneralManager::GetLevelIndex(25, 10)));
  EXPECT_GE(Halvorn::GeneralManager::GetLevelIndex(25, 10), 0);
  EXPECT_LT(Halvorn::GeneralManager::GetLevelIndex(25, 10), 10);
  // Drops the fake so that no later test loads levels through it.
  Halvorn::SetLevelService(nullptr);
}

TEST_F(DebugOptionsTest, OptionsCarryTheirCategoriesAndNames) {
  UserType("debug");
  DebugConsoleOptions::DoAccessSettings();
  std::vector<std::string> labels;
  for (auto& o : console->SortedOptions()) labels.push_back(o.category + "/" + o.Label());
  // The whole list is compared, so a new, renamed or moved option has to be entered here in its
  // sorted place.
  EXPECT_EQ(labels, (std::vector<std::string>{"Set Level/Level", "Level/ProgressGame", "Settings/HapticTest",
                                              "Settings/Reset Data", "Settings/Restart", "Action/Fast",
                                              "Action/Pause", "Action/Resume", "Screen/ResolutionPreset",
                                              "Money/Money"}));
  auto o = ByLabel();
  // The option's value is an index into these names, so their order matters: 6 must stay
  // P_1080x1920, which the resolution test sets by number.
  EXPECT_EQ(o["Screen/ResolutionPreset"].enumValues.size(), 10u);
  EXPECT_EQ(o["Screen/ResolutionPreset"].enumValues[6], "P_1080x1920");
}

TEST_F(DebugOptionsTest, TimeScaleResolutionAndMoneyOptionsAct) {
  UserType("debug");
  DebugConsoleOptions::DoAccessSettings();
  auto o = ByLabel();
  // Fast comes straight after Pause to show that each action sets a fixed scale; multiplying the
  // current scale of 0 would leave it at 0.
  o["Action/Pause"].invoke();
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.f);
  o["Action/Fast"].invoke();
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 3.f);
  o["Action/Resume"].invoke();
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 1.f);

  o["Screen/ResolutionPreset"].set(6);
  EXPECT_EQ(o["Screen/ResolutionPreset"].get(), 6);
  // Index 6 is the 1080 wide preset, so the change has reached the platform window and not just
  // the stored setting.
  EXPECT_EQ(platform->Width(), 1080);

  int updates = 0;
  auto sub = Halvorn::GeneralManager::Instance()->OnMoneyUpdated.Subscribe([&] { ++updates; });
  o["Money/Money"].set(500);
  EXPECT_EQ(Registry::Money(), 500);
  // One set gives one notification, so displays of the balance refresh once.
  EXPECT_EQ(updates, 1);
  // Dropping the store held in memory and reloading the registry forces a read of what was saved;
  // without it the check would only see the value still in memory.
  host::PreferenceStore::ResetInstance();
  Registry::Reload();
  EXPECT_EQ(Registry::Money(), 500) << "saved";
  // The balance is 64 bits wide but the option shows an int: 4294967296 + 7 keeps only 7 in its
  // low 32 bits.
  Registry::SetMoney((std::int64_t{1} << 32) + 7);
  EXPECT_EQ(o["Money/Money"].get(), 7) << "a balance past 32 bits reads as its low 32 bits";
}

TEST_F(DebugOptionsTest, ResetDataEmptiesTheStoreAndManagerlessActionsDoNothing) {
  UserType("debug");
  DebugConsoleOptions::DoAccessSettings();
  // Both values are moved away from their defaults, level 1 and sound on, so that the reset has
  // something to undo.
  Registry::SetCurrentLevelNo(9);
  Registry::SetSoundEnabled(false);
  auto o = ByLabel();
  o["Settings/Reset Data"].invoke();
  EXPECT_EQ(Registry::CurrentLevelNo(), 1);
  EXPECT_TRUE(Registry::SoundEnabled());
  // Capturing starts after the reset, so only the three actions that need a manager are checked
  // for errors.
  host::LogCapture log;
  o["Settings/Restart"].invoke();
  o["Level/ProgressGame"].invoke();
  o["Settings/HapticTest"].invoke();
  Frames(1);
  // No game manager, no UI manager: nothing happens, and nothing is made on the way.
  EXPECT_EQ(Halvorn::GameManager::Instance(), nullptr);
  // Looking up a manager must not create one, and without a UI manager the haptic screen must not
  // appear as a loose object either.
  EXPECT_EQ(Halvorn::GuiManager::Instance(), nullptr);
  EXPECT_EQ(host::FindObject(Halvorn::HapticTestScreen::kObjectName), nullptr);
  EXPECT_EQ(Registry::CurrentLevelNo(), 1);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
}

TEST_F(DebugOptionsTest, HapticTestOpensAndClosesTheGameScreen) {
  UserType("debug");
  DebugConsoleOptions::DoAccessSettings();
  Halvorn::GuiManager* gui = Halvorn::BuildGameUi();
  Frames(1);
  auto o = ByLabel();
  // The same action opens the screen and, invoked again, closes it.
  o["Settings/HapticTest"].invoke();
  ASSERT_NE(gui->HapticTestUI(), nullptr);
  EXPECT_EQ(gui->HapticTestUI()->Name(), Halvorn::HapticTestScreen::kObjectName);
  // One frame passes before the rows are counted, giving the new screen time to fill its content.
  Frames(1);
  auto* screen = gui->HapticTestUI()->GetComponent<Halvorn::HapticUIController>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->Content->Children().empty()) << "rows from the shipped inventory";
  o["Settings/HapticTest"].invoke();
  // The manager must let go of the screen in the same call, with no frame in between, so that the
  // next use opens a new one.
  EXPECT_EQ(gui->HapticTestUI(), nullptr);
}

}  // namespace
