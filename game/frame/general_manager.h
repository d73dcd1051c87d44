// The process-wide general manager: money, level selection and every level change.
//
// Lives on its own scene object "GeneralManager", kept across scene loads and never destroyed
// by the game. Holds the balance in memory and announces every change, turns 1-based level
// numbers into pack indices (repeating the last levels once the pack is exhausted), saves the
// balance whenever the application pauses, resumes or quits, and polls swipe input each frame.
#pragma once

#include "host/event.h"
#include "host/game_object.h"

#include <cstdint>

namespace Halvorn {

class GeneralManager final : public host::Component {
 public:
  // Raised after every UpdateMoney, changed or not.
  host::Event<> OnMoneyUpdated;
  // Raised at the end of every accepted GoToLevel.
  host::Event<> LevelLoaded;

  // The manager, created on first use (never null).
  static GeneralManager* Instance();
  // The manager when one is alive, without creating one.
  static GeneralManager* TryInstance();

  std::int64_t Money() const { return m_Money; }
  int CurrentLevelIndex() const { return m_CurrentLevelIndex; }
  // Whether the pack had data at CurrentLevelIndex when it was loaded (false before any load).
  bool HasCurrentLevelData() const { return m_HasCurrentLevelData; }

  // Money := money; persisted and saved when updateRegistry; then OnMoneyUpdated.
  void UpdateMoney(std::int64_t money, bool updateRegistry);
  // Money + moneyDiff when that is >= 0 (and representable); otherwise nothing happens.
  void UpdateMoneyDiff(std::int64_t moneyDiff, bool updateRegistry);

  // Loads the level of this 1-based number; a number that maps outside the pack is refused and
  // nothing changes. Stores the number without saving.
  void GoToLevel(int levelNumber);
  void RestartLevel();
  int GetCurrentLevelNo() const;
  // Pack index of a level number (may lie outside the pack): numbers within the pack map to
  // number - 1; past the end the last min(5, count) levels repeat, in the cycle of
  // (number - 1) mod min(5, count).
  static int GetLevelIndex(int levelNumber);
  static int GetLevelIndex(int levelNumber, int levelCount);
  // Whether the pack holds data for this number.
  static bool HasLevelByLevelNo(int levelNo);
  int GetCurrentLevelIndex() const;
  static bool IsInExtensionLevels(int levelNo);
  bool IsInExtensionLevels() const;
  void Initialize() {}

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  std::int64_t m_Money = 0;
  int m_CurrentLevelIndex = 0;
  bool m_HasCurrentLevelData = false;
};

}  // namespace Halvorn
