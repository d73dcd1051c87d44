// The window platform's input: SDL events pushed into its queue between two frames, as quick
// taps and clicks arrive from a phone or a fast mouse, read back through Input and the UI.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "host/canvas.h"
#include "host/debug_console.h"
#include "host/graphic.h"
#include "host/input.h"
#include "host/rect_transform.h"
#include "host/runtime.h"
#include "host/selectable.h"
#include "host/audio.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "support/input_letters.h"
#include "support/offscreen_support.h"

namespace {

using host::TouchPhase;

constexpr int kW = 270, kH = 480;

// One letter per frame for touch 0 and for the left button (support/input_letters.h; '-' when
// there is no touch).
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
      seen.touch += input_letters::PhaseLetter(t.phase);
    }
    seen.mouse += input_letters::MouseLetter(host::Input::GetMouseButtonDown(0), host::Input::GetMouseButton(0),
                                             host::Input::GetMouseButtonUp(0));
  }
};

class SdlInputTest : public ::testing::Test {
 protected:
  explicit SdlInputTest(bool debugOverlay = false) : m_debugOverlay(debugOverlay) {}
  void SetUp() override {
    // With sound (the dummy device in tests): a put-away game pauses its sounds too.
    platform = offscreen::CreateOffscreenPlatform(kW, kH, true, m_debugOverlay);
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

  static void Motion(float x, float y) { offscreen::PushMouseMotion(x, y, 0.f); }

  // A 100 x 50 pixel button in the middle of the screen; counts its clicks.
  int* MakeButton() {
    host::Canvas* canvas = host::CreateCanvas();
    host::GameObject* g = host::CreateUiObject("button", &canvas->GetTransform());
    g->GetComponent<host::RectTransform>()->SetSizeDelta({400.f, 200.f});
    g->AddComponent<host::Image>();
    g->AddComponent<host::Button>()->OnClick().AddListener([this] { ++m_clicks; });
    runtime->RunFrames(1);
    return &m_clicks;
  }

  std::unique_ptr<host::SdlGlPlatform> platform;
  std::unique_ptr<host::Runtime> runtime;

 private:
  bool m_debugOverlay;
  int m_clicks = 0;
};

class SdlInputUnderTheConsole : public SdlInputTest {
 protected:
  SdlInputUnderTheConsole() : SdlInputTest(/*debugOverlay=*/true) {}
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
  int& clicks = *MakeButton();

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

// The window lost the focus (or was put away) with a press held, and its release never came: the
// game lets go of it then (the touch cancelled, the button up, nothing clicked), and the next
// click is a click. A minimised window runs no frame after the one that hears of it.
TEST_F(SdlInputTest, LosingTheFocusLetsGoOfThePressHeld) {
  int& clicks = *MakeButton();
  struct Case {
    Uint8 lost, back;
    const char* touch;
    const char* mouse;
  };
  for (const Case& c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, "BSC--BE-", "DHU--DU-"},
                        Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, "BSC-BE-", "DHU-DU-"}}) {
    SCOPED_TRACE(static_cast<int>(c.lost));
    clicks = 0;
    auto* rec = host::GameObject::Create("Recorder")->AddComponent<Recorder>();
    Button(SDL_MOUSEBUTTONDOWN, kW / 2.f, kH / 2.f);
    runtime->RunFrames(2);
    offscreen::PushWindowEvent(c.lost);
    runtime->RunFrames(2);
    offscreen::PushWindowEvent(c.back);
    runtime->RunFrames(1);
    EXPECT_EQ(clicks, 0) << "a press taken away clicks nothing";
    Button(SDL_MOUSEBUTTONDOWN, kW / 2.f, kH / 2.f);
    runtime->RunFrames(1);
    Button(SDL_MOUSEBUTTONUP, kW / 2.f, kH / 2.f);
    runtime->RunFrames(2);
    EXPECT_EQ(rec->seen.touch, c.touch);
    EXPECT_EQ(rec->seen.mouse, c.mouse);
    EXPECT_EQ(clicks, 1) << "the next click";
    host::DestroyImmediate(&rec->GetGameObject());
  }
}

// The open debug console lies over the top of the screen. What is pressed on it, dragged from
// it or tapped on it never reaches the game; a press that began on the game stays the game's
// wherever it goes.
TEST_F(SdlInputUnderTheConsole, PressesOnTheConsoleNeverReachTheGame) {
  host::DebugConsole* console = host::DebugConsole::Instance();
  ASSERT_NE(console, nullptr);
  int& clicks = *MakeButton();
  console->Open(host::DebugConsole::Tab::Console);
  runtime->RunFrames(2);
  const float cx = kW / 2.f, cy = kH / 2.f, below = kH - 10.f;
  ASSERT_TRUE(platform->OverlayCovers(cx, cy)) << "the console covers the button";
  ASSERT_FALSE(platform->OverlayCovers(cx, below));

  enum Kind { Down, Move, Up, FingerDown, FingerMove, FingerUp };
  struct Step {
    Kind kind;
    float y;
  };
  struct Case {
    const char* name;
    std::vector<std::vector<Step>> batches;  // the events pushed before each frame
    Seen want;
    int clicks;
  };
  const Case cases[] = {
      {"a quick click", {{{Down, cy}, {Up, cy}}, {}, {}}, {"---", "---"}, 0},
      {"a slow click", {{{Down, cy}}, {}, {{Up, cy}}, {}}, {"----", "----"}, 0},
      {"dragged off and let go beside it", {{{Down, cy}}, {{Move, below}}, {{Up, below}}, {}}, {"----", "----"}, 0},
      {"a tap", {{{FingerDown, cy}}, {}, {{FingerUp, cy}}, {}}, {"----", "----"}, 0},
      {"a finger dragged off", {{{FingerDown, cy}}, {{FingerMove, below}}, {{FingerUp, below}}, {}}, {"----", "----"}, 0},
      {"from the game onto it", {{{Down, below}}, {{Move, cy}}, {{Up, cy}}, {}}, {"BME-", "DHU-"}, 0},
      {"a finger from the game onto it", {{{FingerDown, below}}, {{FingerMove, cy}}, {{FingerUp, cy}}, {}}, {"BME-", "DHU-"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    auto* rec = host::GameObject::Create("Recorder")->AddComponent<Recorder>();
    for (const auto& batch : c.batches) {
      for (Step e : batch) {
        switch (e.kind) {
          case Down: Button(SDL_MOUSEBUTTONDOWN, cx, e.y); break;
          case Move: Motion(cx, e.y); break;
          case Up: Button(SDL_MOUSEBUTTONUP, cx, e.y); break;
          case FingerDown: Finger(SDL_FINGERDOWN, cx, e.y); break;
          case FingerMove: Finger(SDL_FINGERMOTION, cx, e.y); break;
          case FingerUp: Finger(SDL_FINGERUP, cx, e.y); break;
        }
      }
      runtime->RunFrames(1);
    }
    EXPECT_EQ(rec->seen.touch, c.want.touch);
    EXPECT_EQ(rec->seen.mouse, c.want.mouse);
    EXPECT_EQ(clicks, c.clicks);
    host::DestroyImmediate(&rec->GetGameObject());
  }

  // Closed, it covers nothing: the same click reaches the button.
  console->Close();
  runtime->RunFrames(2);
  EXPECT_FALSE(platform->OverlayCovers(cx, cy));
  clicks = 0;
  Button(SDL_MOUSEBUTTONDOWN, cx, cy);
  Button(SDL_MOUSEBUTTONUP, cx, cy);
  runtime->RunFrames(3);
  EXPECT_EQ(clicks, 1);
}

// A console option with a list to choose from (as the screen presets are): the list, while
// open, covers the whole game, not only where it and the console are drawn. A press anywhere is
// then the console's (ImGui closes the list with it) and the game hears nothing of it; once the
// list is closed, the game hears presses beside the console again. The offscreen driver gives
// ImGui no pointer position, so the list is worked with ImGui's keyboard navigation.
TEST_F(SdlInputUnderTheConsole, AnOpenOptionListCoversTheWholeGame) {
  class Presets : public host::DebugOptionContainer {
   public:
    int value = 0;
    std::vector<host::DebugOption> Options() override {
      host::DebugOption o;
      o.category = "Screen";
      o.memberName = "Preset";
      o.kind = host::DebugOption::Kind::Enum;
      for (int i = 0; i < 10; ++i) o.enumValues.push_back("Size" + std::to_string(i));
      o.get = [this] { return value; };
      o.set = [this](int v) { value = v; };
      return {o};
    }
  };
  host::DebugConsole* console = host::DebugConsole::Instance();
  ASSERT_NE(console, nullptr);
  auto presets = std::make_shared<Presets>();
  console->AddOptions(presets);
  console->Open(host::DebugConsole::Tab::Options);
  runtime->RunFrames(2);
  console->SetTab(host::DebugConsole::Tab::Options);  // chosen again once the tab bar stands
  runtime->RunFrames(2);
  ASSERT_EQ(console->CurrentTab(), host::DebugConsole::Tab::Options);
  ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  // A key pressed in one frame and let go in the next.
  auto key = [&](SDL_Scancode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = code;
      e.key.keysym.sym = SDL_GetKeyFromScancode(code);
      SDL_PushEvent(&e);
      runtime->RunFrames(1);
    }
    runtime->RunFrames(1);
  };
  const float x = kW / 2.f, below = kH - 10.f;  // beside the console and its list
  ASSERT_FALSE(platform->OverlayCovers(x, below));
  auto* rec = host::GameObject::Create("Recorder")->AddComponent<Recorder>();

  // Down to the list (its option is the last item), open it, and choose the second entry.
  for (int i = 0; i < 5; ++i) key(SDL_SCANCODE_DOWN);
  key(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(platform->OverlayCovers(x, below)) << "the open list covers the game beside the console";
  key(SDL_SCANCODE_DOWN);
  key(SDL_SCANCODE_SPACE);
  ASSERT_EQ(presets->value, 1) << "the list was open and took the choice";
  EXPECT_FALSE(platform->OverlayCovers(x, below)) << "the closed list covers nothing";

  // Opened again, a click beside the console closes it and reaches nothing of the game.
  key(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(platform->OverlayCovers(x, below)) << "opened again";
  Button(SDL_MOUSEBUTTONDOWN, x, below);
  runtime->RunFrames(1);
  Button(SDL_MOUSEBUTTONUP, x, below);
  runtime->RunFrames(2);
  EXPECT_EQ(rec->seen.mouse.find_first_not_of('-'), std::string::npos) << rec->seen.mouse;
  EXPECT_EQ(rec->seen.touch.find_first_not_of('-'), std::string::npos) << rec->seen.touch;
  EXPECT_FALSE(platform->OverlayCovers(x, below)) << "the click closed the list";
  EXPECT_EQ(presets->value, 1);

  // The next click there is the game's.
  rec->seen = {};
  Button(SDL_MOUSEBUTTONDOWN, x, below);
  runtime->RunFrames(1);
  Button(SDL_MOUSEBUTTONUP, x, below);
  runtime->RunFrames(2);
  EXPECT_EQ(rec->seen.mouse, "DU-");
  EXPECT_EQ(rec->seen.touch, "BE-");
}

}  // namespace

namespace {

// Which window and app events put the game away: hidden, minimised and the background pause it
// (its pause callbacks, then no frame runs until it is back); the focus never does. Each batch
// of events comes before one frame; '+' marks a frame that ran, '.' one that did not.
TEST_F(SdlInputTest, HiddenMinimisedAndBackgroundPauseTheGameButFocusDoesNot) {
  struct Probe : host::Component {
    std::string pauses;
    int updates = 0;
    void OnApplicationPause(bool paused) override { pauses += paused ? 'P' : 'R'; }
    void Update() override { ++updates; }
  };
  constexpr Uint32 kFocusLost = SDL_WINDOWEVENT_FOCUS_LOST, kFocusGained = SDL_WINDOWEVENT_FOCUS_GAINED,
                   kHidden = SDL_WINDOWEVENT_HIDDEN, kShown = SDL_WINDOWEVENT_SHOWN, kMinimized = SDL_WINDOWEVENT_MINIMIZED,
                   kRestored = SDL_WINDOWEVENT_RESTORED;
  // Values above 0xFF are SDL event types of their own (the app's life on a phone).
  struct Case {
    const char* name;
    std::vector<std::vector<Uint32>> batches;
    const char* pauses;
    const char* frames;
  };
  const Case cases[] = {
      {"focus lost and gained", {{kFocusLost}, {}, {kFocusGained}, {}}, "", "++++"},
      {"minimised and restored", {{kMinimized}, {}, {}, {kRestored}, {}}, "PR", "+..++"},
      // X11 reports an unmapped window hidden and minimised, and a mapped one shown and restored.
      {"unmapped and mapped", {{kHidden, kMinimized}, {}, {kShown}, {kRestored}, {}}, "PR", "+..++"},
      {"hidden after the focus went", {{kFocusLost}, {kHidden}, {}, {kShown}, {kFocusGained}}, "PR", "++.++"},
      {"the background",
       {{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}, {}, {SDL_APP_WILLENTERFOREGROUND}, {SDL_APP_DIDENTERFOREGROUND}, {}},
       "PR",
       "+..++"},
  };
  ASSERT_TRUE(platform->HasAudio()) << "the dummy driver should always open";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* probe = host::GameObject::Create("Probe")->AddComponent<Probe>();
    // A sound that lasts the whole case: it stands still while the game does.
    auto* sound = probe->GetGameObject().AddComponent<host::AudioSource>();
    sound->clip = host::AudioClip::Tone(440.f, 30.f);
    sound->Play();
    runtime->RunFrames(1);
    std::string frames;
    for (const auto& batch : c.batches) {
      for (Uint32 event : batch) {
        if (event > 0xFF) {
          SDL_Event e{};
          e.type = event;
          SDL_PushEvent(&e);
        } else {
          offscreen::PushWindowEvent(static_cast<Uint8>(event));
        }
      }
      const int updates = probe->updates;
      runtime->RunFrames(1);
      frames += probe->updates > updates ? '+' : '.';
      // Sounds stand still while the game does.
      EXPECT_EQ(Mix_Paused(-1) > 0, runtime->ApplicationPaused());
    }
    EXPECT_EQ(probe->pauses, c.pauses);
    EXPECT_EQ(frames, c.frames);
    EXPECT_FALSE(runtime->ApplicationPaused());
    Mix_HaltChannel(-1);
    host::DestroyImmediate(&probe->GetGameObject());
  }
}

// A window put away is not drawn, unless it is uncovered (exposed) while away: then it shows the
// last frame again. An app in the background draws nothing, uncovered or not.
TEST_F(SdlInputTest, APutAwayWindowIsDrawnOnlyWhenUncovered) {
  const int before = platform->FramesDrawn();
  runtime->RunFrames(2);
  EXPECT_EQ(platform->FramesDrawn(), before + 2);
  offscreen::PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  runtime->RunFrames(10);
  EXPECT_EQ(platform->FramesDrawn(), before + 3) << "only the frame that heard of it";
  offscreen::PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  runtime->RunFrames(3);
  EXPECT_EQ(platform->FramesDrawn(), before + 4) << "uncovered while minimised: drawn once";
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
  offscreen::PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  runtime->RunFrames(3);
  EXPECT_EQ(platform->FramesDrawn(), before + 4) << "in the background";
  e.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  offscreen::PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  runtime->RunFrames(1);
  EXPECT_EQ(platform->FramesDrawn(), before + 5);
}

}  // namespace
