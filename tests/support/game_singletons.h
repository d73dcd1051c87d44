// The game's process-wide state that a whole-game test or benchmark starts from afresh: the
// registry, tunables, configuration, level pack, object library, game resources and swipe input.
#pragma once

#include "game/frame/config.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "game/gameplay/swipe_input.h"
#include "game/levels/game_resources.h"
#include "game/levels/level_object_library.h"
#include "game/levels/level_repository.h"

namespace game_singletons {

inline void Reset() {
  Halvorn::Registry::Reload();
  Halvorn::Tunables::ResetSource();
  Halvorn::Config::ResetInstance();
  Halvorn::LevelRepository::ResetInstance();
  Halvorn::LevelObjectLibrary::SetInstance(nullptr);
  Halvorn::GameResources::SetInstance(nullptr);
  Halvorn::SwipeInput::ResetForTests();
}

}  // namespace game_singletons
