// What the screens and effects reach outside the interface: the analytics reports of the
// rate-us dialog, the confetti haptic and the game's version number. Each goes through a
// replaceable function, so that tests can watch the calls and the services can be connected
// wherever they live. The defaults write a log line (the version defaults to 1).
#pragma once

#include <functional>
#include <string>

namespace Halvorn::InterfaceServices {

struct Hooks {
  std::function<void(int rating)> rateSubmit;
  std::function<void()> rateCancel;
  // Plays the confetti tick; the haptics service itself checks the vibration setting.
  std::function<void()> hapticConfetti;
  // The game version number of the versions record.
  std::function<int()> gameVersion;
};

Hooks& Current();
// Back to the defaults.
void Reset();

void SendRateSubmit(int rating);
void SendRateCancel();
void HapticConfetti();
int GameVersion();

}  // namespace Halvorn::InterfaceServices
