// Remote configuration: values by key, fetched by the service and delivered on the main
// thread. This stand-in reads them from a local JSON file, an object whose members are the
// keys. A member's value may be a string, a number, a boolean, or any JSON (read back as its
// text). A file nested deeper than json::kMaxDepth is refused whole, as one that is not JSON,
// and so is anything but a regular file of at most FileLimits::kMaxRemoteConfigBytes (checked
// before it is read: a named pipe, a device or a huge file never hangs or fills the start).
// Values are delivered a moment after the service starts, again whenever the file changes,
// and whenever Refresh or SetValues asks.
#pragma once

#include "host/event.h"
#include "host/json.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

// Thrown by a read while the value store is unavailable (see SimulateUnavailable).
class RemoteConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RemoteConfig {
 public:
  // File name looked for in the application's data folder when no file is given.
  static constexpr const char* kDefaultFileName = "remote-config.json";
  // How often the file is checked for changes, in real seconds.
  static constexpr float kWatchInterval = 0.5f;

  // Starts the service in the current runtime. Values come from file, or when it is empty
  // from <data folder>/remote-config.json, or from nowhere when that does not exist. The first
  // delivery comes from the frame loop once delaySeconds of real time have passed.
  static void Start(const std::filesystem::path& file = {}, float delaySeconds = 0.f);
  // Stops the service and forgets its values. Also happens when its runtime goes.
  static void Stop();
  static bool IsRunning();
  // The file values are read from (possibly not existing).
  static const std::filesystem::path& File();

  // Raised on the main thread each time values have been delivered, also when the file was
  // missing or unreadable (the values then stay as they were: none at first).
  static Event<>& Loaded();

  // Reads. Each gives defaultValue when the key is absent or its value does not fit. The
  // integer read takes whole numbers that fit 32 bits (also written as text); the float read
  // takes finite numbers that fit a float (also written as text).
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static int GetInt(std::string_view key, int defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static bool HasKey(std::string_view key);

  // Reads the file again and delivers in the next frame.
  static void Refresh();
  // Replaces the values without a file (tests, tools) and delivers in the next frame. The
  // file is then no longer read until Refresh. Values nested deeper than a file may be
  // (json::kMaxDepth, the object of keys included) are refused with an error naming the key.
  static void SetValues(Json values);

  // Test hook: reads of key (every key when empty) throw RemoteConfigError, as when the
  // service's value store is not available. nullopt ends it.
  static void SimulateUnavailable(std::optional<std::string> key);
};

}  // namespace host
