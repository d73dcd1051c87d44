/*
 * Load lifts the object and starts a single rise tween whose completion calls Clear, while Update
 * turns the text each frame. Awake gives the canvas a callback that supplies the camera. Without a
 * CameraManager or main camera, both Awake and Update do nothing.
 */
#include "game/interface/text_animation_3d.h"

#include "game/interface/camera_manager.h"
#include "host/camera.h"
#include "host/canvas.h"
#include "host/input.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <optional>

namespace Halvorn {

namespace {
host::Camera* MainCamera() {
  CameraManager* cameras = CameraManager::Instance();
  return cameras ? cameras->MainCamera.Get() : nullptr;
}

float Finite(float value) { return std::isfinite(value) ? value : 0.f; }
}  // namespace

void TextAnimation3D::Awake() {
  auto* canvas = GetGameObject().GetComponent<host::Canvas>();
  if (!canvas) return;
  host::Camera* camera = MainCamera();
  if (!camera) return;
  host::Ref<host::Camera> cameraRef(camera);
  // The callback holds a checked reference, so a destroyed camera gives no view. The aspect is
  // worked out at each call and follows window changes.
  canvas->SetCameraSource([cameraRef]() -> std::optional<host::UiCamera> {
    host::Camera* cam = cameraRef.Get();
    if (!cam) return std::nullopt;
    const int w = host::Input::ScreenWidth(), h = host::Input::ScreenHeight();
    const float aspect = w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.f;
    return host::UiCamera{cam->View(), cam->Projection(aspect)};
  });
}

void TextAnimation3D::Update() {
  host::Camera* camera = MainCamera();
  if (!camera) return;
  host::Transform& t = GetTransform();
  const host::Vector3 forward = t.Position() - camera->GetTransform().Position();
  const float length = glm::length(forward);
  // Too close to the camera there is no usable direction, so the last rotation stays.
  if (!std::isfinite(length) || length < 1e-5f) return;
  t.SetRotation(host::LookRotation(forward / length));
}

void TextAnimation3D::Load(const std::string& text, float upMultiplier, float yMove) {
  if (host::Text* label = Text.Get()) label->SetText(text);
  host::Transform& t = GetTransform();
  // The lift comes first because the rise starts from the lifted height: unparented at y 2,
  // upMultiplier 1 and yMove 3 end at y 6.
  t.SetLocalPosition(t.LocalPosition() + host::Vector3(0.f, Finite(upMultiplier), 0.f));
  m_Tween.Kill();
  host::Ref<TextAnimation3D> self(this);
  m_Tween = host::Tweens::MoveY(t, t.Position().y + Finite(yMove), kRiseSeconds).OnComplete([self] {
    if (self) self->Clear();
  });
}

void TextAnimation3D::Clear() { host::Destroy(&GetGameObject()); }

}  // namespace Halvorn
