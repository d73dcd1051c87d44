// Small motions of obstacle parts: a swinging axe, a sliding block and a spinning part.
#pragma once

#include "host/game_object.h"

namespace Halvorn {

// Swings about z between +m_MaxAngle and -m_MaxAngle degrees, 1.15 s per swing, forever.
class AxeObstacle final : public host::Component {
 public:
  static constexpr float kSwingSeconds = 1.15f;
  float m_MaxAngle = 60.f;
  void Awake() override;
};

// Slides its local x from m_MaxX to m_MinX and back, 0.4 s per pass, forever.
class ObstacleMover final : public host::Component {
 public:
  static constexpr float kPassSeconds = 0.4f;
  float m_MinX = -1.5f;
  float m_MaxX = 1.5f;
  void Awake() override;
};

// Spins about its own z axis at m_RotationAmount degrees per second.
class ObstacleRotator final : public host::Component {
 public:
  float m_RotationAmount = 180.f;
  void Update() override;
};

}  // namespace Halvorn
