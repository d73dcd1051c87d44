// Text resources read by name from the data folder, and prefabs: named factories that
// build an object tree.
#pragma once

#include "host/game_object.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host {

namespace Resources {
// The folder text resources come from (the game's data/ by default).
void SetDataDir(const std::filesystem::path& dir);
const std::filesystem::path& DataDir();
// The text of resource `name`: data/<name>.json, else .txt, else the bare name. Names are
// plain relative names; anything with ".." or an absolute path is refused. The first of those
// files that exists is the resource: when it is not a regular file of at most
// FileLimits::kMaxDataFileBytes (host/file_read.h) it is refused with one error naming it and
// the resource has no text.
std::optional<std::string> LoadText(std::string_view name);
// Test hook: serve this text for the name instead of the file.
void OverrideText(std::string name, std::string text);
void ClearOverrides();
}  // namespace Resources

// A prefab: a named function that fills in a freshly made root object.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

namespace Prefabs {
void Register(std::string name, std::function<void(GameObject& root)> build);
// Null when no prefab has that name.
const Prefab* Find(std::string_view name);
void Clear();
}  // namespace Prefabs

// Builds a prefab under parent (or at the scene root), keeping the prefab's local pose.
// The tree wakes after it is complete, and only when active is true.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool active = true);

}  // namespace host
