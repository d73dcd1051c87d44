// Development aid: feeds a rotary collector look a copy of a projectile look every few frames,
// to try the look on its own in a scene. Takes no part in play.
#pragma once

#include "host/game_object.h"
#include "host/object.h"

#include <string>

namespace Halvorn {

class RotaryCoinCollectorView;

class ProjectileCollectorTest final : public host::Component {
 public:
  static constexpr float kDuration = 0.65f;

  host::Ref<RotaryCoinCollectorView> CollectorView;
  // Host prefab of a projectile look.
  std::string CoinPrefab;
  int ShootInterval = 10;

  void Update() override;
};

}  // namespace Halvorn
