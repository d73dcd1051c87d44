/*
 * Copies remote configuration values into typed fields, key by key, replacing a field only when
 * the delivered value passes its check. A refused or absent key therefore keeps the value of an
 * earlier read or the built-in default. The constructor and each delivery run the same
 * ReadConfigValues, which ends by raising OnRemoteConfigInited. Level data is passed on to
 * LevelRepository instead of being held here, and InstallConfigTunables offers two of the values
 * to the rest of the frame through callbacks.
 */
#include "game/frame/config.h"

#include "game/frame/json_reader.h"
#include "game/frame/tunables.h"
#include "game/levels/level_repository.h"
#include "host/log.h"
#include "host/remote_config.h"

#include <cctype>
#include <charconv>

namespace Halvorn {

using host::RemoteConfig;

std::unique_ptr<Config> Config::s_instance;

Config& Config::Instance() {
  if (!s_instance) s_instance = std::make_unique<Config>();
  return *s_instance;
}

void Config::ResetInstance() { s_instance.reset(); }

Config::Config()
    : m_InputSettings(std::make_shared<InputSettings>()),
      m_GameSettings(std::make_shared<GameSettings>()),
      m_CamSettings(std::make_shared<CamSettings>()) {
  m_loaded = RemoteConfig::Loaded().Subscribe([this] { OnRemoteConfigLoaded(); });
  // A service already running may have delivered before the subscription above existed, so its
  // current values are read now.
  if (RemoteConfig::IsRunning()) ReadConfigValues();
}

void Config::ReadConfigValues() {
  const host::Log::RepeatFilter::Scope once(m_reported);
  try {
    if (std::string s = RemoteConfig::GetString("v1.0_userType", InvalidString); IsValidText(s)) m_UserType = std::move(s);

    if (int v = RemoteConfig::GetInt("1.0_initialMoney", -1); CheckInvalidInt(v)) m_InitialMoney = v;

    if (std::string s = RemoteConfig::GetString("v1.0_inputSettings", InvalidString); IsValidText(s))
      if (auto r = InputSettings::FromJson(s)) m_InputSettings = std::make_shared<const InputSettings>(std::move(*r));

    if (std::string s = RemoteConfig::GetString("v1.0_gameSettings", InvalidString); IsValidText(s))
      if (auto r = GameSettings::FromJson(s)) m_GameSettings = std::make_shared<const GameSettings>(std::move(*r));

    if (std::string s = RemoteConfig::GetString("v1.0_newUnlockRandom", InvalidString); IsValidText(s)) {
      // Read whole into a new record; the one held stays until the new one is complete.
      auto r = UnlockRandomEconomy::FromJson(s);
      // The other records are skipped when FromJson gives nothing; this one ends the read, so the
      // keys after it keep their old values and RemoteConfigInited is not set by this pass.
      if (!r) throw JsonReadError("the unlock economy text gives no map of items");
      m_UnlockRandom = std::make_shared<const UnlockRandomEconomy>(std::move(*r));
    }

    // The default of -1 marks an absent key, since only values from 0 up are accepted; NaN fails
    // that comparison too.
    if (float v = RemoteConfig::GetFloat("v1.0_watchAndRewardCoinMultiplier", -1.f); CheckInvalidFloat(v))
      m_WatchAndRewardCoinMultiplier = v;

    if (int v = RemoteConfig::GetInt("v1.0_interstitialStart", -1); CheckInvalidInt(v)) m_IntersititialLevelStart = v;

    if (int v = RemoteConfig::GetInt("v1.0_interstitialInterval", -1); CheckInvalidInt(v)) m_IntersititialIntervalSeconds = v;

    // 0 gives false and a positive number true; a negative one leaves the field as it was.
    if (int v = RemoteConfig::GetInt("v1.0_bannerActive", -1); CheckInvalidInt(v)) m_BannerActive = v != 0;

    if (std::string s = RemoteConfig::GetString("v1.0_camSettings", InvalidString); IsValidText(s))
      if (auto r = CamSettings::FromJson(s)) m_CamSettings = std::make_shared<const CamSettings>(std::move(*r));

    // The level pack reports its own problems and never stops the read.
    if (std::string s = RemoteConfig::GetString("v1.0_levels", InvalidString); IsValidText(s))
      LevelRepository::Instance().UpdateFromModel(s, "v1.0_levels");

    RemoteConfigInited = true;
  } catch (const std::exception& e) {
    host::Log::ErrorF("Config ReadConfigValues General with exception: {0} --- innerexception: {1}", e.what(), "");
  }
  OnRemoteConfigInited.Invoke();
}

bool Config::TryParseNumber(std::string_view numberText) {
  std::string_view t = numberText;
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  // from_chars takes a leading minus but no plus, so the plus is dropped here. "+-5" has to be
  // refused by hand, or it would pass as -5.
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && t.front() == '-') return false;
  }
  if (t.empty()) return false;
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // "12a" stops at the a, so end falls short of the text; "2147483648" sets an out-of-range error.
  return ec == std::errc() && end == t.data() + t.size();
}

std::string Config::RemoveWhitespace(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (char c : input)
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
  return out;
}

void InstallConfigTunables() {
  // The lambdas look up Config on each call, so they follow a replaced settings record and a
  // ResetInstance.
  Tunables::SetSource({[] { return Config::Instance().GetInitialMoney(); },
                       [] { return Config::Instance().GetCamSettings()->BlendTime; }});
}

}  // namespace Halvorn
