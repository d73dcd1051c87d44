// Logging: three levels, fixed texts, sinks for stderr, a file and test capture.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace host {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

namespace Log {

// A line longer than this is cut to its first kMaxLineBytes bytes followed by "... (N bytes)",
// before any sink or file sees it: one line can never flood the log.
inline constexpr std::size_t kMaxLineBytes = 4096;
// The size at which the log file is set aside (see SetFile).
inline constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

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
// Appends every line to this file; an empty path closes it. The file stays within maxBytes:
// before a line would take it past that, it is renamed to the same name with ".1" appended
// (replacing the one there) and a new file is started. A file found already past maxBytes
// (written by an older build) keeps only its last maxBytes bytes, from a line start, as ".1".
// So the log takes at most twice maxBytes on disk, and the newest lines are always kept.
bool SetFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxFileBytes);

// Text from outside (a file name, a key, a token) as it goes into a log line: in double
// quotes, control bytes written as \xNN so one line stays one line, and text longer than
// `keep` bytes cut to its first `keep` bytes (never inside a UTF-8 sequence) followed by
// "... (N bytes)". Every log line that quotes outside text goes through this.
std::string Quote(std::string_view text, std::size_t keep = 64);
// A name or number from outside where a message shows it bare (a member in a path, a type id):
// as written when it is at most `keep` bytes of printable text without a double quote, else as
// Quote gives it.
std::string Shown(std::string_view text, std::size_t keep = 64);

using Sink = std::function<void(LogLevel, std::string_view)>;
std::uint64_t AddSink(Sink sink);
void RemoveSink(std::uint64_t id);

// Remembers the warnings and errors written while one of its scopes is open, and drops a later
// one that repeats a remembered line word for word (sinks included). For data that is read again
// and again while it has not changed: a refusal is logged once, not at every read. It remembers
// at most kMaxLines lines; past that, new lines are written every time.
class RepeatFilter {
 public:
  static constexpr std::size_t kMaxLines = 1024;

  // While it lives, lines go through the filter; the scope opened before it comes back after it.
  class Scope {
   public:
    explicit Scope(RepeatFilter& filter);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RepeatFilter* m_previous;
  };

  // True when the line is to be written (and now remembered).
  bool Pass(LogLevel level, std::string_view text);

 private:
  std::unordered_set<std::uint64_t> m_seen;  // hashes of the lines
};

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
