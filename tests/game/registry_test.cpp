// The preference store's properties, defaults, stored forms, lists and money cache.
#include <fstream>
#include <sstream>

#include "game/frame/registry.h"
#include "host/json.h"
#include "host/log.h"
#include "host/preferences.h"
#include "spine_fixture.h"

using Halvorn::Registry;
using spine_test::SpineTest;

namespace {

// Opens the file anew on each call, so the result is what has reached the disk, not what the store
// holds in memory.
host::Json SavedFile() {
  std::ifstream in(host::PreferenceStore::Instance().File());
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = host::json::Parse(ss.str());
  return j ? *j : host::Json();
}

host::PreferenceStore& Store() { return host::PreferenceStore::Instance(); }

}  // namespace

TEST_F(SpineTest, RegistryFirstStartReadsEveryDefault) {
  // Only this source supplies the 250, so the balance below shows that a missing key falls back to
  // the tunable and not to a fixed number.
  Halvorn::Tunables::SetSource({.initialMoney = [] { return 250; }, .camBlendTime = {}});
  EXPECT_EQ(Registry::CurrentLevelNo(), 1);
  EXPECT_EQ(Registry::Money(), 250);
  EXPECT_TRUE(Registry::SoundEnabled());
  EXPECT_FALSE(Registry::VibrationEnabled());
  EXPECT_EQ(Registry::BestScore(), 0);
  EXPECT_FALSE(Registry::RateusGiven());
  EXPECT_EQ(Registry::LastRateusSeconds(), 0);
  EXPECT_FALSE(Registry::Debug());
  EXPECT_EQ(Registry::NotificationEventState(), std::nullopt);
  EXPECT_EQ(Registry::TimeSpentInApp(), 0);
  EXPECT_EQ(Registry::InterWatchedCount(), 0);
  EXPECT_EQ(Registry::RewardedWatchedCount(), 0);
  EXPECT_FALSE(Registry::FirstInterstitialShowed());
  EXPECT_FALSE(Registry::FirstRewardedActivated());
  EXPECT_TRUE(Registry::OwnedAccessories().empty());
  EXPECT_TRUE(Registry::EquippedAccessories().empty());
  // The initial money is only a default of the read; nothing was written.
  EXPECT_FALSE(Registry::HasKey("MoneyKey"));
}

TEST_F(SpineTest, RegistryWritesEachPropertyUnderItsKeyInItsStoredForm) {
  Registry::SetCurrentLevelNo(7);
  // Too large for 32 bits, so a balance narrowed on its way to the file or back would come out
  // different.
  Registry::SetMoney(1234567890123);
  Registry::SetSoundEnabled(false);
  Registry::SetVibrationEnabled(true);
  Registry::SetBestScore(9);
  Registry::SetRateusGiven(true);
  Registry::SetLastRateusSeconds(60);
  Registry::SetDebug(true);
  Registry::SetTimeSpentInApp(3);
  Registry::SetInterWatchedCount(4);
  Registry::SetRewardedWatchedCount(5);
  Registry::SetFirstInterstitialShowed(true);
  Registry::SetFirstRewardedActivated(true);
  Registry::AddToOwnedAccessories("hat");
  Registry::AddToOwnedAccessories("cape");
  Registry::AddToEquippedAccessories("hat");
  Registry::Save();

  // Flags are stored as 0 or 1, the balance as decimal text, and a list as its identifiers in
  // order with a semicolon after each. The whole file is compared, so a missing key or an extra
  // one fails as well.
  const host::Json expected = {
      {"CurrentLevelKey", 7},        {"MoneyKey", "1234567890123"},    {"SoundPrefKey", 0},
      {"VibrationPrefKey", 1},       {"BestScoreKey", 9},              {"RateusGivenKey", 1},
      {"LastRateusSecondsKey", 60},  {"DebugKey", 1},                  {"TimeSpentInAppKey", 3},
      {"InterWatchedCountKey", 4},   {"RewardedWatchedCountKey", 5},   {"FirstInterstitialShowedKey", 1},
      {"FirstRewardedActivationKey", 1}, {"OwnedAccessoriesKey", "hat;cape;"}, {"EquippedAccessoriesKey", "hat;"},
  };
  EXPECT_EQ(SavedFile(), expected);

  // A new start reads every value back.
  Restart();
  EXPECT_EQ(Registry::CurrentLevelNo(), 7);
  EXPECT_EQ(Registry::Money(), 1234567890123);
  EXPECT_FALSE(Registry::SoundEnabled());
  EXPECT_TRUE(Registry::VibrationEnabled());
  EXPECT_TRUE(Registry::Debug());
  EXPECT_EQ(Registry::OwnedAccessories(), (std::vector<std::string>{"hat", "cape"}));
  EXPECT_EQ(Registry::EquippedAccessories(), (std::vector<std::string>{"hat"}));
}

TEST_F(SpineTest, RegistrySettersReachTheDiskOnlyThroughSave) {
  Registry::SetCurrentLevelNo(4);
  Restart();
  EXPECT_EQ(Registry::CurrentLevelNo(), 1);
  Registry::SetCurrentLevelNo(4);
  Registry::Save();
  Restart();
  EXPECT_EQ(Registry::CurrentLevelNo(), 4);
}

TEST_F(SpineTest, RegistryBoolsReadAnyPositiveIntegerAsTrue) {
  // Each value goes against its property's default: sound is on when unset and -3 turns it off,
  // debug is off when unset and 5 turns it on. Neither result could come from a default.
  Store().SetInt("SoundPrefKey", -3);
  Store().SetInt("DebugKey", 5);
  EXPECT_FALSE(Registry::SoundEnabled());
  EXPECT_TRUE(Registry::Debug());
}

TEST_F(SpineTest, RegistryListsLoadFromTheirText) {
  // Loading skips empty pieces, does not need a closing semicolon and keeps duplicates, so
  // ";;hat;;cape" gives two entries and "hat;hat;" gives hat twice.
  struct Case {
    const char* text;
    std::vector<std::string> list;
  } cases[] = {
      {";;hat;;cape", {"hat", "cape"}},
      {"hat;hat;", {"hat", "hat"}},
      {"", {}},
      {";", {}},
      {"solo", {"solo"}},
  };
  for (const auto& c : cases) {
    Store().SetString("OwnedAccessoriesKey", c.text);
    // The lists live in memory apart from the store, so planted text counts only after a reload.
    Registry::Reload();
    EXPECT_EQ(Registry::OwnedAccessories(), c.list) << c.text;
  }
}

TEST_F(SpineTest, RegistryListOperations) {
  Registry::AddToOwnedAccessories("hat");
  // Adding refuses a second copy, unlike loading, so the size stays 1.
  Registry::AddToOwnedAccessories("hat");
  EXPECT_EQ(Registry::OwnedAccessories().size(), 1u);
  EXPECT_TRUE(Registry::IsOwnedAccessory("hat"));
  EXPECT_FALSE(Registry::IsOwnedAccessory("Hat"));
  EXPECT_FALSE(Registry::IsEquippedAccessory("hat"));

  // A list loaded with a duplicate loses both copies on removal.
  Store().SetString("EquippedAccessoriesKey", "cape;cape;boots;");
  Registry::Reload();
  Registry::RemoveFromEquippedAccessories("cape");
  EXPECT_EQ(Registry::EquippedAccessories(), (std::vector<std::string>{"boots"}));
  Registry::ClearEquippedAccessories();
  EXPECT_TRUE(Registry::EquippedAccessories().empty());

  // List changes stay in memory until Save.
  Registry::AddToOwnedAccessories("scarf");
  // The fallback comes back because the key does not exist yet: adding changed the list but not
  // even the store's memory.
  EXPECT_EQ(Store().GetString("OwnedAccessoriesKey", "absent"), "absent");
  Registry::ClearOwnedAccessories();
  Registry::Save();
  // A cleared list keeps its key in the file; had the key been removed, the fallback would show
  // here.
  EXPECT_EQ(SavedFile().value("OwnedAccessoriesKey", "absent"), "");
  EXPECT_EQ(SavedFile().value("EquippedAccessoriesKey", "absent"), "");
}

TEST_F(SpineTest, RegistryRefusesIdentifiersThatWouldNotSurviveARestart) {
  host::LogCapture log;
  Registry::AddToOwnedAccessories("");
  // The semicolon separates stored entries, so this one would load as two identifiers, hat and
  // cape.
  Registry::AddToOwnedAccessories("hat;cape");
  Registry::AddToEquippedAccessories(";");
  EXPECT_TRUE(Registry::OwnedAccessories().empty());
  EXPECT_TRUE(Registry::EquippedAccessories().empty());
  EXPECT_EQ(log.Count(host::LogLevel::Error), 3);
}

TEST_F(SpineTest, RegistryMoneyTextParsing) {
  // Spaces around the number and a single sign are accepted; other stray characters make the whole
  // text count as 0. One past the largest 64-bit value also gives 0, neither clamped nor wrapped.
  struct Case {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"42", 42},
      {"  42 ", 42},
      {"+42", 42},
      {"-5", -5},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", 0},
      {"12x", 0},
      {"", 0},
      {"+-1", 0},
      {"4 2", 0},
  };
  for (const auto& c : cases) {
    Store().SetString("MoneyKey", c.text);
    // Drops the balance cached by the case before, which would otherwise be returned again for
    // this text.
    Registry::Reload();
    EXPECT_EQ(Registry::Money(), c.value) << '"' << c.text << '"';
  }
}

TEST_F(SpineTest, RegistryMoneyCachesOnlyLoadedBalances) {
  // Unparsable text is read again at every get, not cached.
  Store().SetString("MoneyKey", "12x");
  EXPECT_EQ(Registry::Money(), 0);
  Store().SetString("MoneyKey", "30");
  EXPECT_EQ(Registry::Money(), 30);
  // Now cached: the store is not read again.
  Store().SetString("MoneyKey", "31");
  EXPECT_EQ(Registry::Money(), 30);

  // A negative balance is stored as text and read back from the store each time.
  Registry::SetMoney(-5);
  // The text is in the store without a Save; this setter writes there at once, unlike the list
  // changes.
  EXPECT_EQ(Store().GetString("MoneyKey"), "-5");
  EXPECT_EQ(Registry::Money(), -5);
  Store().SetString("MoneyKey", "-6");
  // The -5 was not cached, so the newly planted text shows at once, where the cached 30 above hid
  // the 31.
  EXPECT_EQ(Registry::Money(), -6);
}

TEST_F(SpineTest, RegistryNotificationStateFlushesWhenSet) {
  Registry::SetNotificationEventState(3);
  // Read from the disk with no Save in between: this setter flushes by itself.
  EXPECT_EQ(SavedFile().value("NotificationEventSentKey", -1), 3);
  Registry::SetNotificationEventState(std::nullopt);
  // Neither an absent value nor a negative one replaces the stored 3.
  Registry::SetNotificationEventState(-2);
  EXPECT_EQ(Registry::NotificationEventState(), 3);
  Store().SetInt("NotificationEventSentKey", -7);
  EXPECT_EQ(Registry::NotificationEventState(), std::nullopt);
}

TEST_F(SpineTest, RegistryStartsFromDefaultsWhenTheStoreFileIsDamaged) {
  {
    // The inner block closes the stream, so the broken text is on disk before the restart reads
    // it.
    std::ofstream out(host::PreferenceStore::Instance().File());
    out << "{ not json";
  }
  host::LogCapture log;
  Restart();
  EXPECT_EQ(Registry::CurrentLevelNo(), 1);
  EXPECT_EQ(Registry::Money(), 0);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "damaged"));
}
