/*
 * Chooses the main camera and builds the view and projection matrices that WorldToScreenPoint
 * combines to turn a world position into pixels. Unusable field values are replaced during each
 * calculation and never written back.
 */
#include "host/camera.h"

#include "host/runtime.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace host {

Camera* Camera::Main() {
  if (!Runtime::TryCurrent()) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : FindObjectsOfType<Camera>()) {
    if (!c->Enabled()) continue;
    // A tagged camera wins at once, whatever its depth. Otherwise the greatest depth wins, and on
    // a tie the one found first stays.
    if (c->GetGameObject().CompareTag("MainCamera")) return c;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

Matrix4 Camera::Projection(float aspect) const {
  const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView) : 60.f;
  const float nearPlane = std::isfinite(nearClipPlane) && nearClipPlane > 1e-4f ? nearClipPlane : kDefaultNearClip;
  // Depends on the near plane already being corrected: near 0.3 with far 0.2 gives a far plane of
  // 300.
  const float farPlane = std::isfinite(farClipPlane) && farClipPlane > nearPlane * 1.001f ? farClipPlane : nearPlane * 1000.f;
  // Written as a negated comparison so that NaN is replaced too.
  if (!(aspect > 1e-6f) || !std::isfinite(aspect)) aspect = 1.f;
  return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

Matrix4 Camera::View() const {
  // The world is left-handed (+z forward); GL looks down -z, so mirror z after the inverse pose.
  const Transform& t = GetTransform();
  const Matrix4 pose = glm::translate(Matrix4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
  // A point 5 units ahead has z = 5 in the camera's pose and -5 after the mirror.
  return glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const {
  const float w = static_cast<float>(std::max(screenWidth, 1)), h = static_cast<float>(std::max(screenHeight, 1));
  const Vector4 view = View() * Vector4(world, 1.f);
  const Vector4 clip = Projection(w / h) * view;
  // For this projection clip.w equals -view.z, so a value near zero means the point lies in the
  // camera's own plane and cannot be divided. The returned z is the distance ahead, negative
  // behind the camera.
  if (std::abs(clip.w) < 1e-9f) return {0.f, 0.f, -view.z};
  const Vector3 ndc = Vector3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, -view.z};
}

}  // namespace host
