// Pictures of the screen UI over a stand-in level (ground, road, runner), rendered offscreen
// through the windowed platform: the main menu, a running level and the level-passed screen.
// Each picture is checked for its dominant colour and for type where the layout puts it.
#include <gtest/gtest.h>

#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "ui_shot_fixture.h"

namespace {

using offscreen::Gold;
using offscreen::Green;
using ui_shots::Picture;
using ui_shots::Rgb;

bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool PureGreen(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }

class GuiScreenshotTest : public ui_shots::UiShotTest {
 protected:
  GuiScreenshotTest() : UiShotTest("ui") {}
};

TEST_F(GuiScreenshotTest, MainMenuRunningLevelAndLevelPassedLookTheirPart) {
  Halvorn::Registry::SetCurrentLevelNo(7);
  BuildScene();
  Halvorn::GeneralManager::Instance()->UpdateMoney(2450, false);
  runtime->RunFrames(40);  // the camera settles on "Main", the prompt pulses

  // Main menu: the sky over the road dominates; the money counter shows a gold coin at the top
  // right; the level badge and the start prompt carry white type; the gear shows at the top left.
  const Picture menu = Shoot("main_menu");
  ASSERT_FALSE(menu.px.empty());
  const Rgb road = menu.Dominant();
  EXPECT_GT(road.b, road.r) << "the grey-blue road dominates the menu";
  EXPECT_GT(road.r + road.g + road.b, 3 * 128) << "and it is not darkened";
  EXPECT_GT(menu.Share(0.62, 0.035, 0.72, 0.09, Gold), 0.15) << "coin of the money counter";
  EXPECT_GT(menu.Share(0.72, 0.035, 0.96, 0.09, White), 0.04) << "money digits";
  EXPECT_GT(menu.Share(0.30, 0.12, 0.70, 0.18, White), 0.05) << "LEVEL 7";
  EXPECT_GT(menu.Share(0.15, 0.64, 0.42, 0.70, White), 0.06) << "TAP TO START (left of the lane mark)";
  EXPECT_GT(menu.Share(0.04, 0.04, 0.15, 0.10, White), 0.15) << "settings gear";
  EXPECT_LT(menu.Share(0.10, 0.40, 0.90, 0.55, White), 0.02) << "the middle of the screen stays clear";

  // A running level: the level badge moves to the top, the money counter stays, a green
  // feedback text rises over the road above the runner; no start prompt and no settings button.
  gm->ProgressGame();
  runtime->RunFrames(40);  // the blend to "Playing" ends
  gui->PlayPanel()->AnimateText("+10 FIRE RATE", true);
  runtime->RunFrames(8);
  const Picture play = Shoot("running_level");
  ASSERT_FALSE(play.px.empty());
  EXPECT_GT(play.Share(0.05, 0.035, 0.40, 0.10, White), 0.05) << "LEVEL 7 at the top left";
  EXPECT_GT(play.Share(0.62, 0.035, 0.72, 0.09, Gold), 0.15) << "coin during play";
  EXPECT_GT(play.Share(0.05, 0.30, 0.95, 0.42, PureGreen), 0.02) << "green feedback text, above the runner";
  EXPECT_LT(play.Share(0.15, 0.64, 0.42, 0.70, White), 0.01) << "no start prompt while playing";

  // Level passed: a dark veil dominates; gold "LEVEL 7 COMPLETED" above the middle; a green
  // NEXT LEVEL button with white type near the bottom.
  gm->ProgressGame();
  runtime->RunFrames(30);
  const Picture passed = Shoot("level_passed");
  ASSERT_FALSE(passed.px.empty());
  const Rgb veil = passed.Dominant();
  EXPECT_LT(veil.r + veil.g + veil.b, 3 * 128) << "the veil darkens the level";
  EXPECT_GT(passed.Share(0.02, 0.34, 0.98, 0.40, Gold), 0.04) << "LEVEL 7 COMPLETED";
  EXPECT_GT(passed.Share(0.25, 0.70, 0.75, 0.76, Green), 0.3) << "next-level button";
  EXPECT_GT(passed.Share(0.25, 0.71, 0.75, 0.75, White), 0.05) << "NEXT LEVEL label";
  EXPECT_GT(passed.Share(0.25, 0.18, 0.75, 0.30, Gold), 0.1) << "stars";
}

}  // namespace
