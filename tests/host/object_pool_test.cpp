/*
 * Checks host::ObjectPool through a recorder whose create, get, release and destroy callbacks
 * write to one list, so a test can compare the exact order in which the pool calls them. The
 * counts are read beside that list to show which elements are kept, handed out or dropped. The
 * last test covers settings the constructor refuses and callbacks left empty.
 */
#include "host/object_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using host::ObjectPool;
using host::ObjectPoolError;

namespace {

// A pool of ints that records every callback as "<kind><value>".
struct Recorder {
  int next = 0;
  std::vector<std::string> calls;
  // The callbacks capture this, so the Recorder must stay in place for as long as the pool may
  // call them.
  ObjectPool<int> Make(bool check, int maxSize) {
    return ObjectPool<int>(
        [this] { calls.push_back("c" + std::to_string(next)); return next++; },
        [this](int& e) { calls.push_back("g" + std::to_string(e)); },
        [this](int& e) { calls.push_back("r" + std::to_string(e)); },
        [this](int& e) { calls.push_back("d" + std::to_string(e)); }, check, 4, maxSize);
  }
};

TEST(ObjectPoolTest, ReusesKeptElementsAndDestroysBeyondMax) {
  Recorder rec;
  auto pool = rec.Make(true, 2);
  const int a = pool.Get(), b = pool.Get(), c = pool.Get();
  pool.Release(a);
  pool.Release(b);
  pool.Release(c);  // two already kept: destroyed
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"c0", "g0", "c1", "g1", "c2", "g2", "r0", "r1", "r2", "d2"}));
  EXPECT_EQ(pool.CountInactive(), 2);
  // Three were created and one destroyed, so two remain, both of them kept.
  EXPECT_EQ(pool.CountAll(), 2);
  rec.calls.clear();
  EXPECT_EQ(pool.Get(), b);  // the last released comes back first, without a create
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"g1"}));
  EXPECT_EQ(pool.CountActive(), 1);
  // Drops the kept element 0; element 1 is still handed out, so it stays in the total.
  pool.Clear();
  EXPECT_EQ(pool.CountInactive(), 0);
  EXPECT_EQ(pool.CountAll(), 1);
}

TEST(ObjectPoolTest, DoubleReleaseCheck) {
  struct Case {
    bool check;
    bool throws;
    int keptAfter;
  };
  // Without the check the pool takes the same element a second time and keeps it twice, hence 2.
  for (const Case& k : {Case{true, true, 1}, Case{false, false, 2}}) {
    Recorder rec;
    auto pool = rec.Make(k.check, 10);
    const int a = pool.Get();
    pool.Release(a);
    rec.calls.clear();
    if (k.throws) {
      EXPECT_THROW(pool.Release(a), ObjectPoolError);
      EXPECT_TRUE(rec.calls.empty()) << "a refused release runs no callback";
    } else {
      EXPECT_NO_THROW(pool.Release(a));
    }
    EXPECT_EQ(pool.CountInactive(), k.keptAfter) << "check " << k.check;
  }
}

TEST(ObjectPoolTest, RefusesUnusableSettings) {
  EXPECT_THROW(ObjectPool<int>([] { return 0; }, {}, {}, {}, true, 10, 0), std::invalid_argument);
  EXPECT_THROW(ObjectPool<int>({}, {}, {}, {}, true, 10, 5), std::invalid_argument);
  ObjectPool<int> pool([] { return 7; }, {}, {}, {}, true, -3, 1);  // a negative capacity reserves nothing
  EXPECT_EQ(pool.Get(), 7);
}

}  // namespace
