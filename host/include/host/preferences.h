// Key-value preference store: integers and strings, persisted as one JSON file.
//
// Nothing reaches the disk before Save(). Save writes a temporary file, syncs it and
// renames it over the old one, so a crash leaves either the old or the new store. A
// file that is not a JSON object, not a regular file (a pipe, a device) or larger than
// FileLimits::kMaxPreferencesBytes is renamed aside (a link is renamed, never what it points
// to), logged with one error naming it, and the store starts empty. A store that would be
// larger than that bound is not saved.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace host {

class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);

  bool HasKey(std::string_view key) const;
  // The stored value, or def when absent or of the other kind.
  int GetInt(std::string_view key, int def = 0) const;
  std::string GetString(std::string_view key, std::string def = {}) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the store atomically; false (and logged) on failure.
  bool Save();
  // Copies the file as it is on disk beside it (<file>.damaged-<stamp>), before a save replaces
  // a value that could not be read; the copy's path, or empty when there is no readable file
  // or the copy could not be written.
  std::filesystem::path KeepCopyAside() const;

  const std::filesystem::path& File() const { return m_file; }

  // The process-wide store, in Application::DataDir()/prefs.json, opened on first use.
  static PreferenceStore& Instance();
  // Drops the process-wide store so the next Instance() reopens it (tests, data-dir changes).
  static void ResetInstance();
  // Saves the process-wide store when it was opened and changed since its last save (on quit).
  static bool SaveInstanceIfChanged();

 private:
  void Load();
  std::filesystem::path m_file;
  std::map<std::string, std::variant<int, std::string>, std::less<>> m_values;
  bool m_dirty = false;
};

}  // namespace host
