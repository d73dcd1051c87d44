// Config over the remote-configuration service: defaults, the read order and its failure,
// valid and invalid values per key, partial records, the economy and the level pack key.
#include <gtest/gtest.h>

#include <climits>

#include "game/frame/config.h"
#include "game/frame/tunables.h"
#include "game/levels/level_repository.h"
#include "host/log.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "support/host_fixture.h"
#include "support/level_packs.h"

using Halvorn::CamSettings;
using Halvorn::Config;
using Halvorn::GameSettings;
using Halvorn::LevelRepository;
using host::Json;
using host::LogCapture;
using host::LogLevel;
using host::RemoteConfig;
using testing_support::HostTest;

namespace {

// The level id serves as a marker: a test that still reads "built-in" knows that no remote pack
// has replaced this one.
constexpr const char* kBuiltIn = R"({"Levels":[{"Id":"built-in"}]})";
// Start of the error that Config logs when a read is cut short. The refusal text follows it
// directly, so the tests can append the expected refusal and search for the joined string.
constexpr const char* kReadError = "Config ReadConfigValues General with exception: ";

// Gives each test a new Config and LevelRepository over a running service that has no values.
// Tests that need the very first read to happen under their control stop the service and make the
// config before starting it again.
class ConfigTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The pack is put in place before the repository is reset, so that the instance made next
    // finds this text and not the game's own levels.
    host::Resources::OverrideText(LevelRepository::kResourceName, kBuiltIn);
    LevelRepository::ResetInstance();
    Config::ResetInstance();
    RemoteConfig::Start(TempDir() / "no-file.json");
  }
  void TearDown() override {
    // Both singletons outlive a test body, so they are reset here as well; otherwise values
    // delivered in one test could show up in the next.
    Config::ResetInstance();
    LevelRepository::ResetInstance();
    RemoteConfig::Stop();
    HostTest::TearDown();
  }
  // Makes the config and counts its notifications.
  Config& Make() {
    // With the service running, this first use of the instance reads the values at once, before
    // the subscription below exists. That read is therefore not in the count; only later
    // deliveries are.
    Config& c = Config::Instance();
    m_sub = c.OnRemoteConfigInited.Subscribe([this] { ++notified; });
    return c;
  }
  // A config made anew from the defaults, before the service starts without a file.
  Config& MakeAfresh() {
    // The service has to be stopped first. A config made while it runs reads straight away and
    // sets RemoteConfigInited, and since that flag survives later failed reads, a test could no
    // longer tell whether its own delivery succeeded.
    RemoteConfig::Stop();
    Config::ResetInstance();
    Config& c = Make();
    RemoteConfig::Start(TempDir() / "no-file.json");
    return c;
  }
  void Deliver(Json values) {
    // Replaces the whole set of values, so a key left out of this delivery is absent even if the
    // last one had it. Config sees the new set only when a frame runs, which is why the frame
    // belongs to the helper.
    RemoteConfig::SetValues(std::move(values));
    Frames(1);
  }
  // Counts deliveries, not successes: a read that fails is announced too.
  int notified = 0;

 private:
  // Held as a member so that the subscription lasts for the whole test and not just for the call
  // to Make.
  host::Subscription m_sub;
};

}  // namespace

TEST_F(ConfigTest, WithoutRemoteValuesEveryRecordKeepsItsDefaults) {
  Config& c = Make();
  EXPECT_TRUE(c.RemoteConfigInited);  // the service was running, so it read at once
  Frames(1);
  // The read made at construction came before the subscription, so this one notification belongs
  // to the delivery that the first frame brings.
  EXPECT_EQ(notified, 1);
  // Settings with no default of their own stay empty until a valid value arrives, so callers can
  // tell "not given" from a real value. The initial money is the exception here and reads as 0.
  EXPECT_FALSE(c.GetUserType().has_value());
  EXPECT_EQ(c.GetInitialMoney(), 0);
  EXPECT_EQ(c.GetUnlockRandomEconomy(), nullptr);
  EXPECT_FALSE(c.GetWatchAndRewardCoinMultiplier().has_value());
  EXPECT_FALSE(c.GetIntersititialLevelStart().has_value());
  EXPECT_FALSE(c.GetIntersititialIntervalSeconds().has_value());
  EXPECT_FALSE(c.GetBannerActive().has_value());
  EXPECT_FLOAT_EQ(c.GetInputSettings()->SideSpeedFactor, 1.f);
  const GameSettings& g = *c.GetGameSettings();
  EXPECT_FLOAT_EQ(g.ForwardSpeed, 3.f);
  EXPECT_EQ(g.StartEvoYears, 1830);
  EXPECT_FLOAT_EQ(g.StartProjectileRange, 10.f);
  EXPECT_FLOAT_EQ(g.StartFireRate, 2.f);
  EXPECT_FLOAT_EQ(g.ProjectileSpeed, 10.f);
  EXPECT_FLOAT_EQ(g.FireRateGain, 0.1f);
  EXPECT_FLOAT_EQ(g.ProjectileRangeGain, 0.1f);
  // These two are asserts because the lines below index up to entry 20, the last of the 21.
  ASSERT_EQ(g.LevelEndArea.LevelEndCollectorCapacities.size(), 21u);
  ASSERT_EQ(g.LevelEndArea.LevelEndCollectorMoneyRewards.size(), 21u);
  EXPECT_EQ(g.LevelEndArea.LevelEndCollectorCapacities[0], 2);
  EXPECT_EQ(g.LevelEndArea.LevelEndCollectorCapacities[20], 600);
  EXPECT_EQ(g.LevelEndArea.LevelEndCollectorMoneyRewards[10], 110);
  EXPECT_EQ(g.EvoGate.GateUnlockLevelRequirements, (std::vector<int>{15, 30, 45}));
  EXPECT_EQ(g.EvoGate.GateEvoRewards, (std::vector<int>{3, 7, 11}));
  const CamSettings& cam = *c.GetCamSettings();
  EXPECT_FLOAT_EQ(cam.BlendTime, 0.5f);
  ASSERT_EQ(cam.Cameras.size(), 3u);
  EXPECT_EQ(cam.Cameras[0].Name, "Main");
  EXPECT_EQ(cam.Cameras[1].Offset, Halvorn::Vec3(0.f, 5.f, -7.f));
  EXPECT_EQ(cam.Cameras[2].Euler, Halvorn::Vec3(20.f, 0.f, 0.f));
  EXPECT_EQ(LevelRepository::Instance().GetLevel(0)->Id, "built-in");
}

TEST_F(ConfigTest, MadeBeforeTheServiceRunsItReadsAtTheFirstDelivery) {
  RemoteConfig::Stop();
  Config& c = Make();
  EXPECT_FALSE(c.RemoteConfigInited);
  RemoteConfig::Start(TempDir() / "no-file.json");
  // This key has no "v" in front, unlike the other keys. The spelling is what the service is asked
  // for, so it must not be tidied up to match them.
  RemoteConfig::SetValues(Json{{"1.0_initialMoney", 250}});
  // Setting values does not push them into Config; until a frame runs the old amount is still
  // held.
  EXPECT_EQ(c.GetInitialMoney(), 0);
  Frames(1);
  EXPECT_TRUE(c.RemoteConfigInited);
  EXPECT_EQ(c.GetInitialMoney(), 250);
  // Starting the service and setting values before the same frame ends in a single delivery, not
  // two.
  EXPECT_EQ(notified, 1);
  RemoteConfig::Refresh();  // every delivery reads again
  Frames(1);
  EXPECT_EQ(notified, 2);
}

TEST_F(ConfigTest, AReadThatFailsAtTheThirdKeyKeepsTheFirstTwoAndStopsThere) {
  // Stopped before the config is made, so that the flag is still clear when the failing delivery
  // arrives.
  RemoteConfig::Stop();
  Config& c = Make();
  RemoteConfig::Start(TempDir() / "no-file.json");
  // Config reads in its own fixed order, user type, initial money, then input settings, whatever
  // the order in this object. The input settings text is cut off in the middle, so it cannot be
  // parsed. The values for the later keys are all good and differ from the defaults, so a read
  // that carried on would be seen.
  const Json values = {{"v1.0_userType", "tester"},
                       {"1.0_initialMoney", 250},
                       {"v1.0_inputSettings", "{\"SideSpeedFactor\": "},
                       {"v1.0_gameSettings", R"({"ForwardSpeed": 9})"},
                       {"v1.0_newUnlockRandom", R"({"default": {"p": 1}})"},
                       {"v1.0_camSettings", R"({"BlendTime": 3})"},
                       {"v1.0_levels", level_packs::PlayablePack({"remote"})}};
  LogCapture log;
  Deliver(values);
  EXPECT_EQ(c.GetUserType(), "tester");
  EXPECT_EQ(c.GetInitialMoney(), 250);
  // From here on each expectation is a default: the failing key changes nothing and the keys after
  // it are never reached. What was read before it is not rolled back.
  EXPECT_FLOAT_EQ(c.GetInputSettings()->SideSpeedFactor, 1.f);
  EXPECT_FLOAT_EQ(c.GetGameSettings()->ForwardSpeed, 3.f);
  EXPECT_EQ(c.GetUnlockRandomEconomy(), nullptr);
  EXPECT_FLOAT_EQ(c.GetCamSettings()->BlendTime, 0.5f);
  EXPECT_EQ(LevelRepository::Instance().GetLevel(0)->Id, "built-in");
  EXPECT_FALSE(c.RemoteConfigInited);
  EXPECT_EQ(notified, 1);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  // A search backwards from position 0 can match only at the start, so this checks that the
  // message begins with the prefix.
  EXPECT_EQ(log.Entries().back().text.rfind(kReadError, 0), 0u);
  EXPECT_NE(log.Entries().back().text.find(" --- innerexception: "), std::string::npos);

  // The same when the service's store fails at that key; a later good read sets the flag.
  Json good = values;
  good["v1.0_inputSettings"] = R"({"SideSpeedFactor": 2})";
  // The text for this key is now valid, so the second error can come only from the service
  // refusing to hand it over.
  RemoteConfig::SimulateUnavailable("v1.0_inputSettings");
  Deliver(good);
  EXPECT_FALSE(c.RemoteConfigInited);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not available"));
  // Clearing the simulated outage lets the same values through, which shows that an earlier
  // failure does not block later reads.
  RemoteConfig::SimulateUnavailable(std::nullopt);
  Deliver(good);
  EXPECT_TRUE(c.RemoteConfigInited);
  EXPECT_FLOAT_EQ(c.GetInputSettings()->SideSpeedFactor, 2.f);
  // Camera settings and levels come after the key that failed, so their new values show that the
  // read now ran to its end.
  EXPECT_FLOAT_EQ(c.GetCamSettings()->BlendTime, 3.f);
  EXPECT_EQ(LevelRepository::Instance().GetLevel(0)->Id, "remote");
  // Three deliveries, two of them failed, and each was announced.
  EXPECT_EQ(notified, 3);

  // Once set, the flag stays after a failed read.
  good["v1.0_gameSettings"] = "[1]";
  Deliver(good);
  // The flag says that some read has succeeded, not that the latest one did. Code that needs to
  // know about the latest read can't use it for that.
  EXPECT_TRUE(c.RemoteConfigInited);
}

TEST_F(ConfigTest, OnlyValidValuesReplaceWhatIsHeld) {
  Config& c = Make();
  // Sets a recognisable value for each plain key; the invalid deliveries below must leave exactly
  // these in place.
  Deliver({{"v1.0_userType", "a"},
           {"1.0_initialMoney", 100},
           {"v1.0_watchAndRewardCoinMultiplier", 1.5},
           {"v1.0_interstitialStart", 3},
           {"v1.0_interstitialInterval", 30},
           {"v1.0_bannerActive", 2}});
  EXPECT_EQ(c.GetUserType(), "a");
  // The banner setting arrives as a number and is kept as a bool: 2 gives true here, and 0 gives
  // false further down.
  EXPECT_EQ(c.GetBannerActive(), true);
  struct Case {
    const char* name;
    Json values;
  };
  // For these plain values -1 and "_Invalid_" stand for "not set", and so does a missing key.
  // Other values below zero and empty text are turned down in the same way. Of the last group, 2.5
  // is not a whole number, 1e12 is far above the largest int of 2147483647, and a JSON true is not
  // taken as a number. The held value stays in each case.
  const Case invalid[] = {
      {"absent", Json::object()},
      {"sentinels", {{"v1.0_userType", "_Invalid_"}, {"1.0_initialMoney", -1}, {"v1.0_watchAndRewardCoinMultiplier", -1},
                     {"v1.0_interstitialStart", -1}, {"v1.0_interstitialInterval", -1}, {"v1.0_bannerActive", -1}}},
      {"empty and negative", {{"v1.0_userType", ""}, {"1.0_initialMoney", -5}, {"v1.0_watchAndRewardCoinMultiplier", -0.5},
                              {"v1.0_interstitialStart", INT_MIN}, {"v1.0_bannerActive", -2}}},
      {"not numbers", {{"1.0_initialMoney", "lots"}, {"v1.0_watchAndRewardCoinMultiplier", "x"},
                       {"v1.0_interstitialStart", 2.5}, {"v1.0_interstitialInterval", 1e12}, {"v1.0_bannerActive", true}}},
  };
  for (const Case& k : invalid) {
    Deliver(k.values);
    EXPECT_EQ(c.GetUserType(), "a") << k.name;
    EXPECT_EQ(c.GetInitialMoney(), 100) << k.name;
    // 1.5 has an exact float form, so a plain comparison is enough here.
    EXPECT_EQ(c.GetWatchAndRewardCoinMultiplier(), 1.5f) << k.name;
    EXPECT_EQ(c.GetIntersititialLevelStart(), 3) << k.name;
    EXPECT_EQ(c.GetIntersititialIntervalSeconds(), 30) << k.name;
    EXPECT_EQ(c.GetBannerActive(), true) << k.name;
    EXPECT_TRUE(c.RemoteConfigInited) << k.name;
  }
  // The lowest values that are accepted: zero is a real setting, and a single space is not empty
  // text, so it is stored as it stands and not trimmed.
  Deliver({{"1.0_initialMoney", 0}, {"v1.0_watchAndRewardCoinMultiplier", 0}, {"v1.0_bannerActive", 0}, {"v1.0_userType", " "}});
  EXPECT_EQ(c.GetInitialMoney(), 0);
  EXPECT_EQ(c.GetWatchAndRewardCoinMultiplier(), 0.f);
  EXPECT_EQ(c.GetBannerActive(), false);
  EXPECT_EQ(c.GetUserType(), " ");
}

TEST_F(ConfigTest, RecordTextsFillFromDefaultsAndReplaceArraysWhole) {
  Config& c = Make();
  // Keeps the record from before the delivery. A read puts a new record in place and does not
  // write into the old one, which the check on this pointer further down depends on.
  auto before = c.GetGameSettings();
  // Member names match without regard to case, since "forwardSpeed" sets ForwardSpeed, and unknown
  // members are passed over. Nested objects may be partial as well: only the row distance of the
  // level end is given here.
  Deliver({{"v1.0_gameSettings", R"({"forwardSpeed": 4, "LevelEndArea": {"DistanceBetweenRows": 8},
                                     "EvoGate": {"GateEvoRewards": [1]}, "Unknown": 5})"},
           {"v1.0_inputSettings", Json{{"SideSpeedFactor", 0.5}}},  // a JSON object instead of text works too
           {"v1.0_camSettings", R"({"Cameras": [{"Name": "Solo", "Offset": {"Y": 2}}, {"Fov": 10}, null]})"}});
  const GameSettings& g = *c.GetGameSettings();
  EXPECT_FLOAT_EQ(g.ForwardSpeed, 4.f);
  EXPECT_EQ(g.StartEvoYears, 1830);
  EXPECT_FLOAT_EQ(g.LevelEndArea.DistanceBetweenRows, 8.f);
  // A sibling of the member that was given, inside the same nested object, still has its default
  // of 10.
  EXPECT_FLOAT_EQ(g.LevelEndArea.DistanceBeforeCollectorsStart, 10.f);
  EXPECT_EQ(g.LevelEndArea.LevelEndCollectorCapacities.size(), 21u);
  // Arrays are not merged by position. The default is 3, 7, 11, and a given list of one entry
  // leaves one entry, not 1, 7, 11.
  EXPECT_EQ(g.EvoGate.GateEvoRewards, std::vector<int>{1});
  EXPECT_EQ(g.EvoGate.GateUnlockLevelRequirements, (std::vector<int>{15, 30, 45}));
  EXPECT_FLOAT_EQ(c.GetInputSettings()->SideSpeedFactor, 0.5f);
  // A reader holding the old record keeps its values.
  EXPECT_FLOAT_EQ(before->ForwardSpeed, 3.f);

  const CamSettings& cam = *c.GetCamSettings();
  // Three entries were sent, but the one without a name and the null are dropped, which leaves
  // only "Solo".
  ASSERT_EQ(cam.Cameras.size(), 1u);
  EXPECT_EQ(cam.Cameras[0].Name, "Solo");
  // An offset with only Y given has 0 for the other two parts; nothing is carried over from the
  // default cameras.
  EXPECT_EQ(cam.Cameras[0].Offset, Halvorn::Vec3(0.f, 2.f, 0.f));
  // Members missing from a camera entry come from the defaults of a single camera, 40 for the
  // field of view and 1500 for the far clip.
  EXPECT_FLOAT_EQ(cam.Cameras[0].Fov, 40.f);
  EXPECT_FLOAT_EQ(cam.Cameras[0].FarClip, 1500.f);
  EXPECT_FLOAT_EQ(cam.BlendTime, 0.5f);
  EXPECT_TRUE(c.RemoteConfigInited);
}

TEST_F(ConfigTest, RecordTextsThatDoNotFitOrHoldNumbersBelowZeroStopTheReadAndNullIsSkipped) {
  Config& c = Make();
  struct Case {
    const char* key;
    const char* text;
  };
  // Each text must refuse its whole record. 1830.5 is not whole, 3000000000 is above the int limit
  // of 2147483647, and 1e39 is above the float limit of about 3.4e38. A number in quotes is not
  // converted. A null is refused for a nested object or list, although a null for the whole game
  // settings or camera settings record is merely skipped.
  const Case bad[] = {
      {"v1.0_gameSettings", "[]"},
      {"v1.0_gameSettings", R"({"StartEvoYears": 1830.5})"},
      {"v1.0_gameSettings", R"({"StartEvoYears": 3000000000})"},
      {"v1.0_gameSettings", R"({"ForwardSpeed": "4"})"},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"LevelEndCollectorCapacities": [1, "x"]}})"},
      {"v1.0_gameSettings", R"({"LevelEndArea": null})"},
      {"v1.0_gameSettings", R"({"EvoGate": {"GateEvoRewards": null}})"},
      {"v1.0_camSettings", R"({"Cameras": {}})"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Euler": [1, 2, 3]}]})"},
      {"v1.0_inputSettings", "5"},
      {"v1.0_inputSettings", R"({"SideSpeedFactor": 1e39})"},
      {"v1.0_newUnlockRandom", R"({"default": {"p": "cheap"}})"},
      {"v1.0_newUnlockRandom", R"({"a": {"pi": 2.5}})"},
      {"v1.0_newUnlockRandom", "[1]"},
      // Numbers that must not be below 0.
      {"v1.0_newUnlockRandom", R"({"default": {"p": -1000}})"},
      {"v1.0_newUnlockRandom", R"({"hats": {"pi": -200}})"},
      {"v1.0_newUnlockRandom", R"({"hats": {"p": 3000000000}})"},
      {"v1.0_gameSettings", R"({"ForwardSpeed": -3})"},
      {"v1.0_gameSettings", R"({"StartEvoYears": -1})"},
      {"v1.0_gameSettings", R"({"StartFireRate": -2})"},
      {"v1.0_gameSettings", R"({"FireRateGain": -0.1})"},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"LevelEndCollectorMoneyRewards": [34, -46]}})"},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"LevelEndCollectorCapacities": [-2]}})"},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"DistanceBetweenRows": -6}})"},
      {"v1.0_gameSettings", R"({"EvoGate": {"GateUnlockLevelRequirements": [15, -30]}})"},
      {"v1.0_gameSettings", R"({"EvoGate": {"GateEvoRewards": [-3]}})"},
      {"v1.0_camSettings", R"({"BlendTime": -0.5})"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Fov": -40}]})"},
      {"v1.0_inputSettings", R"({"SideSpeedFactor": -1})"},
  };
  for (const Case& k : bad) {
    // Made before the service runs, so that only the delivery below reads.
    Config& fresh = MakeAfresh();
    LogCapture log;
    // The levels key is read after all the record keys, so a good pack sent along with the bad
    // record shows whether the read went on: "late" must never become the level in use.
    Deliver({{k.key, k.text}, {"v1.0_levels", level_packs::PlayablePack({"late"})}});
    EXPECT_FALSE(fresh.RemoteConfigInited) << k.key << " " << k.text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, kReadError)) << k.text;
    EXPECT_EQ(LevelRepository::Instance().GetLevel(0)->Id, "built-in") << k.text;
    EXPECT_EQ(fresh.GetUnlockRandomEconomy(), nullptr) << k.text;
    EXPECT_FLOAT_EQ(fresh.GetGameSettings()->ForwardSpeed, 3.f) << k.text;
    // One case sends the rewards 34 and -46. Seeing the default 46 here means that the list is not
    // taken over in part, up to the bad entry or with it.
    EXPECT_EQ(fresh.GetGameSettings()->LevelEndArea.LevelEndCollectorMoneyRewards[1], 46) << k.text;
    EXPECT_FLOAT_EQ(fresh.GetCamSettings()->BlendTime, 0.5f) << k.text;
    EXPECT_EQ(fresh.GetCamSettings()->Cameras.size(), 3u) << k.text;
    EXPECT_FLOAT_EQ(fresh.GetInputSettings()->SideSpeedFactor, 1.f) << k.text;
  }
  (void)c;
  Config& fresh = MakeAfresh();
  LogCapture log;
  // A null record and a text of blanks both count as nothing given. They log no error, the
  // defaults stay and the read still ends as a success.
  Deliver({{"v1.0_gameSettings", "null"}, {"v1.0_inputSettings", "  "}, {"v1.0_camSettings", "null"}});
  EXPECT_TRUE(fresh.RemoteConfigInited);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Each remote number has the range in which the game still plays: its edges are taken, a value
// past either edge refuses the record (named with its value in the log) and the one held stays.
TEST_F(ConfigTest, NumbersOutsideTheRangeWherePlayGoesOnAreRefusedAndTheEdgesTaken) {
  struct Case {
    const char* key;
    const char* text;
    // May be just the beginning of the message, since it is looked for as a part of the logged
    // text. Values appear in short form, so 1e30 is written as 1e+30.
    const char* refusal;  // nullptr: taken
  };
  // Most limits concern one member, but the level end is checked as a sum: distance before the
  // rows plus rows times row distance, at most 2000. The rows are the capacities, 21 by default,
  // so 1874 + 21 x 6 = 2000 is taken and 1875 gives 2001. With an empty capacity list the sum is
  // the distance alone, and 2000 passes. Two distances of 3e38 give 6.6e+39, more than a float can
  // hold, so the sum needs a wider type.
  const Case cases[] = {
      {"v1.0_gameSettings", R"({"ForwardSpeed": 0.1})", nullptr},
      {"v1.0_gameSettings", R"({"ForwardSpeed": 30})", nullptr},
      {"v1.0_gameSettings", R"({"ForwardSpeed": 1e30})", "GameSettings.ForwardSpeed: 1e+30 is above 30"},
      {"v1.0_gameSettings", R"({"ForwardSpeed": 30.5})", "GameSettings.ForwardSpeed: 30.5 is above 30"},
      {"v1.0_gameSettings", R"({"ForwardSpeed": 0})", "GameSettings.ForwardSpeed: 0 is below 0.1"},
      {"v1.0_gameSettings", R"({"ForwardSpeed": 0.09})", "GameSettings.ForwardSpeed: 0.09 is below 0.1"},
      {"v1.0_gameSettings", R"({"StartEvoYears": 2147483647, "StartFireRate": 0, "FireRateGain": 3e38})", nullptr},
      {"v1.0_gameSettings", R"({"StartFireRate": 3e38})", nullptr},
      {"v1.0_gameSettings", R"({"StartProjectileRange": 0})", nullptr},
      {"v1.0_gameSettings", R"({"StartProjectileRange": 1000})", nullptr},
      {"v1.0_gameSettings", R"({"StartProjectileRange": 1e20})", "GameSettings.StartProjectileRange: 1e+20 is above 1000"},
      {"v1.0_gameSettings", R"({"ProjectileSpeed": 1})", nullptr},
      {"v1.0_gameSettings", R"({"ProjectileSpeed": 3e38})", nullptr},
      {"v1.0_gameSettings", R"({"ProjectileSpeed": 0})", "GameSettings.ProjectileSpeed: 0 is below 1"},
      {"v1.0_gameSettings", R"({"ProjectileSpeed": 0.5})", "GameSettings.ProjectileSpeed: 0.5 is below 1"},
      {"v1.0_gameSettings", R"({"ProjectileRangeGain": 10})", nullptr},
      {"v1.0_gameSettings", R"({"ProjectileRangeGain": 11})", "GameSettings.ProjectileRangeGain: 11 is above 10"},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"DistanceBetweenRows": 0, "DistanceBeforeCollectorsStart": 0}})", nullptr},
      // The level end's whole area, up to its finish arch after the last row: 1874 + 21 rows x 6.
      {"v1.0_gameSettings", R"({"LevelEndArea": {"DistanceBeforeCollectorsStart": 1874}})", nullptr},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"DistanceBeforeCollectorsStart": 1875}})",
       "GameSettings.LevelEndArea: DistanceBeforeCollectorsStart 1875 + 21 rows x DistanceBetweenRows 6 reach 2001 past the "
       "level end, more than 2000"},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"LevelEndCollectorCapacities": [], "DistanceBeforeCollectorsStart": 2000}})",
       nullptr},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"DistanceBetweenRows": 100}})",
       "GameSettings.LevelEndArea: DistanceBeforeCollectorsStart 10 + 21 rows x DistanceBetweenRows 100 reach 2110"},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"DistanceBetweenRows": 3e38, "DistanceBeforeCollectorsStart": 3e38}})",
       "GameSettings.LevelEndArea: DistanceBeforeCollectorsStart 3e+38 + 21 rows x DistanceBetweenRows 3e+38 reach 6.6e+39"},
      {"v1.0_inputSettings", R"({"SideSpeedFactor": 0.001})", nullptr},
      {"v1.0_inputSettings", R"({"SideSpeedFactor": 3e38})", nullptr},
      {"v1.0_inputSettings", R"({"SideSpeedFactor": 0})", "InputSettings.SideSpeedFactor: 0 is not above 0"},
      {"v1.0_camSettings", R"({"BlendTime": 0})", nullptr},
      {"v1.0_camSettings", R"({"BlendTime": 10})", nullptr},
      {"v1.0_camSettings", R"({"BlendTime": 1e30})", "CamSettings.BlendTime: 1e+30 is above 10"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Fov": 1}, {"Name": "B", "Fov": 179}]})", nullptr},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Fov": 0}]})", "CamSettings.Cameras[0].Fov: 0 is below 1"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Fov": 0.5}]})", "CamSettings.Cameras[0].Fov: 0.5 is below 1"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A"}, {"Name": "B", "Fov": 180}]})",
       "CamSettings.Cameras[1].Fov: 180 is above 179"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Fov": 179.5}]})", "CamSettings.Cameras[0].Fov: 179.5 is above 179"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "FarClip": 0.31}]})", nullptr},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "FarClip": 0.3}]})", "CamSettings.Cameras[0].FarClip: 0.3 is not above 0.3"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Offset": {"Y": 3, "Z": -1499}}]})", nullptr},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Offset": {"Z": -1500}}]})",
       "CamSettings.Cameras[0]: the offset's length 1500 is not inside the far clip 1500"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Offset": {"X": 3e38, "Y": 3e38}}]})",
       "CamSettings.Cameras[0]: the offset's length"},
      // The camera manager makes a default "Main" when a level loads without one.
      {"v1.0_camSettings", R"({"Cameras": []})", nullptr},
  };
  for (const Case& k : cases) {
    // A new config for each case, so that the flag, the errors and the values seen below come from
    // this one delivery.
    Config& c = MakeAfresh();
    LogCapture log;
    Deliver({{k.key, k.text}});
    if (!k.refusal) {
      EXPECT_TRUE(c.RemoteConfigInited) << k.text;
      EXPECT_EQ(log.Count(LogLevel::Error), 0) << k.text;
      continue;
    }
    EXPECT_FALSE(c.RemoteConfigInited) << k.text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(kReadError) + k.refusal)) << k.text;
    // Whichever record was refused, all three must still have their defaults, as each case sends
    // only one key.
    EXPECT_FLOAT_EQ(c.GetGameSettings()->ForwardSpeed, 3.f) << k.text;
    EXPECT_FLOAT_EQ(c.GetInputSettings()->SideSpeedFactor, 1.f) << k.text;
    EXPECT_EQ(c.GetCamSettings()->Cameras.size(), 3u) << k.text;
    EXPECT_FLOAT_EQ(c.GetCamSettings()->Cameras[0].Fov, 40.f) << k.text;
  }
  // The values taken at the edges are the ones given.
  Deliver({{"v1.0_gameSettings", R"({"ForwardSpeed": 30, "ProjectileSpeed": 1})"},
           {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Fov": 179, "FarClip": 0.31}], "BlendTime": 10})"}});
  // The config of the last case is still the current instance; the loop's own reference is out of
  // scope, so it is fetched again.
  EXPECT_FLOAT_EQ(Config::Instance().GetGameSettings()->ForwardSpeed, 30.f);
  EXPECT_FLOAT_EQ(Config::Instance().GetGameSettings()->ProjectileSpeed, 1.f);
  EXPECT_FLOAT_EQ(Config::Instance().GetCamSettings()->Cameras[0].Fov, 179.f);
  EXPECT_FLOAT_EQ(Config::Instance().GetCamSettings()->Cameras[0].FarClip, 0.31f);
  EXPECT_FLOAT_EQ(Config::Instance().GetCamSettings()->BlendTime, 10.f);
}

// A record may hold no more than the game could ever use, nest no deeper than 64 levels, and a
// number beyond double range is named with its member: each edge is taken, one past it refuses
// the record with one error naming it, and the record held stays.
TEST_F(ConfigTest, RecordsHoldingMoreThanTheGameCanUseAreRefusedNamingTheMember) {
  namespace L = Halvorn::SettingsLimits;
  // The entries are 0, 1, 2 and so on, none below zero, so the length is the only reason for which
  // such a list can be refused.
  auto list = [](std::size_t n) {
    Json a = Json::array();
    for (std::size_t i = 0; i < n; ++i) a.push_back(static_cast<int>(i));
    return a.dump();
  };
  // Each camera gets a name of its own, because entries without one are left out of the list and
  // would not test its limit.
  auto cameras = [](std::size_t n) {
    Json cams = Json::array();
    for (std::size_t i = 0; i < n; ++i) cams.push_back({{"Name", i == 0 ? std::string("Main") : "cam" + std::to_string(i)}});
    return Json{{"Cameras", cams}}.dump();
  };
  // The default row is included in the count: 256 rows are "default" and 255 filters, and that is
  // the most the economy takes.
  auto economy = [](std::size_t rows) {
    Json e = Json::object();
    e["default"] = {{"p", 700}};
    for (std::size_t i = 1; i < rows; ++i) e["filter" + std::to_string(i)] = {{"p", 1}};
    return e.dump();
  };
  // The enclosing object is itself one level, so depth 64 means the object and 63 arrays inside
  // it. The depth must be at least 1.
  auto nested = [](int depth) { return R"({"x": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}"; };
  struct Case {
    const char* key;
    std::string text;
    std::string refusal;  // empty: taken
  };
  // Limits come from the shared constants, but the expected messages spell the numbers out, so a
  // changed limit needs its text changed here too. The path in a nesting error is shortened after
  // a number of steps. The camera name made of 100000 brackets is taken, because brackets inside a
  // string are not nesting. For 1e400 the message repeats the number as it was written, as no
  // double can hold it.
  const Case cases[] = {
      {"v1.0_gameSettings", R"({"LevelEndArea": {"LevelEndCollectorCapacities": )" + list(L::kMaxLevelEndRows) + "}}", ""},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"LevelEndCollectorCapacities": )" + list(L::kMaxLevelEndRows + 1) + "}}",
       "GameSettings.LevelEndArea.LevelEndCollectorCapacities: 201 entries are more than 200"},
      {"v1.0_gameSettings", R"({"LevelEndArea": {"LevelEndCollectorMoneyRewards": )" + list(100000) + "}}",
       "GameSettings.LevelEndArea.LevelEndCollectorMoneyRewards: 100000 entries are more than 200"},
      {"v1.0_gameSettings", R"({"EvoGate": {"GateUnlockLevelRequirements": )" + list(L::kMaxEvoGates) +
                                R"(, "GateEvoRewards": )" + list(L::kMaxEvoGates) + "}}", ""},
      {"v1.0_gameSettings", R"({"EvoGate": {"GateEvoRewards": )" + list(L::kMaxEvoGates + 1) + "}}",
       "GameSettings.EvoGate.GateEvoRewards: 17 entries are more than 16"},
      {"v1.0_gameSettings", R"({"EvoGate": {"GateUnlockLevelRequirements": )" + list(L::kMaxEvoGates + 1) + "}}",
       "GameSettings.EvoGate.GateUnlockLevelRequirements: 17 entries are more than 16"},
      {"v1.0_camSettings", cameras(L::kMaxCameras), ""},
      {"v1.0_camSettings", cameras(L::kMaxCameras + 1), "CamSettings.Cameras: 17 entries are more than 16"},
      {"v1.0_camSettings", cameras(100000), "CamSettings.Cameras: 100000 entries are more than 16"},
      {"v1.0_newUnlockRandom", economy(L::kMaxEconomyRows), ""},
      {"v1.0_newUnlockRandom", economy(L::kMaxEconomyRows + 1), "UnlockRandomEconomy: 257 entries are more than 256"},
      {"v1.0_newUnlockRandom", economy(100000), "UnlockRandomEconomy: 100000 entries are more than 256"},
      // Nesting: 64 levels are taken (in a member the record ignores), 65 are not.
      {"v1.0_gameSettings", nested(64), ""},
      {"v1.0_gameSettings", nested(65), "GameSettings.x[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]...: nesting deeper than 64 levels"},
      {"v1.0_inputSettings", nested(3000), "InputSettings.x[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]...: nesting deeper than 64 levels"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": ")" + std::string(100000, '[') + R"("}]})", ""},
      // A number beyond double range, named like every other refused value.
      {"v1.0_gameSettings", R"({"ForwardSpeed": 1e400})", "GameSettings.ForwardSpeed: 1e400 does not fit a number"},
      {"v1.0_camSettings", R"({"Cameras": [{"Name": "A", "Offset": {"X": -1e400}}]})",
       "CamSettings.Cameras[0].Offset.X: -1e400 does not fit a number"},
      {"v1.0_newUnlockRandom", R"({"hats": {"p": 1e400}})", "UnlockRandomEconomy.hats.p: 1e400 does not fit a number"},
  };
  for (const Case& k : cases) {
    Config& c = MakeAfresh();
    LogCapture log;
    Deliver({{k.key, k.text}});
    // Some texts here have 100000 entries, so only the first 80 characters go into a failure
    // message.
    const std::string what = std::string(k.key) + " " + k.text.substr(0, 80);
    if (k.refusal.empty()) {
      EXPECT_TRUE(c.RemoteConfigInited) << what;
      EXPECT_EQ(log.Count(LogLevel::Error), 0) << what;
      continue;
    }
    EXPECT_FALSE(c.RemoteConfigInited) << what;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << what;
    // The separator after the refusal is part of the search, so the refusal has to match to its
    // end and not just at its beginning.
    EXPECT_TRUE(log.Contains(LogLevel::Error, kReadError + k.refusal + " --- innerexception: "))
        << what << "\n" << (log.Entries().empty() ? "" : log.Entries().front().text.substr(0, 300));
    EXPECT_EQ(c.GetGameSettings()->LevelEndArea.LevelEndCollectorCapacities.size(), 21u) << what;
    EXPECT_EQ(c.GetGameSettings()->EvoGate.GateEvoRewards.size(), 3u) << what;
    EXPECT_EQ(c.GetCamSettings()->Cameras.size(), 3u) << what;
    EXPECT_EQ(c.GetUnlockRandomEconomy(), nullptr) << what;
  }
}

TEST_F(ConfigTest, CameraEntriesWithoutANameAreLeftOutWithAnError) {
  Config& c = Make();
  LogCapture log;
  Deliver({{"v1.0_camSettings", R"({"Cameras": [{"Fov": 10}, {"Name": null}, {"Name": "Main", "Fov": 50}]})"}});
  // The two dropped entries leave no gaps: "Main" was third in the text and is now at index 0.
  ASSERT_EQ(c.GetCamSettings()->Cameras.size(), 1u);
  EXPECT_FLOAT_EQ(c.GetCamSettings()->Cameras[0].Fov, 50.f);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // The error gives the position in the list as it was sent, not the position among the cameras
  // kept.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cameras[0]"));
  EXPECT_TRUE(c.RemoteConfigInited);
}

TEST_F(ConfigTest, UnlockEconomyIsReadWholeOrTheHeldOneStays) {
  Config& c = Make();
  // The short names map to Price for "p" and PriceIncrease for "pi". A price without a step is
  // allowed and leaves the step empty.
  Deliver({{"v1.0_newUnlockRandom", R"({"default": {"p": 700}})"}});
  auto economy = c.GetUnlockRandomEconomy();
  ASSERT_NE(economy, nullptr);
  ASSERT_TRUE(economy->Default.has_value());
  EXPECT_EQ(economy->Default->Price, 700);
  EXPECT_FALSE(economy->Default->PriceIncrease.has_value());
  // The "default" row is held apart and does not count as an item, so the items are present but
  // empty.
  ASSERT_TRUE(economy->Items.has_value());
  EXPECT_TRUE(economy->Items->empty());

  // A new economy replaces the old one as a whole: the default price of 700 is gone because the
  // default is null this time. Items that are null, or whose members are null, still count as rows
  // and merely hold no values.
  Deliver({{"v1.0_newUnlockRandom", R"({"hats": {"p": 900, "pi": 100}, "shoes": {"pi": null}, "gloves": null, "default": null})"}});
  economy = c.GetUnlockRandomEconomy();
  EXPECT_FALSE(economy->Default.has_value());
  ASSERT_EQ(economy->Items->size(), 3u);
  EXPECT_EQ(economy->Items->at("hats").PriceIncrease, 100);
  EXPECT_FALSE(economy->Items->at("shoes").Price.has_value());
  EXPECT_FALSE(economy->Items->at("gloves").Price.has_value());

  // The JSON null, a bad item, or a price or step below 0 fails the read but never empties or
  // changes the held economy.
  for (const char* text : {"null", R"({"default": {"p": 1}, "hats": {"p": []}})", R"({"default": {"p": -1000}})",
                           R"({"hats": {"p": 900, "pi": -200}})"}) {
    LogCapture log;
    // Unlike the game, input and camera settings, a null economy is a failure and not a skipped
    // value. In the second text the default row is good, but the bad "hats" row keeps it from
    // being taken as well.
    Deliver({{"v1.0_newUnlockRandom", text}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, kReadError)) << text;
    // Compares pointers, so it must be the very same object and not an equal one built again.
    EXPECT_EQ(c.GetUnlockRandomEconomy(), economy) << text;
  }
}

TEST_F(ConfigTest, LevelsKeyReplacesThePackAndItsErrorsDoNotStopTheRead) {
  Config& c = Make();
  // Two levels, so that a count of 2 in the loop below shows this pack is still held.
  Deliver({{"v1.0_levels", level_packs::PlayablePack({"r1", "r2"})}});
  EXPECT_EQ(LevelRepository::Instance().LevelCount(), 2);
  EXPECT_EQ(LevelRepository::Instance().GetLevel(1)->Id, "r2");

  for (const char* text : {"[]", R"({"Levels":[]})", "{broken", "_Invalid_", ""}) {
    LogCapture log;
    Deliver({{"v1.0_levels", text}});
    EXPECT_TRUE(c.RemoteConfigInited);
    // Trouble with the pack is handled apart from the records: it never carries the prefix of an
    // aborted read, and the repository goes on with the pack it has.
    EXPECT_FALSE(log.Contains(LogLevel::Error, kReadError)) << text;
    EXPECT_EQ(LevelRepository::Instance().LevelCount(), 2) << text;
  }
  // A pack given as a JSON object rather than text is read the same way.
  Deliver({{"v1.0_levels", Json::parse(level_packs::PlayablePack({"obj"}))}});
  EXPECT_EQ(LevelRepository::Instance().GetLevel(0)->Id, "obj");
}

// The same values are read when the config is made and again at every delivery: each refusal
// is logged by the first read that meets it, not by every read.
TEST_F(ConfigTest, EachRefusalIsLoggedOnceHoweverOftenTheSameValuesAreRead) {
  const Json bad = {{"v1.0_gameSettings", R"({"ForwardSpeed": 1e30})"}, {"v1.0_levels", "{broken"}};
  LogCapture log;
  // Set before the config exists, so the read at construction already meets the bad record and the
  // delivery meets it a second time.
  RemoteConfig::SetValues(bad);
  Config& c = Make();  // reads at once: the service runs
  Frames(3);           // and again at the delivery
  EXPECT_EQ(notified, 1);  // the delivery's (Make listens from after the first read)
  // Counts only errors that contain the given text, so one kind of refusal can be followed while
  // others are logged. Each matching entry adds 1, as the condition is a bool.
  auto errors = [&](const char* text) {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.level == LogLevel::Error && e.text.find(text) != std::string::npos;
    return n;
  };
  EXPECT_EQ(errors("GameSettings.ForwardSpeed: 1e+30 is above 30"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);  // the read stopped before the levels key

  // A refusal not met before is logged; one met before, whichever read it was, is not.
  Deliver({{"v1.0_levels", "{broken"}});
  Deliver({{"v1.0_levels", "{broken"}});
  // Two deliveries of the same broken pack, one line in the log. Pack errors have their own prefix
  // with the key in it.
  EXPECT_EQ(errors("LevelPack parse exception:v1.0_levels: "), 1);
  Deliver(bad);
  // One error for the speed and one for the pack. The speed refusal is still remembered although
  // other values were delivered in between.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // One delivery from the frames at the start and three from the calls since then.
  EXPECT_EQ(notified, 4);
  EXPECT_FLOAT_EQ(c.GetGameSettings()->ForwardSpeed, 3.f);

  // A config of a new start logs them again.
  Config& fresh = MakeAfresh();
  Deliver(bad);
  // The log capture is still the one from the beginning, so the earlier line is counted too and
  // the new config adds the second.
  EXPECT_EQ(errors("GameSettings.ForwardSpeed: 1e+30 is above 30"), 2);
  EXPECT_FALSE(fresh.RemoteConfigInited);
}

TEST_F(ConfigTest, ExampleFileHoldsEveryKeyWithItsDefault) {
  const auto text = host::Resources::LoadText("remote-config.example");
  ASSERT_TRUE(text.has_value());
  const Json values = Json::parse(*text);
  for (const char* key : {"v1.0_userType", "1.0_initialMoney", "v1.0_inputSettings", "v1.0_gameSettings",
                          "v1.0_newUnlockRandom", "v1.0_watchAndRewardCoinMultiplier", "v1.0_interstitialStart",
                          "v1.0_interstitialInterval", "v1.0_bannerActive", "v1.0_camSettings", "v1.0_levels"})
    EXPECT_TRUE(values.contains(key)) << key;
  // Eleven keys were checked by name, so this fails when the example file gains a key that the
  // list above does not have.
  EXPECT_EQ(values.size(), 11u);

  Config& c = Make();
  // Built directly and not read from Config, so the file is compared with the defaults written in
  // the code. Changing one of the defaults compared below means changing the example file as well.
  const GameSettings defaults;
  const CamSettings camDefaults;
  LogCapture log;
  Deliver(values);
  EXPECT_TRUE(c.RemoteConfigInited);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  const GameSettings& g = *c.GetGameSettings();
  EXPECT_EQ(g.LevelEndArea.LevelEndCollectorCapacities, defaults.LevelEndArea.LevelEndCollectorCapacities);
  EXPECT_EQ(g.LevelEndArea.LevelEndCollectorMoneyRewards, defaults.LevelEndArea.LevelEndCollectorMoneyRewards);
  EXPECT_EQ(g.EvoGate.GateEvoRewards, defaults.EvoGate.GateEvoRewards);
  EXPECT_FLOAT_EQ(g.FireRateGain, defaults.FireRateGain);
  ASSERT_EQ(c.GetCamSettings()->Cameras.size(), camDefaults.Cameras.size());
  for (std::size_t i = 0; i < camDefaults.Cameras.size(); ++i) {
    EXPECT_EQ(c.GetCamSettings()->Cameras[i].Name, camDefaults.Cameras[i].Name);
    EXPECT_EQ(c.GetCamSettings()->Cameras[i].Euler, camDefaults.Cameras[i].Euler);
    EXPECT_EQ(c.GetCamSettings()->Cameras[i].Offset, camDefaults.Cameras[i].Offset);
  }
  // For the settings without a default the file must hold values that Config passes over, so
  // delivering it leaves them as empty as before. The same goes for the levels key, which must
  // leave the built-in pack in use.
  EXPECT_FALSE(c.GetUserType().has_value());
  EXPECT_EQ(c.GetUnlockRandomEconomy(), nullptr);
  EXPECT_FALSE(c.GetBannerActive().has_value());
  EXPECT_EQ(LevelRepository::Instance().GetLevel(0)->Id, "built-in");
}

TEST_F(ConfigTest, FrameTunablesFollowTheRemoteValues) {
  // Makes the tunables take their numbers from Config. They are asked for after the delivery and
  // must give the new values, not ones copied at installation.
  Halvorn::InstallConfigTunables();
  Make();
  Deliver({{"1.0_initialMoney", 250}, {"v1.0_camSettings", R"({"BlendTime": 1.25})"}});
  EXPECT_EQ(Halvorn::Tunables::InitialMoney(), 250);
  EXPECT_FLOAT_EQ(Halvorn::Tunables::CamBlendTime(), 1.25f);
  // The source is shared by the whole program, so it is put back before the fixture resets the
  // config behind it.
  Halvorn::Tunables::ResetSource();
}

// These are static functions that work on their arguments, so the test needs no fixture and no
// service.
TEST(ConfigHelpers, NumberTextAndWhitespace) {
  struct Case {
    const char* text;
    bool number;
  };
  // Accepted are whole decimal numbers in int range, with blanks around them and at most one sign.
  // 2147483647 is the largest int and passes, while one more does not; -2147483648 is the
  // smallest. A sign alone, a decimal point, a hex prefix or trailing letters are refused.
  for (const Case& k : {Case{"12", true}, {" -7 ", true}, {"+3", true}, {"2147483647", true}, {"2147483648", false},
                        {"-2147483648", true}, {"1.5", false}, {"", false}, {"+", false}, {"+-1", false}, {"12a", false},
                        {"0x10", false}})
    EXPECT_EQ(Config::TryParseNumber(k.text), k.number) << k.text;
  // Blanks inside the text go as well as those at the ends, tabs and line breaks included.
  EXPECT_EQ(Config::RemoveWhitespace(" a b\tc\n"), "abc");
  // The result is true when the value can be used and false when it is below zero, the reverse of
  // what the name suggests. Callers must not negate it by habit.
  EXPECT_TRUE(Config::CheckInvalidInt(0));
  EXPECT_FALSE(Config::CheckInvalidInt(-1));
  EXPECT_FALSE(Config::CheckInvalidFloat(-0.5f));
}
