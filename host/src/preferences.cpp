#include "host/preferences.h"

#include "host/application.h"
#include "host/file_read.h"
#include "host/json.h"
#include "host/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

namespace host {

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

// A name beside the store's file for a copy of it: prefs.json.damaged-<stamp>.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  std::filesystem::path aside = file;
  aside += ".damaged-" + std::to_string(stamp);
  return aside;
}

// Members of another kind named one by one in the log, then counted in one line.
constexpr int kNamedSkippedMembers = 10;
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_file(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  m_values.clear();
  // Checked before it is read: a pipe, a device or a file far larger than any store the game
  // writes would otherwise hang the start or take memory in proportion to its size.
  FileRead file = ReadOutsideFile(m_file, FileLimits::kMaxPreferencesBytes);
  if (file.status == FileRead::Status::Missing) return;
  std::string problem;
  if (file.Ok()) {
    std::string error;
    auto parsed = json::Parse(file.text, &error);
    file.text = {};
    if (parsed && parsed->is_object()) {
      // A readable store keeps every usable member; a member of another kind (a float, a
      // list) is skipped with a warning rather than costing the player the whole store.
      int skipped = 0;
      for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        int v = 0;
        if (it->is_number_integer() && json::ReadValue(*it, v)) {
          m_values[it.key()] = v;
        } else if (it->is_string()) {
          m_values[it.key()] = std::move(it->get_ref<std::string&>());
        } else if (++skipped <= kNamedSkippedMembers) {
          Log::WarningF("PreferenceStore: {}: member {} is neither an integer nor a string; skipped",
                        QuotePath(m_file), Log::Quote(it.key()));
        }
      }
      if (skipped > kNamedSkippedMembers)
        Log::WarningF("PreferenceStore: {}: {} more members that are neither integers nor strings skipped",
                      QuotePath(m_file), skipped - kNamedSkippedMembers);
      return;
    }
    problem = error.empty() ? "is damaged (not a JSON object)" : "is damaged (" + error + ")";
  } else {
    problem = file.reason;
  }
  // Keep the file for inspection; never overwrite an earlier copy. Only an entry that is there
  // is moved: a link is renamed itself, never what it points to.
  std::error_code ec;
  if (!std::filesystem::is_symlink(m_file, ec) && !std::filesystem::exists(m_file, ec)) {
    Log::ErrorF("PreferenceStore: {} {}; starting empty", QuotePath(m_file), problem);
    return;
  }
  const std::filesystem::path aside = AsideName(m_file);
  std::filesystem::rename(m_file, aside, ec);
  Log::ErrorF("PreferenceStore: {} {}; {} and starting empty", QuotePath(m_file), problem,
              ec ? "it could not be moved aside (" + ec.message() + ")" : "moved aside to " + QuotePath(aside));
}

std::filesystem::path PreferenceStore::KeepCopyAside() const {
  FileRead file = ReadOutsideFile(m_file, FileLimits::kMaxPreferencesBytes);
  if (!file.Ok()) return {};
  const std::filesystem::path aside = AsideName(m_file);
  int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  bool ok = WriteAll(fd, file.text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(aside.c_str());
    return {};
  }
  return aside;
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


bool PreferenceStore::Save() {
  Json out = Json::object();
  for (auto& [k, v] : m_values) {
    if (auto* i = std::get_if<int>(&v))
      out[k] = *i;
    else
      out[k] = std::get<std::string>(v);
  }
  // Text that is not valid UTF-8 is written with replacement characters instead of failing.
  std::string text = out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  // Indented for people to read, unless that alone would take it past what a start reads back
  // (a store read at the bound grows by its indentation); one the next start would refuse all
  // the same is not written, and the last one saved stays.
  if (text.size() > FileLimits::kMaxPreferencesBytes) text = out.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > FileLimits::kMaxPreferencesBytes) {
    Log::ErrorF("PreferenceStore: not saving {}: the store is {} bytes, more than the {} a start reads back; "
                "the file keeps the store saved before",
                QuotePath(m_file), text.size(), FileLimits::kMaxPreferencesBytes);
    return false;
  }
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
