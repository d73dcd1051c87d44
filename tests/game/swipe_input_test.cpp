/*
 * Feeds scripted touch and mouse frames through the test platform and checks the deltas that reach
 * a listener of SwipeInput::Swiped(). A delta is the pixel travel since the last remembered
 * position divided by the DPI, so 100 pixels at 200 DPI give 0.5. Poller polls once per frame,
 * Finger() queues a frame and runs it, and the subscription made by Listen() collects the results.
 * SwipeInput is reached through static calls, so it is reset before and after each test.
 */
#include "game/gameplay/swipe_input.h"

#include "host/input.h"
#include "support/host_fixture.h"

#include <vector>

using Halvorn::SwipeInput;
using host::Touch;
using host::TouchPhase;
using host::Vector2;

namespace {

// Polls swipe input once per frame, as the general manager does.
class Poller final : public host::Component {
 public:
  bool mouse = false;
  void Update() override { mouse ? SwipeInput::TakeMouse() : SwipeInput::Update(); }
};

class SwipeInputTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    SwipeInput::ResetForTests();
    poller = host::GameObject::Create("Poller")->AddComponent<Poller>();
  }
  void TearDown() override {
    // The callback captures this fixture, so it is detached before the fixture goes away.
    sub.Release();
    SwipeInput::ResetForTests();
    HostTest::TearDown();
  }
  void Listen() {
    sub = SwipeInput::Swiped().Subscribe([this](Vector2 d) { deltas.push_back(d); });
  }
  void Finger(Vector2 at, TouchPhase phase) {
    host::InputFrame f;
    // The touch's own vector stays zero, so the expected deltas can come only from successive
    // positions.
    f.touches.push_back(Touch{0, at, Vector2(0.f), phase});
    platform->QueueFrame(f);
    Frames(1);
  }

  Poller* poller = nullptr;
  std::vector<Vector2> deltas;
  host::Subscription sub;
};

TEST_F(SwipeInputTest, UnknownDpiCountsAs200AndDeltasAddUpToTheTravel) {
  Listen();
  Finger({100, 100}, TouchPhase::Began);
  EXPECT_TRUE(deltas.empty()) << "the began frame raises nothing";
  Finger({200, 100}, TouchPhase::Moved);
  Finger({300, 150}, TouchPhase::Moved);
  Finger({300, 150}, TouchPhase::Stationary);
  Finger({300, 150}, TouchPhase::Ended);
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_FLOAT_EQ(deltas[0].x, 0.5f);
  EXPECT_FLOAT_EQ(deltas[1].x, 0.5f);
  EXPECT_FLOAT_EQ(deltas[1].y, 0.25f);
  EXPECT_FLOAT_EQ(SwipeInput::Dpi(), 200.f);
  EXPECT_TRUE(host::Input::SimulateMouseWithTouches());
}

TEST_F(SwipeInputTest, ReportedDpiIsUsed) {
  platform->SetDpi(400.f);
  Listen();
  // 400 pixels at 400 DPI add up to 1 however the four steps split them.
  platform->QueueSwipe({0, 0}, {400, 0}, 4);
  Frames(8);
  float total = 0.f;
  for (auto d : deltas) total += d.x;
  EXPECT_FLOAT_EQ(total, 1.f);
}

TEST_F(SwipeInputTest, AfterResetAFingerAlreadyDownSteersNothingUntilANewTouch) {
  Listen();
  Finger({0, 0}, TouchPhase::Began);
  SwipeInput::Reset();
  Finger({100, 0}, TouchPhase::Moved);
  EXPECT_TRUE(deltas.empty());
  Finger({100, 0}, TouchPhase::Ended);
  Finger({50, 0}, TouchPhase::Began);
  // The new touch set a fresh reference at 50: (70 - 50) / 200 = 0.1.
  Finger({70, 0}, TouchPhase::Moved);
  ASSERT_EQ(deltas.size(), 1u);
  EXPECT_FLOAT_EQ(deltas[0].x, 0.1f);
}

TEST_F(SwipeInputTest, ASecondFingerIsMeasuredFromTheFirstFingersLastPosition) {
  Listen();
  Finger({0, 0}, TouchPhase::Began);
  Finger({100, 0}, TouchPhase::Moved);
  // The first finger lifts; another becomes touch 0 without a began phase being seen.
  Finger({300, 0}, TouchPhase::Moved);
  // The jump between fingers counts as travel: (300 - 100) / 200 = 1.
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_FLOAT_EQ(deltas[1].x, 1.f);
}

TEST_F(SwipeInputTest, WithoutListenersTheReferenceStillFollowsTheFinger) {
  Finger({0, 0}, TouchPhase::Began);
  Finger({100, 0}, TouchPhase::Moved);
  Listen();
  // (120 - 100) / 200 = 0.1; a reference left at the start would give 0.6.
  Finger({120, 0}, TouchPhase::Moved);
  ASSERT_EQ(deltas.size(), 1u);
  EXPECT_FLOAT_EQ(deltas[0].x, 0.1f);
}

TEST_F(SwipeInputTest, MousePollRaisesEveryHeldFrameZeroDeltasIncluded) {
  poller->mouse = true;
  Listen();
  host::InputFrame down;
  down.mousePosition = {10, 10};
  down.mousePressed[0] = down.mouseHeld[0] = true;
  platform->QueueFrame(down);
  host::InputFrame held = down;
  held.mousePressed[0] = false;
  platform->QueueFrame(held);
  held.mousePosition = {50, 10};
  platform->QueueFrame(held);
  Frames(3);
  // Unlike a resting touch, a held button raises without travel: the press and the still frame
  // give 0, then (50 - 10) / 200 = 0.2.
  ASSERT_EQ(deltas.size(), 3u);
  EXPECT_FLOAT_EQ(deltas[0].x, 0.f);
  EXPECT_FLOAT_EQ(deltas[1].x, 0.f);
  EXPECT_FLOAT_EQ(deltas[2].x, 0.2f);
}

}  // namespace
