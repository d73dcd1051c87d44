// Who gets the in-game debug console, and the game's tester options.
//
// The console itself is not built yet: DoAccessSettings is called where the game expects it
// and does nothing until the console exists.
#pragma once

namespace Halvorn {

class DebugConsoleOptions {
 public:
  // Enables the console trigger and registers the game's options under their conditions.
  static void DoAccessSettings();
};

}  // namespace Halvorn
