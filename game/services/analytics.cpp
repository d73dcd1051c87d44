/*
 * Turns game moments into named events for the analytics services. A level's reports depend on one
 * another: starting sets the clock that passing reads, failing raises the retry counter, the next
 * start reports it, and passing clears it. Ad counts and play time are kept in Registry, which is
 * saved after they change. Init must run before play time is reported, because it takes the
 * session's start time and the minutes already stored. Awake and Instance set the one registered
 * instance, and OnDestroy clears it.
 */
#include "game/services/analytics.h"

#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "host/analytics_services.h"
#include "host/json.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/time.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fmt/format.h>

namespace Halvorn {

using host::AnalyticsParams;
using host::AttributionService;
using host::PublisherAnalytics;
using host::SocialAppEvents;

namespace {

host::Ref<Analytics>& Registered() {
  static host::Ref<Analytics> r;
  return r;
}

// Read anew for each report, so an event that belongs to the level just played must be sent before
// the level number moves on.
int Level() { return Registry::CurrentLevelNo(); }

std::string LevelText() { return std::to_string(Level()); }

// Social events go out only while the service reports itself initialised.
void Social(const std::string& name, std::optional<float> value = std::nullopt,
            const std::optional<AnalyticsParams>& params = std::nullopt) {
  if (SocialAppEvents::IsInitialized()) SocialAppEvents::LogAppEvent(name, value, params);
}

// Whole minutes rounded to the nearest integer, halves to the even neighbour; values out of
// the int range (or not finite) are held at its ends or 0.
int RoundMinutes(double minutes) {
  // These tests come before the cast because converting a NaN or an out-of-range double to int is
  // undefined. 90 s is 1.5 minutes and gives 2; 150 s is 2.5 and also gives 2.
  if (!std::isfinite(minutes)) return 0;
  const double r = std::nearbyint(minutes);  // default rounding mode: to nearest, ties to even
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

}  // namespace

// The text becomes part of event names, as in rw_ClaimX_ad_completed, so a changed word starts a
// different event. The return after the switch covers a value cast from outside the enumerators.
const char* ToString(RewardReason reason) {
  switch (reason) {
    case RewardReason::None: return "None";
    case RewardReason::ClaimX: return "ClaimX";
  }
  return "None";
}
const char* ToString(EconomyCurrencyEarned) { return "InitialMoney"; }
const char* ToString(EconomyCurrencySpent) { return "AddBall"; }

AnalyticsSettings AnalyticsSettings::Defaults() {
  AnalyticsSettings s;
  // Placeholder six-character event tokens; the real ones belong in the data resource.
  s.RewardedTokens = {"rwd001", "rwd003", "rwd005", "rwd010", "rwd015", "rwd020"};
  s.InterstitialTokens = {"int001", "int003", "int005", "int010", "int015", "int020"};
  return s;
}

AnalyticsSettings AnalyticsSettings::Load() {
  AnalyticsSettings s = Defaults();
  const std::optional<std::string> text = host::Resources::LoadText("AnalyticsSettings");
  if (!text) return s;
  std::string error;
  const std::optional<host::Json> j = host::json::Parse(*text, &error);
  if (!j || !j->is_object()) {
    host::Log::ErrorF("AnalyticsSettings: not a JSON object ({}); using the built-in settings", error);
    return s;
  }
  // A list replaces the built-in one only when it has exactly six entries, because a token is
  // picked by the index of its count. The length is checked before the first write, so a list of
  // five leaves the built-in tokens whole; an absent member does the same without a log line.
  auto readTokens = [&](const char* member, std::array<std::string, 6>& out) {
    const host::Json* m = host::json::FindMember(*j, member);
    if (!m) return;
    if (!m->is_array() || m->size() != out.size()) {
      host::Log::ErrorF("AnalyticsSettings: {} must list {} tokens; kept the built-in ones", member, out.size());
      return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) host::json::ReadValue((*m)[i], out[i]);
  };
  readTokens("RewardedTokens", s.RewardedTokens);
  readTokens("InterstitialTokens", s.InterstitialTokens);
  return s;
}

const std::vector<int>& Analytics::TimeMilestones() {
  static const std::vector<int> m{10, 20, 50, 100, 150, 200, 300, 400, 500, 750, 1000};
  return m;
}

Analytics* Analytics::Instance() {
  if (!Registered()) {
    auto* go = host::GameObject::Create("Analytics");
    auto* a = go->AddComponent<Analytics>();
    // Awake registers it; inside a construction scope Awake comes later, so register here too.
    if (!Registered()) Registered() = a;
  }
  return Registered().Get();
}

Analytics* Analytics::TryInstance() { return Registered().Get(); }

// Settings and client record are loaded here because Start already passes the social id and token
// on. An instance that finds another one registered destroys its whole game object, not just the
// component.
void Analytics::Awake() {
  m_Settings = AnalyticsSettings::Load();
  m_Client = HvClient::Load();
  if (!Registered())
    Registered() = this;
  else if (Registered().Get() != this)
    host::Destroy(&GetGameObject());
  host::DontDestroyOnLoad(&GetGameObject());
}

// A duplicate on its way out must not clear the registration of the instance that stays.
void Analytics::OnDestroy() {
  if (Registered().Get() == this) Registered().Reset();
}

void Analytics::Start() { ActivateSocial(); }

void Analytics::OnApplicationPause(bool paused) {
  if (!paused) ActivateSocial();
}

// Configure comes before Init so that the service has its id and token when it starts. Activation
// is then left to the SetInit callback; once the service is initialised, later calls, such as a
// return from pause, activate it directly.
void Analytics::ActivateSocial() {
  if (SocialAppEvents::IsInitialized()) {
    SocialAppEvents::ActivateApp();
    return;
  }
  SocialAppEvents::Configure(m_Client.SocialAppId, m_Client.SocialClientToken);
  SocialAppEvents::Init(&Analytics::SetInit, &Analytics::OnSocialHide);
}

void Analytics::SetInit() {
  if (SocialAppEvents::IsInitialized()) SocialAppEvents::ActivateApp();
}

void Analytics::OnSocialHide(bool) {}

// The stored minutes are read once as the base for the session. SendTimePassedEvent adds the
// session's minutes to them, so reading them again after it has saved a total, with the start time
// unchanged, would count the session twice.
void Analytics::Init() {
  m_GameStartTime = host::Time::GameTime();
  m_TimeSpentInGame = Registry::TimeSpentInApp();
}

void Analytics::SendStartLevel() {
  host::Log::InfoF("Analytics: StartLevel {}", Level());
  Social("StartLevel", std::nullopt, AnalyticsParams{{"Level", LevelText()}});
  PublisherAnalytics::LevelStarted(Level());
  m_LevelStartTime = host::Time::GameTime();
  // After two failures and no pass, the next start also sends RetryLevel with 2.
  if (m_RetryLevelCounter > 0) SendRetryLevelEvent(m_RetryLevelCounter);
}

void Analytics::SendRetryLevelEvent(int retryLevel) {
  host::Log::InfoF("Analytics: RetryLevel {} ({})", Level(), retryLevel);
  Social("RetryLevel", static_cast<float>(retryLevel),
         AnalyticsParams{{"Level", std::int64_t{Level()}}, {"RetryCount", std::int64_t{retryLevel}}});
}

// Needs SendStartLevel first: the duration is the game time since m_LevelStartTime, which stays 0
// until then.
void Analytics::SendPassLevel() {
  const float duration = host::Time::GameTime() - m_LevelStartTime;
  host::Log::InfoF("Analytics: PassLevel {} after {:.2f} s", Level(), duration);
  Social("PassLevel", duration, AnalyticsParams{{"Level", LevelText()}});
  PublisherAnalytics::LevelCompleted(Level(), AnalyticsParams{{"Duration", static_cast<double>(duration)}});
  m_RetryLevelCounter = 0;
}

void Analytics::SendFailLevel() {
  host::Log::InfoF("Analytics: FailLevel {}", Level());
  Social("FailLevel", std::nullopt, AnalyticsParams{{"Level", LevelText()}});
  PublisherAnalytics::LevelFailed(Level());
  // Held at the top of the range rather than wrapping.
  if (m_RetryLevelCounter < 2147483647) ++m_RetryLevelCounter;
}

void Analytics::SendShopOpen() {
  m_ShopStartTime = host::Time::RealtimeSinceStartup();
  Social("ShopOpen", m_ShopStartTime);
  PublisherAnalytics::Event("ShopOpen", Level());
}

// Must use the same clock as SendShopOpen, which is not the game time used for levels.
void Analytics::SendShopClose() {
  const float duration = host::Time::RealtimeSinceStartup() - m_ShopStartTime;
  Social("ShopClose", duration);
  PublisherAnalytics::Event("ShopClose", Level(), AnalyticsParams{{"duration", static_cast<double>(duration)}});
}

void Analytics::SendShopItemBuy(const std::string& category, const std::string& item) {
  Social("ShopBuyItem", std::nullopt, AnalyticsParams{{"Item", item}, {"Category", category}, {"Level", LevelText()}});
  PublisherAnalytics::Event("ShopBuyItem", Level(), AnalyticsParams{{"Item", item}, {"Category", category}});
}

void Analytics::SendRateSubmit(int rating) {
  PublisherAnalytics::Event("rate_us_submitted", Level(), AnalyticsParams{{"star", std::int64_t{rating}}});
}

void Analytics::SendRateCancel() { PublisherAnalytics::Event("rate_us_later_tapped", Level()); }

// Spending is reported as a negative amount, so 50 coins go out as -50, while SendCurrencyEarned
// passes its amount unchanged. The balance is read at the call, so changing the money before or
// after it decides which balance is sent.
void Analytics::SendCurrencySpent(EconomyCurrencySpent economySource, std::int64_t coins) {
  // -coins of the lowest value does not exist; it is held at the lowest representable amount.
  const std::int64_t amount = coins == INT64_MIN ? INT64_MAX : -coins;
  PublisherAnalytics::CurrencyTransaction("money", Level(), amount, GeneralManager::Instance()->Money(),
                                          ToString(economySource));
}

void Analytics::SendCurrencyEarned(EconomyCurrencyEarned economySource, std::int64_t coins) {
  PublisherAnalytics::CurrencyTransaction("money", Level(), coins, GeneralManager::Instance()->Money(),
                                          ToString(economySource));
}

void Analytics::SendRewardedShown(const std::string& rewardType) {
  PublisherAnalytics::Event("rw_" + rewardType + "_impression", Level());
  PublisherAnalytics::Event("rw_ad_impression", Level(), AnalyticsParams{{"source", rewardType}});
}

// The raised count is saved before the counted events go out, so their number matches the stored
// one. The third reward gives rewarded_watched_3 and the attribution token at index 1.
void Analytics::SendRewardedGiven(RewardReason rewardReason) {
  const std::string n = ToString(rewardReason);
  PublisherAnalytics::Event("rw_" + n + "_ad_completed", Level());
  PublisherAnalytics::Event("rw_ad_completed", Level(), AnalyticsParams{{"source", n}});
  const int count = Registry::RewardedWatchedCount() < 2147483647 ? Registry::RewardedWatchedCount() + 1
                                                                   : Registry::RewardedWatchedCount();
  Registry::SetRewardedWatchedCount(count);
  Registry::Save();
  const std::string e = fmt::format("rewarded_watched_{}", count);
  Social(e);
  SendAttributionMilestoneEvent(true, count);
  PublisherAnalytics::Event(e, Level(), AnalyticsParams{{"source", n}});
}

void Analytics::SendRewardedFailed(RewardReason rewardReason) {
  const std::string n = ToString(rewardReason);
  PublisherAnalytics::Event("rw_" + n + "_ad_failed", Level());
  PublisherAnalytics::Event("rw_ad_failed", Level(), AnalyticsParams{{"source", n}});
}

void Analytics::SendRewardedSkipped(RewardReason rewardReason) {
  const std::string n = ToString(rewardReason);
  PublisherAnalytics::Event("rw_" + n + "_ad_skipped", Level());
  PublisherAnalytics::Event("rw_ad_skipped", Level(), AnalyticsParams{{"source", n}});
}

void Analytics::SendBannerTapped() { PublisherAnalytics::Event("banner_ad_tapped", Level()); }

void Analytics::SendInterstitial() {
  PublisherAnalytics::Event("int_ad_impression", Level());
  const int count = Registry::InterWatchedCount() < 2147483647 ? Registry::InterWatchedCount() + 1
                                                               : Registry::InterWatchedCount();
  Registry::SetInterWatchedCount(count);
  Registry::Save();
  const std::string e = fmt::format("int_level_complete_{}", count);
  if (SocialAppEvents::IsInitialized()) {
    SocialAppEvents::LogAppEvent(e);
    PublisherAnalytics::Event(e, Level());
  }
  SendAttributionMilestoneEvent(false, count);
}

// Empty texts are replaced by the words header and body, so both parameters carry some text.
void Analytics::SendNotificationOpenedEvent(const std::string& header, const std::string& body) {
  PublisherAnalytics::Event("push_notification_tapped", Level(),
                            AnalyticsParams{{"header", header.empty() ? std::string("header") : header},
                                            {"body", body.empty() ? std::string("body") : body}});
}

void Analytics::SendNotificationConsentEvent(const std::string& eventStatus) {
  PublisherAnalytics::Event(eventStatus, Level());
}

void Analytics::SendNotificationIDAndToken(const std::string& id, const std::string& token) {
  PublisherAnalytics::Event("onesignal_id", Level(),
                            AnalyticsParams{{"player_onesignal_id", id}, {"player_onesignal_token", token}});
}

// Counts and tokens share an index: count 5 is at index 2 and sends the third token, while count 4
// matches nothing and sends nothing. With no registered instance the settings are loaded afresh,
// and no instance is created for it.
void Analytics::SendAttributionMilestoneEvent(bool rewarded, int count) {
  for (std::size_t i = 0; i < kAttributionCounts.size(); ++i) {
    if (kAttributionCounts[i] != count) continue;
    const Analytics* a = TryInstance();
    const AnalyticsSettings settings = a ? a->m_Settings : AnalyticsSettings::Load();
    AttributionService::TrackEvent(rewarded ? settings.RewardedTokens[i] : settings.InterstitialTokens[i]);
    return;
  }
}

// Needs an ascending list, because the scan stops at the first larger entry. Among the play-time
// milestones 45 gives 20 and 9 gives -1.
int Analytics::GetClosest(float value, const std::vector<int>& values) {
  int closest = -1;
  for (int v : values) {
    if (static_cast<float>(v) > value) break;
    closest = v;
  }
  return closest;
}

// With 45 minutes stored at Init and 6 played, the total is 51 and the milestone 50. As 50 is
// above the stored 45, 51 is saved and time_spent_50 sent. A minute later the total is 52, the
// milestone still 50, and 50 <= 51 ends the call.
void Analytics::SendTimePassedEvent() {
  const int minutes = RoundMinutes((static_cast<double>(host::Time::GameTime()) - m_GameStartTime) / 60.0);
  // Goes on only when the rounded minutes have grown since the last check, so frequent calls end
  // here. The 64-bit subtraction cannot overflow.
  if (static_cast<std::int64_t>(minutes) - m_LastTimeSpentCheck < 1) return;
  m_LastTimeSpentCheck = minutes;
  const std::int64_t total64 = static_cast<std::int64_t>(minutes) + m_TimeSpentInGame;
  const int total = static_cast<int>(std::clamp<std::int64_t>(total64, INT32_MIN, INT32_MAX));
  const int m = GetClosest(static_cast<float>(total), TimeMilestones());
  // A value below 1 is the -1 of GetClosest, for a total under 10 minutes.
  if (m < 1 || m <= Registry::TimeSpentInApp()) return;
  Registry::SetTimeSpentInApp(total);
  Registry::Save();
  const std::string name = fmt::format("time_spent_{}", m);
  PublisherAnalytics::Event(name, Level());
  Social(name);
}

}  // namespace Halvorn
