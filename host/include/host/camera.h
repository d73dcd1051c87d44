// The real camera that the scene is drawn from.
#pragma once

#include "host/draw_list.h"
#include "host/game_object.h"

namespace host {

class Camera final : public Component {
 public:
  // The lens range drawn as asked (degrees); a field of view outside it is drawn as the nearest end.
  static constexpr float kMinFieldOfView = 1.f;
  static constexpr float kMaxFieldOfView = 179.f;
  static constexpr float kDefaultNearClip = 0.3f;

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = kDefaultNearClip;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.45f, 0.7f, 0.95f, 1.f};  // sky
  int depth = 0;  // the highest-depth enabled camera draws

  // The camera that draws: tagged "MainCamera" first, then the enabled camera of highest depth.
  static Camera* Main();

  // fov clamped to kMinFieldOfView..kMaxFieldOfView, near > 0 and far > near, whatever the fields hold.
  Matrix4 Projection(float aspect) const;
  Matrix4 View() const;
  // World point to screen pixels (origin bottom-left); z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const;
};

}  // namespace host
