// The real game scene with the interface's outside calls (analytics, haptics, version)
// recorded, for the settings popup, the rate-us dialog and the effects.
#pragma once

#include <string>
#include <vector>

#include "game/content/dialog_ui.h"
#include "game/interface/interface_services.h"
#include "game/interface/links.h"
#include "game/interface/rateus_manager.h"
#include "host/application.h"
#include "host/audio.h"
#include "host/debug_console.h"
#include "interface_fixture.h"

namespace dialogs_test {

// Replaces the interface's hooks with lambdas that write to events, so a test can check both which
// calls went out and in what order. Hooks, links, the rate-us manager and the volume are shared
// state and are reset after each test.
class DialogsTest : public interface_test::InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    auto& hooks = Halvorn::InterfaceServices::Current();
    hooks.rateSubmit = [this](int rating) { events.push_back("submit " + std::to_string(rating)); };
    hooks.rateCancel = [this] { events.push_back("cancel"); };
    hooks.hapticConfetti = [this] { events.push_back("haptic"); };
    // Reads the member at call time, so a test may change gameVersion after SetUp.
    hooks.gameVersion = [this] { return gameVersion; };
    host::AudioListener::SetVolume(0.5f);
    // The list of opened URLs outlasts a test, so its length now marks where this test's entries
    // begin.
    urlsBefore = host::Application::OpenedUrls().size();
  }
  void TearDown() override {
    // The hooks capture this and must not outlive the fixture.
    Halvorn::InterfaceServices::Reset();
    Halvorn::RateusManager::Instance().Reset();
    Halvorn::Links() = Halvorn::LinkSettings{};
    host::DebugConsole::Uninstall();
    host::AudioListener::SetVolume(1.f);
    InterfaceTest::TearDown();
  }

  // Null when the scene's panel is not of this type.
  Halvorn::SettingsPanel* Settings() const { return dynamic_cast<Halvorn::SettingsPanel*>(gui->SettingsPanel.Get()); }
  Halvorn::RateusPanel* Rateus() const { return Halvorn::RateusManager::Dialog(); }

  // URLs opened since the test began.
  std::vector<std::string> OpenedUrls() const {
    // Relies on the list only growing during a test; were it shorter than urlsBefore, the range
    // would be invalid.
    const auto& all = host::Application::OpenedUrls();
    return {all.begin() + static_cast<std::ptrdiff_t>(urlsBefore), all.end()};
  }

  std::vector<std::string> events;
  int gameVersion = 23;
  std::size_t urlsBefore = 0;
};

}  // namespace dialogs_test
