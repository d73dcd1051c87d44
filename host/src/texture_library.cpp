/*
 * A program-wide table of shared textures by name, where registering a name again replaces its
 * entry and an unknown name gives null.
 */
#include "host/texture_library.h"

#include <map>

namespace host::Textures {

namespace {
std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& Table() {
  // Built on first use; std::less<> lets Find search by string_view without making a std::string.
  static std::map<std::string, std::shared_ptr<const Texture>, std::less<>> table;
  return table;
}
}  // namespace

void Register(std::string name, std::shared_ptr<const Texture> texture) { Table()[std::move(name)] = std::move(texture); }

std::shared_ptr<const Texture> Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

void Clear() { Table().clear(); }

std::vector<std::shared_ptr<const Texture>> All() {
  std::vector<std::shared_ptr<const Texture>> all;
  for (const auto& [name, texture] : Table()) all.push_back(texture);
  return all;
}

}  // namespace host::Textures
