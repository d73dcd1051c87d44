// The frame clock: fixed steps, the slow-frame cap, time scale and game time.
#include <gmock/gmock.h>

#include "host/log.h"
#include "host/routine.h"
#include "host/runtime.h"
#include "host/time.h"
#include "host/timer.h"
#include "host/tween.h"
#include "support/host_fixture.h"
#include "support/probe.h"

using testing_support::HostTest;
using testing_support::Journal;
using testing_support::Probe;

namespace {

class TimeTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    probe = host::GameObject::Create("P")->AddComponent<Probe>(journal, "P");
    // Runs inside the fixed step, where DeltaTime has to read the step length and not the frame's,
    // so a test that steps checks this as well.
    probe->onFixedUpdate = [this](Probe&) {
      fixedTimes.push_back(host::Time::GameTimeAsDouble());
      EXPECT_FLOAT_EQ(host::Time::DeltaTime(), 0.02f);
      EXPECT_TRUE(host::Time::InFixedStep());
    };
  }
  // Fixed steps run by one frame of the given length.
  int StepsIn(double frame) {
    // The probe's counter runs on from frame to frame; the difference gives the steps of this
    // frame alone.
    const int before = probe->fixedUpdates;
    runtime->RunFrame(frame);
    return probe->fixedUpdates - before;
  }
  Journal journal;
  Probe* probe = nullptr;
  std::vector<double> fixedTimes;
};

TEST_F(TimeTest, FixedStepsPerFrameFollowTheAccumulator) {
  // Frames of 1/60 s: steps of 0.02 s come 0, 1, 1, 1, 0, 1, ... (5 in every 6 frames).
  int total = 0;
  // Sixty frames make one second, so the last step falls right on the boundary: rounding in the
  // accumulator must not lose it and leave 49.
  for (int i = 0; i < 60; ++i) total += StepsIn(1.0 / 60.0);
  EXPECT_EQ(total, 50);
  EXPECT_EQ(host::Time::FixedStepCount(), 50);
}

TEST_F(TimeTest, SlowFrameIsCappedAtAThirdOfASecond) {
  EXPECT_EQ(StepsIn(1.0), 16);  // 0.3333 s: 16 steps, 0.0133 s left over
  EXPECT_FLOAT_EQ(host::Time::DeltaTime(), host::Runtime::kMaximumDeltaTime);
  EXPECT_FLOAT_EQ(host::Time::UnscaledDeltaTime(), host::Runtime::kMaximumDeltaTime);
  EXPECT_NEAR(host::Time::GameTimeAsDouble(), 0.3333, 1e-6);
  EXPECT_EQ(StepsIn(5.0), 17);  // the leftover carries: 0.0133 + 0.3333
  // The 0.3467 s before made 17 steps and left 0.0067 s. With 0.02 s more one step runs, and the
  // same remainder is too short for another in the empty frame that follows.
  EXPECT_EQ(StepsIn(0.02), 1);
  EXPECT_EQ(StepsIn(0.0), 0);
}

TEST_F(TimeTest, BadFrameLengthsCountAsZero) {
  for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_EQ(StepsIn(bad), 0) << bad;
  EXPECT_EQ(host::Time::GameTimeAsDouble(), 0.0);
  // A bad length takes no time, yet its frame still counts, one for each of the three values.
  EXPECT_EQ(host::Time::FrameCount(), 3);
}

TEST_F(TimeTest, FixedTimeAdvancesInWholeSteps) {
  Steps(100);
  ASSERT_EQ(fixedTimes.size(), 100u);
  // Compared exactly: a step's time is its index times the step length. A running sum of steps
  // could round differently and fail here.
  for (std::size_t i = 0; i < fixedTimes.size(); ++i)
    EXPECT_EQ(fixedTimes[i], static_cast<double>(i + 1) * host::Runtime::kFixedStep);
  EXPECT_NEAR(host::Time::GameTimeAsDouble(), 2.0, 1e-6);
  EXPECT_EQ(host::Time::FrameCount(), 100);
}

TEST_F(TimeTest, FramesOfTheFloatStepNeverDrift) {
  int total = 0;
  // 0.02 held in a float is about 4.5e-10 less than in a double. Measured against an exact step
  // with no tolerance, the first such frame would run no step.
  for (int i = 0; i < 1000; ++i) total += StepsIn(host::Runtime::kFixedDeltaTime);
  EXPECT_EQ(total, 1000);
}

TEST_F(TimeTest, RunSecondsRefusesNonsense) {
  runtime->RunSeconds(std::numeric_limits<double>::quiet_NaN());
  runtime->RunSeconds(1.0, 0.0);
  runtime->RunSeconds(1.0, std::numeric_limits<double>::denorm_min() * 0.0);
  // None of these calls may run a frame; with a frame length of zero the asked second would never
  // be reached.
  EXPECT_EQ(host::Time::FrameCount(), 0);
  runtime->RunSeconds(0.1, 0.02);
  EXPECT_EQ(host::Time::FrameCount(), 5);
}

TEST_F(TimeTest, TimeScaleSlowsGameTimeAndFixedStepsButNotUnscaledTime) {
  host::Time::SetTimeScale(0.5f);
  int total = 0;
  // At half speed a frame of 0.04 s gives 0.02 s of game time, which is one step per frame.
  for (int i = 0; i < 10; ++i) total += StepsIn(0.04);
  EXPECT_EQ(total, 10);
  EXPECT_NEAR(host::Time::GameTimeAsDouble(), 0.2, 1e-6);
  EXPECT_NEAR(host::Time::UnscaledTime(), 0.4, 1e-5);
  EXPECT_NEAR(host::Time::RealtimeAsDouble(), 0.4, 1e-9);

  host::Time::SetTimeScale(0.f);
  EXPECT_EQ(StepsIn(0.1), 0);
  EXPECT_FLOAT_EQ(host::Time::DeltaTime(), 0.f);

  host::LogCapture log;
  host::Time::SetTimeScale(-2.f);
  host::Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  // The negative scale and NaN are both refused with a warning, and the scale set before them
  // stays.
  EXPECT_EQ(host::Time::TimeScale(), 0.f);
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 2);
}

TEST_F(TimeTest, RealTimeComesFromTheInjectedClock) {
  platform->Advance(10.0);  // the platform's clock, not the frames
  EXPECT_NEAR(host::Time::RealtimeAsDouble(), 10.0, 1e-9);
  Frames(1);
  EXPECT_NEAR(host::Time::RealtimeAsDouble(), 10.0 + 1.0 / 60.0, 1e-9);
  EXPECT_NEAR(host::Time::GameTimeAsDouble(), 1.0 / 60.0, 1e-9);
}

// Put away (a phone's app in the background), the game stops as the phone stops it: frames
// still come (events are polled) but no time passes and nothing of the game runs, whatever the
// clock says; the frame that resumes is one ordinary frame, not the two minutes away.
TEST_F(TimeTest, WhilePausedNoTimePassesAndTheResumingFrameIsAnOrdinaryOne) {
  struct Waits {
    int ticks = 0;
    bool scaled = false, real = false, timer = false, unscaledTimer = false;
  } w;
  // The counters are passed as an argument, not captured: a coroutine frame keeps its parameters,
  // while captures live in the lambda object, a temporary that is gone before the routine resumes.
  probe->StartRoutine([](Waits& w) -> host::Routine {
    for (;;) {
      ++w.ticks;
      co_await host::NextFrame{};
    }
  }(w));
  probe->StartRoutine([](Waits& w) -> host::Routine {
    co_await host::Seconds{0.5f};
    w.scaled = true;
  }(w));
  probe->StartRoutine([](Waits& w) -> host::Routine {
    co_await host::RealSeconds{0.5f};
    w.real = true;
  }(w));
  host::Timers::After(probe, 0.5f, [&w] { w.timer = true; });
  host::Timers::After(probe, 0.5f, [&w] { w.unscaledTimer = true; }, /*unscaled=*/true);
  host::Tweens::LocalMoveX(probe->GetTransform(), 10.f, 1.f).SetEase(host::Ease::Linear);
  Frames(6);  // 0.1 s

  struct Seen {
    int updates, fixedUpdates, ticks;
    std::int64_t frames;
    double game, unscaled;
    float x;
  };
  // Takes everything that could move in one go, so the states before, during and after the pause
  // compare field by field.
  const auto now = [&] {
    return Seen{probe->updates, probe->fixedUpdates, w.ticks, host::Time::FrameCount(), host::Time::GameTimeAsDouble(),
                host::Time::UnscaledTime(), probe->GetTransform().LocalPosition().x};
  };
  const Seen before = now();
  runtime->SetApplicationPaused(true);
  runtime->SetApplicationPaused(true);  // said twice, raised once
  // The real clock goes from 0.1 s to 120.1 s here, while the waits of 0.5 s still have 0.4 s of
  // game time to go.
  for (int i = 0; i < 120; ++i) runtime->RunFrame(1.0);
  const Seen away = now();
  EXPECT_EQ(away.updates, before.updates);
  EXPECT_EQ(away.fixedUpdates, before.fixedUpdates);
  EXPECT_EQ(away.ticks, before.ticks) << "a routine waiting for the next frame";
  EXPECT_EQ(away.frames, before.frames);
  EXPECT_EQ(away.game, before.game);
  EXPECT_EQ(away.unscaled, before.unscaled);
  EXPECT_EQ(away.x, before.x) << "a tween";
  EXPECT_FALSE(w.scaled || w.real || w.timer || w.unscaledTimer) << "waits of game, real or unscaled time";
  EXPECT_NEAR(host::Time::RealtimeAsDouble(), 120.1, 1e-6) << "the real clock went on";

  runtime->SetApplicationPaused(false);
  // Neither this second nor the 0.3333 s cap may show up as the frame's length, which is what the
  // checks on game and unscaled time below tell apart.
  runtime->RunFrame(1.0);  // the caller's clock counts the time away
  const Seen back = now();
  EXPECT_EQ(back.frames, before.frames + 1);
  EXPECT_NEAR(back.game - before.game, 1.0 / 60.0, 1e-6) << "one frame as long as the last before the pause";
  EXPECT_NEAR(back.unscaled - before.unscaled, 1.0 / 60.0, 1e-6);
  EXPECT_LE(back.fixedUpdates - before.fixedUpdates, 1);
  // The linear tween covers 10 units in a second, so one frame of 1/60 s moves it by a sixth of a
  // unit.
  EXPECT_NEAR(back.x - before.x, 10.f / 60.f, 1e-3);
  EXPECT_FALSE(w.scaled || w.timer || w.unscaledTimer);
  EXPECT_TRUE(w.real) << "real time passed while away, as on a phone";
  EXPECT_EQ(journal.Count("P.Pause"), 1);
  EXPECT_EQ(journal.Count("P.Resume"), 1);
  // With the 6 frames before the pause and the one after it this makes 31, or 0.517 s: one frame
  // past the half second, so rounding cannot hold a wait back.
  Frames(24);  // the rest of the half second
  EXPECT_TRUE(w.scaled && w.timer && w.unscaledTimer);
}

}  // namespace
