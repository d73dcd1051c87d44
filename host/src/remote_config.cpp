/*
 * Serves typed settings from a JSON object that comes from a watched file or from SetValues, with
 * a caller's default for what is absent or unusable. Start loads the file at once, but Loaded is
 * raised later by the pump as the runtime advances, after the requested delay. Everything works on
 * one shared state, and values are replaced as a whole, never merged. Start must come before
 * Refresh or SetValues.
 */
#include "host/remote_config.h"

#include "host/application.h"
#include "host/file_read.h"
#include "host/log.h"
#include "host/module.h"
#include "host/runtime.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace host {

namespace {

// Compared as a whole to notice an edit without reading the file: a change in existence, time or
// size counts.
struct FileStamp {
  bool exists = false;
  std::filesystem::file_time_type time{};
  std::uintmax_t size = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct RemoteState {
  bool running = false;
  std::filesystem::path file;
  bool fromFile = true;  // false after SetValues
  Json values = Json::object();
  FileStamp stamp;
  // A delivery is owed; it goes out once the pump has counted up to delay.
  bool pending = false;
  float delay = 0.f;
  // Unset means reads work; an empty string makes every key fail, other text just the key it
  // names.
  std::optional<std::string> unavailable;
  Event<> loaded;
};
RemoteState& S() {
  static RemoteState s;
  return s;
}

// What is at the path, without opening it (a pipe there must not block the watch). Anything
// there counts as existing, so that a pipe or a folder is refused once, not looked for again.
FileStamp Stamp(const std::filesystem::path& p) {
  FileStamp st;
  std::error_code ec;
  const auto status = std::filesystem::status(p, ec);
  if (ec || !std::filesystem::exists(status)) return st;
  st.exists = true;
  st.time = std::filesystem::last_write_time(p, ec);
  if (std::filesystem::is_regular_file(status)) st.size = std::filesystem::file_size(p, ec);
  return st;
}

// Reads the file into the value store; a missing or bad file keeps the values as they were.
// The file is checked before it is read: only a regular file of at most
// FileLimits::kMaxRemoteConfigBytes is taken.
void LoadFile() {
  auto& s = S();
  // Stamped before the read, so a write that lands during it still differs at the next check.
  // Refused files are stamped too, which keeps the same error from being logged at every check.
  s.stamp = Stamp(s.file);
  FileRead file = ReadOutsideFile(s.file, FileLimits::kMaxRemoteConfigBytes);
  if (file.status == FileRead::Status::Missing) return;
  if (!file.Ok()) {
    Log::ErrorF("RemoteConfig: {} {}; keeping the values as they were", QuotePath(s.file), file.reason);
    return;
  }
  std::string error;
  auto parsed = json::Parse(file.text, &error);
  file.text = {};
  if (!parsed) {
    Log::ErrorF("RemoteConfig: {} is not valid JSON ({}); keeping the values as they were", QuotePath(s.file), error);
    return;
  }
  if (!parsed->is_object()) {
    Log::ErrorF("RemoteConfig: {} must hold a JSON object of keys; keeping the values as they were", QuotePath(s.file));
    return;
  }
  // Keys absent from the new file are gone afterwards and read as defaults.
  s.values = std::move(*parsed);
  Log::InfoF("RemoteConfig: {} values from {}", s.values.size(), QuotePath(s.file));
}

void Deliver() {
  auto& s = S();
  // Cleared before the handlers run, so one that calls Refresh or SetValues can queue another
  // delivery.
  s.pending = false;
  s.loaded.Invoke();
}

// Drives deliveries and the file watch from the frame.
class RemoteConfigPump final : public RuntimeModule {
 public:
  ~RemoteConfigPump() override {
    // The runtime is going; the service goes with it.
    if (S().running) RemoteConfig::Stop();
  }
  void Restart() {
    m_sinceStart = 0.f;
    m_sinceWatch = 0.f;
  }
  void Advance(float, float unscaledDeltaTime) override {
    auto& s = S();
    if (!s.running) return;
    // Unscaled time keeps the delay and the watch independent of time scaling. A NaN or negative
    // step would spoil the sums, so it is skipped.
    if (std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.f) {
      m_sinceStart += unscaledDeltaTime;
      m_sinceWatch += unscaledDeltaTime;
    }
    // An owed delivery holds back the file watch, so a reload cannot announce itself before the
    // delay is over.
    if (s.pending) {
      // The small allowance absorbs rounding in the summed steps, which could otherwise cost one
      // more frame.
      if (m_sinceStart + 1e-6f >= s.delay) Deliver();
      return;
    }
    if (s.fromFile && m_sinceWatch >= RemoteConfig::kWatchInterval) {
      m_sinceWatch = 0.f;
      // Handlers are called for any change of stamp, even when the file vanished or was refused
      // and the values stayed the same.
      if (!(Stamp(s.file) == s.stamp)) {
        LoadFile();
        Deliver();
      }
    }
  }

 private:
  float m_sinceStart = 0.f;
  float m_sinceWatch = 0.f;
};

// A JSON null counts as absent. The pointer leads into the shared values, so it must not be kept
// across a load, SetValues or Stop.
const Json* Find(std::string_view key) {
  auto& s = S();
  if (s.unavailable && (s.unavailable->empty() || *s.unavailable == key))
    throw RemoteConfigError("remote configuration value store is not available");
  auto it = s.values.find(key);
  return it == s.values.end() || it->is_null() ? nullptr : &*it;
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

// A number given as text: the whole text must be the number.
std::optional<double> NumberFromText(std::string_view t) {
  // from_chars takes a minus but no plus, so the plus is removed here; "+-5" is refused, or it
  // would pass as -5.
  t = Trim(t);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && t.front() == '-') return std::nullopt;
  }
  double d = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  // Text left over fails the whole: "12abc" stops at "a". "inf" and "nan" do parse, so callers
  // check for finite values.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return d;
}

std::optional<double> AsNumber(const Json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return NumberFromText(j.get_ref<const std::string&>());
  return std::nullopt;
}

}  // namespace

// Calling this while running starts over with empty values. A simulated outage stays in force, as
// only Stop or SimulateUnavailable lifts it.
void RemoteConfig::Start(const std::filesystem::path& file, float delaySeconds) {
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime) {
    Log::Error("RemoteConfig: cannot start without a runtime");
    return;
  }
  auto& s = S();
  s.running = true;
  s.file = file.empty() ? Application::DataDir() / kDefaultFileName : file;
  s.fromFile = true;
  s.values = Json::object();
  s.stamp = {};
  s.delay = std::isfinite(delaySeconds) && delaySeconds > 0.f ? delaySeconds : 0.f;
  // Set whether or not a file is found, so listeners hear of a start without remote values too.
  s.pending = true;
  LoadFile();
  // Only a file the caller named is reported; the default one may be absent without an error.
  if (!file.empty() && !s.stamp.exists) Log::ErrorF("RemoteConfig: {} not found; no remote values", QuotePath(file));
  runtime->Module<RemoteConfigPump>().Restart();
}

// Handlers on Loaded stay registered and will hear from a later Start.
void RemoteConfig::Stop() {
  auto& s = S();
  s.running = false;
  s.pending = false;
  s.values = Json::object();
  s.stamp = {};
  s.file.clear();
  s.fromFile = true;
  s.unavailable.reset();
}

bool RemoteConfig::IsRunning() { return S().running; }
const std::filesystem::path& RemoteConfig::File() { return S().file; }
Event<>& RemoteConfig::Loaded() { return S().loaded; }

// Other kinds come back as JSON text: 5 gives "5" and true gives "true".
std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* j = Find(key);
  if (!j) return std::string(defaultValue);
  if (j->is_string()) return j->get<std::string>();
  // The dump recurses; every value held was parsed or checked within json::kMaxDepth.
  return j->dump();
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) {
  const Json* j = Find(key);
  if (!j) return defaultValue;
  if (j->is_number_integer() || j->is_number_unsigned()) {
    int v = 0;
    return json::ReadValue(*j, v) ? v : defaultValue;
  }
  // Fractions and text are taken only when whole: 3.0 and "3" give 3, 3.5 gives the default.
  auto d = AsNumber(*j);
  if (!d || !std::isfinite(*d) || std::trunc(*d) != *d) return defaultValue;
  // Checked before the cast, which is undefined outside int's range; a double holds both limits
  // exactly.
  if (*d < static_cast<double>(std::numeric_limits<int>::min()) || *d > static_cast<double>(std::numeric_limits<int>::max()))
    return defaultValue;
  return static_cast<int>(*d);
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) {
  const Json* j = Find(key);
  if (!j) return defaultValue;
  auto d = AsNumber(*j);
  // Keeps a finite double that is too large for a float from being narrowed.
  if (!d || !std::isfinite(*d) || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return defaultValue;
  return static_cast<float>(*d);
}

bool RemoteConfig::HasKey(std::string_view key) { return Find(key) != nullptr; }

// Makes the file the source again after SetValues. The values change at once; Loaded follows on a
// later advance.
void RemoteConfig::Refresh() {
  auto& s = S();
  if (!s.running) return;
  s.fromFile = true;
  LoadFile();
  s.pending = true;
  s.delay = 0.f;
}

// Refused input leaves the values and their source as they were. The depth test adds one for the
// enclosing object.
void RemoteConfig::SetValues(Json values) {
  auto& s = S();
  if (!s.running) {
    Log::Error("RemoteConfig: SetValues before Start");
    return;
  }
  if (!values.is_object()) {
    Log::Error("RemoteConfig: values must be a JSON object of keys");
    return;
  }
  // As deep as a file may be: the values are written back out as text, recursively.
  for (auto it = values.begin(); it != values.end(); ++it)
    if (json::Depth(*it) + 1 > json::kMaxDepth) {
      Log::ErrorF("RemoteConfig: {}: nesting deeper than {} levels; keeping the values as they were", Log::Shown(it.key()),
                  json::kMaxDepth);
      return;
    }
  s.values = std::move(values);
  // Stops the file watch, which would otherwise overwrite these values at the file's next change.
  s.fromFile = false;
  s.pending = true;
  s.delay = 0.f;
}

void RemoteConfig::SimulateUnavailable(std::optional<std::string> key) { S().unavailable = std::move(key); }

}  // namespace host
