// Who gets the in-game debug console, and the game's tester options.
//
// The stored debug flag (Registry::Debug) alone enables the console's on-screen trigger; the
// game's options are registered only when the remote user type equals the debug user type, a
// setting (DebugUserType) with a built-in default.
#pragma once

#include "host/debug_console.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Halvorn {

class DebugConsoleOptions final : public host::DebugOptionContainer {
 public:
  static constexpr const char* kDefaultDebugUserType = "debug";

  // Enables the console trigger and registers the game's options under their conditions.
  static void DoAccessSettings();
  // Sets whether the console's trigger is enabled, when a console exists.
  static void SetTriggerActive(bool active);
  // Registers the single option container with the console, once per process.
  static void AddOptions();

  // The remote user type that gets the options: the "DebugUserType" member of the data
  // resource "DebugSettings" when present, else kDefaultDebugUserType. SetDebugUserType
  // overrides both (tools, tests); an empty text restores the lookup.
  static std::string DebugUserType();
  static void SetDebugUserType(std::string value);

  // The registered container (null before AddOptions).
  static DebugConsoleOptions* InstancePtr();
  // Forgets the container so that the next AddOptions registers anew (tests, a new console).
  static void ResetForTests();

  // Options: "Set Level"/"Level" LevelNo, "Level" ProgressGame, "Settings" "Reset Data"
  // ResetData, Restart, HapticTest, "Action" Resume, Pause, Fast, "Screen" ResolutionPreset,
  // "Money" Money.
  std::vector<host::DebugOption> Options() override;

  int LevelNo() const;
  void SetLevelNo(int value);
  void ProgressGame();
  void ResetData();
  void Restart();
  void HapticTest();
  void Resume();
  void Pause();
  void Fast();
  int ResolutionPreset() const;
  void SetResolutionPreset(int value);
  int Money() const;
  void SetMoney(int value);
};

}  // namespace Halvorn
