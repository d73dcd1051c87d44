// The debug console as the window shows it (drawn offscreen): its type keeps the same share of
// the screen on a small and a large phone, a long log line wraps inside the window, and it opens
// on the tab it is asked for, from the ">_" button or from code.
// With LUMENRUSH_SHOT_DIR set, the frames are saved there as PNGs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/debug_console.h"
#include "host/draw_list.h"
#include "host/log.h"
#include "host/runtime.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "support/offscreen_support.h"

#include <stb_image_write.h>

namespace {

// What the window shows, overlay included: the default framebuffer after the frame (the
// offscreen surface keeps it after the swap). Screenshots leave the overlay out.
std::vector<std::uint8_t> WindowPixels(int w, int h) {
  using ReadFn = void (*)(int, int, int, int, unsigned, unsigned, void*);
  auto read = reinterpret_cast<ReadFn>(SDL_GL_GetProcAddress("glReadPixels"));
  std::vector<std::uint8_t> flipped(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  if (!read) return {};
  constexpr unsigned kRgba = 0x1908, kUnsignedByte = 0x1401;
  read(0, 0, w, h, kRgba, kUnsignedByte, flipped.data());
  std::vector<std::uint8_t> px(flipped.size());
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(&flipped[static_cast<std::size_t>(h - 1 - y) * row], row, &px[static_cast<std::size_t>(y) * row]);
  return px;
}

// The console's type: near-white pixels (the dark style's text colour) over its dark window.
bool Type(const std::vector<std::uint8_t>& px, int w, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
  return px[i] > 190 && px[i + 1] > 190 && px[i + 2] > 190;
}

struct Band {
  int top, height;
};

struct ConsoleLook {
  std::vector<Band> bands;  // rows of type, top to bottom
  int right = 0;            // the right-most column with type
};

ConsoleLook Look(const std::vector<std::uint8_t>& px, int w, int h) {
  ConsoleLook look;
  int start = -1;
  for (int y = 0; y <= h; ++y) {
    bool any = false;
    for (int x = 0; y < h && x < w; ++x)
      if (Type(px, w, x, y)) {
        any = true;
        look.right = std::max(look.right, x);
      }
    if (any && start < 0) start = y;
    if (!any && start >= 0) {
      look.bands.push_back({start, y - start});
      start = -1;
    }
  }
  return look;
}

// One window size: the console open on its log, holding five short lines of capitals and one
// line far longer than the screen is wide.
ConsoleLook ConsoleAt(int w, int h) {
  host::SdlGlOptions o;
  o.width = w;
  o.height = h;
  o.vsync = false;
  o.audio = false;
  auto platform = host::SdlGlPlatform::Create(o);
  if (!platform) {
    ADD_FAILURE() << "no offscreen GL context";
    return {};
  }
  ConsoleLook look;
  {
    host::Runtime runtime(*platform);
    host::DrawList::Screen().Clear();
    // A console of its own, so that its log holds only the lines below.
    host::DebugConsole::Uninstall();
    host::DebugConsole& console = host::DebugConsole::Install();
    for (int i = 0; i < 5; ++i) host::Log::Info("HHHHHHHH");
    std::string longLine = "long:";
    for (int i = 0; i < 60; ++i) longLine += " word" + std::to_string(i);
    host::Log::Info(longLine);
    console.Open(host::DebugConsole::Tab::Console);
    runtime.RunFrames(3);  // a window that sizes itself settles over its first frames
    const std::vector<std::uint8_t> px = WindowPixels(w, h);
    EXPECT_FALSE(px.empty());
    if (!px.empty()) {
      look = Look(px, w, h);
      if (const char* dir = std::getenv("LUMENRUSH_SHOT_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        const std::string file = std::string(dir) + "/console-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4);
      }
    }
  }
  platform.reset();
  return look;
}

TEST(DebugOverlayLook, TypeScalesWithTheScreenAndLongLinesWrapInsideTheWindow) {
  const ConsoleLook small = ConsoleAt(540, 960), large = ConsoleAt(1080, 1920);
  // The title bar, the tab bar, five lines of capitals, then the long line.
  ASSERT_GE(small.bands.size(), 8u);
  ASSERT_GE(large.bands.size(), 8u);
  auto capitals = [](const ConsoleLook& l) {
    const Band& b = l.bands[2];
    return b.height;
  };
  auto pitch = [](const ConsoleLook& l) { return l.bands[3].top - l.bands[2].top; };
  // Twice the screen, twice the type: the same share of the screen's height.
  EXPECT_NEAR(capitals(large), 2 * capitals(small), 1) << "capitals " << capitals(small) << " px at 540x960, "
                                                        << capitals(large) << " px at 1080x1920";
  EXPECT_NEAR(pitch(large), 2 * pitch(small), 2) << "line pitch " << pitch(small) << " and " << pitch(large);
  // The long line goes on over several rows, as many at both sizes, and no type reaches the
  // window's edge.
  const std::size_t smallRows = small.bands.size() - 7, largeRows = large.bands.size() - 7;
  EXPECT_GE(smallRows, 3u) << "the long line wraps";
  EXPECT_NEAR(static_cast<double>(largeRows), static_cast<double>(smallRows), 1.0);
  EXPECT_LT(small.right, 540 - 10);
  EXPECT_LT(large.right, 1080 - 20);
}

// Which tab the console shows, from its rows of type under the title and tab bars: the log's
// lines on the console tab, the one line "No options registered." on the options tab of a
// console without options.
int RowsOfType(int w, int h) {
  const std::vector<std::uint8_t> px = WindowPixels(w, h);
  if (px.empty()) return -1;
  return static_cast<int>(Look(px, w, h).bands.size()) - 2;
}

// A tester presses ">_" in a window that never showed the console: it opens on the options,
// the tab the button asks for, at once and in the frames after; asked from code for the
// console tab, it shows the log; closed and pressed again, the options. Run in a process of its
// own, since the first press in a process is the one that counts; what goes wrong is written
// to stderr and makes the process exit 1.
[[noreturn]] void PressTheTriggerInAFreshProcess() {
  std::string problems;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) problems += what + "\n";
  };
  constexpr int kW = 540, kH = 960;
  auto platform = offscreen::CreateOffscreenPlatform(kW, kH, false, /*debugOverlay=*/true);
  expect(platform != nullptr, "no offscreen GL context");
  host::DebugConsole* console = host::DebugConsole::Instance();
  expect(console != nullptr, "the window installs the console");
  if (platform && console) {
    host::Runtime runtime(*platform);
    host::DrawList::Screen().Clear();
    for (int i = 0; i < 6; ++i) host::Log::Info("HHHHHHHH");
    console->SetTriggerActive(true);
    runtime.RunFrames(2);
    const auto box = host::DebugConsole::TriggerPlace(kW, kH);
    const float x = box.x + box.size * 0.5f, y = static_cast<float>(kH) - box.y - box.size * 0.5f;
    // A press as the mouse makes it: there, down, up, a frame each.
    auto pressTrigger = [&] {
      offscreen::PushMouseMotion(x, y, 0.f);
      runtime.RunFrames(1);
      offscreen::PushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
      runtime.RunFrames(1);
      offscreen::PushMouseButton(SDL_MOUSEBUTTONUP, x, y);
      runtime.RunFrames(1);
    };
    auto shows = [&](host::DebugConsole::Tab tab, const std::string& when) {
      const int rows = RowsOfType(kW, kH);
      const bool options = tab == host::DebugConsole::Tab::Options;
      expect(console->CurrentTab() == tab, when + ": the console's tab is the " + (options ? "options" : "console"));
      expect(options ? rows == 1 : rows >= 6, when + ": it shows the " + (options ? "options" : "log") + " (" +
                                                   std::to_string(rows) + " rows of type)");
    };

    pressTrigger();
    expect(console->IsOpen(), "\">_\" opens the console");
    for (int frame = 0; frame < 4; ++frame) {
      shows(host::DebugConsole::Tab::Options, "first press, frame " + std::to_string(frame));
      runtime.RunFrames(1);
    }

    console->Close();
    runtime.RunFrames(2);
    console->Open(host::DebugConsole::Tab::Console);
    runtime.RunFrames(3);
    shows(host::DebugConsole::Tab::Console, "asked for the console tab");

    console->Close();
    runtime.RunFrames(2);
    pressTrigger();
    runtime.RunFrames(2);
    shows(host::DebugConsole::Tab::Options, "second press");
  }
  platform.reset();
  std::fputs(problems.c_str(), stderr);
  std::_Exit(problems.empty() ? 0 : 1);
}

TEST(DebugOverlayTabs, TheConsoleOpensOnTheTabItIsAskedForFromTheFirstPress) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new process, not a fork of this one
  EXPECT_EXIT(PressTheTriggerInAFreshProcess(), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
