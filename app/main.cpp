// The executable: parses flags, picks a platform and runs the start scene.
#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/startup.h"
#include "game/game_setup.h"
#include "game/levels/pack_level_service.h"
#include "host/application.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/remote_config.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "host/time.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl_gl/sdl_gl_platform.h"

namespace {

// "WxH" with both sides in 64..8192; nothing else around it.
bool ParseSize(const std::string& text, int& w, int& h) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto side = [](std::string_view part, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return false;
    if (v < 64 || v > 8192) return false;
    out = v;
    return true;
  };
  int a = 0, b = 0;
  const std::string_view all(text);
  if (!side(all.substr(0, x), a) || !side(all.substr(x + 1), b)) return false;
  w = a;
  h = b;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  auto sinceLaunch = [launched] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count(); };
  app::Options o;
  if (const int rc = app::ParseFlags(argc, argv, o); rc >= 0) return rc;
  if (o.headless && !o.screenshot.empty()) {
    std::fprintf(stderr, "--screenshot needs a window: drop --headless (SDL_VIDEODRIVER=offscreen draws without a display)\n");
    return 2;
  }
  int width = 540, height = 960;
  if (!ParseSize(o.size, width, height)) {
    std::fprintf(stderr, "--size: expected WxH between 64 and 8192, got \"%s\"\n", o.size.c_str());
    return 2;
  }

  app::StartLogAndSeed(o);

  std::unique_ptr<host::Platform> platform;
  if (o.headless) {
    platform = std::make_unique<host::HeadlessPlatform>(width, height);
  } else {
    host::SdlGlOptions windowOptions;
    windowOptions.width = width;
    windowOptions.height = height;
    platform = host::SdlGlPlatform::Create(windowOptions);
    if (!platform) {
      std::fprintf(stderr, "no window could be opened (try --headless, or SDL_VIDEODRIVER=offscreen)\n");
      return 1;
    }
  }
  host::Log::InfoF("start-up: platform ready after {:.3f} s", sinceLaunch());
  host::Runtime runtime(*platform);
  // Remote values: the --remote-config file, else remote-config.json in the data folder.
  host::RemoteConfig::Start(o.remoteConfig);
  // Level changes build real levels from the pack (tests install their own service).
  Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
  Halvorn::RegisterGame();
  host::SceneManager::LoadScene(Halvorn::kStartScene);

  // Headless frames advance on a fixed clock; the window follows the real clock, capped at the
  // target frame rate when vsync does not pace it.
  const double step = 1.0 / 60.0;
  long long frame = 0;
  bool menuShown = false;
  double last = platform->Now();
  while (o.frames < 0 || frame < o.frames) {
    double delta = step;
    if (!o.headless) {
      // Without a target (before the game sets one) the window still runs at 60 frames a
      // second, so real-time holds such as the intro's last as long as they should.
      // The first frame starts at once: the intro's hold counts from it.
      const int target = host::Time::TargetFrameRate() > 0 ? host::Time::TargetFrameRate() : 60;
      if (runtime.ApplicationPaused()) {
        // Put away: no frame runs, so sleep until the window hears of something (it comes
        // back, is uncovered, or is closed). The frame that resumes is one ordinary frame.
        platform->WaitForEvents(0.25);
      } else if (frame > 0) {
        const double wait = 1.0 / target - (platform->Now() - last);
        if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
      }
      const double now = platform->Now();
      delta = now - last;
      last = now;
    }
    const bool firstGameFrame = !menuShown && host::SceneManager::ActiveSceneName() == Halvorn::kGameScene;
    const std::int64_t framesBefore = host::Time::FrameCount();
    if (!runtime.RunFrame(delta)) break;
    // A frame stopped while the game is put away runs nothing and is not counted.
    if (host::Time::FrameCount() != framesBefore) ++frame;
    // The game scene opens on the main menu: this is when a player first sees it.
    if (firstGameFrame) {
      menuShown = true;
      host::Log::InfoF("start-up: first game frame drawn after {:.3f} s", sinceLaunch());
    }
  }
  if (!runtime.QuitRequested()) runtime.Quit();
  // Like a phone build on quit: whatever the game changed in its preferences is kept.
  if (!host::PreferenceStore::SaveInstanceIfChanged()) host::Log::Error("could not save the preferences on quit");
  if (!o.screenshot.empty() && !host::Application::CaptureScreenshot(o.screenshot, 1))
    host::Log::ErrorF("could not write the screenshot {}", o.screenshot);
  host::Log::InfoF("quit after {} frame{}", frame, frame == 1 ? "" : "s");
  return 0;
}
