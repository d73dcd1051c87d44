/*
 * Pointer-driven controls that keep their state and appearance in step. Selectable turns the
 * interactable and pressed flags into a tint on its target graphic, and the other controls consult
 * the interactable flag before acting on input. Toggle and Slider pass each change through a
 * private Set, which updates the visuals before the control's own listeners are called. A
 * ToggleGroup switches its other members off when one goes on.
 */
#include "host/selectable.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
const Color kPressedTint{0.78f, 0.78f, 0.78f, 1.f};
const Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
}  // namespace

// ---- Selectable ----

void Selectable::Awake() {
  EnsureRectTransform(GetGameObject());
  // A target assigned before Awake is kept; otherwise the object's own graphic takes the tint.
  if (!m_target) m_target = GetGameObject().GetComponent<Graphic>();
  RefreshTint();
}

void Selectable::SetInteractable(bool on) {
  m_interactable = on;
  if (!on) m_pressed = false;
  RefreshTint();
}

void Selectable::OnDisable() {
  // The release may not reach a control that is disabled while held, so the press ends here and
  // does not show when it returns.
  m_pressed = false;
  RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!m_interactable) return;
  m_pressed = true;
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  m_pressed = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  // Disabled wins over pressed.
  if (Graphic* g = m_target.Get()) g->SetStateTint(!m_interactable ? kDisabledTint : (m_pressed ? kPressedTint : Color(1.f)));
}

// ---- Button ----

void Button::Press() {
  // Destruction is checked separately because a queued Destroy only marks the component and leaves
  // it enabled until the flush.
  if (!Interactable() || !IsActiveAndEnabled() || IsDestroying()) return;
  m_onClick.Invoke();
}

// ---- Toggle ----

void Toggle::OnPointerClick(PointerEventData&) {
  if (!Interactable() || !IsActiveAndEnabled()) return;
  ToggleGroup* group = m_group.Get();
  // A click cannot switch off the active toggle of such a group; SetIsOn called from code does not
  // pass this check.
  if (m_isOn && group && !group->AllowSwitchOff()) return;
  SetIsOn(!m_isOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (m_isOn == on) return;
  m_isOn = on;
  RefreshGraphic();
  // The group hears of it before this toggle's listeners do. If A is on and B is switched on, A's
  // listeners get false first, then B's get true. Going off does not call the group, so the
  // exchange ends there.
  if (on)
    if (ToggleGroup* g = m_group.Get()) g->NotifyOn(*this);
  if (notify) m_onValueChanged.Invoke(on);
}

void Toggle::RefreshGraphic() {
  if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = m_group.Get()) {
    auto& v = old->m_toggles;
    // Leaving the old group also sweeps out entries whose toggles no longer exist.
    v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<Toggle>& r) { return !r || r.Get() == this; }), v.end());
  }
  m_group = group;
  if (group) {
    group->m_toggles.emplace_back(this);
    // A toggle that joins while on takes over from the member that was on before.
    if (m_isOn) group->NotifyOn(*this);
  }
}

// ---- ToggleGroup ----

void ToggleGroup::NotifyOn(Toggle& toggle) {
  // Toggles() returns a fresh list, so a listener that changes the membership does not disturb
  // this loop.
  for (Toggle* t : Toggles())
    if (t != &toggle && t->IsOn()) t->SetIsOn(false);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return t;
  return nullptr;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (auto& r : m_toggles)
    if (Toggle* t = r.Get()) out.push_back(t);
  return out;
}

// ---- Slider ----

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  // Reversed bounds are swapped, so (10, 0) gives 0 to 10; std::clamp in Set needs min not above
  // max.
  if (max < min) std::swap(min, max);
  m_min = min;
  m_max = max;
  // Fits the old value to the new range: 8 in a new range of 0 to 5 becomes 5, and listeners are
  // told.
  Set(m_value, true);
}

void Slider::SetWholeNumbers(bool on) {
  m_wholeNumbers = on;
  Set(m_value, true);
}

// An empty range reads as 0 instead of dividing by zero. With a range of 2 to 10, the value 4
// gives 0.25.
float Slider::NormalizedValue() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.f; }

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, m_min, m_max);
  if (m_wholeNumbers) value = std::round(value);
  const bool changed = value != m_value;
  m_value = value;
  // Runs even when the value stays the same, since the range may have moved: 5 sits halfway in 0
  // to 10 but at a quarter in 0 to 20.
  UpdateVisuals();
  if (changed && notify) m_onValueChanged.Invoke(m_value);
}

namespace {

// The knob's white disc with a darker rim (the track and the fill are plain bars).
std::shared_ptr<const Texture> KnobTexture() {
  const int w = 64, h = 64;
  auto tex = std::make_shared<Texture>();
  tex->width = w;
  tex->height = h;
  tex->rgba.resize(static_cast<std::size_t>(w) * h * 4);
  const float r = h * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // Signed distance to a circle of radius 31 around the centre, negative inside. The alpha
      // below is 1 up to d = -0.5, 0.5 on the circle and 0 from d = 0.5, which gives a soft edge
      // one pixel wide.
      const float d = std::hypot(fx - r, fy - r) - (r - 1.f);
      const float a = std::clamp(0.5f - d, 0.f, 1.f);
      // The rim is a little darker, so the knob reads on a light fill too.
      const float shade = d > -5.f ? 0.78f : 1.f;
      std::uint8_t* p = &tex->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255.f * shade);
      p[3] = static_cast<std::uint8_t>(std::lround(255.f * a));
    }
  return tex;
}

SpritePtr KnobSprite() {
  // Built on first use and shared by all sliders.
  static const SpritePtr disc = std::make_shared<Sprite>(Sprite{KnobTexture(), Rect{}});
  return disc;
}

Image* SliderPart(GameObject& slider, const char* name, bool knob, const Color& color) {
  GameObject* g = CreateUiObject(name, &slider.GetTransform());
  auto* image = g->AddComponent<Image>();
  if (knob) image->SetSprite(KnobSprite());
  image->SetColor(color);
  // The parts must not catch the pointer; the slider object itself handles press and drag.
  image->SetRaycastTarget(false);
  image->SetPreserveAspect(knob);
  return image;
}

}  // namespace

void Slider::Awake() {
  GameObject& g = GetGameObject();
  // The slider needs a graphic of its own to be hit by the pointer, as its visible parts ignore
  // it.
  if (!g.GetComponent<Graphic>()) g.AddComponent<HitArea>();
  m_track = SliderPart(g, "Track", false, Color(0.45f, 0.47f, 0.55f, 1.f));
  m_fillImage = SliderPart(g, "Fill", false, Color(0.3f, 0.66f, 1.f, 1.f));
  m_knob = SliderPart(g, "Knob", true, Color(1.f));
  Selectable::Awake();
  // The knob shows the pressed and disabled tints (a hit area would show nothing).
  if (!TargetGraphic() || dynamic_cast<HitArea*>(TargetGraphic())) SetTargetGraphic(m_knob.Get());
  // A value set before Awake had no parts to move, so they are placed now from the stored value.
  ArrangeChildren();
}

void Slider::ArrangeChildren() {
  auto* rt = GetGameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->GetRect();
  // The knob's diameter is the shorter side, and its centre stays one radius inside each end. For
  // a 200 by 40 rect starting at x = 0, the knob is 40 wide and its centre runs from 20 to 180; at
  // t = 0.25 it is at 60. The track is 14.4 high and spans 12.8 to 187.2, and the fill ends at
  // 67.2.
  const float knob = std::max(0.f, std::min(r.size.y, r.size.x));
  const float radius = knob * 0.5f;
  const float trackHeight = knob * 0.36f;
  const float t = Clamp01(NormalizedValue());
  const float left = r.min.x + radius, right = r.Max().x - radius;
  const float x = left + (right - left) * t, cy = r.Center().y;
  // Parts are placed in the slider's local space: anchors at the centre, sizes in units.
  auto place = [&](Image* part, float x0, float x1, float h) {
    if (!part) return;
    RectTransform& p = part->GetRectTransform();
    RectTransform::DeferLayout defer;
    p.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    p.SetPivot({0.5f, 0.5f});
    p.SetSizeDelta({std::max(0.f, x1 - x0), h});
    // With anchors and pivot at the centre, the position is the offset from the rect's centre: a
    // part centred on 60 in a rect 200 wide gets -40.
    p.SetAnchoredPosition({(x0 + x1) * 0.5f - r.Center().x, cy - r.Center().y});
  };
  place(m_track.Get(), r.min.x + radius - trackHeight * 0.5f, r.Max().x - radius + trackHeight * 0.5f, trackHeight);
  place(m_fillImage.Get(), r.min.x + radius - trackHeight * 0.5f, x + trackHeight * 0.5f, trackHeight);
  place(m_knob.Get(), x - radius, x + radius, knob);
}

void Slider::UpdateVisuals() {
  const float t = Clamp01(NormalizedValue());
  // The separately assigned fill and handle are moved by their horizontal anchors alone; their
  // vertical anchors are kept.
  if (RectTransform* fill = m_fill.Get()) fill->SetAnchors({0.f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
  if (RectTransform* handle = m_handle.Get()) handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
  ArrangeChildren();
  for (Image* part : {m_track.Get(), m_fillImage.Get(), m_knob.Get()})
    if (part) part->GetRectTransform().LayoutNow();
}

void Slider::SetFromPointer(const PointerEventData& e) {
  auto* rt = GetGameObject().GetComponent<RectTransform>();
  auto* canvas = GetGameObject().GetComponentInParent<Canvas>();
  if (!rt) return;
  std::optional<UiCamera> cam = canvas ? canvas->EventCamera() : std::nullopt;
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(*rt, e.position, cam ? &*cam : nullptr, local)) return;
  const Rect r = rt->GetRect();
  // Written as a negation so that a NaN width is turned away along with zero, before the division
  // below.
  if (!(r.size.x > 0.f)) return;
  SetNormalizedValue((local.x - r.min.x) / r.size.x);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!Interactable()) return;
  // The value jumps to the pointer on the press itself, without waiting for a drag.
  SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!Interactable()) return;
  SetFromPointer(e);
}

void Slider::OnPointerUp(PointerEventData& e) {
  // The base call comes first so that the press ends even if the slider was made non-interactable
  // while held.
  Selectable::OnPointerUp(e);
  if (!Interactable()) return;
  // Reports the final value on release even if it did not change during the press, unlike the
  // value-changed event.
  m_onPointerUp.Invoke(m_value);
}

}  // namespace host
