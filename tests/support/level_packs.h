// Level pack texts for tests that serve a remote pack: the smallest levels the game takes
// from outside (a runner and a level end it can reach).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/levels/level_repository.h"
#include "host/json.h"
#include "host/resources.h"

namespace level_packs {

// The shipped pack as a tree, to change one thing in it (null when the data file is missing).
inline host::Json BuiltInPack() {
  const auto text = host::Resources::LoadText(Halvorn::LevelRepository::kResourceName);
  return text ? host::Json::parse(*text) : host::Json();
}

// A level with this id: the runner at the start, the level end at z 50.
inline std::string PlayableLevel(std::string_view id) {
  return std::string(R"({"Id":")") + std::string(id) +
         R"(","Distance":50,"Objects":[{"T":"Player","N":"player","P":{"X":0,"Y":0}},)"
         R"({"T":"LevelEnd","N":"levelEnd","P":{"X":0,"Y":50}}]})";
}

// A pack of such levels, in this order.
inline std::string PlayablePack(std::initializer_list<std::string_view> ids) {
  std::string text = R"({"Levels":[)";
  bool first = true;
  for (std::string_view id : ids) {
    if (!first) text += ',';
    first = false;
    text += PlayableLevel(id);
  }
  return text + "]}";
}

}  // namespace level_packs
