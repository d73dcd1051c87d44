#include "host/preferences.h"

#include "host/application.h"
#include "host/json.h"
#include "host/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace host {

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_file(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  m_values.clear();
  std::error_code ec;
  if (!std::filesystem::exists(m_file, ec)) return;
  std::ifstream in(m_file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto parsed = json::Parse(ss.str(), &error);
  const bool ok = parsed && parsed->is_object();
  if (ok) {
    // A readable store keeps every usable member; a member of another kind (a float, a
    // list) is skipped with a warning rather than costing the player the whole store.
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
      int v = 0;
      if (it->is_number_integer() && json::ReadValue(*it, v))
        m_values[it.key()] = v;
      else if (it->is_string())
        m_values[it.key()] = it->get<std::string>();
      else
        Log::WarningF("PreferenceStore: {}: member {} is neither an integer nor a string; skipped",
                      m_file.string(), Log::Quote(it.key()));
    }
  }
  if (ok) return;
  m_values.clear();
  // Keep the damaged file for inspection; never overwrite an earlier one.
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  std::filesystem::path aside = m_file;
  aside += ".damaged-" + std::to_string(stamp);
  std::filesystem::rename(m_file, aside, ec);
  Log::ErrorF("PreferenceStore: {} is damaged ({}); moved aside to {} and starting empty", m_file.string(),
              error.empty() ? "not a JSON object" : error, ec ? std::string("(rename failed)") : aside.string());
}

bool PreferenceStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

int PreferenceStore::GetInt(std::string_view key, int def) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string def) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  m_values.insert_or_assign(std::string(key), value);
  m_dirty = true;
}
void PreferenceStore::SetString(std::string_view key, std::string value) {
  m_values.insert_or_assign(std::string(key), std::move(value));
  m_dirty = true;
}
void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = m_values.find(key);
  if (it == m_values.end()) return;
  m_values.erase(it);
  m_dirty = true;
}
void PreferenceStore::DeleteAll() {
  if (!m_values.empty()) m_dirty = true;
  m_values.clear();
}

namespace {
bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

bool PreferenceStore::Save() {
  Json out = Json::object();
  for (auto& [k, v] : m_values) {
    if (auto* i = std::get_if<int>(&v))
      out[k] = *i;
    else
      out[k] = std::get<std::string>(v);
  }
  // Text that is not valid UTF-8 is written with replacement characters instead of failing.
  const std::string text = out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::error_code ec;
  if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), ec);
  std::filesystem::path tmp = m_file;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::ErrorF("PreferenceStore: cannot write {}: {}", tmp.string(), std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), m_file.c_str()) != 0) {
    Log::ErrorF("PreferenceStore: saving {} failed: {}", m_file.string(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::filesystem::path dir = m_file.has_parent_path() ? m_file.parent_path() : std::filesystem::path(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  m_dirty = false;
  return true;
}

namespace {
std::unique_ptr<PreferenceStore>& Global() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

PreferenceStore& PreferenceStore::Instance() {
  auto& g = Global();
  if (!g) g = std::make_unique<PreferenceStore>(Application::DataDir() / "prefs.json");
  return *g;
}

void PreferenceStore::ResetInstance() { Global().reset(); }

bool PreferenceStore::SaveInstanceIfChanged() {
  auto& g = Global();
  if (!g || !g->m_dirty) return true;
  return g->Save();
}

}  // namespace host
