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
  if (!m_target) m_target = GetGameObject().GetComponent<Graphic>();
  RefreshTint();
}

void Selectable::SetInteractable(bool on) {
  m_interactable = on;
  if (!on) m_pressed = false;
  RefreshTint();
}

void Selectable::OnDisable() {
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
  if (Graphic* g = m_target.Get()) g->SetStateTint(!m_interactable ? kDisabledTint : (m_pressed ? kPressedTint : Color(1.f)));
}

// ---- Button ----

void Button::Press() {
  if (!Interactable() || !IsActiveAndEnabled() || IsDestroying()) return;
  m_onClick.Invoke();
}

// ---- Toggle ----

void Toggle::OnPointerClick(PointerEventData&) {
  if (!Interactable() || !IsActiveAndEnabled()) return;
  ToggleGroup* group = m_group.Get();
  if (m_isOn && group && !group->AllowSwitchOff()) return;
  SetIsOn(!m_isOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (m_isOn == on) return;
  m_isOn = on;
  RefreshGraphic();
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
    v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<Toggle>& r) { return !r || r.Get() == this; }), v.end());
  }
  m_group = group;
  if (group) {
    group->m_toggles.emplace_back(this);
    if (m_isOn) group->NotifyOn(*this);
  }
}

// ---- ToggleGroup ----

void ToggleGroup::NotifyOn(Toggle& toggle) {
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
  if (max < min) std::swap(min, max);
  m_min = min;
  m_max = max;
  Set(m_value, true);
}

void Slider::SetWholeNumbers(bool on) {
  m_wholeNumbers = on;
  Set(m_value, true);
}

float Slider::NormalizedValue() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.f; }

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, m_min, m_max);
  if (m_wholeNumbers) value = std::round(value);
  const bool changed = value != m_value;
  m_value = value;
  UpdateVisuals();
  if (changed && notify) m_onValueChanged.Invoke(m_value);
}

void Slider::UpdateVisuals() {
  const float t = Clamp01(NormalizedValue());
  if (RectTransform* fill = m_fill.Get()) fill->SetAnchors({0.f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
  if (RectTransform* handle = m_handle.Get()) handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
}

void Slider::SetFromPointer(const PointerEventData& e) {
  auto* rt = GetGameObject().GetComponent<RectTransform>();
  auto* canvas = GetGameObject().GetComponentInParent<Canvas>();
  if (!rt) return;
  std::optional<UiCamera> cam = canvas ? canvas->EventCamera() : std::nullopt;
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(*rt, e.position, cam ? &*cam : nullptr, local)) return;
  const Rect r = rt->GetRect();
  if (!(r.size.x > 0.f)) return;
  SetNormalizedValue((local.x - r.min.x) / r.size.x);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!Interactable()) return;
  SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!Interactable()) return;
  SetFromPointer(e);
}

void Slider::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  if (!Interactable()) return;
  m_onPointerUp.Invoke(m_value);
}

}  // namespace host
