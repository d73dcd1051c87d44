// Input as the runtime feeds it from the headless platform's scripted frames.
#include "host/input.h"

#include <sstream>
#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "support/input_letters.h"

using namespace host;
using testing_support::HostTest;

namespace {

// What Input reported in each Update.
class InputRecorder : public Component {
 public:
  struct Frame {
    int touchCount;
    Touch touch;
    bool mouseDown, mouseHeld, mouseUp;
    Vector2 mouse;
  };
  std::vector<Frame> frames;
  void Update() override {
    frames.push_back({Input::TouchCount(), Input::GetTouch(0), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                      Input::GetMouseButtonUp(0), Input::MousePosition()});
  }
};

class InputTest : public HostTest {
 protected:
  InputRecorder* Record() { return GameObject::Create("recorder")->AddComponent<InputRecorder>(); }
};

}  // namespace

// A swipe of N inches over M frames: began, M moves whose deltas add up to N inches at the
// screen's dpi (or the fallback when it reports none), ended.
TEST_F(InputTest, SwipeOfInchesOverFrames) {
  struct Case {
    float dpi;
    Vector2 inches;
    int frames;
    float pixelsPerInch;
  };
  for (Case c : {Case{0.f, Vector2(1.f, 0.f), 4, 200.f}, Case{400.f, Vector2(-0.5f, 0.25f), 5, 400.f},
                 Case{-3.f, Vector2(0.f, 2.f), 1, 200.f}, Case{160.f, Vector2(1.5f, 0.f), 0, 160.f}}) {
    SCOPED_TRACE(c.dpi);
    platform->SetDpi(c.dpi);
    auto* rec = Record();
    const Vector2 from(100.f, 300.f);
    platform->QueueSwipeInches(from, c.inches, c.frames);
    Frames(static_cast<int>(platform->QueuedFrames()) + 1);
    const int moves = std::max(c.frames, 1);
    ASSERT_EQ(rec->frames.size(), static_cast<std::size_t>(moves + 3));
    EXPECT_EQ(rec->frames[0].touch.phase, TouchPhase::Began);
    EXPECT_EQ(rec->frames[0].touch.position, from);
    Vector2 total(0.f);
    for (int i = 1; i <= moves; ++i) {
      EXPECT_EQ(rec->frames[i].touch.phase, TouchPhase::Moved);
      total += rec->frames[i].touch.deltaPosition;
    }
    EXPECT_NEAR(total.x / c.pixelsPerInch, c.inches.x, 1e-4f);
    EXPECT_NEAR(total.y / c.pixelsPerInch, c.inches.y, 1e-4f);
    EXPECT_EQ(rec->frames[moves + 1].touch.phase, TouchPhase::Ended);
    EXPECT_EQ(rec->frames[moves + 2].touchCount, 0);
    EXPECT_FLOAT_EQ(Input::DpiOr(), c.pixelsPerInch);
    EXPECT_EQ(Input::Dpi(), c.dpi > 0.f ? c.dpi : 0.f);
    DestroyImmediate(&rec->GetGameObject());
  }
}

TEST_F(InputTest, TouchesDriveTheMouseOnlyWhenSimulationIsOn) {
  auto* rec = Record();
  const Vector2 at(50.f, 60.f);
  Input::SetSimulateMouseWithTouches(true);
  platform->QueueHold(at, 2);
  Frames(5);
  ASSERT_EQ(rec->frames.size(), 5u);
  // began, stationary, stationary, ended, nothing
  EXPECT_TRUE(rec->frames[0].mouseDown && rec->frames[0].mouseHeld && !rec->frames[0].mouseUp);
  EXPECT_EQ(rec->frames[1].touch.phase, TouchPhase::Stationary);
  EXPECT_TRUE(!rec->frames[1].mouseDown && rec->frames[1].mouseHeld);
  EXPECT_TRUE(rec->frames[3].mouseUp && !rec->frames[3].mouseHeld);
  EXPECT_FALSE(rec->frames[4].mouseHeld || rec->frames[4].mouseDown || rec->frames[4].mouseUp);
  EXPECT_EQ(rec->frames[0].mouse, at);

  rec->frames.clear();
  Input::SetSimulateMouseWithTouches(false);
  platform->QueueTap(Vector2(10.f, 10.f));
  platform->QueueHold(at, 0, /*cancel=*/true);
  Frames(4);
  ASSERT_EQ(rec->frames.size(), 4u);
  for (auto& f : rec->frames) EXPECT_FALSE(f.mouseDown || f.mouseHeld || f.mouseUp);
  EXPECT_EQ(rec->frames[0].touch.phase, TouchPhase::Began);
  EXPECT_EQ(rec->frames[1].touch.phase, TouchPhase::Ended);
  EXPECT_EQ(rec->frames[3].touch.phase, TouchPhase::Canceled);
}

TEST_F(InputTest, MouseClickAndKeyPress) {
  auto* rec = Record();
  platform->QueueClick(Vector2(7.f, 8.f));
  Frames(3);
  ASSERT_EQ(rec->frames.size(), 3u);
  EXPECT_TRUE(rec->frames[0].mouseDown && rec->frames[0].mouseHeld);
  EXPECT_TRUE(rec->frames[1].mouseUp && !rec->frames[1].mouseHeld);
  EXPECT_EQ(rec->frames[2].mouse, Vector2(7.f, 8.f));  // the pointer stays where it was

  platform->QueueKey(Key::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));

  // Held across frames until released; down only in the first.
  InputFrame press;
  press.keysPressed.push_back(Key::A);
  platform->QueueFrame(press);
  Frames(3);
  EXPECT_TRUE(Input::GetKey(Key::A));
  EXPECT_FALSE(Input::GetKeyDown(Key::A));
}

TEST_F(InputTest, OutOfRangeQueriesAreHarmless) {
  platform->QueueTap(Vector2(1.f, 2.f));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(-1).position, Vector2(0.f));
  EXPECT_EQ(Input::GetTouch(5).position, Vector2(0.f));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_FALSE(Input::GetMouseButtonDown(3));
  EXPECT_FALSE(Input::GetKey(Key::Count));
  EXPECT_FALSE(Input::GetKeyDown(static_cast<Key>(1000)));
  EXPECT_EQ(Input::ScreenWidth(), 540);
  EXPECT_EQ(Input::ScreenHeight(), 960);
  InputFrame bad;
  bad.dpi = NAN;
  Input::ApplyFrame(bad);
  EXPECT_EQ(Input::Dpi(), 0.f);
}

TEST_F(InputTest, HeldStateDoesNotLeakIntoTheNextRuntime) {
  InputFrame press;
  press.keysPressed.push_back(Key::Left);
  press.mouseHeld[0] = true;
  platform->QueueFrame(press);
  Input::SetSimulateMouseWithTouches(false);
  Frames(1);
  ASSERT_TRUE(Input::GetKey(Key::Left));
  runtime.reset();
  runtime = std::make_unique<Runtime>(*platform);
  EXPECT_FALSE(Input::GetKey(Key::Left));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::SimulateMouseWithTouches());
}

// ---- pointer events between two frames ----

namespace {

using input_letters::MouseLetter;
using input_letters::PhaseLetter;

// Runs a script of pointer events through a tracker, frame by frame ('|' ends a frame): "dK",
// "mK", "uK", "cK" put finger K down, move it 10 pixels right, lift it, cancel it; "D", "M", "U"
// press the left button, move the mouse 10 pixels right, release the button; "x" lets go of
// everything (the window lost the focus). Returns one
// letter per frame for each finger's phase ('-' when it is not on the screen; fingers 0 and 1,
// space separated) and for the left button (D down and held, H held, U up, - nothing, X for
// anything else), e.g. "BE- --- DU-".
std::string RunScript(PointerTracker& t, const std::string& script, std::vector<InputFrame>* frames = nullptr) {
  std::string fingers[2], mouse;
  float fx[2] = {100.f, 300.f}, mx = 100.f;
  std::istringstream frameTexts(script + "|");
  for (std::string text; std::getline(frameTexts, text, '|');) {
    std::istringstream words(text);
    for (std::string w; words >> w;) {
      const int k = w.size() > 1 && w[1] == '1' ? 1 : 0;
      const Vector2 p(fx[k], 50.f);
      switch (w[0]) {
        case 'd': t.FingerDown(k, p); break;
        case 'm': fx[k] += 10.f, t.FingerMove(k, Vector2(fx[k], 50.f)); break;
        case 'u': t.FingerUp(k, p); break;
        case 'c': t.FingerUp(k, p, /*canceled=*/true); break;
        case 'D': t.MouseButton(0, true, Vector2(mx, 50.f)); break;
        case 'M': mx += 10.f, t.MouseMove(Vector2(mx, 50.f)); break;
        case 'U': t.MouseButton(0, false, Vector2(mx, 50.f)); break;
        case 'x': t.CancelAll(); break;
        default: ADD_FAILURE() << "unknown event " << w;
      }
    }
    InputFrame f;
    t.EndFrame(f);
    // Touches report in the order their fingers went down: by position here.
    for (int k = 0; k < 2; ++k) {
      auto it = std::find_if(f.touches.begin(), f.touches.end(),
                             [&](const Touch& touch) { return (touch.position.x >= 300.f) == (k == 1); });
      fingers[k] += it == f.touches.end() ? '-' : PhaseLetter(it->phase);
    }
    mouse += MouseLetter(f.mousePressed[0], f.mouseHeld[0], f.mouseReleased[0]);
    if (frames) frames->push_back(f);
  }
  return fingers[0] + " " + fingers[1] + " " + mouse;
}

// A tracker script and the letters it must give.
struct ScriptCase {
  const char* script;
  const char* want;
};

// Each script run on a fresh tracker gives its letters and leaves nothing waiting.
template <std::size_t N>
void ExpectScripts(const ScriptCase (&cases)[N]) {
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.script);
    PointerTracker t;
    EXPECT_EQ(RunScript(t, c.script), c.want);
    EXPECT_EQ(t.Waiting(), 0u);
  }
}

}  // namespace

// Every press is seen begun in one frame and ended in a later one, however the events of a
// frame fall; what has to wait does so in order, for its own finger (or the mouse) only.
TEST(PointerTrackerTest, PressesAndReleasesAreNeverFoldedIntoOneFrame) {
  const ScriptCase cases[] = {
      {"d0 | | u0 |", "BSE- ---- ----"},                  // a slow tap, as it always was
      {"d0 u0 | |", "BE- --- ---"},                       // a quick tap
      {"d0 m0 m0 u0 | |", "BE- --- ---"},                 // a quick flick
      {"d0 c0 | |", "BC- --- ---"},                       // cancelled as soon as it began
      {"d0 u0 d0 | | | | u0 |", "BEBSE- ------ ------"},  // tap, then tap and hold
      {"d0 u0 d0 u0 | | | |", "BEBE- ----- -----"},       // two taps
      {"d0 | u0 d0 | | u0 |", "BEBE- ----- -----"},       // let go and pressed again
      {"d0 u0 m0 | |", "BE- --- ---"},                    // a move after the release is no touch
      {"d0 u0 d1 m1 | m1 |", "BE- BMS ---"},              // the other finger does not wait
      {"d1 | d0 u0 m1 | |", "-BE- BMSS ----"},            // nor one already down
      {"D U | |", "--- --- DU-"},                         // a quick click
      {"D U D | | | | U |", "------ ------ DUDHU-"},      // click, then click and hold
      {"D | U D | | | U |", "------ ------ DUDHU-"},      // let go and pressed again
      {"D M | M | U |", "---- ---- DHU-"},                // a drag
  };
  ExpectScripts(cases);
}

// What waits keeps its place: a quick flick ends where it was let go, and the mouse reaches a
// point it moved to after a quick click only in the frame of the release.
TEST(PointerTrackerTest, PositionsFollowTheEventsOfTheirFrame) {
  PointerTracker t;
  std::vector<InputFrame> f;
  EXPECT_EQ(RunScript(t, "d0 m0 m0 u0 | |", &f), "BE- --- ---");
  ASSERT_EQ(f.size(), 3u);
  ASSERT_EQ(f[0].touches.size(), 1u);
  ASSERT_EQ(f[1].touches.size(), 1u);
  EXPECT_EQ(f[0].touches[0].position, Vector2(120.f, 50.f));
  EXPECT_EQ(f[1].touches[0].position, Vector2(120.f, 50.f));
  EXPECT_EQ(f[1].touches[0].deltaPosition, Vector2(0.f));

  f.clear();
  EXPECT_EQ(RunScript(t, "D U M | |", &f), "--- --- DU-");
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].mousePosition, Vector2(100.f, 50.f));
  EXPECT_EQ(f[1].mousePosition, Vector2(110.f, 50.f));
  EXPECT_EQ(f[2].mousePosition, Vector2(110.f, 50.f));
}

// The window lost the focus: whatever was held is let go at once (fingers cancelled, buttons
// released) after what already waits, and the next press is a press again.
TEST(PointerTrackerTest, LosingTheFocusLetsGoOfWhatIsHeld) {
  const ScriptCase cases[] = {
      {"d0 | x |", "BC- --- ---"},                      // held, then the focus went
      {"d0 x | |", "BC- --- ---"},                        // in the frame it began: cancelled next frame
      {"d0 d1 | x |", "BC- BC- ---"},                   // every finger
      {"d0 u0 x | |", "BE- --- ---"},                     // a quick tap already let go: nothing more
      {"d0 u0 d0 x | | | |", "BEBC- ----- -----"},        // the press that waits is cancelled after it
      {"D | x | D | U |", "----- ----- DUDU-"},         // and the next click is a click
      {"D x | |", "--- --- DU-"},
      {"D U D x | | | |", "----- ----- DUDU-"},
      {"x |", "-- -- --"},                              // nothing held: nothing happens
  };
  ExpectScripts(cases);
}

// A press of what is still held means its release never came: the old touch is cancelled (the
// button let go) and the new press begins in the next frame, rather than being taken for the
// rest of the old one.
TEST(PointerTrackerTest, APressAfterALostReleaseIsAPressOfItsOwn) {
  PointerTracker t;
  EXPECT_EQ(RunScript(t, "d0 | | d0 | u0 | |"), "BSCBE- ------ ------");
  EXPECT_EQ(RunScript(t, "D | | D | U | |"), "------ ------ DHUDU-");
  EXPECT_EQ(RunScript(t, "d0 d0 | u0 |"), "BE- --- ---") << "told twice in one frame: one touch";
  EXPECT_EQ(t.Waiting(), 0u);
}

// The debug console over the game: a press goes where it lands, and its drags and its release
// follow it there wherever they land.
TEST(PointerRouterTest, APressAndEverythingAfterItGoWhereThePressLanded) {
  PointerRouter r;
  // A click on the console, dragged off it and let go beside it.
  EXPECT_TRUE(r.MouseButton(0, true, true));
  EXPECT_TRUE(r.MouseMove());
  EXPECT_TRUE(r.MouseButton(0, false, false));
  EXPECT_FALSE(r.MouseMove()) << "nothing held: the pointer is the game's";
  // A click beside it, dragged over it and let go on it.
  EXPECT_FALSE(r.MouseButton(0, true, false));
  EXPECT_FALSE(r.MouseMove());
  EXPECT_FALSE(r.MouseButton(0, false, true)) << "the game's press ends in the game";
  // A release of a press never seen goes where it lands.
  EXPECT_TRUE(r.MouseButton(1, false, true));
  EXPECT_FALSE(r.MouseButton(1, false, false));
  // While the game holds a button, the moves are the game's even when the console holds another.
  EXPECT_FALSE(r.MouseButton(0, true, false));
  EXPECT_TRUE(r.MouseButton(1, true, true));
  EXPECT_FALSE(r.MouseMove());
  EXPECT_FALSE(r.MouseButton(0, false, true));
  EXPECT_TRUE(r.MouseMove());
  EXPECT_TRUE(r.MouseButton(1, false, false));
  EXPECT_TRUE(r.MouseButton(7, true, true)) << "a button the game does not know, on the console";
  EXPECT_FALSE(r.MouseButton(7, true, false));

  // Fingers, each on its own.
  EXPECT_TRUE(r.FingerDown(1, true));
  EXPECT_FALSE(r.FingerDown(2, false));
  EXPECT_TRUE(r.FingerMove(1));
  EXPECT_FALSE(r.FingerMove(2));
  EXPECT_FALSE(r.FingerMove(3)) << "a finger never seen down";
  EXPECT_FALSE(r.FingerUp(2, true));
  EXPECT_TRUE(r.FingerUp(1, false));
  EXPECT_FALSE(r.FingerMove(1)) << "forgotten once lifted";
  EXPECT_TRUE(r.FingerUp(4, true));
  // A finger the game holds (its release lost) pressed again on the console stays the game's,
  // so that the game can end it.
  EXPECT_FALSE(r.FingerDown(5, false));
  EXPECT_FALSE(r.FingerDown(5, true));
  EXPECT_FALSE(r.FingerUp(5, true));
}

// After the focus went, no press is anyone's: the next events go where they land.
TEST(PointerRouterTest, LosingTheFocusForgetsEveryPress) {
  PointerRouter r;
  ASSERT_TRUE(r.MouseButton(0, true, true));
  ASSERT_TRUE(r.FingerDown(9, true));
  r.Clear();
  EXPECT_FALSE(r.MouseMove());
  EXPECT_FALSE(r.MouseButton(0, false, false));
  EXPECT_FALSE(r.FingerMove(9));
  EXPECT_FALSE(r.FingerUp(9, false));
  EXPECT_FALSE(r.MouseButton(0, true, false));
  EXPECT_FALSE(r.MouseMove());
}

// The window library drops a press of a button it takes for held. Where its idea of the button
// was stale when the window got the focus back (held, though no longer held), the next release
// it reports stands for a whole click; once it reports the button again its idea is right.
TEST(DroppedPressesTest, AReleaseAfterAStaleHoldIsAWholeClick) {
  using B = DroppedPresses::Buttons;
  DroppedPresses d;
  EXPECT_FALSE(d.Report(0, false)) << "nothing stale: a release is a release";
  d.Compare(B{true, false, true}, B{false, false, true});  // left stale, middle really held
  EXPECT_FALSE(d.Report(2, false)) << "the middle button was really held";
  EXPECT_FALSE(d.Report(1, false));
  d.Compare(B{false, false, false}, B{false, false, false});
  EXPECT_TRUE(d.Report(0, false)) << "left stays stale until reported again";
  EXPECT_FALSE(d.Report(0, false)) << "only once";

  d.Compare(B{true, true, false}, B{false, false, false});
  EXPECT_FALSE(d.Report(0, true)) << "a press that came through: the library was right again";
  EXPECT_FALSE(d.Report(0, false));
  EXPECT_TRUE(d.Report(1, false));
  EXPECT_FALSE(d.Report(5, false)) << "a button the game does not know";
  EXPECT_FALSE(d.Report(-1, false));
}
