/*
 * Keeps one console for the whole process, which records log lines and gathers debug options from
 * its containers. Install() creates it on the first call; construction subscribes to Log and
 * destruction unsubscribes, so lines are recorded only while it is installed.
 */
#include "host/debug_console.h"

#include "host/log.h"

#include <algorithm>
#include <map>

namespace host {

namespace {
std::unique_ptr<DebugConsole> g_console;
constexpr std::size_t kMaxLines = 200;
}  // namespace

// Null until Install() has run and again after Uninstall().
DebugConsole* DebugConsole::Instance() { return g_console.get(); }

DebugConsole& DebugConsole::Install() {
  if (!g_console) g_console.reset(new DebugConsole());
  return *g_console;
}

void DebugConsole::Uninstall() { g_console.reset(); }

DebugConsole::DebugConsole() {
  m_sink = Log::AddSink([this](LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
    AddLogLine(std::string(prefix) + std::string(text));
  });
}

// The sink holds a raw pointer to this console, so it has to be removed before the object goes
// away.
DebugConsole::~DebugConsole() { Log::RemoveSink(m_sink); }

void DebugConsole::Open(Tab tab) {
  m_tab = tab;
  m_open = true;
}

void DebugConsole::AddOptions(std::shared_ptr<DebugOptionContainer> container) {
  if (!container) return;
  // Containers are compared by pointer, so adding the same one twice has no effect.
  if (std::find(m_containers.begin(), m_containers.end(), container) != m_containers.end()) return;
  m_containers.push_back(std::move(container));
}

std::vector<DebugOption> DebugConsole::SortedOptions() const {
  std::vector<DebugOption> all;
  for (const auto& c : m_containers)
    for (auto& o : c->Options()) all.push_back(std::move(o));
  std::map<std::string, std::size_t> firstSeen;
  // Ranks categories by first appearance: B, A, B gives B rank 0 and A rank 1, since emplace
  // leaves an existing entry alone.
  for (const auto& o : all) firstSeen.emplace(o.category, firstSeen.size());
  // Within a category options go by label; the stable sort keeps equal labels in the order their
  // containers were added.
  std::stable_sort(all.begin(), all.end(), [&](const DebugOption& a, const DebugOption& b) {
    const auto ca = firstSeen[a.category], cb = firstSeen[b.category];
    if (ca != cb) return ca < cb;
    return a.Label() < b.Label();
  });
  return all;
}

void DebugConsole::AddLogLine(std::string line) {
  m_lines.push_back(std::move(line));
  // Drops the oldest lines once the limit is passed.
  if (m_lines.size() > kMaxLines) m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(m_lines.size() - kMaxLines));
}

}  // namespace host
