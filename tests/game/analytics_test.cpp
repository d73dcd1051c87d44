// The analytics facade against the local service stand-ins: what each sender writes to the
// publisher, social and attribution event logs, the retry counter, and the play-time milestones.
#include "support/host_fixture.h"

#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/services/analytics.h"
#include "host/analytics_services.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/time.h"
#include "host/resources.h"

#include <string>
#include <vector>

namespace {

using Halvorn::Analytics;
using Halvorn::Registry;
using host::Json;

// Drives the analytics facade through its senders, then reads the event logs back as JSON, so the
// checks are on what was written and in which order. A test first puts its resource overrides and
// registry values in place, then gets the facade, runs frames where time or service start-up
// matters, and sends. WithSocial brings up the social service; tests that skip it see the
// publisher side alone. The registry is static state shared by all tests here, so the fixture
// reloads it on both sides of each one.
class AnalyticsTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Registry::Reload();
  }
  void TearDown() override {
    HostTest::TearDown();
    Registry::Reload();
  }
  // The facade with the social service initialised (it needs an identity and one frame).
  Analytics* WithSocial() {
    // The identity has to be in place before the facade is first asked for, and the service comes
    // up in the frames run after that.
    host::Resources::OverrideText(Halvorn::HvClient::kResourceName, R"({"SocialAppId":"1234","SocialClientToken":"abc"})");
    Analytics* a = Analytics::Instance();
    Frames(2);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a pointer. A failure is recorded and the test runs on.
    EXPECT_TRUE(host::SocialAppEvents::IsInitialized());
    return a;
  }
  // These three readers read the log anew at each call and return a copy, so call them after the
  // senders; a list taken earlier does not grow.
  static std::vector<Json> Publisher() { return host::ReadEventLog(host::PublisherAnalytics::LogFile()); }
  static std::vector<Json> Social() { return host::ReadEventLog(host::SocialAppEvents::LogFile()); }
  static std::vector<Json> Attribution() { return host::ReadEventLog(host::AttributionService::LogFile()); }
  // Social app events only (no activations), as "name" texts.
  static std::vector<std::string> SocialNames() {
    std::vector<std::string> out;
    for (const auto& j : Social())
      if (j["call"] == "LogAppEvent") out.push_back(j["name"].get<std::string>());
    return out;
  }
  // An entry with a name becomes "Event time_spent_10", one without stays a bare call such as
  // "LevelStarted".
  static std::vector<std::string> PublisherCalls() {
    std::vector<std::string> out;
    for (const auto& j : Publisher())
      out.push_back(j["call"].get<std::string>() + (j.contains("name") ? " " + j["name"].get<std::string>() : ""));
    return out;
  }
};

TEST_F(AnalyticsTest, SocialServiceIsActivatedOnceInitialisedAndOnResume) {
  WithSocial();
  EXPECT_EQ(host::SocialAppEvents::ActivationCount(), 1);
  // The count is checked between pause and resume: checked only at the end, an activation on the
  // pause could pass for the one expected on the resume, as either gives 2.
  runtime->SetApplicationPaused(true);
  EXPECT_EQ(host::SocialAppEvents::ActivationCount(), 1) << "a pause does nothing";
  runtime->SetApplicationPaused(false);
  EXPECT_EQ(host::SocialAppEvents::ActivationCount(), 2);
}

TEST_F(AnalyticsTest, WithoutAnIdentityTheSocialServiceNeverInitialises) {
  Analytics::Instance();
  // One frame more than WithSocial runs, so the service is not merely late when it is found
  // uninitialised.
  Frames(3);
  EXPECT_FALSE(host::SocialAppEvents::IsInitialized());
  Analytics::Instance()->SendStartLevel();
  EXPECT_TRUE(Social().empty());
  EXPECT_EQ(PublisherCalls(), std::vector<std::string>{"LevelStarted"});
}

TEST_F(AnalyticsTest, TwoFailuresThenAStartSendsTheRetryAndAPassResetsIt) {
  Analytics* a = WithSocial();
  // The level number is read when an event is sent, so it is set before the senders and moved to 5
  // only after the pass has been logged for 4.
  Registry::SetCurrentLevelNo(4);
  a->SendFailLevel();
  a->SendFailLevel();
  a->SendStartLevel();
  Frames(30);  // half a second of play
  a->SendPassLevel();
  Registry::SetCurrentLevelNo(5);
  a->SendStartLevel();

  EXPECT_EQ(SocialNames(),
            (std::vector<std::string>{"FailLevel", "FailLevel", "StartLevel", "RetryLevel", "PassLevel", "StartLevel"}));
  std::vector<Json> social;
  for (const auto& j : Social())
    if (j["call"] == "LogAppEvent") social.push_back(j);
  // The type matters as much as the number: JSON "4" and 4 are not equal. RetryLevel alone carries
  // integers here.
  EXPECT_EQ(social[0]["params"], Json({{"Level", "4"}}));
  EXPECT_FALSE(social[2].contains("value"));
  EXPECT_EQ(social[3]["value"], 2.0);
  EXPECT_EQ(social[3]["params"], Json({{"Level", 4}, {"RetryCount", 2}})) << "integers, not texts";
  // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
  EXPECT_NEAR(social[4]["value"].get<double>(), 0.5, 0.02);
  EXPECT_EQ(social[4]["params"], Json({{"Level", "4"}})) << "the level just passed";

  const auto pub = Publisher();
  // With no retry entry, publisher indexes run one behind the social ones from the pass on: the
  // pass is pub[3] but social[4]. ASSERT stops the test before a short list is indexed out of
  // range.
  ASSERT_EQ(pub.size(), 5u) << "the retry goes to the social service only";
  EXPECT_EQ(pub[0]["call"], "LevelFailed");
  EXPECT_EQ(pub[2]["call"], "LevelStarted");
  EXPECT_EQ(pub[2]["level"], 4);
  EXPECT_FALSE(pub[2].contains("params"));
  EXPECT_EQ(pub[3]["call"], "LevelCompleted");
  EXPECT_NEAR(pub[3]["params"]["Duration"].get<double>(), 0.5, 0.02);
  EXPECT_EQ(pub[4]["level"], 5);
  EXPECT_EQ(a->RetryLevelCounter(), 0);
}

TEST_F(AnalyticsTest, ShopRateAndNotificationEventsCarryTheirNamesAndParameters) {
  Analytics* a = WithSocial();
  Registry::SetCurrentLevelNo(2);
  // Closing before any opening in this process reports the time since start as its length.
  const float sinceStart = host::Time::RealtimeSinceStartup();
  // No frame runs between reading the clock above and this send, so the two times agree within the
  // 1e-3 allowed below.
  a->SendShopClose();
  a->SendShopOpen();
  Frames(60);
  a->SendShopClose();
  a->SendShopItemBuy("Hats", "hat_red");
  a->SendRateSubmit(4);
  a->SendRateCancel();
  a->SendNotificationOpenedEvent("", "Come back");
  a->SendNotificationConsentEvent("push_allowed");

  const auto pub = Publisher();
  ASSERT_EQ(pub.size(), 8u);
  EXPECT_EQ(pub[0]["name"], "ShopClose");
  EXPECT_NEAR(pub[0]["params"]["duration"].get<double>(), sinceStart, 1e-3);
  EXPECT_EQ(pub[1]["name"], "ShopOpen");
  EXPECT_FALSE(pub[1].contains("params"));
  EXPECT_NEAR(pub[2]["params"]["duration"].get<double>(), 1.0, 0.02);
  EXPECT_EQ(pub[3]["params"], Json({{"Item", "hat_red"}, {"Category", "Hats"}}));
  EXPECT_EQ(pub[4]["name"], "rate_us_submitted");
  EXPECT_EQ(pub[4]["params"], Json({{"star", 4}}));
  EXPECT_EQ(pub[5]["name"], "rate_us_later_tapped");
  EXPECT_EQ(pub[6]["name"], "push_notification_tapped");
  EXPECT_EQ(pub[6]["params"], Json({{"header", "header"}, {"body", "Come back"}}));
  EXPECT_EQ(pub[7]["name"], "push_allowed");
  // The publisher log keeps the level as a number beside the params, while the social log puts it
  // inside them as text, as the last check shows.
  for (const auto& j : pub) EXPECT_EQ(j["level"], 2);

  EXPECT_EQ(SocialNames(), (std::vector<std::string>{"ShopClose", "ShopOpen", "ShopClose", "ShopBuyItem"}))
      << "rate-us and notification events go to the publisher only";
  EXPECT_EQ(Social().back()["params"], Json({{"Item", "hat_red"}, {"Category", "Hats"}, {"Level", "2"}}));
}

TEST_F(AnalyticsTest, AttributionTracksOnlyTheMilestoneCounts) {
  host::Resources::OverrideText("AnalyticsSettings",
                                R"({"RewardedTokens":["r1xxxx","r3xxxx","r5xxxx","r10xxx","r15xxx","r20xxx"]})");
  Analytics::Instance();
  // The 22 counts from 0 to 21 run past both ends of the milestones. Six tokens come back for
  // them, so the other sixteen counts track nothing.
  for (int count = 0; count <= 21; ++count) Analytics::SendAttributionMilestoneEvent(true, count);
  Analytics::SendAttributionMilestoneEvent(false, 15);
  std::vector<std::string> tokens;
  for (const auto& j : Attribution()) tokens.push_back(j["token"].get<std::string>());
  EXPECT_EQ(tokens, (std::vector<std::string>{"r1xxxx", "r3xxxx", "r5xxxx", "r10xxx", "r15xxx", "r20xxx", "int015"}))
      << "interstitial tokens keep their built-in defaults";
}

TEST_F(AnalyticsTest, MalformedSettingsKeepTheBuiltInValues) {
  // A readable object followed by stray text: the text as a whole is not JSON, so the one-entry
  // list in it must not be taken over either.
  host::Resources::OverrideText("AnalyticsSettings", R"({"RewardedTokens":["only-one"]} trailing)");
  std::vector<std::string> errors;
  const auto sink = host::Log::AddSink([&](host::LogLevel level, std::string_view text) {
    if (level == host::LogLevel::Error) errors.emplace_back(text);
  });
  const auto s = Halvorn::AnalyticsSettings::Load();
  // The sink writes to the local vector by reference, so it has to go before that vector does.
  host::Log::RemoveSink(sink);
  EXPECT_EQ(s.RewardedTokens, Halvorn::AnalyticsSettings::Defaults().RewardedTokens);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("AnalyticsSettings"), std::string::npos);
}

TEST_F(AnalyticsTest, AdSendersCountPersistAndGateTheSocialOnlyEvents) {
  Analytics* a = Analytics::Instance();  // social service not initialised
  Frames(1);
  a->SendInterstitial();
  a->SendRewardedGiven(Halvorn::RewardReason::ClaimX);
  a->SendRewardedShown("chest");
  a->SendBannerTapped();
  EXPECT_EQ(Registry::InterWatchedCount(), 1);
  // Giving the reward raises the count and showing the ad does not: one of each leaves it at 1.
  EXPECT_EQ(Registry::RewardedWatchedCount(), 1);
  EXPECT_EQ(PublisherCalls(), (std::vector<std::string>{"Event int_ad_impression", "Event rw_ClaimX_ad_completed",
                                                        "Event rw_ad_completed", "Event rewarded_watched_1",
                                                        "Event rw_chest_impression", "Event rw_ad_impression",
                                                        "Event banner_ad_tapped"}))
      << "int_level_complete_1 goes nowhere while the social service is down";
  EXPECT_EQ(Attribution().size(), 2u) << "count 1 of each kind is a milestone";
  EXPECT_TRUE(Social().empty());
  // Stored: a new process continues the count.
  host::PreferenceStore::ResetInstance();
  // The store is dropped first and the registry reloaded after it, so the count below has to come
  // from what was saved.
  Registry::Reload();
  EXPECT_EQ(Registry::RewardedWatchedCount(), 1);
}

TEST_F(AnalyticsTest, CurrencyTransactionsCarrySignedAmountsAndTheBalance) {
  Analytics* a = Analytics::Instance();
  Halvorn::GeneralManager::Instance()->UpdateMoney(250, false);
  a->SendCurrencySpent(Halvorn::EconomyCurrencySpent::AddBall, 40);
  a->SendCurrencyEarned(Halvorn::EconomyCurrencyEarned::InitialMoney, 100);
  const auto pub = Publisher();
  ASSERT_EQ(pub.size(), 2u);
  EXPECT_EQ(pub[0]["amount"], -40);
  // The balance is still 250, not 210: the sender reports the money as it stands and subtracts
  // nothing. The spent amount is passed as 40 and gets its minus sign in the sender.
  EXPECT_EQ(pub[0]["finalAmount"], 250);
  EXPECT_EQ(pub[0]["source"], "AddBall");
  EXPECT_EQ(pub[0]["type"], "money");
  EXPECT_EQ(pub[1]["amount"], 100);
  EXPECT_EQ(pub[1]["source"], "InitialMoney");
}

TEST_F(AnalyticsTest, PlayTimeMilestonesOnAFreshInstall) {
  // Started at game time 0 and played in quarter seconds, so that the minutes are exact.
  host::Resources::OverrideText(Halvorn::HvClient::kResourceName, R"({"SocialAppId":"1234"})");
  Analytics* a = Analytics::Instance();
  a->Init();
  // A step of 0.25 is exact in binary, so the sums do not drift: 9.5 minutes are 570 s, or 2280
  // frames.
  auto playSeconds = [&](double s) { runtime->RunFrames(static_cast<int>(s / 0.25), 0.25); };
  playSeconds(9.5 * 60);
  // The app id alone is enough to initialise the service; this identity has no client token.
  ASSERT_TRUE(host::SocialAppEvents::IsInitialized());
  // Halves round to the even minute: 9.5 gives 10, 10.5 gives 10 and 11.5 gives 12. Rounding
  // halves up would give 11 for the second call below.
  a->SendTimePassedEvent();
  EXPECT_EQ(Registry::TimeSpentInApp(), 10) << "9.5 minutes round to 10";
  playSeconds(60);
  a->SendTimePassedEvent();  // 10.5: rounds to 10 again, stopped by the one-minute gate
  playSeconds(60);
  a->SendTimePassedEvent();  // 11.5: rounds to 12, but milestone 10 is not above the stored 10
  // A call that sends no milestone does not store its minutes either, so the total stays at 10
  // after 11.5 minutes of play.
  EXPECT_EQ(Registry::TimeSpentInApp(), 10);
  EXPECT_EQ(PublisherCalls(), std::vector<std::string>{"Event time_spent_10"});
  EXPECT_EQ(SocialNames(), std::vector<std::string>{"time_spent_10"});
}

TEST_F(AnalyticsTest, PlayTimeAddsTheMinutesOfEarlierRuns) {
  // Set before the facade exists, as an earlier run would have left it.
  Registry::SetTimeSpentInApp(18);
  Analytics* a = Analytics::Instance();
  a->Init();
  runtime->RunFrames(8, 0.25);
  a->SendTimePassedEvent();  // 0 minutes: gate
  // 480 frames of 0.25 s are 120 s. With the 2 s already played that is 122 s, which rounds to 2
  // minutes, and 18 + 2 reaches the milestone at 20.
  runtime->RunFrames(4 * 60 * 2, 0.25);
  a->SendTimePassedEvent();  // 2 minutes: total 20
  EXPECT_EQ(Registry::TimeSpentInApp(), 20);
  EXPECT_EQ(PublisherCalls(), std::vector<std::string>{"Event time_spent_20"});
}

// A plain TEST, since only static functions are called and no runtime is needed. The result is -1
// when even the first entry is greater than the value, or when the list is empty.
TEST(AnalyticsClosest, KeepsTheLastEntryNotGreater) {
  const std::vector<int> m = Analytics::TimeMilestones();
  struct Case {
    float value;
    int expected;
  } cases[] = {{0.f, -1}, {9.99f, -1}, {10.f, 10}, {49.f, 20}, {999.f, 750}, {5000.f, 1000}};
  for (const auto& c : cases) EXPECT_EQ(Analytics::GetClosest(c.value, m), c.expected) << c.value;
  EXPECT_EQ(Analytics::GetClosest(3.f, {}), -1);
  // 1 is kept, 9 ends the search and 2 is never looked at, though it is the closer one. Lists
  // therefore have to be in ascending order.
  EXPECT_EQ(Analytics::GetClosest(5.f, {1, 9, 2}), 1) << "stops at the first greater entry";
}

TEST_F(AnalyticsTest, SingletonRulesHold) {
  Analytics* a = Analytics::Instance();
  EXPECT_EQ(Analytics::Instance(), a);
  EXPECT_EQ(a->GetGameObject().Name(), "Analytics");
  auto* other = host::GameObject::Create("Second");
  other->AddComponent<Analytics>();
  // The duplicate is looked for only after a frame has run, which gives its removal time to take
  // effect.
  Frames(1);
  EXPECT_EQ(host::FindObject("Second"), nullptr) << "a second instance destroys its own object";
  EXPECT_EQ(Analytics::Instance(), a);
  host::Destroy(&a->GetGameObject());
  Frames(1);
  // TryInstance has to be checked before Instance, which would make a new facade and hide that the
  // old one is gone. From here on the pointer a must not be used.
  EXPECT_EQ(Analytics::TryInstance(), nullptr);
  EXPECT_NE(Analytics::Instance(), nullptr) << "made again on the next use";
}

}  // namespace
