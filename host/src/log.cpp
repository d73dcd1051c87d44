/*
 * Sends log lines to registered callbacks, stderr and an optional size-bounded file. Log::Write
 * shortens overlong text, asks the active repeat filter, calls the sinks, and only then applies
 * the minimum level, so sinks also receive lines that stderr and the file skip. The functions
 * share one LogState for the whole process. A full file is renamed to a sibling ending in .1 and a
 * new one is started, so the log occupies two files at most. LogCapture is a sink bound to an
 * object's lifetime that stores entries for later searching.
 */
#include "host/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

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
  std::filesystem::path filePath;
  std::uintmax_t fileMax = Log::kMaxFileBytes;
  std::uintmax_t fileSize = 0;  // bytes in the file now
  Log::RepeatFilter* filter = nullptr;
  std::vector<std::pair<std::uint64_t, Log::Sink>> sinks;
  std::uint64_t nextSink = 1;
};
// A function-local static is built on first use, so a line logged during another file's static
// initialisation finds it ready.
LogState& State() {
  static LogState s;
  return s;
}

// Extends the whole name instead of replacing the extension: game.log becomes game.log.1.
std::filesystem::path OlderFile(const std::filesystem::path& path) {
  std::filesystem::path older = path;
  older += ".1";
  return older;
}

// The first `keep` bytes of text, stepped back so that no UTF-8 character is split.
std::size_t CutAt(std::string_view text, std::size_t keep) {
  std::size_t cut = std::min(keep, text.size());
  // text[cut] is the first byte dropped, and it exists only when something is cut. If it is a
  // continuation byte, the cut lies inside a character: with a two-byte character at 9 and 10 and
  // keep 10, cut steps back to 9.
  if (cut < text.size())
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// Keeps the last `keep` bytes of a file, from the first line start in them, as `to`; the file
// itself goes. Returns false when nothing could be written (the file is then left as it was).
bool KeepTail(const std::filesystem::path& from, const std::filesystem::path& to, std::uintmax_t size,
              std::uintmax_t keep) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  // Needs size >= keep, or the unsigned difference wraps; OpenFile calls this only when size is
  // above the bound.
  in.seekg(static_cast<std::streamoff>(size - keep));
  std::string tail(static_cast<std::size_t>(keep), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  tail.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  in.close();
  const std::size_t start = tail.find('\n');
  // The tail goes to a temporary name first, so a write that fails here leaves the existing older
  // file as it was.
  std::filesystem::path tmp = to;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // Without a newline the kept bytes all belong to one cut line, and the older file ends up
    // empty.
    if (start != std::string::npos) out.write(tail.data() + start + 1, static_cast<std::streamsize>(tail.size() - start - 1));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, to, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::remove(from, ec);
  return true;
}

// Opens the log file to append; past its bound, sets it aside first.
bool OpenFile(LogState& s) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::is_regular_file(s.filePath, ec) ? std::filesystem::file_size(s.filePath, ec) : 0;
  // file_size reports failure as the largest uintmax_t, which would otherwise look like a file far
  // past its bound.
  if (ec) size = 0;
  std::ios::openmode mode = std::ios::app;
  // Truncation is the fallback when the tail could not be moved: the old text is lost, but the
  // bound holds.
  if (size > s.fileMax && !KeepTail(s.filePath, OlderFile(s.filePath), size, s.fileMax)) mode = std::ios::trunc;
  if (size > s.fileMax) size = 0;
  auto f = std::make_unique<std::ofstream>(s.filePath, mode | std::ios::out | std::ios::binary);
  if (!*f) return false;
  s.file = std::move(f);
  s.fileSize = size;
  return true;
}

// The file is full: it becomes the older file and a new one is started.
void Rotate(LogState& s) {
  // Closed before the rename, because Windows refuses to rename a file that is still open this
  // way.
  s.file.reset();
  std::error_code ec;
  std::filesystem::rename(s.filePath, OlderFile(s.filePath), ec);
  // Renaming failed: start the file again rather than let it grow.
  auto f = std::make_unique<std::ofstream>(s.filePath, std::ios::out | std::ios::binary | std::ios::trunc);
  s.fileSize = 0;
  // If reopening failed, file stays null and Write skips it until SetFile opens one again.
  if (*f) s.file = std::move(f);
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Declared out here because text becomes a view into it and is used to the end of the function.
  std::string cut;
  if (text.size() > kMaxLineBytes) {
    cut.assign(text.substr(0, CutAt(text, kMaxLineBytes)));
    cut += fmt::format("... ({} bytes)", text.size());
    text = cut;
  }
  if (s.filter && !s.filter->Pass(level, text)) return;
  // A sink may add or remove sinks (itself too) while it runs: call the ones registered
  // now, each only while it is still registered, and never from inside the list.
  if (!s.sinks.empty()) {
    std::vector<std::uint64_t> ids;
    ids.reserve(s.sinks.size());
    for (const auto& entry : s.sinks) ids.push_back(entry.first);
    for (std::uint64_t id : ids) {
      auto it = std::find_if(s.sinks.begin(), s.sinks.end(), [id](const auto& e) { return e.first == id; });
      if (it == s.sinks.end()) continue;
      // Copied, because a sink that removes itself or adds another changes the list that holds the
      // original.
      const Log::Sink sink = it->second;
      sink(level, text);
    }
  }
  if (static_cast<int>(level) < static_cast<int>(s.minLevel)) return;
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  if (s.file && *s.file) {
    const std::string line = fmt::format("[{}] {}\n", LogLevelName(level), text);
    // The first test lets a line longer than the bound go into an empty file instead of rotating
    // for nothing. With a bound of 100 and 90 bytes written, a 20-byte line rotates first, while a
    // 10-byte line still fits.
    if (s.fileSize > 0 && s.fileSize + line.size() > s.fileMax) Rotate(s);
    if (s.file) {
      s.file->write(line.data(), static_cast<std::streamsize>(line.size()));
      s.file->flush();
      s.fileSize += line.size();
    }
  }
}

// Control bytes become hex escapes, so a newline shows as \x0A and the result stays on one line.
// Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable.
std::string Quote(std::string_view text, std::size_t keep) {
  // Never split a UTF-8 character.
  const std::size_t cut = CutAt(text, keep);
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

std::string Shown(std::string_view text, std::size_t keep) {
  bool plain = text.size() <= keep;
  for (std::size_t i = 0; plain && i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    plain = c >= 0x20 && c != 0x7F && c != '"';
  }
  return plain ? std::string(text) : Quote(text, keep);
}

void SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel MinLevel() { return State().minLevel; }
void SetStderr(bool on) { State().toStderr = on; }

// An empty path turns file logging off and counts as success.
bool SetFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  LogState& s = State();
  s.file.reset();
  s.filePath = path;
  s.fileMax = std::max<std::uintmax_t>(maxBytes, 1);
  s.fileSize = 0;
  if (path.empty()) return true;
  return OpenFile(s);
}

// Ids count up from 1 and are not reused, so an id held by Write during its loop cannot come to
// mean a later sink.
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

// Scopes nest like a stack: each puts back the filter it found, so they must end in reverse order
// of creation, and the filter must outlive its scope.
RepeatFilter::Scope::Scope(RepeatFilter& filter) : m_previous(State().filter) { State().filter = &filter; }
RepeatFilter::Scope::~Scope() { State().filter = m_previous; }

bool RepeatFilter::Pass(LogLevel level, std::string_view text) {
  if (level == LogLevel::Info) return true;
  // Mixing in the level lets the same text pass once as a warning and once as an error.
  const std::uint64_t key = std::hash<std::string_view>{}(text) ^ static_cast<std::uint64_t>(level);
  if (m_seen.count(key)) return false;
  // At the limit new lines still pass but are no longer remembered, which bounds the memory; those
  // already stored stay suppressed.
  if (m_seen.size() < kMaxLines) m_seen.insert(key);
  return true;
}

}  // namespace Log

// The sink captures this, so the object must keep its address until the destructor removes the
// sink.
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
