// Seeded random mutation of level packs and remote values. Run under the sanitizers, the
// readers must never crash, never take part of a bad pack, and always end a config read with
// its notification.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "game/frame/config.h"
#include "game/levels/level_object.h"
#include "game/levels/level_repository.h"
#include "host/log.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "support/host_fixture.h"

using host::Json;
using testing_support::HostTest;

namespace {

// One field of each kind, int, float, byte, string and bool, so that values from a mutated pack
// can meet every one of these conversions.
class FuzzGate : public Halvorn::LevelObjectSerialization {
  HOST_FIELDS(FuzzGate, GateType, Value, Count, Label, Flag)
 public:
  int GateType = 0;
  float Value = 10.f;
  unsigned char Count = 0;
  std::string Label;
  bool Flag = false;
};

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Byte- and token-level mutations of a JSON text.
class Mutator {
 public:
  // A fixed seed replays the same run of edits, so a failing round can be repeated.
  explicit Mutator(std::uint32_t seed) : m_rng(seed) {}

  // Works on its own copy and applies one to four edits, each on the result of the one before, so
  // damage can pile up.
  std::string Mutate(std::string text) {
    const int edits = 1 + Pick(4);
    for (int i = 0; i < edits; ++i) {
      // Chosen anew for every edit because the length changes. It lies within the text, or is 0
      // when the text is empty, which is still a valid position for insert, erase, resize and
      // substr.
      const std::size_t at = text.empty() ? 0 : static_cast<std::size_t>(Pick(static_cast<int>(text.size())));
      switch (Pick(7)) {
        case 0:  // flip a byte
          // Any byte value can come up, including ones that are not valid UTF-8.
          if (!text.empty()) text[at] = static_cast<char>(Pick(256));
          break;
        case 1:  // insert a token
          text.insert(at, kTokens[Pick(static_cast<int>(std::size(kTokens)))]);
          break;
        case 2:  // delete a run
          // Removes 0 to 15 characters; erase stops at the end of the text by itself.
          text.erase(at, static_cast<std::size_t>(Pick(16)));
          break;
        case 3:  // truncate
          text.resize(at);
          break;
        case 4: {  // duplicate a run
          const std::string run = text.substr(at, static_cast<std::size_t>(Pick(64)));
          // The extra 1 lets the copy also land behind the last character.
          text.insert(static_cast<std::size_t>(Pick(static_cast<int>(text.size()) + 1)), run);
          break;
        }
        case 5:  // replace a number-ish character with an extreme
          // Does nothing unless the chosen character is a digit. Replacing one digit inside a
          // longer number joins the extreme to its neighbours, so 700 can become 71e390.
          if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[at])) != 0)) text.replace(at, 1, kExtremes[Pick(5)]);
          break;
        default:  // nest deeply
          // Up to 199 brackets that are never closed, to test how the parser copes with depth.
          text.insert(at, std::string(static_cast<std::size_t>(Pick(200)), Pick(2) ? '[' : '{'));
          break;
      }
    }
    return text;
  }
  // Gives 0 to n - 1, and 0 for an n of zero or less, where the distribution would have an invalid
  // range.
  int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

 private:
  // Mixes pieces of JSON syntax, keys and numbers at the edges: 1e309 is too large for a double,
  // and 9223372036854775808 is one more than a signed 64-bit integer holds.
  static constexpr const char* kTokens[] = {"null", "[]", "{}", "-1", "1e309", "\"", ":", ",", "\"Levels\"", "\"P\"",
                                            "\"C\"", "\"D\"", "\"T\"", "{\"X\":", "true", "\"Objects\":null", "1e-400",
                                            "9223372036854775808", "-0", "\"\\u0000\""};
  // 1e39 is too large for a float, -2147483649 is one below the 32-bit int range, and 4294967296
  // is one above the unsigned range.
  static constexpr const char* kExtremes[] = {"1e39", "-2147483649", "4294967296", "1e308", "-0.0"};
  std::mt19937 m_rng;
};

class DataFuzz : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // Thousands of broken inputs would otherwise flood the test output with log lines.
    host::Log::SetStderr(false);
    // The override comes before the reset, so that the repository made next starts from a pack
    // with one known level.
    host::Resources::OverrideText(Halvorn::LevelRepository::kResourceName, R"({"Levels":[{"Id":"keep"}]})");
    Halvorn::LevelRepository::ResetInstance();
    Halvorn::Config::ResetInstance();
    host::RemoteConfig::Start(TempDir() / "no-file.json");
  }
  // The singletons are dropped so that later tests do not see mutated packs or settings, and
  // logging to stderr is turned on again.
  void TearDown() override {
    Halvorn::Config::ResetInstance();
    Halvorn::LevelRepository::ResetInstance();
    host::RemoteConfig::Stop();
    host::Log::SetStderr(true);
    HostTest::TearDown();
  }
};

}  // namespace

TEST_F(DataFuzz, MutatedLevelPacksNeverCrashAndNeverHalfReplaceThePack) {
  const std::string seeds[] = {ReadFile(std::string(LUMENRUSH_TEST_DATA_DIR) + "/level_pack_small.json"),
                               host::Resources::LoadText("LevelRepository").value_or("{}")};
  host::GameObject* g = host::GameObject::Create("fuzz");
  Halvorn::LevelObject* object = g->AddComponent<Halvorn::LevelObject>();
  g->AddComponent<FuzzGate>();
  Halvorn::LevelRepository& repo = Halvorn::LevelRepository::Instance();
  Mutator m(20240611);
  int parsed = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::string text = m.Mutate(seeds[i % 2]);
    // The level and the count before the update are what a refused pack must leave in place.
    auto before = repo.GetLevel(0);
    const int countBefore = repo.LevelCount();
    // Reading the text separately tells what the repository should do with it: it takes a pack
    // exactly when it parses and has at least one level. A pack that parses but is empty is
    // refused too.
    auto r = Halvorn::ReadLevelPack(text);
    const bool taken = repo.UpdateFromModel(text);
    if (r.status != Halvorn::LevelPackReadResult::Status::Parsed || r.pack.Levels.empty()) {
      ASSERT_FALSE(taken) << text;
      ASSERT_EQ(repo.LevelCount(), countBefore);
      ASSERT_EQ(repo.GetLevel(0), before);
      continue;
    }
    ASSERT_TRUE(taken);
    ++parsed;
    // Every object of an accepted pack is fed to the same LevelObject, so values from one round
    // are still there when the next arrives.
    for (const auto& level : r.pack.Levels)
      for (const auto& o : level->Objects) object->Deserialize(o);
  }
  // The mutations must leave enough packs readable to reach the object code.
  EXPECT_GT(parsed, 100);
}

TEST_F(DataFuzz, MutatedRemoteValuesNeverCrashAndAlwaysNotify) {
  Halvorn::Config& config = Halvorn::Config::Instance();
  int notified = 0;
  auto sub = config.OnRemoteConfigInited.Subscribe([&] { ++notified; });
  const std::string example = host::Resources::LoadText("remote-config.example").value_or("{}");
  const Json base = Json::parse(example);
  std::vector<std::pair<std::string, std::string>> seeds;
  // Strings are taken as their bare contents, other values as JSON text, so both kinds are mutated
  // in the form a remote value arrives in.
  for (auto it = base.begin(); it != base.end(); ++it)
    seeds.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
  seeds.emplace_back("v1.0_newUnlockRandom", R"({"default":{"p":700,"pi":50},"hats":{"p":900}})");
  seeds.emplace_back("v1.0_levels", ReadFile(std::string(LUMENRUSH_TEST_DATA_DIR) + "/level_pack_small.json"));
  Mutator m(7);
  for (int i = 0; i < 3000; ++i) {
    // Each key is present in about one round in three, so missing keys and changing combinations
    // are tested along with damaged values.
    Json values = Json::object();
    for (const auto& [key, text] : seeds)
      if (m.Pick(3) == 0) values[key] = m.Mutate(text);
    host::RemoteConfig::SetValues(values);
    config.ReadConfigValues();
    // Exactly one notification per read, however bad the values are; both a lost one and a second
    // one break the count.
    ASSERT_EQ(notified, i + 1);
    ASSERT_NE(config.GetGameSettings(), nullptr);
    ASSERT_NE(config.GetCamSettings(), nullptr);
    ASSERT_NE(config.GetInputSettings(), nullptr);
    // A damaged level pack must not leave the repository empty.
    ASSERT_GT(Halvorn::LevelRepository::Instance().LevelCount(), 0);
  }
}
