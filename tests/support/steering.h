// Steering the runner in a whole-game test as a finger would: a short horizontal swipe on the
// headless platform towards a place across the road.
#pragma once

#include <algorithm>
#include <cmath>

#include "game/gameplay/player_character.h"
#include "platform/headless/headless_platform.h"

namespace steering {

// Swipes towards world x unless a swipe is still under way or the runner is already within
// 0.05 of it.
inline void SteerTowards(host::HeadlessPlatform& platform, const Halvorn::PlayerCharacter& player, float x) {
  using Halvorn::PlayerCharacter;
  if (platform.QueuedFrames() > 0) return;
  const float target = std::clamp(x / PlayerCharacter::kHalfWidth, -1.f, 1.f);
  const float delta = target - player.HorizontalTarget();
  if (std::abs(delta) * PlayerCharacter::kHalfWidth < 0.05f) return;
  // One inch moves the steering value by 0.66 at the default side speed.
  platform.QueueSwipeInches({270.f, 300.f}, {delta / 0.66f, 0.f}, 3);
}

}  // namespace steering
