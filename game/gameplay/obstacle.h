// A trigger zone that acts on the runner when it enters: knocks it back (its forward motion
// turns backwards for a while), changes its evolution days (by default a year away, with a red
// floating text) and may kill it. Gates and the level-end cases arm theirs through
// SetObstacleData. Every entry acts again: there is no once-only guard.
#pragma once

#include "host/event.h"
#include "host/game_object.h"

namespace Halvorn {

class Obstacle : public host::Component {
 public:
  // The knock-back sets the runner's speed multiplier to -KnockBackPower.
  static constexpr float KnockBackPower = 2.f;

  // Raised on every knock-back by this obstacle, before the days change is applied: a listener
  // may still disarm the obstacle for this same entry.
  host::Event<> PlayerKnockedBack;

  // Stores the three values; nothing else.
  void SetObstacleData(int evoDaysAddedOnCollision, bool killPlayerOnCollision, bool knockbackPlayerOnCollision);

  int EvoDaysAddedOnCollision() const { return m_EvoDaysAddedOnCollision; }
  bool KillPlayerOnCollision() const { return m_KillPlayerOnCollision; }
  bool KnockBackPlayerOnCollision() const { return m_KnockBackPlayerOnCollision; }

  void OnTriggerEnter(host::Collider& other) override;

 private:
  int m_EvoDaysAddedOnCollision = -365;
  bool m_KillPlayerOnCollision = false;
  bool m_KnockBackPlayerOnCollision = true;
};

}  // namespace Halvorn
