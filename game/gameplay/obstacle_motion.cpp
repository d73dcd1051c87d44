/*
 * Moves obstacle parts in two ways: the swinging and sliding ones start an endless tween in Awake,
 * while the spinning one adds a small turn on every update.
 */
#include "game/gameplay/obstacle_motion.h"

#include "host/time.h"
#include "host/tween.h"

namespace Halvorn {

void AxeObstacle::Awake() {
  host::Transform& t = GetTransform();
  // The starting angle is set first because the tween runs from the current pose and yoyos back to
  // it.
  t.SetEulerAngles(host::Vector3(0.f, 0.f, m_MaxAngle));
  host::Tweens::Rotate(t, host::Vector3(0.f, 0.f, -m_MaxAngle), kSwingSeconds, host::RotateMode::Shortest)
      .SetEase(host::Ease::InOutCubic)
      .SetLoops(-1, host::LoopType::Yoyo);
}

void ObstacleMover::Awake() {
  host::Transform& t = GetTransform();
  host::Vector3 p = t.LocalPosition();
  p.x = m_MaxX;
  t.SetLocalPosition(p);
  host::Tweens::LocalMoveX(t, m_MinX, kPassSeconds).SetEase(host::Ease::InQuart).SetLoops(-1, host::LoopType::Yoyo);
}

void ObstacleRotator::Update() {
  host::Transform& t = GetTransform();
  const float degrees = m_RotationAmount * host::Time::DeltaTime();
  // Multiplying on the right turns about the part's own z; at 180 degrees per second, 0.02 s adds
  // 3.6 degrees.
  t.SetLocalRotation(t.LocalRotation() * host::EulerDegrees(0.f, 0.f, degrees));
}

}  // namespace Halvorn
