// The analytics facade: the one place through which the game reports what the player does.
// Each report goes to the publisher's analytics service (always), to the social app-events
// service (only while it reports itself initialised) and, for ad milestones, to the
// attribution service by token.
//
// A persistent self-creating singleton: Instance() makes a scene object "Analytics" with the
// component when none is registered; a second instance destroys its own object; the
// registration clears when the registered instance is destroyed. Kept across scene loads.
//
// The attribution tokens are settings, read from the data resource "AnalyticsSettings" (see
// AnalyticsSettings below); the social service's identity is the HvClient record.
#pragma once

#include "game/frame/hv_client.h"
#include "host/event.h"
#include "host/game_object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Halvorn {

enum class RewardReason { None = 0, ClaimX = 1 };
enum class EconomyCurrencyEarned { InitialMoney = 0 };
enum class EconomyCurrencySpent { AddBall = 0 };

const char* ToString(RewardReason reason);
const char* ToString(EconomyCurrencyEarned source);
const char* ToString(EconomyCurrencySpent source);

// Outside-service settings. Defaults are built in; the resource "AnalyticsSettings" (JSON with
// the member names below) overrides those it holds. The services' identity (the social app id
// and client token among it) is the HvClient record, read from its own resource.
struct AnalyticsSettings {
  // Attribution tokens for the ad-count milestones 1, 3, 5, 10, 15, 20 (in that order).
  std::array<std::string, 6> RewardedTokens;
  std::array<std::string, 6> InterstitialTokens;

  static AnalyticsSettings Defaults();
  // Defaults overridden by the resource; a malformed resource logs an error and keeps the defaults.
  static AnalyticsSettings Load();
};

class Analytics final : public host::Component {
 public:
  // The milestone counts that have an attribution token, ascending.
  static constexpr std::array<int, 6> kAttributionCounts{1, 3, 5, 10, 15, 20};
  // Play-time milestones in minutes, ascending.
  static const std::vector<int>& TimeMilestones();

  static Analytics* Instance();
  // The registered instance without creating one.
  static Analytics* TryInstance();

  void Init();
  void SendStartLevel();
  void SendRetryLevelEvent(int retryLevel);
  void SendPassLevel();
  void SendFailLevel();
  void SendShopOpen();
  void SendShopClose();
  void SendShopItemBuy(const std::string& category, const std::string& item);
  void SendRateSubmit(int rating);
  void SendRateCancel();

  // Advertising, notification and play-time senders (no game flow calls them yet).
  void SendCurrencySpent(EconomyCurrencySpent economySource, std::int64_t coins);
  void SendCurrencyEarned(EconomyCurrencyEarned economySource, std::int64_t coins);
  void SendRewardedShown(const std::string& rewardType);
  void SendRewardedGiven(RewardReason rewardReason);
  void SendRewardedFailed(RewardReason rewardReason);
  void SendRewardedSkipped(RewardReason rewardReason);
  void SendBannerTapped();
  void SendInterstitial();
  void SendNotificationOpenedEvent(const std::string& header, const std::string& body);
  void SendNotificationConsentEvent(const std::string& eventStatus);
  void SendNotificationIDAndToken(const std::string& id, const std::string& token);
  void SendTimePassedEvent();

  // Tracks the attribution event of this ad kind and count when the count is a milestone.
  static void SendAttributionMilestoneEvent(bool rewarded, int count);
  // The last entry not greater than value, scanning from the first and stopping at the first
  // greater one; -1 when the first is already greater or the list is empty.
  static int GetClosest(float value, const std::vector<int>& values);
  static void OnSocialHide(bool isGameShown);

  int RetryLevelCounter() const { return m_RetryLevelCounter; }
  const AnalyticsSettings& Settings() const { return m_Settings; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ActivateSocial();
  static void SetInit();

  int m_RetryLevelCounter = 0;
  float m_LevelStartTime = 0.f;
  float m_ShopStartTime = 0.f;
  int m_TimeSpentInGame = 0;
  float m_GameStartTime = 0.f;
  int m_LastTimeSpentCheck = 0;
  AnalyticsSettings m_Settings;
  HvClient m_Client;
};

}  // namespace Halvorn
