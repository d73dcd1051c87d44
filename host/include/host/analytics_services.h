// Local stand-ins for the three outside analytics services: the publisher's analytics service,
// a social network's app-events service and an attribution service. Each appends what it is
// told as one JSON object per line to its own event log in the application's data folder, so
// that a session can be read back afterwards (and by tests).
//
// The services live with the current runtime: without one every call does nothing, and a new
// runtime starts them afresh (the social service then is not initialised again until asked).
#pragma once

#include "host/json.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host {

// A named value of an event's parameter record: text, whole number or double.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// Reads an event log back: one JSON value per line; lines that do not parse are skipped.
std::vector<Json> ReadEventLog(const std::filesystem::path& file);

// The publisher's analytics service. Always available.
// Log lines: {"call": ..., "level": n, "name"?: ..., "params"?: {...}, ...}.
class PublisherAnalytics {
 public:
  static constexpr const char* kLogFileName = "events-publisher.jsonl";
  static std::filesystem::path LogFile();

  static void LevelStarted(int level, const std::optional<AnalyticsParams>& params = std::nullopt);
  static void LevelCompleted(int level, const std::optional<AnalyticsParams>& params = std::nullopt);
  static void LevelFailed(int level, const std::optional<AnalyticsParams>& params = std::nullopt);
  static void Event(const std::string& name, int level, const std::optional<AnalyticsParams>& params = std::nullopt);
  static void CurrencyTransaction(const std::string& type, int level, std::int64_t amount, std::int64_t finalAmount,
                                  const std::string& source);
};

// A social network's app-events service. It initialises only when it has an application
// identity (Configure); Init completes in the next frame. Events sent before then are the
// caller's to skip (the service drops and does not record them).
// Log lines: {"call": "ActivateApp"} or {"call": "LogAppEvent", "name": ..., "value"?: x, "params"?: {...}}.
class SocialAppEvents {
 public:
  static constexpr const char* kLogFileName = "events-social.jsonl";
  static std::filesystem::path LogFile();

  // The application identity. The client token is kept in memory only, never logged or written.
  static void Configure(std::string appId, std::string clientToken);
  static bool IsInitialized();
  // Starts initialisation; onInitialized runs when it completes (next frame), also when it could
  // not initialise for want of an identity. onHideUnity is kept for the service's overlays and
  // is never called by this stand-in.
  static void Init(std::function<void()> onInitialized, std::function<void(bool)> onHideUnity);
  static void ActivateApp();
  static void LogAppEvent(const std::string& name, std::optional<float> value = std::nullopt,
                          const std::optional<AnalyticsParams>& params = std::nullopt);
  // How many times ActivateApp was recorded by this runtime's service.
  static int ActivationCount();
};

// The attribution service: events tracked by their token.
// Log lines: {"call": "TrackEvent", "token": ...}.
class AttributionService {
 public:
  static constexpr const char* kLogFileName = "events-attribution.jsonl";
  static std::filesystem::path LogFile();
  static void TrackEvent(const std::string& token);
};

}  // namespace host
