// Float tweens for values the tween engine has no ready-made kind for. Each returns a tween from
// the value as it stands when the tween starts to endValue over duration seconds, with the
// engine's default settings; callers add loops, ease or callbacks.
#pragma once

#include "host/text.h"
#include "host/tween.h"

namespace Halvorn::TweenHelper {

// The text's font size; the text is the tween's target, so KillTweensOf(text) reaches it and
// it ends with the text.
host::Tween TweenFontSize(host::Text& target, float endValue, float duration);

// The runtime's global time scale. The tween has no target. It runs in scaled time like any
// other default tween, so a tween towards 0 slows itself down: call SetUnscaledTime() on it
// for a slow-motion ramp that must arrive.
host::Tween TweenTimeScale(float endValue, float duration);

}  // namespace Halvorn::TweenHelper
