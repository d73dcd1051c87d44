// Pictures of the settings popup and the rate-us dialog over the main menu, rendered offscreen
// through the windowed platform, checked for their cards, switches, stars and type.
// Set LUMENRUSH_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "game/content/dialog_ui.h"
#include "game/content/game_ui.h"
#include "game/interface/rateus_manager.h"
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

bool Gold(Rgb c) { return c.r > 200 && c.g > 160 && c.g < 235 && c.b < 110; }
bool Green(Rgb c) { return c.g > 150 && c.r < 120 && c.b < 140; }

class DialogScreenshotTest : public ::testing::Test {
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

    m_temp = std::filesystem::temp_directory_path() / ("lumenrush-dialog-shots-" + std::to_string(::getpid()));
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
