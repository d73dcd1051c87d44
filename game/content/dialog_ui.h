// The settings popup and the rate-us dialog of the game scene's screen UI, laid out for the
// 1080 x 1920 reference canvas: white cards over a dimmed screen, both hidden until opened.
#pragma once

#include "game/interface/gui_manager.h"
#include "game/interface/rateus_panel.h"
#include "game/interface/settings_panel.h"

namespace Halvorn {

// Builds the popup under the UI root and hands it to the manager (SettingsPanel).
SettingsPanel* BuildSettingsPopup(host::Transform& root, GuiManager& gui);
// Builds the dialog under the UI root (inactive) and hands it to the manager (RateusPanel).
RateusPanel* BuildRateusDialog(host::Transform& root, GuiManager& gui);

namespace DialogUiNames {
inline constexpr const char* kSettingsPanel = "SettingsPanel";
inline constexpr const char* kSettingsContainer = "SettingsContainer";
inline constexpr const char* kSoundButton = "SoundButton";
inline constexpr const char* kVibrationButton = "VibrationButton";
inline constexpr const char* kPrivacyButton = "PrivacyButton";
inline constexpr const char* kVersionText = "VersionText";
inline constexpr const char* kSettingsCloseButton = "CloseButton";
inline constexpr const char* kRateusPanel = "RateusPanel";
inline constexpr const char* kSubmitButton = "SubmitButton";
inline constexpr const char* kCancelButton = "LaterButton";
}  // namespace DialogUiNames

}  // namespace Halvorn
