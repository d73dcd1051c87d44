// The run's random seed as the executable applies it: the flags are read and the log and seed
// started as the game starts them, then the real game (headless) runs to the shop's random
// unlock. One seed repeats the prize; other seeds change it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/startup.h"
#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/game_setup.h"
#include "game/interface/gui_manager.h"
#include "game/levels/pack_level_service.h"
#include "game/shop/shop_panel.h"
#include "host/application.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "platform/headless/headless_platform.h"
#include "real_game_fixture.h"

namespace {

class RandomSeed : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp = std::filesystem::temp_directory_path() / ("lumenrush-seed-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_temp);
  }
  void TearDown() override {
    host::Log::SetFile({});
    host::Log::SetMinLevel(host::LogLevel::Info);
    std::error_code ec;
    std::filesystem::remove_all(m_temp, ec);
  }

  // A fresh game started with these flags (and a data folder of its own), run into the shop,
  // given the money for one random unlock; the prize's name.
  std::string PrizeOfARunWith(const std::vector<std::string>& flags) {
    const std::filesystem::path data = m_temp / ("run" + std::to_string(m_runs++));
    std::vector<std::string> args{"lumenrush", "--headless", "--log-level", "error", "--data-dir", data.string()};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    app::Options o;
    EXPECT_EQ(app::ParseFlags(static_cast<int>(argv.size()), argv.data(), o), -1);

    // Whatever the generator held before (the same every run) must not matter.
    host::Random::Seed(99);
    auto platform = std::make_unique<host::HeadlessPlatform>();
    auto runtime = std::make_unique<host::Runtime>(*platform);
    app::StartLogAndSeed(o);
    host::PreferenceStore::ResetInstance();
    real_game::ResetGameSingletons();
    Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
    Halvorn::RegisterGame();
    host::SceneManager::LoadScene(Halvorn::kStartScene);
    runtime->RunSeconds(1.5);

    std::string prize = "(none)";
    Halvorn::GuiManager* gui = Halvorn::GuiManager::Instance();
    auto* panel = gui ? dynamic_cast<Halvorn::ShopPanel*>(gui->ShopPanel.Get()) : nullptr;
    EXPECT_NE(panel, nullptr);
    if (panel) {
      gui->OpenShop();
      runtime->RunFrames(2);
      Halvorn::GeneralManager::Instance()->UpdateMoney(1000, true);
      panel->UnlockClick();
      runtime->RunFrames(3 * 60);
      if (auto gift = Halvorn::GameManager::Instance()->LastReceivedGift()) prize = gift->UniqueName;
    }

    runtime.reset();
    Halvorn::SetLevelService(nullptr);
    host::Prefabs::Clear();
    real_game::ResetGameSingletons();
    host::PreferenceStore::ResetInstance();
    host::Resources::ClearOverrides();
    platform.reset();
    host::Log::SetFile({});
    return prize;
  }

 private:
  std::filesystem::path m_temp;
  int m_runs = 0;
};

TEST_F(RandomSeed, OneSeedRepeatsTheRandomUnlocksPrizeAndOtherSeedsChangeIt) {
  std::map<std::string, std::string> prizes;
  for (const char* seed : {"1", "2", "3", "4", "5", "18446744073709551615"}) {
    const std::string prize = PrizeOfARunWith({"--seed", seed});
    ASSERT_NE(prize, "(none)") << "seed " << seed;
    EXPECT_EQ(PrizeOfARunWith({"--seed", seed}), prize) << "seed " << seed << " again";
    prizes[seed] = prize;
  }
  std::set<std::string> distinct;
  for (const auto& [seed, prize] : prizes) distinct.insert(prize);
  EXPECT_GE(distinct.size(), 2u) << "every seed gave " << prizes.begin()->second;
}

}  // namespace
