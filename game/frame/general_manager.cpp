/*
 * Keeps the money balance and carries out level changes for the whole process through one lazily
 * created object. Balance changes end in UpdateMoney, which raises the event after the optional
 * save. Level changes end in GoToLevel, which turns the number into a pack index, swaps the level
 * through the level service and then tells the listeners.
 */
#include "game/frame/general_manager.h"

#include "game/frame/camera_service.h"
#include "game/frame/level_service.h"
#include "game/frame/registry.h"
#include "game/gameplay/swipe_input.h"
#include "host/log.h"

#include <algorithm>
#include <limits>

namespace Halvorn {

namespace {
host::Ref<GeneralManager>& Stored() {
  static host::Ref<GeneralManager> r;
  return r;
}
// How many levels at the end of the pack repeat once the player is past it.
constexpr int kRepeatedLevels = 5;
}  // namespace

GeneralManager* GeneralManager::Instance() {
  if (!Stored()) {
    auto* go = host::GameObject::Create("GeneralManager");
    // Without this, switching from the scene that first asked for the manager would destroy it
    // along with its balance.
    host::DontDestroyOnLoad(go);
    auto* gm = go->AddComponent<GeneralManager>();
    Stored() = gm;
  }
  return Stored().Get();
}

GeneralManager* GeneralManager::TryInstance() { return Stored().Get(); }

void GeneralManager::Awake() {
  // The stored balance becomes the balance in memory, without a save.
  UpdateMoney(Registry::Money(), false);
}

void GeneralManager::Update() {
  SwipeInput::Update();
  UpdateDeveloperKeys();
}

void GeneralManager::OnApplicationPause(bool) { UpdateMoney(m_Money, true); }
void GeneralManager::OnApplicationQuit() { UpdateMoney(m_Money, true); }

void GeneralManager::UpdateMoney(std::int64_t money, bool updateRegistry) {
  m_Money = money;
  if (updateRegistry) {
    Registry::SetMoney(money);
    Registry::Save();
  }
  OnMoneyUpdated.Invoke();
}

void GeneralManager::UpdateMoneyDiff(std::int64_t moneyDiff, bool updateRegistry) {
  std::int64_t total = 0;
  // The sum is checked as it is made, because a plain signed overflow would be undefined.
  if (__builtin_add_overflow(m_Money, moneyDiff, &total)) {
    host::Log::WarningF("GeneralManager: money change {} on {} is out of range; ignored", moneyDiff, m_Money);
    return;
  }
  // A cost above the balance is dropped whole: 50 with a change of -80 stays 50, with no save and
  // no event.
  if (total < 0) return;
  UpdateMoney(total, updateRegistry);
}

int GeneralManager::GetLevelIndex(int levelNumber) { return GetLevelIndex(levelNumber, LevelService().LevelCount()); }

int GeneralManager::GetLevelIndex(int levelNumber, int count) {
  // In 64 bits: number - 1 must not overflow at the bottom of the int range.
  const std::int64_t n = static_cast<std::int64_t>(levelNumber) - 1;
  // Numbers below 1 give a negative index, 0 giving -1. The clamp matters only for the smallest
  // int, whose n no longer fits an int.
  if (n < count) return static_cast<int>(std::max<std::int64_t>(n, std::numeric_limits<int>::min()));
  // Here n >= count >= 0. An empty pack has nothing to repeat: the index stays outside it.
  const int repeated = std::min(kRepeatedLevels, count);
  if (repeated <= 0) return static_cast<int>(n);
  // With 12 levels, number 13 has n = 12, so 12 - 5 + 12 % 5 = 9. The cycle therefore need not
  // begin at the first repeated level, which is index 7.
  return count - repeated + static_cast<int>(n % repeated);
}

bool GeneralManager::HasLevelByLevelNo(int levelNo) {
  const int count = LevelService().LevelCount();
  const int index = GetLevelIndex(levelNo, count);
  return index >= 0 && index < count && LevelService().HasLevel(index);
}

void GeneralManager::GoToLevel(int levelNumber) {
  ILevelService& levels = LevelService();
  const int count = levels.LevelCount();
  const int index = GetLevelIndex(levelNumber, count);
  // Must stay ahead of the writes below, so that a refused number leaves the running level alone.
  if (index < 0 || index >= count) return;

  m_HasCurrentLevelData = levels.HasLevel(index);
  m_CurrentLevelIndex = index;
  // Stores the number, not the index, so progress keeps counting while the last levels repeat.
  Registry::SetCurrentLevelNo(levelNumber);
  levels.UnloadLevel();
  if (m_HasCurrentLevelData) levels.LoadLevel(index);
  if (ICameraService* cameras = CameraService()) cameras->ChangeToMainCamera(0.f);
  SwipeInput::Reset();
  // Raised last, so listeners find the new level, its number and the camera already set.
  LevelLoaded.Invoke();
}

void GeneralManager::RestartLevel() { GoToLevel(GetCurrentLevelNo()); }

int GeneralManager::GetCurrentLevelNo() const { return Registry::CurrentLevelNo(); }

int GeneralManager::GetCurrentLevelIndex() const { return GetLevelIndex(Registry::CurrentLevelNo()); }

bool GeneralManager::IsInExtensionLevels(int levelNo) { return levelNo > LevelService().LevelCount(); }

bool GeneralManager::IsInExtensionLevels() const { return IsInExtensionLevels(GetCurrentLevelNo()); }

}  // namespace Halvorn
