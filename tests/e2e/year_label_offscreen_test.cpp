// The runner's year label where it is hardest to read: level 4 in the window (drawn
// offscreen), the label seen over the white chevrons of the first speed band. With
// LUMENRUSH_SHOT_DIR set, the frame is saved there as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/game_ui.h"
#include "game/frame/game_manager.h"
#include "game/frame/registry.h"
#include "game/gameplay/player_character.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/pack_level_service.h"
#include "game/game_setup.h"
#include "game/interface/gui_manager.h"
#include "host/application.h"
#include "host/camera.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/rect_transform.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "host/text_mesh.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "real_game_fixture.h"
#include "support/offscreen_support.h"
#include "windowed_game_fixture.h"

namespace {

using Halvorn::GameManager;
using Halvorn::GameState;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class YearLabelOffscreen : public real_game::WindowedGameTest {
 protected:
  YearLabelOffscreen() : WindowedGameTest(kWidth, kHeight, 4) {}
  static void PushButton(Uint32 type, float x, float y) { offscreen::PushMouseButton(type, x, y); }
};

// The label where white type is lost: over a speed band's white chevrons. The frame is read
// with the label and again without it; where the chevrons are white behind it, the label must
// still change the picture (its dark edge), and its own glyphs stay white.
TEST_F(YearLabelOffscreen, TheYearOverASpeedBandsChevronsHasADarkEdge) {
  ASSERT_TRUE(WaitForTheGameScene());
  Halvorn::Level* level = Halvorn::LevelLoader::LoadedLevel();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->Id().value_or(""), "level-04");

  // The first band in the runner's lane (the middle one).
  const host::Transform* band = nullptr;
  for (const auto& ref : level->LevelObjects())
    if (const Halvorn::LevelObject* lo = ref.Get(); lo && lo->Id == "Band" && std::abs(lo->GetTransform().Position().x) < 0.5f)
      if (!band || lo->GetTransform().Position().z < band->Position().z) band = &lo->GetTransform();
  ASSERT_NE(band, nullptr);

  PushButton(SDL_MOUSEBUTTONDOWN, kWidth * 0.5f, kHeight * 0.5f);
  Frames(1);
  PushButton(SDL_MOUSEBUTTONUP, kWidth * 0.5f, kHeight * 0.5f);
  Frames(2);
  ASSERT_EQ(GameManager::Instance()->GameState(), GameState::Playing);

  auto* player = level->Player()->GetComponent<Halvorn::PlayerCharacter>();
  host::TextMesh* label = player->EvoYearsText.Get();
  ASSERT_NE(label, nullptr);
  host::Camera* cam = host::Camera::Main();
  ASSERT_NE(cam, nullptr);
  const int w = kWidth * 2, h = kHeight * 2;
  auto screenOf = [&](host::Vector3 p) { return cam->WorldToScreenPoint(p, w, h); };
  // The band comes down the screen as the runner nears it; the label stays put. Run until the
  // band's middle reaches the label.
  for (int i = 0; i < 60 * 20 && screenOf(band->Position()).y > screenOf(label->GetTransform().Position()).y; ++i)
    Frames(1);
  ASSERT_EQ(GameManager::Instance()->GameState(), GameState::Playing);

  // The label's box on screen (top-left origin): a little wider and taller than four digits.
  struct Box {
    int x0, y0, x1, y1;
  };
  auto labelBox = [&] {
    const host::Vector3 at = label->GetTransform().Position();
    const host::Vector3 lo = screenOf(at + host::Vector3(-0.5f, -0.2f, 0.f));
    const host::Vector3 hi = screenOf(at + host::Vector3(0.5f, 0.2f, 0.f));
    return Box{std::clamp(static_cast<int>(std::min(lo.x, hi.x)), 0, w - 1),
               std::clamp(h - 1 - static_cast<int>(std::max(lo.y, hi.y)), 0, h - 1),
               std::clamp(static_cast<int>(std::max(lo.x, hi.x)), 0, w - 1),
               std::clamp(h - 1 - static_cast<int>(std::min(lo.y, hi.y)), 0, h - 1)};
  };
  auto white = [](offscreen::Rgb c) { return std::min({c.r, c.g, c.b}) > 225; };
  auto dark = [](offscreen::Rgb c) { return std::max({c.r, c.g, c.b}) < 100; };
  auto read = [&](std::vector<std::uint8_t>& px) {
    int pw = 0, ph = 0;
    ASSERT_TRUE(platform->ReadPixels(2, px, pw, ph));
    ASSERT_EQ(pw, w);
    ASSERT_EQ(ph, h);
  };
  // Frame by frame over the band, the picture with the label and the one without, until a
  // fifth of the label's box is white chevron behind it.
  std::vector<std::uint8_t> with, without;
  Box box{};
  bool overChevrons = false;
  for (int i = 0; i < 40 && !overChevrons; ++i) {
    Frames(1);
    read(with);
    label->GetGameObject().SetActive(false);
    read(without);
    label->GetGameObject().SetActive(true);
    box = labelBox();
    int chevron = 0, all = 0;
    for (int y = box.y0; y <= box.y1; ++y)
      for (int x = box.x0; x <= box.x1; ++x, ++all) chevron += white(offscreen::PixelAt(without, w, x, y));
    overChevrons = chevron * 5 > all;
  }
  ASSERT_TRUE(overChevrons) << "the label never stood over the chevrons";
  ASSERT_GT(box.x1 - box.x0, 40);
  ASSERT_GT(box.y1 - box.y0, 15);
  if (const char* dir = std::getenv("LUMENRUSH_SHOT_DIR"); dir && *dir) {
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(platform->SaveScreenshot(std::filesystem::path(dir) / "year-label-over-chevrons.png", 2));
  }

  int glyph = 0, edgeOverChevron = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const offscreen::Rgb a = offscreen::PixelAt(with, w, x, y), b = offscreen::PixelAt(without, w, x, y);
      if (white(a) && !white(b)) ++glyph;  // the label's own white, where the band is not white
      if (white(b) && dark(a)) ++edgeOverChevron;
    }
  EXPECT_GT(glyph, 300) << "the label's white glyphs show (and are not covered by their edge)";
  // Without an edge, white type over a white chevron leaves the picture as it was.
  EXPECT_GT(edgeOverChevron, 100) << "the label shows dark against the white chevrons";
}

}  // namespace
