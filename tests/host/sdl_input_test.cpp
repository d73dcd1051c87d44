// The window platform's input: SDL events pushed into its queue between two frames, as quick
// taps and clicks arrive from a phone or a fast mouse, read back through Input and the UI.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "host/canvas.h"
#include "host/graphic.h"
#include "host/input.h"
#include "host/rect_transform.h"
#include "host/runtime.h"
#include "host/selectable.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "support/offscreen_support.h"

namespace {

using host::TouchPhase;

constexpr int kW = 270, kH = 480;

// One letter per frame for touch 0 (B began, M moved, S stationary, E ended, C cancelled, - no
// touch) and for the left button (D down and held, H held, U up, - nothing; anything else is X).
struct Seen {
  std::string touch, mouse;
};

class Recorder : public host::Component {
 public:
  Seen seen;
  std::vector<host::Vector2> touchPositions;
  void Update() override {
    if (host::Input::TouchCount() == 0) {
      seen.touch += '-';
    } else {
      const host::Touch t = host::Input::GetTouch(0);
      touchPositions.push_back(t.position);
      switch (t.phase) {
        case TouchPhase::Began: seen.touch += 'B'; break;
        case TouchPhase::Moved: seen.touch += 'M'; break;
        case TouchPhase::Stationary: seen.touch += 'S'; break;
        case TouchPhase::Ended: seen.touch += 'E'; break;
        case TouchPhase::Canceled: seen.touch += 'C'; break;
      }
    }
    const bool down = host::Input::GetMouseButtonDown(0), held = host::Input::GetMouseButton(0),
               up = host::Input::GetMouseButtonUp(0);
    if (!down && !held && !up) seen.mouse += '-';
    else if (down && held && !up) seen.mouse += 'D';
    else if (!down && held && !up) seen.mouse += 'H';
    else if (!down && !held && up) seen.mouse += 'U';
    else seen.mouse += 'X';
  }
};

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = offscreen::CreateOffscreenPlatform(kW, kH, false);
    ASSERT_TRUE(platform) << "no offscreen GL context";
    runtime = std::make_unique<host::Runtime>(*platform);
    runtime->RunFrames(1);
  }
  void TearDown() override {
    runtime.reset();
    platform.reset();
  }

  // Events at a point in window coordinates (origin top-left).
  static void Finger(Uint32 type, float x, float y, SDL_FingerID id = 5) { offscreen::PushFinger(type, x, y, kW, kH, id); }
  static void Button(Uint32 type, float x, float y) { offscreen::PushMouseButton(type, x, y); }

  std::unique_ptr<host::SdlGlPlatform> platform;
  std::unique_ptr<host::Runtime> runtime;
};

// Whatever arrives between two frames, every touch and every press is seen as it began in one
// frame and as it ended in a later one; the mouse's left button makes a touch of its own.
TEST_F(SdlInputTest, PressesAndReleasesBetweenTwoFramesAreSeenInTurn) {
  enum Event { FingerDown, FingerUp, MouseDown, MouseUp };
  struct Case {
    const char* name;
    std::vector<std::vector<Event>> batches;  // the events pushed before each frame
    Seen want;
  };
  const Case cases[] = {
      {"tap", {{FingerDown, FingerUp}, {}, {}}, {"BE-", "DU-"}},
      {"click", {{MouseDown, MouseUp}, {}, {}}, {"BE-", "DU-"}},
      {"tap, tap and hold", {{FingerDown, FingerUp, FingerDown}, {}, {}, {FingerUp}, {}}, {"BEBE-", "DUDU-"}},
      {"click, click and hold", {{MouseDown, MouseUp, MouseDown}, {}, {}, {MouseUp}, {}}, {"BEBE-", "DUDU-"}},
      {"held, then let go and pressed again", {{MouseDown}, {MouseUp, MouseDown}, {}, {MouseUp}, {}}, {"BEBE-", "DUDU-"}},
      {"a slow tap is unchanged", {{FingerDown}, {}, {FingerUp}, {}}, {"BSE-", "DHU-"}},
  };
  const float x = 100.f, y = 300.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rec = host::GameObject::Create("Recorder")->AddComponent<Recorder>();
    for (const auto& batch : c.batches) {
      for (Event e : batch) {
        switch (e) {
          case FingerDown: Finger(SDL_FINGERDOWN, x, y); break;
          case FingerUp: Finger(SDL_FINGERUP, x, y); break;
          case MouseDown: Button(SDL_MOUSEBUTTONDOWN, x, y); break;
          case MouseUp: Button(SDL_MOUSEBUTTONUP, x, y); break;
        }
      }
      runtime->RunFrames(1);
    }
    EXPECT_EQ(rec->seen.touch, c.want.touch);
    EXPECT_EQ(rec->seen.mouse, c.want.mouse);
    for (host::Vector2 p : rec->touchPositions) {
      EXPECT_NEAR(p.x, x, 0.5f);
      EXPECT_NEAR(p.y, kH - y, 0.5f);  // origin bottom-left
    }
    host::DestroyImmediate(&rec->GetGameObject());
  }
}

// A button on screen is clicked once by a quick click and once by a quick tap.
TEST_F(SdlInputTest, QuickClickAndQuickTapEachClickAButton) {
  host::Canvas* canvas = host::CreateCanvas();
  host::GameObject* g = host::CreateUiObject("button", &canvas->GetTransform());
  g->GetComponent<host::RectTransform>()->SetSizeDelta({400.f, 200.f});  // 100x50 pixels, centred
  g->AddComponent<host::Image>();
  int clicks = 0;
  g->AddComponent<host::Button>()->OnClick().AddListener([&] { ++clicks; });
  runtime->RunFrames(1);

  Button(SDL_MOUSEBUTTONDOWN, kW / 2.f, kH / 2.f);
  Button(SDL_MOUSEBUTTONUP, kW / 2.f, kH / 2.f);
  runtime->RunFrames(3);
  EXPECT_EQ(clicks, 1) << "quick click";

  Finger(SDL_FINGERDOWN, kW / 2.f, kH / 2.f);
  Finger(SDL_FINGERUP, kW / 2.f, kH / 2.f);
  runtime->RunFrames(3);
  EXPECT_EQ(clicks, 2) << "quick tap";

  // Outside the button: no click.
  Button(SDL_MOUSEBUTTONDOWN, 10.f, 10.f);
  Button(SDL_MOUSEBUTTONUP, 10.f, 10.f);
  runtime->RunFrames(3);
  EXPECT_EQ(clicks, 2) << "click beside the button";
}

}  // namespace
