/*
 * Runs the settings popup: the sound and vibration switches, the privacy link, the version label
 * and a tap count that opens the debug console. Start reads the stored preferences and applies
 * them through the same setters that handle a change, so the switches, the audio volume and
 * Registry stay in step. Show and Close drive both the object's active state and the container's
 * scale. VersionClicked counts taps within one opening and leaves the decision to CheckConsole.
 */
#include "game/interface/settings_panel.h"

#include "game/frame/registry.h"
#include "game/interface/interface_services.h"
#include "game/interface/links.h"
#include "game/services/debug_console_options.h"
#include "host/application.h"
#include "host/audio.h"
#include "host/debug_console.h"
#include "host/tween.h"

#include <fmt/format.h>

#include <climits>

namespace Halvorn {

std::string SettingsPanel::VersionLabel() {
  return fmt::format("v{}-{}{}", host::Application::Version(), InterfaceServices::GameVersion(), "");
}

void SettingsPanel::Start() {
  // The preferences are applied before the panel may be hidden, so the stored sound setting takes
  // effect even if the popup is not opened.
  ReadVibrationPrefs();
  ReadSoundPrefs();
  if (host::Text* label = VersionText.Get()) label->SetText(VersionLabel());
  // Hidden between uses; it stays up only when it was opened before its first step.
  if (!m_Shown) GetGameObject().SetActive(false);
}

void SettingsPanel::ShowSwitch(host::Button* button, host::Text* text, bool on) const {
  if (button) {
    auto* image = dynamic_cast<host::Image*>(button->TargetGraphic());
    // Falls back to the button's own image when the target graphic is missing or of another kind.
    if (!image) image = button->GetGameObject().GetComponent<host::Image>();
    if (image) image->SetSprite(on ? OnSprite : OffSprite);
  }
  if (text) text->SetText(on ? "ON" : "OFF");
}

void SettingsPanel::SetSoundOn(bool on) {
  mSoundOn = on;
  ShowSwitch(SoundButton.Get(), SoundText.Get(), on);
  // Sound is switched through the listener's volume, 1 or 0, rather than by stopping sources.
  host::AudioListener::SetVolume(on ? 1.f : 0.f);
  Registry::SetSoundEnabled(on);
}

void SettingsPanel::SetVibrationOn(bool on) {
  mVibrationOn = on;
  ShowSwitch(VibrationButton.Get(), VibrationText.Get(), on);
  Registry::SetVibrationEnabled(on);
}

void SettingsPanel::ReadSoundPrefs() { SetSoundOn(Registry::SoundEnabled()); }
void SettingsPanel::ReadVibrationPrefs() { SetVibrationOn(Registry::VibrationEnabled()); }

void SettingsPanel::Show() {
  // Set before the object is activated, so that a Start still to come does not hide the panel
  // again.
  m_Shown = true;
  GetGameObject().SetActive(true);
  if (host::RectTransform* container = SettingsContainer.Get()) {
    // A second Show restarts the scale-in from nothing instead of stacking a second tween.
    host::Tweens::KillTweensOf(container->GetTransform());
    container->GetTransform().SetLocalScale(host::Vector3(0.f));
    host::Tweens::Scale(container->GetTransform(), host::Vector3(1.f), kShowSeconds).SetEase(host::Ease::OutBack);
  }
  // Taps from an earlier opening do not count towards the console.
  m_VersionClickCount = 0;
}

void SettingsPanel::Close() {
  m_Shown = false;
  GetGameObject().SetActive(false);
  if (host::RectTransform* container = SettingsContainer.Get()) {
    // A scale-in still running would otherwise leave the hidden container at full size.
    host::Tweens::KillTweensOf(container->GetTransform());
    container->GetTransform().SetLocalScale(host::Vector3(0.f));
  }
}

// Collapses the container without changing the active state or m_Shown.
void SettingsPanel::InitPanel() {
  if (host::RectTransform* container = SettingsContainer.Get())
    container->GetTransform().SetLocalScale(host::Vector3(0.f));
}

void SettingsPanel::PrivacyUrl() { OpenLink(Links().PrivacyPolicyUrl, "privacy policy"); }

void SettingsPanel::VersionClicked() {
  // Stopping at INT_MAX avoids signed overflow, and the count stays above the console's limit.
  if (m_VersionClickCount < INT_MAX) ++m_VersionClickCount;
  CheckConsole();
}

void SettingsPanel::CheckConsole() {
  // The count is not reset on success, so further taps in the same opening open the console again.
  if (m_VersionClickCount < kConsoleTapCount) return;
  host::DebugConsole* console = host::DebugConsole::Instance();
  // Without a console the debug flag stays unchanged.
  if (!console) return;
  console->Open(host::DebugConsole::Tab::Console);
  Registry::SetDebug(true);
  Registry::Save();
  DebugConsoleOptions::DoAccessSettings();
}

}  // namespace Halvorn
