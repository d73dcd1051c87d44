// Input as the runtime feeds it from the headless platform's scripted frames.
#include "host/input.h"

#include <vector>

#include "support/host_fixture.h"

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
