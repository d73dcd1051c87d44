#include "host/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace host {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

namespace {
struct LogState {
  LogLevel minLevel = LogLevel::Info;
  bool toStderr = true;
  std::unique_ptr<std::ofstream> file;
  std::vector<std::pair<std::uint64_t, Log::Sink>> sinks;
  std::uint64_t nextSink = 1;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // A sink may add or remove sinks (itself too) while it runs: call the ones registered
  // now, each only while it is still registered, and never from inside the list.
  if (!s.sinks.empty()) {
    std::vector<std::uint64_t> ids;
    ids.reserve(s.sinks.size());
    for (const auto& entry : s.sinks) ids.push_back(entry.first);
    for (std::uint64_t id : ids) {
      auto it = std::find_if(s.sinks.begin(), s.sinks.end(), [id](const auto& e) { return e.first == id; });
      if (it == s.sinks.end()) continue;
      const Log::Sink sink = it->second;
      sink(level, text);
    }
  }
  if (static_cast<int>(level) < static_cast<int>(s.minLevel)) return;
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  if (s.file && *s.file) {
    *s.file << '[' << LogLevelName(level) << "] " << text << '\n';
    s.file->flush();
  }
}

std::string Quote(std::string_view text, std::size_t keep) {
  std::size_t cut = std::min(keep, text.size());
  // Step back over UTF-8 continuation bytes so a character is never split.
  if (cut < text.size())
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string out;
  out.reserve(cut + 24);
  out += '"';
  for (std::size_t i = 0; i < cut; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      out += fmt::format("\\x{:02X}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  if (cut < text.size()) out += fmt::format("... ({} bytes)", text.size());
  return out;
}

void SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel MinLevel() { return State().minLevel; }
void SetStderr(bool on) { State().toStderr = on; }

bool SetFile(const std::filesystem::path& path) {
  LogState& s = State();
  s.file.reset();
  if (path.empty()) return true;
  auto f = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*f) return false;
  s.file = std::move(f);
  return true;
}

std::uint64_t AddSink(Sink sink) {
  LogState& s = State();
  std::uint64_t id = s.nextSink++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveSink(std::uint64_t id) {
  auto& v = State().sinks;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->first == id) {
      v.erase(it);
      return;
    }
}

}  // namespace Log

LogCapture::LogCapture() {
  m_sink = Log::AddSink([this](LogLevel level, std::string_view text) { m_entries.push_back({level, std::string(text)}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(m_sink); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (auto& e : m_entries)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& e : m_entries) n += e.level == level;
  return n;
}

}  // namespace host
