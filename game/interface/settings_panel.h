// The settings popup: sound and vibration switches (stored in the preference store), the
// version label, the privacy-policy link, and a hidden entry to the developer console (a run
// of taps on the version label within one opening).
//
// The popup's object is active when the scene starts so that its first step applies the
// stored choices (the sound choice sets the listener volume); it then hides itself unless it
// was shown meanwhile. GuiManager shows and closes it and shrinks its container before the
// first frame.
#pragma once

#include "game/interface/gui_manager.h"
#include "host/graphic.h"
#include "host/rect_transform.h"
#include "host/selectable.h"
#include "host/text.h"

namespace Halvorn {

class SettingsPanel final : public host::Component, public ISettingsPopup {
 public:
  // Taps on the version label, within one opening, that open the console.
  static constexpr int kConsoleTapCount = 7;
  static constexpr float kShowSeconds = 0.3f;

  // --- set by the scene content -------------------------------------------------------
  host::Ref<host::Button> SoundButton;
  host::Ref<host::Button> VibrationButton;
  host::Ref<host::RectTransform> SettingsContainer;
  host::SpritePtr OnSprite;
  host::SpritePtr OffSprite;
  host::Ref<host::Text> SoundText;
  host::Ref<host::Text> VibrationText;
  host::Ref<host::Text> VersionText;  // optional

  bool SoundOn() const { return mSoundOn; }
  void SetSoundOn(bool on);
  bool VibrationOn() const { return mVibrationOn; }
  void SetVibrationOn(bool on);

  void ReadSoundPrefs();
  void ReadVibrationPrefs();
  void OnSoundClicked() { SetSoundOn(!SoundOn()); }
  void OnVibrationClicked() { SetVibrationOn(!VibrationOn()); }

  void Show() override;
  void Close() override;
  void InitPanel() override;
  void PrivacyUrl();
  void VersionClicked();
  void CheckConsole();

  int VersionClickCount() const { return m_VersionClickCount; }
  // "v{0}-{1}{2}": application version, game version, nothing.
  static std::string VersionLabel();

  void Start() override;

 private:
  void ShowSwitch(host::Button* button, host::Text* text, bool on) const;

  int m_VersionClickCount = 0;
  bool mSoundOn = true;
  bool mVibrationOn = true;
  bool m_Shown = false;
};

}  // namespace Halvorn
