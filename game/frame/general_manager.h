// The process-wide general manager: money, level selection and every level change.
//
// Lives on its own scene object "GeneralManager", kept across scene loads and never destroyed
// by the game. Holds the balance in memory and announces every change, turns 1-based level
// numbers into pack indices (repeating the last levels once the pack is exhausted), saves the
// balance whenever the application pauses, resumes or quits, and polls swipe input each frame.
#pragma once

#include "game/frame/versions.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/routine.h"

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

  // Versions record and developer tools.
  static constexpr const char* VersionsFileName = "HalvornVersions";
  static constexpr const char* VersionsFilePath = "Assets/Resources/HalvornVersions.json";
  // The versions in effect: read from the resource at the first use of the class.
  static const HalvornVersions& Versions();
  static void SetVersions(HalvornVersions versions);
  // Reads the resource "HalvornVersions"; every failure keeps the record as it was (logged).
  static void ReadVersionsFile();
  // Authoring-tool writer: the record as JSON to VersionsFilePath (relative to the working
  // folder). Nothing in the game calls it.
  static void WriteVersionsFile(const std::string& version, int gameVersion, int iOSBuild);
  // The preset chosen last (None at first). Setting 1..9 also sets that window size.
  static Halvorn::ResolutionPreset GetResolutionPreset();
  static void SetResolutionPreset(Halvorn::ResolutionPreset preset);
  static void SetResolution(int width, int height);
  // F1: a timed series over four phone and tablet sizes, 0.5 s of game time apart; the
  // per-shot step takes no image.
  host::Routine TakeScreenShots(bool portrait);
  void SetAndTakeScreenShot(int width, int height, bool portrait);
  // F2: the file name of the single screenshot, "<preset name>_<level number>.png".
  static std::string ScreenShotFileName();
  static void PauseGame();
  static void ResumeGame();
  static void FastGame();
  static bool IsGamePaused();

  void Awake() override;
  void Update() override;
  // The developer keys, run each frame after the swipe input step.
  void UpdateDeveloperKeys();
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  std::int64_t m_Money = 0;
  int m_CurrentLevelIndex = 0;
  bool m_HasCurrentLevelData = false;
};

}  // namespace Halvorn
