/*
 * Sends a cube back to its spawner when mouse button 0 goes down over it. Each cube's Update casts
 * its own ray from the main camera through the pointer and compares the object hit with its own,
 * so a press on another object leaves this cube alone.
 */
#include "game/frame/cube_prefab_example.h"

#include "game/frame/cube_spawner_example.h"
#include "host/camera.h"
#include "host/input.h"
#include "host/physics.h"

#include <cmath>

namespace Halvorn {

namespace {

// The collider under the pointer, seen from the main camera; null when nothing is hit.
host::Collider* ColliderUnderPointer() {
  host::Camera* camera = host::Camera::Main();
  const int w = host::Input::ScreenWidth(), h = host::Input::ScreenHeight();
  if (!camera || w <= 0 || h <= 0) return nullptr;
  const host::Vector2 p = host::Input::MousePosition();
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  const host::Matrix4 inverse = glm::inverse(camera->Projection(aspect) * camera->View());
  // Maps pixels to the -1..1 clip range: at width 800, p.x = 600 gives 0.5. y is not flipped, so
  // the pointer is taken as measured from the bottom edge.
  const float x = 2.f * p.x / static_cast<float>(w) - 1.f, y = 2.f * p.y / static_cast<float>(h) - 1.f;
  const host::Vector4 nearPoint = inverse * host::Vector4(x, y, -1.f, 1.f);
  const host::Vector4 farPoint = inverse * host::Vector4(x, y, 1.f, 1.f);
  if (nearPoint.w == 0.f || farPoint.w == 0.f) return nullptr;
  const host::Vector3 from = host::Vector3(nearPoint) / nearPoint.w;
  const host::Vector3 to = host::Vector3(farPoint) / farPoint.w;
  host::RaycastHit hit;
  const float length = glm::length(to - from);
  // The length is both the divisor for the direction and the reach of the ray, so zero and
  // non-finite values are refused first.
  if (!std::isfinite(length) || length <= 0.f) return nullptr;
  return host::Physics::Raycast(from, (to - from) / length, hit, length) ? hit.collider : nullptr;
}

}  // namespace

void CubePrefabExample::Update() {
  if (!host::Input::GetMouseButtonDown(0)) return;
  host::Collider* hit = ColliderUnderPointer();
  if (hit && &hit->GetGameObject() == &GetGameObject()) OnPointerPressed();
}

void CubePrefabExample::OnPointerPressed() {
  if (CubeSpawnerExample* spawner = Pooler.Get()) spawner->Release(this);
}

}  // namespace Halvorn
