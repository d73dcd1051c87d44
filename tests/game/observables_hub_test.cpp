/*
 * Pins down how the hub's cells and events treat their listeners. A write stores the value first
 * and then notifies, and a notification works on the listeners present when it began, so adding or
 * removing one counts from the next. Only the first test uses the process-wide instance; the
 * others build local cells and events, so no listener stays behind for a later test.
 */
#include "game/frame/observables_hub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Halvorn::ObservablesHub;

TEST(ObservablesHub, OneInstanceWithTheSameCellsForTheWholeProcess) {
  ObservablesHub& a = ObservablesHub::Instance();
  ObservablesHub& b = ObservablesHub::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(&a.EvoDays(), &b.EvoDays());
  EXPECT_EQ(&a.PlayerFireRate(), &b.PlayerFireRate());
  EXPECT_EQ(&a.CollectorFilled(), &b.CollectorFilled());
}

TEST(ObservablesHub, EveryWriteNotifiesAndListenersSeeTheNewValue) {
  ObservablesHub::HubValue<float> cell(1.f);
  std::vector<float> seen;
  auto sub = cell.ValueChanged.Subscribe([&](float v) {
    EXPECT_EQ(cell.Value(), v);  // already stored when listeners run
    seen.push_back(v);
  });
  cell.SetValue(5.f);
  cell.SetValue(5.f);  // same value: notifies again
  EXPECT_EQ(seen, (std::vector<float>{5.f, 5.f}));
}

TEST(ObservablesHub, LateListenersGetNoReplayAndReadTheLastValue) {
  ObservablesHub::HubValue<float> cell(0.f);
  cell.SetValue(3.f);
  int calls = 0;
  // The returned object keeps the listener registered, so it has to be held even though it is not
  // used again.
  auto sub = cell.ValueChanged.Subscribe([&](float) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(cell.Value(), 3.f);
}

TEST(ObservablesHub, ListenerListRules) {
  ObservablesHub::HubEvent<int> e;
  e.TriggerEvent(1);  // nobody listens: nothing happens
  std::string order;
  std::uint64_t b = 0;
  e.Event.Add([&](int) { order += "a"; });
  b = e.Event.Add([&](int) {
    order += "b";
    // Changes during a notification count from the next one.
    e.Event.Add([&](int) { order += "n"; });
  });
  const std::uint64_t c = e.Event.Add([&](int) { order += "c"; });
  const std::uint64_t c2 = e.Event.Add([&](int) { order += "c"; });  // twice: called twice
  e.TriggerEvent(0);
  EXPECT_EQ(order, "abcc");
  order.clear();
  // With b gone before the second round, just one "n" listener exists, added at the end of the
  // list in round one.
  e.Event.Remove(b);
  e.Event.Remove(b);  // unknown now: no change
  e.Event.Remove(c2);
  e.TriggerEvent(0);
  EXPECT_EQ(order, "acn");  // others keep their order
  (void)c;
}

TEST(ObservablesHub, RemovalDuringANotificationStillRunsThatNotification) {
  ObservablesHub::HubEvent<int> e;
  int second = 0;
  std::uint64_t id2 = 0;
  // id2 is captured by reference because the second listener gets its id only afterwards. The
  // first trigger removes that listener and still calls it; the second trigger does not.
  e.Event.Add([&](int) { e.Event.Remove(id2); });
  id2 = e.Event.Add([&](int) { ++second; });
  e.TriggerEvent(0);
  e.TriggerEvent(0);
  EXPECT_EQ(second, 1);
}

TEST(ObservablesHub, ASubscriptionLeavesWithItsOwner) {
  ObservablesHub::HubSignal signal;
  int calls = 0;
  {
    auto sub = signal.Event.Subscribe([&] { ++calls; });
    signal.Invoke();
  }
  signal.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(signal.Event.Count(), 0u);
}
