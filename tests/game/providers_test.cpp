/*
 * Checks the sources of tutorial state, praise words and player names. The level number in the
 * registry decides whether the tutorial is active, and the registry is reloaded around each test
 * so that no level leaks into the next. Praise and names are drawn at random from fixed lists, so
 * the tests combine exact checks of the lists with many seeded draws. A drawn name may carry a
 * number at its end, which has to be stripped before it is compared with the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "game/frame/registry.h"
#include "game/interface/level_text_generator.h"
#include "game/interface/name_pool.h"
#include "game/interface/tutorial_manager.h"
#include "host/random.h"
#include "support/host_fixture.h"

namespace {

using Halvorn::NamePool;
using Halvorn::TutorialManager;

class ProvidersTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Halvorn::Registry::Reload();
    host::Random::Seed(11);
  }
  void TearDown() override {
    // Instance makes a manager when there is none, so the pointer may be a fresh one. Destroying
    // it either way lets the next test start without a manager.
    if (TutorialManager* t = TutorialManager::Instance()) host::DestroyImmediate(&t->GetGameObject());
    HostTest::TearDown();
    Halvorn::Registry::Reload();
  }
  // Removes digits from the end, so "Abcde42" becomes "Abcde". This recovers the pool entry
  // exactly because no entry ends in a digit, which the pool test checks.
  static std::string Bare(std::string s) {
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
  }
};

TEST_F(ProvidersTest, TutorialLevelsAreOneTwoAndSix) {
  const std::map<int, bool> cases{{1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {6, true}, {7, false}, {60, false}};
  for (auto [level, tutorial] : cases) {
    // The level changes while the manager lives on, so its answer must follow the registry and not
    // a value kept from its creation.
    Halvorn::Registry::SetCurrentLevelNo(level);
    EXPECT_EQ(TutorialManager::Instance()->IsTutorialActive(), tutorial) << "level " << level;
  }
}

TEST_F(ProvidersTest, TutorialManagerIsOneSelfMadeInstance) {
  TutorialManager* first = TutorialManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject().Name(), "TutorialManager");
  EXPECT_EQ(TutorialManager::Instance(), first);
  host::Ref<host::GameObject> second(host::GameObject::Create("Second"));
  second->AddComponent<TutorialManager>();
  // The surplus manager's object goes away within this frame, while the first stays the instance.
  Frames(1);
  EXPECT_FALSE(second) << "a second instance removes its own object";
  EXPECT_EQ(TutorialManager::Instance(), first);
  host::DestroyImmediate(&first->GetGameObject());
  TutorialManager* made = TutorialManager::Instance();
  EXPECT_NE(made, nullptr) << "made again after the first one went";
}

TEST_F(ProvidersTest, PraiseWordsComeFromTheListWithAnExclamationMark) {
  const auto& words = Halvorn::LevelTextGenerator::LevelTexts();
  ASSERT_EQ(words.size(), 22u);
  EXPECT_EQ(words.front(), "Great");
  EXPECT_EQ(words.back(), "Incredible");
  std::set<std::string> seen;
  // With 22 words, 2000 draws give each about 90 chances, so a word that never appears points to a
  // range that stops short.
  for (int i = 0; i < 2000; ++i) {
    const std::string text = Halvorn::LevelTextGenerator::GetLevelText();
    ASSERT_EQ(text.back(), '!');
    const std::string word = text.substr(0, text.size() - 1);
    ASSERT_NE(std::find(words.begin(), words.end(), word), words.end()) << text;
    seen.insert(word);
  }
  EXPECT_EQ(seen.size(), words.size()) << "every word can come out, the last one included";
}

TEST_F(ProvidersTest, NamePoolHasTheDescribedForm) {
  const auto& pool = NamePool::Pool();
  ASSERT_EQ(pool.size(), 242u);
  std::map<std::string, int> counts;
  int short11 = 0, twoWords = 0;
  for (const auto& name : pool) {
    ++counts[name];
    EXPECT_GE(name.size(), 3u) << name;
    EXPECT_LE(name.size(), 15u) << name;
    short11 += name.size() <= 11 ? 1 : 0;
    const auto spaces = std::count(name.begin(), name.end(), ' ');
    EXPECT_LE(spaces, 1) << name;
    twoWords += spaces == 1 ? 1 : 0;
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(name.back()))) << "suffixes must stay readable: " << name;
  }
  // 242 entries hold 225 different names, leaving 17 repeats: fifteen names appear twice and one
  // three times, 15 + 2 = 17. Changing the list means updating these counts together.
  EXPECT_EQ(counts.size(), 225u);
  EXPECT_EQ(std::count_if(counts.begin(), counts.end(), [](auto& c) { return c.second > 1; }), 16);
  EXPECT_EQ(std::count_if(counts.begin(), counts.end(), [](auto& c) { return c.second == 3; }), 1);
  EXPECT_EQ(short11, 210);
  EXPECT_EQ(twoWords, 82);
}

TEST_F(ProvidersTest, NumberSuffixOnlyForShortEntriesBelowTheChance) {
  struct Case {
    std::string entry;
    float value;
    std::string suffix;
  };
  // The chance is a strict bound: 0.39 adds the number and 0.4 does not. Length is inclusive:
  // eleven characters may take a number, twelve may not, however low the value.
  const Case cases[] = {{"Abcde", 0.39f, "42"}, {"Abcde", 0.4f, ""}, {"Abcde", 0.f, "42"},
                        {"Elevenchars", 0.1f, "42"}, {"Twelve chars", 0.1f, ""}, {"Abcde", 0.99f, ""}};
  for (const Case& c : cases) EXPECT_EQ(NamePool::Suffix(c.entry, c.value, 42), c.suffix) << c.entry << " " << c.value;
}

TEST_F(ProvidersTest, RandomItemsPickDifferentPoolPositions) {
  struct Case {
    int count;
    int limit;  // -1: no limit
    std::size_t expected;
  };
  // Zero and negative counts give an empty list, and 500 is cut to the 242 positions there are. A
  // limit shortens the names, not the list: limit 0 still gives five items, all empty.
  const Case cases[] = {{0, -1, 0}, {-4, -1, 0}, {1, -1, 1}, {3, 4, 3}, {242, -1, 242}, {500, -1, 242}, {5, 0, 5}, {5, -3, 5}};
  for (const Case& c : cases) {
    const auto items = c.limit < 0 ? NamePool::GetRandomItems(c.count) : NamePool::GetRandomItems(c.count, c.limit);
    ASSERT_EQ(items.size(), c.expected) << c.count;
    for (const auto& item : items) {
      if (c.limit >= 0) {
        EXPECT_LE(item.size(), static_cast<std::size_t>(c.limit));
      }
      // Only names without a length limit are looked up, since a shortened one need not be in the
      // pool.
      if (c.limit < 0) {
        const std::string bare = Bare(item);
        EXPECT_NE(std::find(NamePool::Pool().begin(), NamePool::Pool().end(), bare), NamePool::Pool().end()) << item;
        const std::string number = item.substr(bare.size());
        if (!number.empty()) {
          EXPECT_LE(bare.size(), NamePool::kSuffixMaxLength) << item;
          // A lone "0" is a valid number, but "07" is not.
          EXPECT_TRUE(number == "0" || number.front() != '0') << "no leading zeros: " << item;
          EXPECT_LT(std::stoi(number), 100);
        }
      }
    }
  }
  // Asking for the whole pool gives every position once: the same multiset of names.
  auto all = NamePool::GetRandomItems(500);
  for (auto& item : all) item = Bare(item);
  // A copy, because sorting must not reorder the shared list. Sorting both sides lets repeated
  // names count as often as they occur.
  auto pool = NamePool::Pool();
  std::sort(all.begin(), all.end());
  std::sort(pool.begin(), pool.end());
  EXPECT_EQ(all, pool);
}

TEST_F(ProvidersTest, SuffixesComeAboutTwoTimesInFiveForShortNames) {
  int shortPicks = 0, withNumber = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string name = NamePool::GetName();
    const std::string bare = Bare(name);
    // Long names are left out of the share, as they would pull it below the chance being measured.
    if (bare.size() > NamePool::kSuffixMaxLength) {
      EXPECT_EQ(bare, name) << "long entries never get a number";
      continue;
    }
    ++shortPicks;
    withNumber += bare != name ? 1 : 0;
  }
  const double share = static_cast<double>(withNumber) / shortPicks;
  // The expected share is 0.4. The margin of 0.1 on either side leaves room for chance over a few
  // hundred short names.
  EXPECT_GT(share, 0.3);
  EXPECT_LT(share, 0.5);
}

}  // namespace
