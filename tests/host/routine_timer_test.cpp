// Routines and timers: when they resume or fire, and that they stop with their owner.
#include <gmock/gmock.h>

#include "host/log.h"
#include "host/routine.h"
#include "host/runtime.h"
#include "host/time.h"
#include "host/timer.h"
#include "support/host_fixture.h"
#include "support/probe.h"

using testing::ElementsAre;
using testing_support::HostTest;
using testing_support::Journal;
using testing_support::Probe;

namespace {

class RoutineTest : public HostTest {
 protected:
  // The object belongs to the host, so the returned pointer is good only until that object or its
  // Probe is destroyed. The one name labels both the object and its journal entries, which is why
  // a test can look for "P.OnDestroy".
  Probe* Make(const std::string& name) { return host::GameObject::Create(name)->AddComponent<Probe>(journal, name); }
  Journal journal;
};

// Never returns, so it ends only when something outside stops it. The frame number is pushed
// before the wait, so the first entry appears as soon as the routine starts. The vector is held by
// reference across every wait and must outlive the routine.
host::Routine Ticker(std::vector<std::int64_t>& frames) {
  for (;;) {
    frames.push_back(host::Time::FrameCount());
    co_await host::NextFrame{};
  }
}

host::Routine WaitThenMark(float seconds, bool& done) {
  co_await host::Seconds{seconds};
  done = true;
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  Probe* p = Make("P");
  std::vector<std::int64_t> frames;
  p->StartRoutine(Ticker(frames));
  // No frame has run yet: the 0 was pushed inside StartRoutine itself.
  EXPECT_THAT(frames, ElementsAre(0));
  Frames(3);
  EXPECT_THAT(frames, ElementsAre(0, 1, 2, 3));
}

TEST_F(RoutineTest, SecondsFollowScaledGameTimeAndRealSecondsDoNot) {
  Probe* p = Make("P");
  bool scaledDone = false, realDone = false;
  p->StartRoutine(WaitThenMark(0.1f, scaledDone));
  // The lambda captures nothing and takes its flag as a parameter on purpose. The closure is a
  // temporary that dies with this statement, while parameters are kept in the coroutine's own
  // frame, so a capture read after the first wait would dangle.
  p->StartRoutine([](bool& done) -> host::Routine {
    co_await host::RealSeconds{0.1f};
    done = true;
  }(realDone));
  host::Time::SetTimeScale(0.f);
  // Five steps make 0.1 s, so one is 0.02 s and four give 0.08 s, short of both waits.
  Steps(4);
  EXPECT_FALSE(scaledDone);
  EXPECT_FALSE(realDone);
  Steps(1);  // 0.1 s of real time has passed
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  host::Time::SetTimeScale(1.f);
  // The five steps at scale 0 added nothing to game time, so the scaled wait still needs its full
  // 0.1 s: 0.08 s after these four, done with the next.
  Steps(4);
  EXPECT_FALSE(scaledDone);
  Steps(1);
  EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, UntilResumesInTheFrameThePredicateHolds) {
  Probe* p = Make("P");
  bool open = false, passed = false;
  p->StartRoutine([](bool& gate, bool& through) -> host::Routine {
    co_await host::Until{[&gate] { return gate; }};
    through = true;
  }(open, passed));
  Frames(5);
  EXPECT_FALSE(passed);
  open = true;
  Frames(1);
  EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, NonFiniteOrNegativeWaitsLastOneFrame) {
  Probe* p = Make("P");
  bool nanDone = false, negDone = false;
  // Every ordered comparison with NaN is false, so a plain "has the time come" check would never
  // let this routine go on.
  p->StartRoutine(WaitThenMark(std::numeric_limits<float>::quiet_NaN(), nanDone));
  p->StartRoutine(WaitThenMark(-3.f, negDone));
  Frames(1);
  EXPECT_TRUE(nanDone);
  EXPECT_TRUE(negDone);
}

// How the owner goes: each way stops the routine, and it never resumes again.
enum class Stop { Destroy, DestroyImmediate, DestroyComponent, Deactivate, DeactivateParent, StopAll, StopOne };
// Also supplies the suffix of each parameterised test's name, so the strings must be unique and
// made of letters, digits or underscores.
const char* Name(Stop s) {
  switch (s) {
    case Stop::Destroy: return "Destroy";
    case Stop::DestroyImmediate: return "DestroyImmediate";
    case Stop::DestroyComponent: return "DestroyComponent";
    case Stop::Deactivate: return "Deactivate";
    case Stop::DeactivateParent: return "DeactivateParent";
    case Stop::StopAll: return "StopAll";
    case Stop::StopOne: return "StopOne";
  }
  return "?";
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Stop;
// failures then print the name instead of raw bytes.
void PrintTo(Stop s, std::ostream* os) { *os << Name(s); }

class RoutineStops : public RoutineTest, public testing::WithParamInterface<Stop> {};

TEST_P(RoutineStops, WithItsOwner) {
  auto* parent = host::GameObject::Create("Parent");
  auto* g = host::GameObject::Create("Owner", &parent->GetTransform());
  Probe* p = g->AddComponent<Probe>(journal, "P");
  std::vector<std::int64_t> frames;
  host::RoutineHandle handle = p->StartRoutine(Ticker(frames));
  Frames(2);
  switch (GetParam()) {
    case Stop::Destroy: host::Destroy(g); break;
    case Stop::DestroyImmediate: host::DestroyImmediate(g); break;
    case Stop::DestroyComponent: host::Destroy(p); break;
    case Stop::Deactivate: g->SetActive(false); break;
    case Stop::DeactivateParent: parent->SetActive(false); break;
    case Stop::StopAll: p->StopAllRoutines(); break;
    case Stop::StopOne: p->StopRoutine(handle); break;
  }
  // Counted after the stop, so the test compares only what the next three frames add, which must
  // be nothing.
  const std::size_t before = frames.size();
  Frames(3);
  EXPECT_EQ(frames.size(), before);
  // Reactivation does not bring a stopped routine back.
  if (GetParam() == Stop::Deactivate) {
    // g may be used here because this case only deactivated it; after the destroying cases the
    // pointer would dangle.
    g->SetActive(true);
    Frames(2);
    EXPECT_EQ(frames.size(), before);
  }
}

// The values are listed by hand: a new way to stop needs an entry here as well as in Name and in
// the switch of the test body.
INSTANTIATE_TEST_SUITE_P(Ways, RoutineStops,
                         testing::Values(Stop::Destroy, Stop::DestroyImmediate, Stop::DestroyComponent, Stop::Deactivate,
                                         Stop::DeactivateParent, Stop::StopAll, Stop::StopOne),
                         [](const testing::TestParamInfo<Stop>& info) { return std::string(Name(info.param)); });

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectEndsSafely) {
  Probe* p = Make("P");
  bool afterDestroy = false;
  p->StartRoutine([](Probe& self, bool& after) -> host::Routine {
    co_await host::NextFrame{};
    // The routine is running while its owner dies, so its coroutine frame has to last until the
    // next wait. From here on self refers to a destroyed object; only after, a local of the test,
    // may still be touched.
    host::DestroyImmediate(&self.GetGameObject());
    after = true;  // the routine still finishes this stretch of code
    co_await host::NextFrame{};
    ADD_FAILURE() << "resumed after its owner died";
  }(*p, afterDestroy));
  Frames(3);
  EXPECT_TRUE(afterDestroy);
  EXPECT_EQ(journal.Count("P.OnDestroy"), 1);
}

TEST_F(RoutineTest, NoRoutineStartsOnAnInactiveOwner) {
  Probe* p = Make("P");
  p->GetGameObject().SetActive(false);
  std::vector<std::int64_t> frames;
  host::LogCapture log;
  // The empty vector below shows that the body did not run even up to its first wait, though the
  // coroutine object had already been made.
  EXPECT_FALSE(p->StartRoutine(Ticker(frames)));
  EXPECT_TRUE(frames.empty());
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "StartRoutine"));
}

// ---- timers ----

TEST_F(RoutineTest, TimerFiresInTheFrameItsGameTimeComes) {
  Probe* p = Make("P");
  std::int64_t firedAt = -1;
  host::Timers::After(p, 0.1f, [&] { firedAt = host::Time::FrameCount(); });
  Steps(4);
  EXPECT_EQ(firedAt, -1);
  Steps(1);
  EXPECT_EQ(firedAt, 5);
}

TEST_F(RoutineTest, TimerFollowsTheTimeScaleUnlessUnscaled) {
  int scaled = 0, unscaled = 0;
  host::Timers::After(nullptr, 0.1f, [&] { ++scaled; });
  host::Timers::After(nullptr, 0.1f, [&] { ++unscaled; }, /*unscaled=*/true);
  // At half speed five steps are 0.1 s of real time but 0.05 s of game time, so only the unscaled
  // timer is due; ten steps bring game time to 0.1 s.
  host::Time::SetTimeScale(0.5f);
  Steps(5);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  Steps(5);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(RoutineTest, TimerIsCancelledWithItsOwnerOrByHandle) {
  Probe* a = Make("A");
  Probe* b = Make("B");
  int fired = 0;
  host::Timers::After(a, 0.05f, [&] { ++fired; });
  host::TimerHandle h = host::Timers::After(b, 0.05f, [&] { ++fired; });
  host::Destroy(&a->GetGameObject());
  EXPECT_TRUE(host::Timers::IsPending(h));
  host::Timers::Cancel(h);
  // Cancel also clears the handle it is given.
  EXPECT_FALSE(h);
  Frames(10);
  EXPECT_EQ(fired, 0);
}

TEST_F(RoutineTest, TimerDueInTheSameFrameIsSkippedWhenAnEarlierOneKillsItsOwner) {
  Probe* victim = Make("Victim");
  bool victimFired = false;
  // Both timers are due at 0.02 s, and the one made first must run first for the victim to be gone
  // in time.
  host::Timers::After(nullptr, 0.02f, [&] { host::DestroyImmediate(&victim->GetGameObject()); });
  host::Timers::After(victim, 0.02f, [&] { victimFired = true; });
  host::TimerHandle later;
  // Captures later by reference because the handle is filled in only on the next line. One 0.02 s
  // step makes both timers due together, so Cancel has to work on a timer already due in the
  // current frame.
  host::Timers::After(nullptr, 0.01f, [&] { host::Timers::Cancel(later); });
  later = host::Timers::After(nullptr, 0.02f, [] { ADD_FAILURE() << "cancelled timer fired"; });
  Steps(2);
  EXPECT_FALSE(victimFired);
}

TEST_F(RoutineTest, TimerMadeByATimerWaitsForItsOwnTime) {
  std::vector<std::int64_t> frames;
  host::Timers::After(nullptr, 0.f, [&] {
    frames.push_back(host::Time::FrameCount());
    // Due at once, yet it must wait for frame 2. If it ran in the same pass, a timer that keeps
    // making zero-delay timers would never let the frame end.
    host::Timers::After(nullptr, 0.f, [&] { frames.push_back(host::Time::FrameCount()); });
  });
  Steps(2);
  EXPECT_THAT(frames, ElementsAre(1, 2));
}

}  // namespace
