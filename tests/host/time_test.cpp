// The frame clock: fixed steps, the slow-frame cap, time scale and game time.
#include <gmock/gmock.h>

#include "host/log.h"
#include "host/runtime.h"
#include "host/time.h"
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
    probe->onFixedUpdate = [this](Probe&) {
      fixedTimes.push_back(host::Time::GameTimeAsDouble());
      EXPECT_FLOAT_EQ(host::Time::DeltaTime(), 0.02f);
      EXPECT_TRUE(host::Time::InFixedStep());
    };
  }
  // Fixed steps run by one frame of the given length.
  int StepsIn(double frame) {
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
  EXPECT_EQ(StepsIn(0.02), 1);
  EXPECT_EQ(StepsIn(0.0), 0);
}

TEST_F(TimeTest, BadFrameLengthsCountAsZero) {
  for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_EQ(StepsIn(bad), 0) << bad;
  EXPECT_EQ(host::Time::GameTimeAsDouble(), 0.0);
  EXPECT_EQ(host::Time::FrameCount(), 3);
}

TEST_F(TimeTest, FixedTimeAdvancesInWholeSteps) {
  Steps(100);
  ASSERT_EQ(fixedTimes.size(), 100u);
  for (std::size_t i = 0; i < fixedTimes.size(); ++i)
    EXPECT_EQ(fixedTimes[i], static_cast<double>(i + 1) * host::Runtime::kFixedStep);
  EXPECT_NEAR(host::Time::GameTimeAsDouble(), 2.0, 1e-6);
  EXPECT_EQ(host::Time::FrameCount(), 100);
}

TEST_F(TimeTest, FramesOfTheFloatStepNeverDrift) {
  int total = 0;
  for (int i = 0; i < 1000; ++i) total += StepsIn(host::Runtime::kFixedDeltaTime);
  EXPECT_EQ(total, 1000);
}

TEST_F(TimeTest, RunSecondsRefusesNonsense) {
  runtime->RunSeconds(std::numeric_limits<double>::quiet_NaN());
  runtime->RunSeconds(1.0, 0.0);
  runtime->RunSeconds(1.0, std::numeric_limits<double>::denorm_min() * 0.0);
  EXPECT_EQ(host::Time::FrameCount(), 0);
  runtime->RunSeconds(0.1, 0.02);
  EXPECT_EQ(host::Time::FrameCount(), 5);
}

TEST_F(TimeTest, TimeScaleSlowsGameTimeAndFixedStepsButNotUnscaledTime) {
  host::Time::SetTimeScale(0.5f);
  int total = 0;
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

}  // namespace
