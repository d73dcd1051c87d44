// Pictures of the screen UI over a stand-in level (ground, road, runner), rendered offscreen
// through the windowed platform: the main menu, a running level and the level-passed screen.
// Each picture is checked for its dominant colour and for type where the layout puts it.
// Set LUMENRUSH_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "game/content/game_ui.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/game_setup.h"
#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "game/interface/camera_manager.h"
#include "game/levels/level_repository.h"
#include "host/application.h"
#include "host/draw_list.h"
#include "host/mesh.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/remote_config.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "game/levels/pack_level_service.h"

namespace {

using host::Color;

struct Rgb {
  int r, g, b;
};

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  Rgb At(int x, int y) const {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
  // The share of pixels in a box (fractions of the picture, top-left origin) that pass.
  template <class F>
  double Share(double x0, double y0, double x1, double y1, F pass) const {
    int n = 0, hit = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); y += 2)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); x += 2) {
        ++n;
        if (pass(At(x, y))) ++hit;
      }
    return n ? static_cast<double>(hit) / n : 0.0;
  }
  // The most common colour, in buckets of 32 per channel (the bucket's centre).
  Rgb Dominant() const {
    std::map<int, int> counts;
    for (int y = 0; y < h; y += 3)
      for (int x = 0; x < w; x += 3) {
        Rgb c = At(x, y);
        ++counts[(c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32];
      }
    int best = 0, bestCount = -1;
    for (auto [k, n] : counts)
      if (n > bestCount) best = k, bestCount = n;
    return {(best / 64) * 32 + 16, (best / 8 % 8) * 32 + 16, (best % 8) * 32 + 16};
  }
};

bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool Gold(Rgb c) { return c.r > 200 && c.g > 160 && c.g < 235 && c.b < 110; }
bool Green(Rgb c) { return c.g > 150 && c.r < 120 && c.b < 140; }
bool PureGreen(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }

class GuiScreenshotTest : public ::testing::Test {
 protected:
  static constexpr int kW = 540, kH = 960;

  void SetUp() override {
    host::SdlGlOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    o.debugOverlay = false;
    o.audio = false;
    platform = host::SdlGlPlatform::Create(o);
    ASSERT_TRUE(platform) << "no offscreen GL context";
    runtime = std::make_unique<host::Runtime>(*platform);
    host::DrawList::Screen().Clear();
    host::Random::Seed(7);

    m_temp = std::filesystem::temp_directory_path() / ("lumenrush-ui-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_temp);
    host::Application::SetDataDir(m_temp);
    host::PreferenceStore::ResetInstance();
    Halvorn::Registry::Reload();
    Halvorn::Tunables::ResetSource();
    host::Resources::OverrideText(Halvorn::LevelRepository::kResourceName, R"({"Levels":[{"Id":"built-in"}]})");
    Halvorn::LevelRepository::ResetInstance();
    Halvorn::Config::ResetInstance();
    std::ofstream(m_temp / "remote.json") << "{}";
    host::RemoteConfig::Start(m_temp / "remote.json");

  }

  void TearDown() override {
    host::DrawList::Screen().Clear();
    runtime.reset();
    platform.reset();
    Halvorn::SetLevelService(nullptr);
    Halvorn::Config::ResetInstance();
    Halvorn::LevelRepository::ResetInstance();
    host::RemoteConfig::Stop();
    host::Resources::ClearOverrides();
    host::PreferenceStore::ResetInstance();
    Halvorn::Registry::Reload();
    Halvorn::Tunables::ResetSource();
    std::error_code ec;
    std::filesystem::remove_all(m_temp, ec);
  }

  // Until the road draws its own mesh: grass, a road strip with lane marks and two gate
  // panels ahead, under the level's road.
  static void BuildBackdrop() {
    auto shape = [](host::PrimitiveType type, host::Vector3 at, host::Vector3 scale, Color color) {
      auto* g = host::CreatePrimitive(type);
      g->GetTransform().SetPosition(at);
      g->GetTransform().SetLocalScale(scale);
      g->GetComponent<host::MeshRenderer>()->GetMaterial().color = color;
    };
    shape(host::PrimitiveType::Plane, {0.f, -0.06f, 100.f}, {40.f, 1.f, 40.f}, {0.36f, 0.72f, 0.36f, 1.f});
    shape(host::PrimitiveType::Cube, {0.f, -0.05f, 100.f}, {6.f, 0.1f, 240.f}, {0.55f, 0.57f, 0.62f, 1.f});
    for (int i = 0; i < 20; ++i)
      shape(host::PrimitiveType::Cube, {0.f, 0.01f, 4.f + i * 8.f}, {0.2f, 0.02f, 3.f}, {0.95f, 0.95f, 0.95f, 1.f});
    shape(host::PrimitiveType::Cube, {-1.5f, 1.2f, 22.f}, {2.6f, 2.4f, 0.3f}, {0.2f, 0.55f, 1.f, 1.f});
    shape(host::PrimitiveType::Cube, {1.5f, 1.2f, 22.f}, {2.6f, 2.4f, 0.3f}, {1.f, 0.35f, 0.35f, 1.f});
  }

  // A level of the shipped kinds: a straight road and the runner on it.
  void BuildScene() {
    BuildBackdrop();
    host::Resources::OverrideText(Halvorn::LevelRepository::kResourceName, R"({"Levels": [
      {"Id": "shot", "Distance": 400, "PlayerObject": "player", "Objects": [
        {"T": "LineRoad", "N": "line", "P": {"X": 0, "Y": 0}},
        {"T": "Player", "N": "player", "P": {"X": 0, "Y": 0}}]}]})");
    Halvorn::LevelRepository::ResetInstance();
    Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
    Halvorn::RegisterGame();
    {
      host::Runtime::ConstructionScope scope;
      Halvorn::BuildGameScene();
    }
    gm = Halvorn::GameManager::Instance();
    gui = Halvorn::GuiManager::Instance();
    runtime->RunFrames(3);
  }

  Picture Shoot(const std::string& name) {
    runtime->RunFrames(1);
    const char* keep = std::getenv("LUMENRUSH_SHOT_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : m_temp;
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".png");
    Picture p;
    EXPECT_TRUE(platform->SaveScreenshot(file, 2)) << name;
    int n = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &p.w, &p.h, &n, 4);
    if (!data) {
      ADD_FAILURE() << "cannot read " << file;
      return p;
    }
    p.px.assign(data, data + static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 4);
    stbi_image_free(data);
    EXPECT_EQ(p.w, kW * 2);
    EXPECT_EQ(p.h, kH * 2);
    return p;
  }

  std::unique_ptr<host::SdlGlPlatform> platform;
  std::unique_ptr<host::Runtime> runtime;
  Halvorn::GameManager* gm = nullptr;
  Halvorn::GuiManager* gui = nullptr;

 private:
  std::filesystem::path m_temp;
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
  // feedback text rises over the road; no start prompt and no settings button.
  gm->ProgressGame();
  runtime->RunFrames(40);  // the blend to "Playing" ends
  gui->PlayPanel()->AnimateText("+10 FIRE RATE", true);
  runtime->RunFrames(8);
  const Picture play = Shoot("running_level");
  ASSERT_FALSE(play.px.empty());
  EXPECT_GT(play.Share(0.05, 0.035, 0.40, 0.10, White), 0.05) << "LEVEL 7 at the top left";
  EXPECT_GT(play.Share(0.62, 0.035, 0.72, 0.09, Gold), 0.15) << "coin during play";
  EXPECT_GT(play.Share(0.05, 0.42, 0.95, 0.52, PureGreen), 0.02) << "green feedback text";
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
