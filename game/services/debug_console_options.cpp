/*
 * Decides who gets the debug console and supplies the options it offers. DoAccessSettings compares
 * the configured user type with DebugUserType and, on a match, AddOptions creates the one
 * container and hands it to the console. Options then describes the entries with callbacks into
 * that container, which forward to the managers, the preference store or the time scale. Two
 * process-wide values back this: the container and the user type override.
 */
#include "game/services/debug_console_options.h"

#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/interface/gui_manager.h"
#include "host/json.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/resources.h"
#include "host/time.h"

#include <optional>

namespace Halvorn {

namespace {

std::shared_ptr<DebugConsoleOptions>& Stored() {
  static std::shared_ptr<DebugConsoleOptions> s;
  return s;
}

std::optional<std::string>& UserTypeOverride() {
  static std::optional<std::string> s;
  return s;
}

}  // namespace

// An override wins over the resource, and the resource over the built-in value. An absent resource
// falls back without a message; one that does not parse to an object, or lacks a non-empty text,
// logs an error first.
std::string DebugConsoleOptions::DebugUserType() {
  if (UserTypeOverride()) return *UserTypeOverride();
  if (auto text = host::Resources::LoadText("DebugSettings")) {
    auto j = host::json::Parse(*text);
    std::string value;
    if (j && j->is_object() && host::json::ReadMember(*j, "DebugUserType", value) && !value.empty()) return value;
    host::Log::Error("DebugSettings: no DebugUserType text; using the built-in value");
  }
  return kDefaultDebugUserType;
}

void DebugConsoleOptions::SetDebugUserType(std::string value) {
  if (value.empty())
    UserTypeOverride().reset();
  else
    UserTypeOverride() = std::move(value);
}

void DebugConsoleOptions::DoAccessSettings() {
  const bool debug = Registry::Debug();
  const auto& userType = Config::Instance().GetUserType();
  // A user type that is not set never matches, as has_value is tested first.
  const bool special = userType.has_value() && *userType == DebugUserType();
  if (debug || special) {
    SetTriggerActive(true);
    if (special) AddOptions();
  }
}

void DebugConsoleOptions::SetTriggerActive(bool active) {
  if (host::DebugConsole* console = host::DebugConsole::Instance()) console->SetTriggerActive(active);
}

// Stored keeps a shared reference, so the container that the option callbacks point to is not
// freed while it is registered here. A second call returns at once, which keeps the options from
// being added twice.
void DebugConsoleOptions::AddOptions() {
  if (Stored()) return;
  Stored() = std::make_shared<DebugConsoleOptions>();
  if (host::DebugConsole* console = host::DebugConsole::Instance()) console->AddOptions(Stored());
}

DebugConsoleOptions* DebugConsoleOptions::InstancePtr() { return Stored().get(); }
void DebugConsoleOptions::ResetForTests() { Stored().reset(); }

// The callbacks capture this, so the returned list may be used only while the container exists.
// Current values are fetched through get when asked for, not copied when the list is built.
std::vector<host::DebugOption> DebugConsoleOptions::Options() {
  using K = host::DebugOption::Kind;
  std::vector<host::DebugOption> o;
  auto intOption = [&](std::string category, std::string display, std::string member, std::function<int()> get,
                       std::function<void(int)> set) {
    host::DebugOption d;
    d.category = std::move(category);
    d.displayName = std::move(display);
    d.memberName = std::move(member);
    d.kind = K::Int;
    d.get = std::move(get);
    d.set = std::move(set);
    o.push_back(std::move(d));
  };
  auto action = [&](std::string category, std::string display, std::string member, std::function<void()> run) {
    host::DebugOption d;
    d.category = std::move(category);
    d.displayName = std::move(display);
    d.memberName = std::move(member);
    d.kind = K::Action;
    d.invoke = std::move(run);
    o.push_back(std::move(d));
  };
  intOption("Set Level", "Level", "LevelNo", [this] { return LevelNo(); }, [this](int v) { SetLevelNo(v); });
  action("Level", "", "ProgressGame", [this] { ProgressGame(); });
  action("Settings", "Reset Data", "ResetData", [this] { ResetData(); });
  action("Settings", "", "Restart", [this] { Restart(); });
  action("Settings", "", "HapticTest", [this] { HapticTest(); });
  action("Action", "", "Resume", [this] { Resume(); });
  action("Action", "", "Pause", [this] { Pause(); });
  action("Action", "", "Fast", [this] { Fast(); });
  {
    host::DebugOption d;
    d.category = "Screen";
    d.memberName = "ResolutionPreset";
    d.kind = K::Enum;
    d.get = [this] { return ResolutionPreset(); };
    d.set = [this](int v) { SetResolutionPreset(v); };
    // The position of a name in enumValues matches its enumerator's number, which get and set
    // exchange, so the names must be added in order from 0.
    for (int i = 0; i < kResolutionPresetCount; ++i)
      d.enumValues.push_back(ResolutionPresetName(static_cast<Halvorn::ResolutionPreset>(i)));
    o.push_back(std::move(d));
  }
  intOption("Money", "", "Money", [this] { return Money(); }, [this](int v) { SetMoney(v); });
  return o;
}

int DebugConsoleOptions::LevelNo() const { return GeneralManager::Instance()->GetCurrentLevelNo(); }
void DebugConsoleOptions::SetLevelNo(int value) { GeneralManager::Instance()->GoToLevel(value); }

// Without a game manager the action does nothing; Restart and HapticTest guard their managers in
// the same way.
void DebugConsoleOptions::ProgressGame() {
  if (GameManager* gm = GameManager::Instance()) gm->ProgressGame();
}

void DebugConsoleOptions::ResetData() {
  // Straight to the store, as the testers expect: what Registry holds in memory stays in use.
  host::PreferenceStore::Instance().DeleteAll();
}

void DebugConsoleOptions::Restart() {
  if (GameManager* gm = GameManager::Instance()) gm->Restart();
}

void DebugConsoleOptions::HapticTest() {
  if (GuiManager* gui = GuiManager::Instance()) gui->HapticTest();
}

// These three set the scale outright and do not multiply it, so Fast after Pause gives 3, and
// Resume gives 1 after either.
void DebugConsoleOptions::Resume() { host::Time::SetTimeScale(1.f); }
void DebugConsoleOptions::Pause() { host::Time::SetTimeScale(0.f); }
void DebugConsoleOptions::Fast() { host::Time::SetTimeScale(3.f); }

int DebugConsoleOptions::ResolutionPreset() const {
  return static_cast<int>(GeneralManager::GetResolutionPreset());
}
void DebugConsoleOptions::SetResolutionPreset(int value) {
  // The namespace is spelled out because inside the class the plain name means the member
  // function, not the enumeration.
  GeneralManager::SetResolutionPreset(static_cast<Halvorn::ResolutionPreset>(value));
}

// A balance of 3,000,000,000 reads as -1,294,967,296, and 4,294,967,301 reads as 5.
int DebugConsoleOptions::Money() const {
  // Narrowed to its low 32 bits, as the console shows 32-bit integers.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(Registry::Money())));
}
void DebugConsoleOptions::SetMoney(int value) { GeneralManager::Instance()->UpdateMoney(value, true); }

}  // namespace Halvorn
