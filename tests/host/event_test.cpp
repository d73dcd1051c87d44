// Listener lists: order, snapshots, removal of the most recent match, subscriptions.
#include <gmock/gmock.h>

#include "host/event.h"

using testing::ElementsAre;

namespace {

TEST(Event, CallsListenersInRegistrationOrderAndTwiceWhenRegisteredTwice) {
  host::Event<int> e;
  std::vector<std::string> calls;
  int keyA = 0;
  auto a = [&](int v) { calls.push_back("a" + std::to_string(v)); };
  e.Add(&keyA, a);
  e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Add(&keyA, a);
  e.Invoke(7);
  EXPECT_THAT(calls, ElementsAre("a7", "b7", "a7"));
}

TEST(Event, RemovingAListenerRemovesItsMostRecentRegistration) {
  host::Event<> e;
  std::string calls;
  int keyF = 0, keyG = 0, keyNobody = 0;
  e.Add(&keyF, [&] { calls += "f1"; });
  e.Add(&keyG, [&] { calls += "g"; });
  e.Add(&keyF, [&] { calls += "f2"; });
  e.RemoveKey(&keyF);
  e.RemoveKey(&keyNobody);  // not registered: nothing changes
  e.Remove(std::uint64_t{999});
  e.Invoke();
  EXPECT_EQ(calls, "f1g");
  e.RemoveKey(&keyF);
  e.RemoveKey(&keyF);
  calls.clear();
  e.Invoke();
  EXPECT_EQ(calls, "g");
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextOne) {
  host::Event<> e;
  std::string calls;
  std::uint64_t second = 0;
  e.Add([&] {
    calls += "1";
    e.Remove(second);                    // still called in this raise
    e.Add([&] { calls += "new"; });      // first called in the next raise
  });
  second = e.Add([&] { calls += "2"; });
  e.Invoke();
  EXPECT_EQ(calls, "12");
  calls.clear();
  e.Invoke();
  EXPECT_EQ(calls, "1new");
}

TEST(Event, SubscriptionRemovesOnReleaseAndMayOutliveTheEvent) {
  int calls = 0;
  host::Subscription kept;
  {
    host::Event<> e;
    {
      host::Subscription s = e.Subscribe([&] { ++calls; });
      EXPECT_TRUE(e.HasListeners());
      e.Invoke();
    }
    EXPECT_FALSE(e.HasListeners());
    e.Invoke();
    kept = e.Subscribe([&] { ++calls; });
    host::Subscription moved = std::move(kept);
    EXPECT_FALSE(kept.Active());
    EXPECT_EQ(e.ListenerCount(), 1u);
    kept = std::move(moved);
  }
  kept.Release();  // the event is gone: harmless
  EXPECT_EQ(calls, 1);
}

TEST(Event, KeyedSubscriptionRemovesTheMostRecentRegistrationUnderItsKey) {
  host::Event<> e;
  std::string calls;
  int key = 0;
  host::Subscription first = e.Subscribe(&key, [&] { calls += "A"; });
  e.Add([&] { calls += "x"; });
  host::Subscription second = e.Subscribe(&key, [&] { calls += "B"; });
  first.Release();  // like removing the listener: the latest one under the key goes
  e.Invoke();
  EXPECT_EQ(calls, "Ax");
}

TEST(Event, OwnerMayDieInsideAListener) {
  auto e = std::make_unique<host::Event<>>();
  int after = 0;
  e->Add([&] { e.reset(); });
  e->Add([&] { ++after; });  // the raise runs over its own snapshot
  e->Invoke();
  EXPECT_EQ(after, 1);
}

}  // namespace
