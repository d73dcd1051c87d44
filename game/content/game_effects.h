// The game scene's effects: the success sound, a row of confetti bursts in front of the main
// camera, and a coin flight on the screen UI towards the menu's money counter. All of them
// wait, hidden, for whatever scene event starts them.
#pragma once

#include "game/interface/audio_manager.h"
#include "game/interface/coins_animation.h"
#include "game/interface/confetti_manager.h"
#include "game/interface/gui_manager.h"

namespace Halvorn {

// "Effects" with AudioManager and ConfettiManager; the bursts hang under the main camera when
// there is one.
ConfettiManager* BuildGameEffects();
// A group of coins in the middle of the screen that flies to the menu's money counter.
CoinsAnimation* BuildCoinFlight(host::Transform& uiRoot, GuiManager& gui);

}  // namespace Halvorn
