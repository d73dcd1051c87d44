// The game's process-wide state that a whole-game test or benchmark starts from afresh: the
// registry, tunables, configuration, level pack, object library, game resources, swipe input and
// the shop grid's page size (measured once from the canvas width, which follows the window).
#pragma once

#include "game/frame/config.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "game/gameplay/swipe_input.h"
#include "game/levels/game_resources.h"
#include "game/levels/level_object_library.h"
#include "game/levels/level_repository.h"
#include "game/shop/shop_element_container.h"

namespace game_singletons {

inline void Reset() {
  Halvorn::Registry::Reload();
  Halvorn::Tunables::ResetSource();
  Halvorn::Config::ResetInstance();
  Halvorn::LevelRepository::ResetInstance();
  Halvorn::LevelObjectLibrary::SetInstance(nullptr);
  Halvorn::GameResources::SetInstance(nullptr);
  Halvorn::SwipeInput::ResetForTests();
  Halvorn::ShopElementContainer::ResetPageItemCount();
}

}  // namespace game_singletons
