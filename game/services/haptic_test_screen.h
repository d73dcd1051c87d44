// The tester's haptics screen: one row per item of a haptic inventory, level and frequency
// sliders, a loop toggle and a play/stop button with its status text.
//
// HapticTestScreen::Create builds the screen; GuiManager::HapticTest parents it under the UI
// root, or destroys the open one.
#pragma once

#include "game/services/haptic_item.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/object.h"

#include <functional>
#include <memory>
#include <optional>

namespace host {
class Button;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace host

namespace Halvorn {

class HapticUIItem final : public host::Component {
 public:
  std::shared_ptr<HapticItem> Source;
  host::Ref<host::Text> ItemName;
  host::Ref<host::Button> RowButton;

  // The row shows the clip's name, or without a clip the fallback preset's name.
  void Init(const std::shared_ptr<HapticItem>& source);
  void OnClick();
  void Start() override;
};

class HapticUIController final : public host::Component {
 public:
  std::optional<HapticInventory> Inventory;
  // Builds one row under Content; the row's object carries a HapticUIItem and a Button.
  std::function<host::GameObject*(host::Transform* parent)> HapticItemPrefab;
  host::Ref<host::Transform> Content;
  host::Ref<host::Text> FrequencyText;
  host::Ref<host::Text> LevelText;
  host::Ref<host::Text> PlayingText;
  host::Ref<host::Toggle> Toggle;

  bool Playing() const { return m_Playing; }
  // Stores the value and shows "Stop" (true) or "Play" (false).
  void SetPlaying(bool playing);

  void OnLevelSliderValueChanged(float sliderVal);
  void OnFrequencySliderValueChanged(float sliderVal);
  void OnToggleValueChanged(bool toggle);
  void OnItemClicked(HapticUIItem* item);
  void OnPlayPressed();
  void OnLevelSliderPointerUp() {}
  void OnFrequencySliderPointerUp() {}

  HapticUIItem* LastLoadedItem() const { return m_LastLoadedItem.Get(); }
  float CurrentLevel() const { return m_Level; }
  float CurrentFrequency() const { return m_Frequency; }
  bool CurrentLoop() const { return m_Loop; }

  void Start() override;
  void OnDestroy() override;

 private:
  bool m_Loop = true;
  float m_Frequency = 1.f;
  float m_Level = 1.f;
  bool m_Playing = false;
  host::Ref<HapticUIItem> m_LastLoadedItem;
  host::Subscription m_started;
  host::Subscription m_stopped;
};

class HapticTestScreen {
 public:
  static constexpr const char* kObjectName = "HapticTest";
  // Builds the screen, not yet parented, listing the resource "HapticInventory" (an empty
  // screen when it is missing or malformed). GuiManager::HapticUIPrefab can be this.
  static host::GameObject* Create();
  // The same with a given inventory (none: the screen stays empty).
  static host::GameObject* Create(std::optional<HapticInventory> inventory);
};

}  // namespace Halvorn
