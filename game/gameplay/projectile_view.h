// The look of a projectile: the component on every look template. Collectors compare kinds
// through ProjectileType; GameResources orders the templates by ProjectileEvoYears.
#pragma once

#include "game/gameplay/projectile_type.h"
#include "host/game_object.h"

namespace Halvorn {

class ProjectileView final : public host::Component {
 public:
  Halvorn::ProjectileType ProjectileType = Halvorn::ProjectileType::Coin;
  // Whole evolution years from which this look applies.
  int ProjectileEvoYears = 0;
};

}  // namespace Halvorn
