// The game's tunable values: built-in defaults in the settings records, overridden by remote
// configuration each time the service delivers. Created on first use, lives for the process.
#pragma once

#include "game/frame/settings.h"
#include "host/event.h"
#include "host/log.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Halvorn {

class Config {
 public:
  // Asked as the default of every text key; a text equal to it counts as absent.
  static constexpr const char* InvalidString = "_Invalid_";

  static Config& Instance();
  // Drops the instance; the next use makes a fresh one (tests).
  static void ResetInstance();

  // Subscribes to the service's deliveries and reads at once when the service is running.
  Config();
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;

  // True once a read of every key has completed; never set back.
  bool RemoteConfigInited = false;
  // Raised at the end of every read, a failed one included.
  host::Event<> OnRemoteConfigInited;

  const std::optional<std::string>& GetUserType() const { return m_UserType; }
  // Records are replaced whole by a read, never changed: a reader may keep the one it got.
  std::shared_ptr<const InputSettings> GetInputSettings() const { return m_InputSettings; }
  std::shared_ptr<const GameSettings> GetGameSettings() const { return m_GameSettings; }
  std::shared_ptr<const CamSettings> GetCamSettings() const { return m_CamSettings; }
  // None until remote configuration gave one.
  std::shared_ptr<const UnlockRandomEconomy> GetUnlockRandomEconomy() const { return m_UnlockRandom; }
  std::optional<float> GetWatchAndRewardCoinMultiplier() const { return m_WatchAndRewardCoinMultiplier; }
  int GetInitialMoney() const { return m_InitialMoney; }
  std::optional<int> GetIntersititialLevelStart() const { return m_IntersititialLevelStart; }
  std::optional<int> GetIntersititialIntervalSeconds() const { return m_IntersititialIntervalSeconds; }
  std::optional<bool> GetBannerActive() const { return m_BannerActive; }

  // Reads every key in order, taking the valid values. An error stops the read at its key
  // (values taken before it stay), is logged, and leaves RemoteConfigInited as it was;
  // OnRemoteConfigInited is raised all the same. Every read logs only what no earlier read of
  // this config logged: the same values read at creation and again at each delivery are
  // refused with one error, not one per read.
  void ReadConfigValues();

  static bool CheckInvalidInt(int number) { return number >= 0; }
  static bool CheckInvalidFloat(float number) { return number >= 0.f; }
  // Whether the text is a 32-bit decimal integer (surrounding white space and a sign allowed).
  static bool TryParseNumber(std::string_view numberText);
  static std::string RemoveWhitespace(std::string_view input);
  static void Init() {}

 private:
  void OnRemoteConfigLoaded() { ReadConfigValues(); }
  static bool IsValidText(const std::string& text) { return !text.empty() && text != InvalidString; }

  std::shared_ptr<const UnlockRandomEconomy> m_UnlockRandom;
  int m_InitialMoney = 0;
  std::optional<float> m_WatchAndRewardCoinMultiplier;
  std::optional<int> m_IntersititialLevelStart;
  std::optional<int> m_IntersititialIntervalSeconds;
  std::optional<bool> m_BannerActive;
  std::optional<std::string> m_UserType;
  std::shared_ptr<const InputSettings> m_InputSettings;
  std::shared_ptr<const GameSettings> m_GameSettings;
  std::shared_ptr<const CamSettings> m_CamSettings;
  host::Subscription m_loaded;
  host::Log::RepeatFilter m_reported;  // what the reads have logged

  static std::unique_ptr<Config> s_instance;
};

// Points the frame's tunables (initial money, camera blend time) at Config::Instance.
void InstallConfigTunables();

}  // namespace Halvorn
