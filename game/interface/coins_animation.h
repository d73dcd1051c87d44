// A group of coin images that scatter from their common anchor point to their places in the
// layout, then fly together to a target rectangle; at the end they are put back in place and
// the group hides, ready for the next play.
#pragma once

#include "host/graphic.h"
#include "host/tween.h"

#include <vector>

namespace Halvorn {

class CoinsAnimation final : public host::Component {
 public:
  // --- set by the scene content ---------------------------------------------------------
  host::Ref<host::RectTransform> TargetPoint;
  float SpreadDuration = 0.5f;
  float GoTargetDuration = 0.5f;

  // Builds and starts the flight; the caller may chain or wait on the returned sequence.
  // A flight still running is completed first, so its coins are back in place before the
  // new one reads their places. Without a target nothing plays (an inactive handle).
  host::Sequence PlayAnimation();

  const std::vector<host::Ref<host::Image>>& Coins() const { return _coins; }

  void Awake() override;

 private:
  void CollectCoins();
  std::vector<host::Ref<host::Image>> _coins;
  bool m_Collected = false;
  host::Sequence m_Sequence;
};

}  // namespace Halvorn
