// The simulated haptics library and the analytics service stand-ins.
#include "support/host_fixture.h"

#include "host/analytics_services.h"
#include "host/haptics.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace {

using host::HapticController;
using host::Haptics;

// Counts the controller's start, stop and clip-change notifications, so a test can check how often
// each fired as well as the state it left.
class HapticsLibraryTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    started = HapticController::PlaybackStarted().Subscribe([this] { ++starts; });
    stopped = HapticController::PlaybackStopped().Subscribe([this] { ++stops; });
    changed = HapticController::LoadedClipChanged().Subscribe([this] { ++loads; });
  }
  int starts = 0, stops = 0, loads = 0;
  // Declared after the counters and so destroyed before them; the subscribed lambdas write to
  // those counters through this.
  host::Subscription started, stopped, changed;
};

TEST_F(HapticsLibraryTest, ClipPlaysOnItsClockAndStopsAtItsEnd) {
  auto clip = std::make_shared<const host::HapticClip>(host::HapticClip{"Thump", 1.0f});
  HapticController::Load(clip);
  HapticController::Load(clip);
  EXPECT_EQ(loads, 1) << "loading the same clip again is no change";
  HapticController::SetLoop(false);
  HapticController::Seek(0.5f);
  HapticController::Play();
  EXPECT_TRUE(HapticController::IsPlaying());
  EXPECT_FLOAT_EQ(HapticController::PlaybackTime(), 0.5f);
  // From 0.5 s, two frames of 0.2 s reach 0.9 s of a 1.0 s clip, so it is still playing; the third
  // frame takes it to 1.1 s.
  runtime->RunFrames(2, 0.2);
  EXPECT_TRUE(HapticController::IsPlaying());
  runtime->RunFrames(1, 0.2);
  EXPECT_FALSE(HapticController::IsPlaying()) << "0.5 s in plus 0.6 s passes the end";
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1);
  ASSERT_EQ(Haptics::History().size(), 1u);
  EXPECT_EQ(Haptics::History()[0].clip, "Thump");
  EXPECT_FLOAT_EQ(Haptics::History()[0].startOffset, 0.5f);
}

TEST_F(HapticsLibraryTest, LoopingClipRunsUntilStoppedAndPresetsEndItFirst) {
  HapticController::Load(std::make_shared<const host::HapticClip>(host::HapticClip{"Purr", 0.3f}));
  HapticController::SetLoop(true);
  HapticController::Play();
  // Ten frames make 2.0 s, several times the 0.3 s clip, so the playback time has to wrap to stay
  // below the clip's length.
  runtime->RunFrames(10, 0.2);
  EXPECT_TRUE(HapticController::IsPlaying());
  EXPECT_LT(HapticController::PlaybackTime(), 0.3f);
  Haptics::PlayPreset(host::HapticPresetType::Success);
  EXPECT_EQ(stops, 1) << "the clip ends before the preset starts";
  // One start for the clip and one for the preset.
  EXPECT_EQ(starts, 2);
  EXPECT_TRUE(HapticController::IsPlaying()) << "a preset is felt for a moment";
  runtime->RunFrames(1, 0.2);
  EXPECT_FALSE(HapticController::IsPlaying());
}

TEST_F(HapticsLibraryTest, BadValuesAreRefusedOrHeldInRange) {
  HapticController::SetClipLevel(0.4f);
  // NaN is dropped and leaves the earlier 0.4, while the finite 7 below is clamped to 1.
  HapticController::SetClipLevel(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(HapticController::ClipLevel(), 0.4f);
  HapticController::SetClipLevel(7.f);
  EXPECT_FLOAT_EQ(HapticController::ClipLevel(), 1.f);
  // An infinite duration is recorded as 0 but still makes a history entry, the one entry that the
  // size checks below count.
  Haptics::PlayConstant(0.5f, 0.5f, std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(Haptics::History().back().duration, 0.f);
  Haptics::PlayPreset(static_cast<host::HapticPresetType>(42));
  EXPECT_EQ(Haptics::History().size(), 1u) << "an unknown preset plays nothing";
  HapticController::Play();  // no clip, no fallback
  EXPECT_EQ(Haptics::History().size(), 1u);
}

TEST_F(HapticsLibraryTest, EventLogsKeepOneEventPerLineWhateverTheNames) {
  // Written raw, the newline would split the first event over two lines and the count of 2 below
  // would fail.
  const std::string tricky = "line\nbreak \"quoted\" \x01";
  host::PublisherAnalytics::Event(tricky, 3, host::AnalyticsParams{{"v", std::numeric_limits<double>::quiet_NaN()}});
  host::PublisherAnalytics::LevelStarted(4);
  const auto lines = host::ReadEventLog(host::PublisherAnalytics::LogFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], tricky);
  EXPECT_TRUE(lines[0]["params"]["v"].is_null());
  EXPECT_EQ(lines[1]["call"], "LevelStarted");
}

TEST_F(HapticsLibraryTest, SocialServiceKeepsItsClientTokenOutOfTheLog) {
  host::SocialAppEvents::Configure("app-1", "very-secret-token");
  bool done = false;
  // The callback writes to a local by reference, so the frame that runs it has to come before the
  // test returns.
  host::SocialAppEvents::Init([&] { done = true; }, nullptr);
  EXPECT_FALSE(host::SocialAppEvents::IsInitialized()) << "completes in the next frame";
  Frames(1);
  EXPECT_TRUE(done);
  host::SocialAppEvents::ActivateApp();
  host::SocialAppEvents::LogAppEvent("x", 1.f);
  std::ifstream in(host::SocialAppEvents::LogFile());
  // Reads the raw text instead of parsed events, so the token would be found wherever it stood in
  // the file.
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Shows that the log was written; in an empty file the missing token would prove nothing.
  EXPECT_NE(all.find("LogAppEvent"), std::string::npos);
  EXPECT_EQ(all.find("very-secret-token"), std::string::npos);
}

}  // namespace
