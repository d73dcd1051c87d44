/*
 * Records analytics calls as local JSON logs, one object per line, in files under the
 * application's data directory. The public calls build an object and hand it to Append, which
 * stamps the time and writes it. Without a current runtime nothing is written, because the social
 * service's state lives in a module of that runtime. That service starts in two steps: Init only
 * files a request, and the module's next Advance settles it. Configure has to come before that
 * Advance, and social events sent before it are dropped.
 */
#include "host/analytics_services.h"

#include "host/application.h"
#include "host/log.h"
#include "host/module.h"
#include "host/runtime.h"
#include "host/time.h"

#include <cmath>
#include <fstream>

namespace host {

namespace {

// This runtime's services.
class AnalyticsServicesModule final : public RuntimeModule {
 public:
  // Settles a pending Init. The callback runs even when no identity was configured, so a caller
  // has to ask IsInitialized for the outcome; after a failed attempt, Configure and a new Init try
  // again.
  void Advance(float, float) override {
    if (!m_initPending) return;
    m_initPending = false;
    if (!m_appId.empty()) {
      m_initialized = true;
    } else {
      Log::Info("Social app events: no application identity configured; the service stays uninitialised");
    }
    // Moved out and cleared before the call, so a callback that calls Init again stores its new
    // request without destroying the function still running.
    auto done = std::move(m_onInit);
    m_onInit = nullptr;
    if (done) done();
  }

  // Being non-empty is the one condition for Advance to mark the service initialised.
  std::string m_appId;
  std::string m_clientToken;
  bool m_initialized = false;
  bool m_initPending = false;
  std::function<void()> m_onInit;
  std::function<void(bool)> m_onHide;
  int m_activations = 0;
};

AnalyticsServicesModule* Services() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? &rt->Module<AnalyticsServicesModule>() : nullptr;
}

OrderedJson ToJson(const AnalyticsParams& params) {
  OrderedJson o = OrderedJson::object();
  for (const auto& [name, value] : params) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // Decided at compile time, so the finiteness test is built for double alone and the
          // other types are stored unchanged.
          if constexpr (std::is_same_v<V, double>) {
            // JSON has no form for NaN or infinities: they are written as null.
            if (std::isfinite(v))
              o[name] = v;
            else
              o[name] = nullptr;
          } else {
            o[name] = v;
          }
        },
        value);
  }
  return o;
}

// Takes the line by value because it adds the time to it. Services() serves here as a test for a
// current runtime, so it gates the publisher and attribution logs too. Invalid UTF-8 in a string
// is replaced when dumped, where the default handler would throw.
void Append(const std::filesystem::path& file, OrderedJson line) {
  if (!Services()) return;
  line["time"] = Time::RealtimeAsDouble();
  // The error code keeps this from throwing; a directory that could not be made shows up as the
  // failed open below, which is logged.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) {
    Log::ErrorF("Analytics services: cannot append to {}", file.string());
    return;
  }
  // dump escapes every control character, so one event is always one line.
  out << line.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace) << '\n';
}

// Absent params leave the key out, while present but empty ones write "params":{}, so a reader can
// tell the two apart.
void PublisherLevel(const char* call, int level, const std::optional<AnalyticsParams>& params) {
  OrderedJson line{{"call", call}, {"level", level}};
  if (params) line["params"] = ToJson(*params);
  Append(PublisherAnalytics::LogFile(), std::move(line));
}

}  // namespace

// Returns the events in file order. A missing file gives an empty list, and a line that does not
// parse is skipped: two good lines and a truncated third yield two entries.
std::vector<Json> ReadEventLog(const std::filesystem::path& file) {
  std::vector<Json> out;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (auto j = json::Parse(line)) out.push_back(std::move(*j));
  }
  return out;
}

// Worked out afresh on each call, so a later Application::SetDataDir redirects the events that
// follow.
std::filesystem::path PublisherAnalytics::LogFile() { return Application::DataDir() / kLogFileName; }

void PublisherAnalytics::LevelStarted(int level, const std::optional<AnalyticsParams>& params) {
  PublisherLevel("LevelStarted", level, params);
}
void PublisherAnalytics::LevelCompleted(int level, const std::optional<AnalyticsParams>& params) {
  PublisherLevel("LevelCompleted", level, params);
}
void PublisherAnalytics::LevelFailed(int level, const std::optional<AnalyticsParams>& params) {
  PublisherLevel("LevelFailed", level, params);
}

void PublisherAnalytics::Event(const std::string& name, int level, const std::optional<AnalyticsParams>& params) {
  OrderedJson line{{"call", "Event"}, {"name", name}, {"level", level}};
  if (params) line["params"] = ToJson(*params);
  Append(LogFile(), std::move(line));
}

void PublisherAnalytics::CurrencyTransaction(const std::string& type, int level, std::int64_t amount,
                                             std::int64_t finalAmount, const std::string& source) {
  Append(LogFile(), OrderedJson{{"call", "CurrencyTransaction"},
                                {"type", type},
                                {"level", level},
                                {"amount", amount},
                                {"finalAmount", finalAmount},
                                {"source", source}});
}

std::filesystem::path SocialAppEvents::LogFile() { return Application::DataDir() / kLogFileName; }

void SocialAppEvents::Configure(std::string appId, std::string clientToken) {
  if (auto* s = Services()) {
    s->m_appId = std::move(appId);
    s->m_clientToken = std::move(clientToken);
  }
}

bool SocialAppEvents::IsInitialized() {
  auto* s = Services();
  return s && s->m_initialized;
}

// Once initialised, the callback runs before Init returns; otherwise it waits for Advance. A
// second Init before then replaces the first callback, which is never run.
void SocialAppEvents::Init(std::function<void()> onInitialized, std::function<void(bool)> onHideUnity) {
  auto* s = Services();
  if (!s) return;
  s->m_onHide = std::move(onHideUnity);
  if (s->m_initialized) {
    if (onInitialized) onInitialized();
    return;
  }
  s->m_onInit = std::move(onInitialized);
  s->m_initPending = true;
}

void SocialAppEvents::ActivateApp() {
  auto* s = Services();
  if (!s || !s->m_initialized) return;
  ++s->m_activations;
  Append(LogFile(), OrderedJson{{"call", "ActivateApp"}});
}

// No value omits the key, whereas NaN or an infinity writes it as null.
void SocialAppEvents::LogAppEvent(const std::string& name, std::optional<float> value,
                                  const std::optional<AnalyticsParams>& params) {
  if (!IsInitialized()) return;
  OrderedJson line{{"call", "LogAppEvent"}, {"name", name}};
  if (value) {
    if (std::isfinite(*value))
      line["value"] = *value;
    else
      line["value"] = nullptr;
  }
  if (params) line["params"] = ToJson(*params);
  Append(LogFile(), std::move(line));
}

int SocialAppEvents::ActivationCount() {
  auto* s = Services();
  return s ? s->m_activations : 0;
}

std::filesystem::path AttributionService::LogFile() { return Application::DataDir() / kLogFileName; }

void AttributionService::TrackEvent(const std::string& token) {
  if (token.empty()) {
    Log::Warning("Attribution: empty event token; nothing tracked");
    return;
  }
  Append(LogFile(), OrderedJson{{"call", "TrackEvent"}, {"token", token}});
}

}  // namespace host
