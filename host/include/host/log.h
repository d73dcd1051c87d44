// Logging: three levels, fixed texts, sinks for stderr, a file and test capture.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

namespace Log {

void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

// Formatted variants ({fmt} syntax, locale-independent).
template <class... A>
void InfoF(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void WarningF(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void ErrorF(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

// Lines below this level go nowhere (capture sinks still see everything).
void SetMinLevel(LogLevel level);
LogLevel MinLevel();
// stderr output on or off (on by default).
void SetStderr(bool on);
// Appends every line to this file; an empty path closes it.
bool SetFile(const std::filesystem::path& path);

// Text from outside (a file name, a key, a token) as it goes into a log line: in double
// quotes, control bytes written as \xNN so one line stays one line, and text longer than
// `keep` bytes cut to its first `keep` bytes (never inside a UTF-8 sequence) followed by
// "... (N bytes)". Every log line that quotes outside text goes through this.
std::string Quote(std::string_view text, std::size_t keep = 64);

using Sink = std::function<void(LogLevel, std::string_view)>;
std::uint64_t AddSink(Sink sink);
void RemoveSink(std::uint64_t id);

}  // namespace Log

// Collects every log line while it lives; for tests.
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return m_entries; }
  // True when some line at this level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { m_entries.clear(); }

 private:
  std::vector<Entry> m_entries;
  std::uint64_t m_sink = 0;
};

}  // namespace host
