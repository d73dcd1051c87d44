// Controls: buttons, toggles (optionally grouped) and sliders.
#pragma once

#include "host/canvas.h"
#include "host/event_system.h"
#include "host/graphic.h"
#include "host/ui_event.h"

namespace host {

// Something the player can press. While not interactable it takes no clicks and its target
// graphic is dimmed; while pressed the target graphic is darkened a little.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool on);
  Graphic* TargetGraphic() const { return m_target.Get(); }
  void SetTargetGraphic(Graphic* g) { m_target = g; RefreshTint(); }
  bool IsPressed() const { return m_pressed; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;

 protected:
  void RefreshTint();

 private:
  Ref<Graphic> m_target;
  bool m_interactable = true;
  bool m_pressed = false;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<>& OnClick() { return m_onClick; }
  // Clicks the button as the player would (nothing when not interactable or inactive).
  void Press();
  void OnPointerClick(PointerEventData&) override { Press(); }

 private:
  UiEvent<> m_onClick;
};

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool IsOn() const { return m_isOn; }
  void SetIsOn(bool on);                 // notifies when it changes
  void SetIsOnWithoutNotify(bool on);
  UiEvent<bool>& OnValueChanged() { return m_onValueChanged; }
  // The graphic shown while on (a check mark).
  void SetGraphic(Graphic* g) { m_graphic = g; RefreshGraphic(); }
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return m_group.Get(); }

  void OnPointerClick(PointerEventData&) override;
  void Start() override { RefreshGraphic(); }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void RefreshGraphic();
  bool m_isOn = false;
  UiEvent<bool> m_onValueChanged;
  Ref<Graphic> m_graphic;
  Ref<ToggleGroup> m_group;
};

// At most one toggle of the group is on; with allowSwitchOff false, clicking the one that is
// on keeps it on.
class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return m_allowSwitchOff; }
  void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
  void NotifyOn(Toggle& toggle);
  Toggle* ActiveToggle() const;
  std::vector<Toggle*> Toggles() const;

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> m_toggles;
  bool m_allowSwitchOff = false;
};

// A horizontal slider, left to right. The fill rectangle's right anchor and the handle's
// anchors follow the normalised value.
// A horizontal slider. It draws itself: a rounded track, a fill from the left end up to the
// value and a round knob at the value, inset so the knob stays inside the slider's rectangle
// (its diameter is the rectangle's height). Its own rectangle takes the pointer (a hit area is
// added when it has no graphic). A fill or handle rectangle given by the caller is moved
// as well (anchors from 0 to the value, and at the value).
class Slider : public Selectable, public BeginDragHandler, public DragHandler, public LayoutController {
 public:
  float Min() const { return m_min; }
  float Max() const { return m_max; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return m_wholeNumbers; }
  void SetWholeNumbers(bool on);
  float Value() const { return m_value; }
  void SetValue(float value);  // clamped (and rounded for whole numbers); notifies on change
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(Lerp(m_min, m_max, Clamp01(t))); }
  void SetFillRect(RectTransform* fill) { m_fill = fill; UpdateVisuals(); }
  void SetHandleRect(RectTransform* handle) { m_handle = handle; UpdateVisuals(); }

  // The slider's own parts (made when it wakes), for recolouring.
  Image* TrackImage() const { return m_track.Get(); }
  Image* FillImage() const { return m_fillImage.Get(); }
  Image* KnobImage() const { return m_knob.Get(); }

  UiEvent<float>& OnValueChanged() { return m_onValueChanged; }
  // Raised when the player lets go of the slider (with the value then).
  UiEvent<float>& OnPointerUpEvent() { return m_onPointerUp; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;
  void ArrangeChildren() override;
  void Awake() override;
  void Start() override { UpdateVisuals(); }

 private:
  void Set(float value, bool notify);
  void SetFromPointer(const PointerEventData& e);
  void UpdateVisuals();
  float m_min = 0.f, m_max = 1.f, m_value = 0.f;
  bool m_wholeNumbers = false;
  Ref<RectTransform> m_fill, m_handle;
  Ref<Image> m_track, m_fillImage, m_knob;
  UiEvent<float> m_onValueChanged;
  UiEvent<float> m_onPointerUp;
};

}  // namespace host
