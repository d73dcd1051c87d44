// Pictures of the settings popup and the rate-us dialog over the main menu, rendered offscreen
// through the windowed platform, checked for their cards, switches, stars and type.
// Set LUMENRUSH_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include "game/content/dialog_ui.h"
#include "game/interface/rateus_manager.h"
#include "ui_shot_fixture.h"

namespace {

using offscreen::Gold;
using offscreen::Green;
using ui_shots::Picture;
using ui_shots::Rgb;

class DialogScreenshotTest : public ui_shots::UiShotTest {
 protected:
  DialogScreenshotTest() : UiShotTest("dialog") {}
};

bool Blue(Rgb c) { return c.b > 200 && c.r < 100 && c.g > 90 && c.g < 170; }
bool Card(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }

TEST_F(DialogScreenshotTest, SettingsPopupAndRateUsDialogLookFinished) {
  BuildScene();
  runtime->RunFrames(30);

  // Settings: a white card with a blue header in the middle over a dimmed menu; a green switch
  // (sound on) and a grey one (vibration off) at the right of their rows.
  gui->OnSettingsPressed();
  runtime->RunFrames(30);
  const Picture settings = Shoot("settings_popup");
  ASSERT_FALSE(settings.px.empty());
  EXPECT_GT(settings.Share(0.15, 0.56, 0.85, 0.58, Card), 0.9) << "white card";
  EXPECT_GT(settings.Share(0.12, 0.27, 0.28, 0.31, Blue), 0.9) << "blue header";
  EXPECT_GT(settings.Share(0.70, 0.395, 0.75, 0.415, Green), 0.8) << "sound switch on";
  EXPECT_LT(settings.Share(0.70, 0.50, 0.86, 0.52, Green), 0.02) << "vibration switch off";
  EXPECT_LT(settings.Share(0.0, 0.9, 0.1, 1.0, Card), 0.05) << "the screen around the card is dimmed";
  gui->OnSettingsCloseClicked();

  // Rate us: the card, five stars of which the first four are gold after a tap on the fourth.
  Halvorn::RateusManager::Instance().UpdateRateusSeconds({1});
  Halvorn::RateusManager::Instance().CheckRateus(2);
  Halvorn::RateusManager::Dialog()->StarButtons[3].Get()->Press();
  runtime->RunFrames(2);
  const Picture rate = Shoot("rateus_dialog");
  ASSERT_FALSE(rate.px.empty());
  EXPECT_GT(rate.Share(0.18, 0.49, 0.70, 0.53, Gold), 0.2) << "four gold stars";
  EXPECT_LT(rate.Share(0.75, 0.49, 0.82, 0.53, Gold), 0.05) << "the fifth stays empty";
  EXPECT_GT(rate.Share(0.15, 0.28, 0.85, 0.32, Blue), 0.5) << "blue header";
  Halvorn::RateusManager::Instance().Reset();
}

}  // namespace
