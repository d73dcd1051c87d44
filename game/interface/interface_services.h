// What the screens and effects reach outside the interface: the analytics reports of the
// rate-us dialog, the confetti haptic and the game's version number. Each goes through a
// replaceable function so that tests can watch the calls; the defaults go to Analytics,
// VibrationManager (which checks the vibration setting itself) and the versions record of
// GeneralManager.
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
