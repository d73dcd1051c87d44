/*
 * Drives the settings popup through a built scene: the tests press buttons, step frames and
 * simulate restarts, then check labels, sprites, volume, scale and stored preferences. Registry,
 * the preference store, the audio listener and the debug console are reached through static
 * access, so a choice meant for startup is stored before the panel's first frame. Restart drops
 * unsaved writes, which is how the tests tell a written value from a saved one.
 */
#include <gtest/gtest.h>

#include "dialogs_fixture.h"
#include "game/frame/registry.h"
#include "host/log.h"
#include "host/preferences.h"

namespace {

using dialogs_test::DialogsTest;
using Halvorn::Registry;
using Halvorn::SettingsPanel;

class SettingsPanelTest : public DialogsTest {
 protected:
  // Gives null when the button's target graphic is not an Image.
  host::Image* SwitchImage(host::Button* button) { return dynamic_cast<host::Image*>(button->TargetGraphic()); }
  // Presses the Button on the version label's own object, so the wiring from label to panel is
  // exercised as well as the counting. The scene must already be built.
  void TapVersion(int times) {
    auto* version = Settings()->VersionText.Get()->GetGameObject().GetComponent<host::Button>();
    for (int i = 0; i < times; ++i) version->Press();
  }
  float ContainerScale() { return Settings()->SettingsContainer.Get()->GetTransform().LocalScale().x; }
};

TEST_F(SettingsPanelTest, FirstStartShowsSoundOnVibrationOffAndTheVersionHidden) {
  BuildScene();
  SettingsPanel* panel = Settings();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->SoundOn());
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 1.f);
  EXPECT_EQ(panel->SoundText.Get()->GetText(), "ON");
  EXPECT_EQ(SwitchImage(panel->SoundButton.Get())->GetSprite(), panel->OnSprite);
  EXPECT_FALSE(panel->VibrationOn());
  EXPECT_EQ(panel->VibrationText.Get()->GetText(), "OFF");
  EXPECT_EQ(SwitchImage(panel->VibrationButton.Get())->GetSprite(), panel->OffSprite);
  EXPECT_EQ(panel->VersionText.Get()->GetText(), "v" + host::Application::Version() + "-23");
  // Hidden between uses: object inactive, container shrunk.
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(ContainerScale(), 0.f);
}

TEST_F(SettingsPanelTest, StoredChoicesReachTheSwitchesAndTheVolumeAtSceneStart) {
  // Stored before BuildScene because the panel picks these values up at scene start. Both are the
  // opposite of the defaults, so a panel that ignored them would fail.
  Registry::SetSoundEnabled(false);
  Registry::SetVibrationEnabled(true);
  BuildScene();
  EXPECT_FALSE(Settings()->SoundOn());
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.f);
  EXPECT_EQ(Settings()->SoundText.Get()->GetText(), "OFF");
  EXPECT_TRUE(Settings()->VibrationOn());
  EXPECT_EQ(Settings()->VibrationText.Get()->GetText(), "ON");
}

TEST_F(SettingsPanelTest, SwitchesWriteAtOnceAndReachTheDiskOnlyWithTheNextSave) {
  BuildScene();
  gui->OnSettingsPressed();
  Settings()->SoundButton.Get()->Press();
  Settings()->VibrationButton.Get()->Press();
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.f);
  EXPECT_EQ(Settings()->SoundText.Get()->GetText(), "OFF");
  EXPECT_EQ(Settings()->VibrationText.Get()->GetText(), "ON");
  // The fallback of -1 separates a missing key from a stored 0, so this proves that switching
  // sound off wrote a value.
  EXPECT_EQ(host::PreferenceStore::Instance().GetInt(Registry::SoundPrefKey, -1), 0);
  EXPECT_EQ(host::PreferenceStore::Instance().GetInt(Registry::VibrationPrefKey, -1), 1);

  Restart();  // not flushed: a new start reads the old choices
  EXPECT_TRUE(Registry::SoundEnabled());
  EXPECT_FALSE(Registry::VibrationEnabled());

  // The panel still holds "off" from the press above, although the registry has gone back to "on".
  // The two clicks therefore end at off, and that is the value Save must keep.
  Settings()->OnSoundClicked();  // on again
  Settings()->OnSoundClicked();  // and off
  Registry::Save();
  Restart();
  EXPECT_FALSE(Registry::SoundEnabled());
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.f) << "vibration touches no volume";
}

TEST_F(SettingsPanelTest, ShowScalesInFromNothingEachTimeAndCloseHidesAtOnce) {
  BuildScene();
  gui->OnSettingsPressed();
  EXPECT_TRUE(Settings()->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(ContainerScale(), 0.f);
  float peak = 0.f;
  // The peak is sampled after every frame, since the resting value of 1 would hide the overshoot.
  // These 24 frames are enough for the ease to finish.
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    peak = std::max(peak, ContainerScale());
  }
  EXPECT_GT(peak, 1.01f) << "the ease overshoots a little";
  EXPECT_FLOAT_EQ(ContainerScale(), 1.f);

  // A second Show restarts from 0 and still ends at 1.
  Frames(2);
  Settings()->Show();
  EXPECT_FLOAT_EQ(ContainerScale(), 0.f);
  // Six frames leave the scale-in unfinished, so the next Show interrupts it and must start again
  // from 0.
  Frames(6);
  Settings()->Show();
  EXPECT_FLOAT_EQ(ContainerScale(), 0.f);
  Frames(30);
  EXPECT_FLOAT_EQ(ContainerScale(), 1.f);

  // Closing in the middle of the scale-in leaves it shrunk, however long it stays hidden.
  Settings()->Show();
  Frames(5);
  gui->OnSettingsCloseClicked();
  EXPECT_FALSE(Settings()->GetGameObject().ActiveSelf());
  // A scale-in still running on the hidden popup would have reached 1 by now, as 24 frames were
  // enough above.
  Frames(30);
  EXPECT_FLOAT_EQ(ContainerScale(), 0.f);
}

TEST_F(SettingsPanelTest, CloseButtonOfThePopupClosesItThroughTheUiManager) {
  BuildScene();
  gui->OnSettingsPressed();
  host::Transform* container = &Settings()->SettingsContainer.Get()->GetTransform();
  host::Transform* close = container->Find(Halvorn::DialogUiNames::kSettingsCloseButton);
  ASSERT_NE(close, nullptr);
  // Pressing the real button checks its connection to the manager, which a direct call to
  // OnSettingsCloseClicked would bypass.
  close->GetGameObject().GetComponent<host::Button>()->Press();
  EXPECT_FALSE(Settings()->GetGameObject().ActiveSelf());
  EXPECT_TRUE(gui->SettingsButton.Get()->GetGameObject().ActiveSelf());
}

// Taps within one opening, then (optionally) a close, a reopening and more taps.
struct TapCase {
  // Also becomes the test name suffix, so it must be unique and hold only characters gtest accepts
  // in names.
  const char* name;
  int firstOpening;
  // A value of 0 would still close and reopen the popup, because the test compares with >= 0.
  int secondOpening;  // -1: no second opening
  bool consoleOpens;
};
// Shown by gtest in place of the raw bytes of the case.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class VersionTapTest : public SettingsPanelTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(VersionTapTest, ConsoleOpensOnlyAfterTheTapCountWithinOneOpening) {
  const TapCase& c = GetParam();
  host::DebugConsole::Install();
  BuildScene();
  gui->OnSettingsPressed();
  TapVersion(c.firstOpening);
  if (c.secondOpening >= 0) {
    gui->OnSettingsCloseClicked();
    gui->OnSettingsPressed();
    // Checked before further taps, so a counter that survives closing is reported here and not
    // only through the console state.
    EXPECT_EQ(Settings()->VersionClickCount(), 0);
    TapVersion(c.secondOpening);
  }
  host::DebugConsole* console = host::DebugConsole::Instance();
  EXPECT_EQ(console->IsOpen(), c.consoleOpens);
  EXPECT_EQ(Registry::Debug(), c.consoleOpens);
  EXPECT_EQ(console->TriggerActive(), c.consoleOpens) << "the access rule ran with the stored flag";
  EXPECT_TRUE(console->Containers().empty()) << "the game's options stay with the debug user type";
  if (c.consoleOpens) {
    EXPECT_EQ(console->CurrentTab(), host::DebugConsole::Tab::Console);
    // No test code calls Save here, so the flag survives the restart only if opening the console
    // saved it.
    Restart();
    EXPECT_TRUE(Registry::Debug()) << "the debug flag was saved";
  }
}

// With a threshold of N, the cases tap N-1, N, N-1 then 1, and 2 then N times. The third reaches N
// in total but never within one opening, so the console stays shut. The last relies on N being
// above 2, or the first opening would already open the console.
INSTANTIATE_TEST_SUITE_P(Taps, VersionTapTest,
                         ::testing::Values(TapCase{"OneShort", SettingsPanel::kConsoleTapCount - 1, -1, false},
                                           TapCase{"Exactly", SettingsPanel::kConsoleTapCount, -1, true},
                                           TapCase{"ShortThenReopenAndOneMore", SettingsPanel::kConsoleTapCount - 1, 1,
                                                   false},
                                           TapCase{"FullRunAfterReopen", 2, SettingsPanel::kConsoleTapCount, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelTest, TapsAfterTheConsoleOpenedReopenItEachTime) {
  host::DebugConsole::Install();
  BuildScene();
  gui->OnSettingsPressed();
  TapVersion(SettingsPanel::kConsoleTapCount);
  host::DebugConsole* console = host::DebugConsole::Instance();
  for (int i = 0; i < 3; ++i) {
    // Closing and switching tab first means only the next tap can satisfy both checks. The count
    // is already past the threshold, so reaching it must work as "at least", not "exactly".
    console->Close();
    console->SetTab(host::DebugConsole::Tab::Options);
    TapVersion(1);
    EXPECT_TRUE(console->IsOpen());
    EXPECT_EQ(console->CurrentTab(), host::DebugConsole::Tab::Console);
  }
}

TEST_F(SettingsPanelTest, WithoutAConsoleTapsAreCountedAndNothingIsStored) {
  BuildScene();
  gui->OnSettingsPressed();
  TapVersion(SettingsPanel::kConsoleTapCount + 3);
  EXPECT_EQ(Settings()->VersionClickCount(), SettingsPanel::kConsoleTapCount + 3);
  EXPECT_FALSE(Registry::Debug());
  // Debug() reads false whether the key is absent or stored as false; HasKey shows that nothing
  // was written.
  EXPECT_FALSE(host::PreferenceStore::Instance().HasKey(Registry::DebugKey));
}

TEST_F(SettingsPanelTest, PrivacyButtonOpensTheConfiguredAddressOnly) {
  BuildScene();
  gui->OnSettingsPressed();
  host::Transform* privacy =
      Settings()->SettingsContainer.Get()->GetTransform().Find(Halvorn::DialogUiNames::kPrivacyButton);
  ASSERT_NE(privacy, nullptr);
  privacy->GetGameObject().GetComponent<host::Button>()->Press();
  // Comparing the whole list also proves that one press opens exactly one address.
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{Halvorn::LinkSettings{}.PrivacyPolicyUrl});

  // Cleared after the scene is built, so the panel has to look the address up at each click
  // instead of keeping a copy.
  Halvorn::Links().PrivacyPolicyUrl.clear();
  host::LogCapture log;
  Settings()->PrivacyUrl();
  EXPECT_EQ(OpenedUrls().size(), 1u) << "no address, nothing opened";
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "privacy policy"));
}

TEST_F(SettingsPanelTest, MissingLabelIsSkipped) {
  // A popup without a version label or switches still applies the stored choices.
  host::GameObject* object = host::GameObject::Create("Bare");
  auto* panel = object->AddComponent<SettingsPanel>();
  // Set after the component was added, so the stored choice must be read later than AddComponent,
  // by the end of the first frame.
  Registry::SetSoundEnabled(false);
  Frames(1);
  EXPECT_FALSE(panel->SoundOn());
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.f);
  // These calls run with no label, switch or container assigned. Each must skip what is absent,
  // and Close must still deactivate the object.
  panel->Show();
  panel->VersionClicked();
  panel->Close();
  EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
