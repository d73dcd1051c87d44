// Pictures of the shop rendered offscreen through the windowed platform: the screen over the
// preview stand, before and after a random unlock. Set LUMENRUSH_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "game/content/game_ui.h"
#include "game/content/shop_screen.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_panel.h"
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
#include "spine_fixture.h"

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

bool Green(Rgb c) { return c.g > 150 && c.r < 120 && c.b < 140; }

class ShopScreenshotTest : public ::testing::Test {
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

    m_temp = std::filesystem::temp_directory_path() / ("lumenrush-shop-shots-" + std::to_string(::getpid()));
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

    auto owned = std::make_unique<spine_test::FakeLevels>();
    levels = owned.get();
    levels->count = 30;
    Halvorn::SetLevelService(std::move(owned));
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

  // Grass, a long road with lane marks, a few coloured gates ahead and the runner.
  void BuildStandInLevel() {
    auto shape = [](host::PrimitiveType type, host::Vector3 at, host::Vector3 scale, Color color) {
      auto* g = host::CreatePrimitive(type);
      g->GetTransform().SetPosition(at);
      g->GetTransform().SetLocalScale(scale);
      g->GetComponent<host::MeshRenderer>()->GetMaterial().color = color;
      return g;
    };
    shape(host::PrimitiveType::Plane, {0.f, -0.05f, 100.f}, {40.f, 1.f, 40.f}, {0.36f, 0.72f, 0.36f, 1.f});
    shape(host::PrimitiveType::Cube, {0.f, -0.05f, 100.f}, {6.f, 0.1f, 240.f}, {0.55f, 0.57f, 0.62f, 1.f});
    for (int i = 0; i < 20; ++i)
      shape(host::PrimitiveType::Cube, {0.f, 0.01f, 4.f + i * 8.f}, {0.2f, 0.02f, 3.f}, {0.95f, 0.95f, 0.95f, 1.f});
    shape(host::PrimitiveType::Cube, {-1.5f, 1.2f, 18.f}, {2.6f, 2.4f, 0.3f}, {0.2f, 0.55f, 1.f, 1.f});
    shape(host::PrimitiveType::Cube, {1.5f, 1.2f, 18.f}, {2.6f, 2.4f, 0.3f}, {1.f, 0.35f, 0.35f, 1.f});
    levels->player = shape(host::PrimitiveType::Capsule, {0.f, 0.6f, 0.f}, {0.5f, 0.6f, 0.5f}, {1.f, 0.6f, 0.1f, 1.f});
  }

  void BuildScene() {
    BuildStandInLevel();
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
  spine_test::FakeLevels* levels = nullptr;
  Halvorn::GameManager* gm = nullptr;
  Halvorn::GuiManager* gui = nullptr;

 private:
  std::filesystem::path m_temp;
};

TEST_F(ShopScreenshotTest, ShopScreenShowsPreviewTabsGridAndButtons) {
  BuildScene();
  Halvorn::GeneralManager::Instance()->UpdateMoney(5000, false);
  gui->OpenShop();
  runtime->RunFrames(20);
  const Picture shop = Shoot("shop_open");
  ASSERT_FALSE(shop.px.empty());
  // The bottom card is pale; the green unlock button sits at the bottom left of centre.
  EXPECT_GT(shop.Share(0.10, 0.90, 0.45, 0.96, Green), 0.3) << "unlock button";
  EXPECT_GT(shop.Share(0.05, 0.55, 0.95, 0.58, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 0.3)
      << "card behind the grid";

  auto* panel = dynamic_cast<Halvorn::ShopPanel*>(gui->ShopPanel.Get());
  ASSERT_NE(panel, nullptr);
  panel->UnlockClick();
  runtime->RunFrames(60);
  const Picture rolling = Shoot("shop_roulette");
  ASSERT_FALSE(rolling.px.empty());
  runtime->RunFrames(200);
  const Picture won = Shoot("shop_won");
  ASSERT_FALSE(won.px.empty());
  EXPECT_EQ(Halvorn::GeneralManager::Instance()->Money(), 5000 - 600);
}

}  // namespace
