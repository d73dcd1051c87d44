// A collectable on the road: when the runner touches it the balance grows by Amount (saved at
// once), a green "+ <Amount> $" floats up when a screen shows such texts, and the pickup
// squashes, shrinks away and is gone. Full level-end cases drop one worth their reward.
#pragma once

#include "host/game_object.h"
#include "host/object.h"
#include "host/physics.h"

#include <string>

namespace Halvorn {

class MoneyPickup final : public host::Component {
 public:
  static constexpr const char* kTriggerError = "MoneyPickup collider must be a trigger!";

  // Money added on pickup.
  int Amount = 0;

  // "+ 25 $" for 25.
  static std::string PickupText(int amount);

  // False once collected (the collider is gone then).
  bool IsCollectable() const { return static_cast<bool>(m_Collider); }

  void Awake() override;
  void OnTriggerEnter(host::Collider& other) override;

 private:
  host::Ref<host::Collider> m_Collider;
};

}  // namespace Halvorn
