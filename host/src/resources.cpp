#include "host/resources.h"

#include "host/file_read.h"
#include "host/log.h"
#include "host/runtime.h"

#include <map>

#ifndef LUMENRUSH_DEFAULT_DATA_DIR
#define LUMENRUSH_DEFAULT_DATA_DIR "data"
#endif

namespace host {

namespace {
struct ResourceState {
  std::filesystem::path dataDir = LUMENRUSH_DEFAULT_DATA_DIR;
  std::map<std::string, std::string, std::less<>> overrides;
  std::map<std::string, Prefab, std::less<>> prefabs;
};
ResourceState& R() {
  static ResourceState s;
  return s;
}

bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.find("..") != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  return true;
}

// The file's text; none when nothing is there. A file that is there but cannot be taken (not a
// regular file, larger than any data file may be, unreadable) is refused with one error naming
// it, and the name has no text: its reader falls back as for a missing resource.
struct Lookup {
  bool found = false;
  std::optional<std::string> text;
};
Lookup ReadFile(const std::filesystem::path& p) {
  FileRead file = ReadOutsideFile(p, FileLimits::kMaxDataFileBytes);
  if (file.status == FileRead::Status::Missing) return {};
  if (!file.Ok()) {
    Log::ErrorF("Resources: {} {}; refused", QuotePath(p), file.reason);
    return {true, std::nullopt};
  }
  return {true, std::move(file.text)};
}
}  // namespace

namespace Resources {

void SetDataDir(const std::filesystem::path& dir) { R().dataDir = dir; }
const std::filesystem::path& DataDir() { return R().dataDir; }

std::optional<std::string> LoadText(std::string_view name) {
  auto& s = R();
  if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
  if (!SafeName(name)) {
    Log::ErrorF("Resources: refused resource name {}", Log::Quote(name));
    return std::nullopt;
  }
  const std::string n(name);
  for (const char* ext : {".json", ".txt", ""})
    if (Lookup found = ReadFile(s.dataDir / (n + ext)); found.found) return std::move(found.text);
  return std::nullopt;
}

void OverrideText(std::string name, std::string text) { R().overrides[std::move(name)] = std::move(text); }
void ClearOverrides() { R().overrides.clear(); }

}  // namespace Resources

namespace Prefabs {
void Register(std::string name, std::function<void(GameObject&)> build) {
  Prefab p{name, std::move(build)};
  R().prefabs[std::move(name)] = std::move(p);
}
const Prefab* Find(std::string_view name) {
  auto& m = R().prefabs;
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}
void Clear() { R().prefabs.clear(); }
}  // namespace Prefabs

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool active) {
  if (!prefab) {
    Log::ErrorF("Instantiate: prefab {} has no builder", Log::Quote(prefab.name));
    return nullptr;
  }
  Runtime::ConstructionScope scope;
  GameObject* root = GameObject::Create(prefab.name, parent);
  prefab.build(*root);
  if (!active) root->SetActive(false);
  return root;
}

}  // namespace host
