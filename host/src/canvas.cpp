/*
 * Sizes and scales a canvas for the screen and creates objects that already carry a RectTransform.
 * In overlay mode Layout() derives scale, size and position from the screen; in other modes it
 * only resets the scale factor to 1. Both branches end with a layout pass.
 */
#include "host/canvas.h"

#include "host/input.h"
#include "host/runtime.h"
#include "host/ui_module.h"

#include <algorithm>
#include <cmath>

namespace host {

// An unusable value is ignored and the previous one stays, because Layout() divides by both
// components.
void Canvas::SetReferenceResolution(Vector2 reference) {
  if (reference.x > 0.f && reference.y > 0.f && std::isfinite(reference.x) && std::isfinite(reference.y))
    m_reference = reference;
}

Vector2 Canvas::Size() const {
  const auto* rt = GetGameObject().GetComponent<RectTransform>();
  return rt ? rt->GetRect().size : Vector2(0.f);
}

std::optional<UiCamera> Canvas::EventCamera() const {
  if (m_mode == CanvasMode::ScreenOverlay) return std::nullopt;
  // The callback takes precedence over the stored camera and is asked again on each call.
  if (m_cameraSource) return m_cameraSource();
  return m_camera;
}

void Canvas::Awake() {
  EnsureRectTransform(GetGameObject());
  Runtime::Current().Module<UiModule>().Register(*this);
}

void Canvas::OnEnable() { Runtime::Current().Module<UiModule>().Register(*this); }

void Canvas::Layout() {
  RectTransform& rt = EnsureRectTransform(GetGameObject());
  if (m_mode == CanvasMode::ScreenOverlay) {
    const float w = static_cast<float>(Input::ScreenWidth()), h = static_cast<float>(Input::ScreenHeight());
    float scale = 1.f;
    if (w > 0.f && h > 0.f) {
      // Blending logarithms treats doubling and halving evenly. For an 800x600 reference on a
      // 1600x600 screen, lw is 1 and lh is 0: a match of 0.5 gives about 1.41, while expand takes
      // the smaller and gives 1.
      const float lw = std::log2(w / m_reference.x), lh = std::log2(h / m_reference.y);
      scale = m_expand ? std::exp2(std::min(lw, lh)) : std::exp2(Lerp(lw, lh, m_match));
    }
    // Also catches NaN, which fails the comparison.
    if (!(scale > 0.f) || !std::isfinite(scale)) scale = 1.f;
    m_scaleFactor = scale;
    {
      RectTransform::DeferLayout defer;
      rt.SetAnchors(Vector2(0.f), Vector2(0.f));
      rt.SetPivot(Vector2(0.5f));
      // The size is in canvas units: 1600 pixels at scale 2 give 800 units, which the local scale
      // set below turns back into 1600.
      rt.SetSizeDelta(Vector2(w, h) / scale);
    }
    Transform& t = GetTransform();
    t.SetLocalRotation(Identity());
    t.SetLocalScale(Vector3(scale, scale, 1.f));
    // The pivot is the centre of the rectangle, so the canvas sits at the middle of the screen.
    t.SetPosition({w * 0.5f, h * 0.5f, 0.f});
  } else {
    m_scaleFactor = 1.f;
  }
  rt.LayoutNow();
}

GameObject* CreateUiObject(const std::string& name, Transform* parent) {
  GameObject* g = GameObject::Create(name, parent);
  if (parent) g->SetLayer(parent->GetGameObject().Layer());
  EnsureRectTransform(*g);
  return g;
}

Canvas* CreateCanvas(const std::string& name, CanvasMode mode) {
  GameObject* g = GameObject::Create(name);
  g->SetLayer(kUiLayer);
  EnsureRectTransform(*g);
  auto* c = g->AddComponent<Canvas>();
  c->SetMode(mode);
  // Runs after SetMode because the layout depends on the mode.
  c->Layout();
  return c;
}

}  // namespace host
