// The game's only access to the preference store: one typed property per stored value, the
// owned and equipped accessory lists, and a cached money balance.
//
// Setters write through to the store at once; nothing reaches the disk before Save() (or the
// notification state's own flush). The lists change in memory only and are written by Save().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Halvorn {

class Registry {
 public:
  // Keys; each text equals its constant's name.
  static constexpr const char* CurrentLevelKey = "CurrentLevelKey";
  static constexpr const char* MoneyKey = "MoneyKey";
  static constexpr const char* OwnedAccessoriesKey = "OwnedAccessoriesKey";
  static constexpr const char* EquippedAccessoriesKey = "EquippedAccessoriesKey";
  static constexpr const char* SoundPrefKey = "SoundPrefKey";
  static constexpr const char* VibrationPrefKey = "VibrationPrefKey";
  static constexpr const char* BestScoreKey = "BestScoreKey";
  static constexpr const char* RateusGivenKey = "RateusGivenKey";
  static constexpr const char* LastRateusSecondsKey = "LastRateusSecondsKey";
  static constexpr const char* DebugKey = "DebugKey";
  static constexpr const char* NotificationEventSentKey = "NotificationEventSentKey";
  static constexpr const char* TimeSpentInAppKey = "TimeSpentInAppKey";
  static constexpr const char* InterWatchedCountKey = "InterWatchedCountKey";
  static constexpr const char* RewardedWatchedCountKey = "RewardedWatchedCountKey";
  static constexpr const char* FirstInterstitialShowedKey = "FirstInterstitialShowedKey";
  static constexpr const char* FirstRewardedActivationKey = "FirstRewardedActivationKey";

  static int CurrentLevelNo();  // 1 when absent
  static void SetCurrentLevelNo(int value);

  // Stored as decimal text. Absent: the configured initial money. Text that does not parse
  // reads 0 and is not cached, so every read parses again until a balance is set. Such a text
  // (or an integer under the key, which reads as absent) is reported once with a warning naming
  // the key and the value, and the store's file as it was is copied aside before a save can
  // write a balance over it.
  static std::int64_t Money();
  static void SetMoney(std::int64_t value);

  static bool SoundEnabled();  // true when absent
  static void SetSoundEnabled(bool value);
  static bool VibrationEnabled();
  static void SetVibrationEnabled(bool value);
  static int BestScore();
  static void SetBestScore(int value);
  static bool RateusGiven();
  static void SetRateusGiven(bool value);
  static int LastRateusSeconds();
  static void SetLastRateusSeconds(int value);
  static bool Debug();
  static void SetDebug(bool value);
  // None when absent or negative. Setting a value >= 0 stores it and flushes the store;
  // none or a negative value changes nothing.
  static std::optional<int> NotificationEventState();
  static void SetNotificationEventState(std::optional<int> value);
  static int TimeSpentInApp();
  static void SetTimeSpentInApp(int value);
  static int InterWatchedCount();
  static void SetInterWatchedCount(int value);
  static int RewardedWatchedCount();
  static void SetRewardedWatchedCount(int value);
  static bool FirstInterstitialShowed();
  static void SetFirstInterstitialShowed(bool value);
  static bool FirstRewardedActivated();
  static void SetFirstRewardedActivated(bool value);

  // Accessory lists. Identifiers must be non-empty and free of ";" (the stored separator);
  // others are refused with a logged error. Equality is exact.
  static const std::vector<std::string>& OwnedAccessories();
  static const std::vector<std::string>& EquippedAccessories();
  static void AddToOwnedAccessories(const std::string& accessory);      // once only
  static void AddToEquippedAccessories(const std::string& accessory);   // once only
  static void RemoveFromOwnedAccessories(const std::string& accessory); // every equal entry
  static void RemoveFromEquippedAccessories(const std::string& accessory);
  static bool IsOwnedAccessory(std::string_view accessory);
  static bool IsEquippedAccessory(std::string_view accessory);
  static void ClearOwnedAccessories();
  static void ClearEquippedAccessories();

  static void SetString(std::string_view key, std::string value);
  static bool HasKey(std::string_view key);

  // Writes both lists ("a;b;", empty text for an empty list) and flushes the store.
  static void Save();

  // Forgets the lists and the money cache; the next use loads them again from the store.
  // For tests and for a change of data folder.
  static void Reload();

 private:
  static int GetInt(const char* key, int def);
  static bool GetBool(const char* key, bool def);
  static void SetInt(const char* key, int value);
  static void SetBool(const char* key, bool value);
};

}  // namespace Halvorn
