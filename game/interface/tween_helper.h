// Float tweens for values the tween engine has no ready-made kind for.
#pragma once

#include "host/text.h"
#include "host/tween.h"

namespace Halvorn::TweenHelper {

// The text's font size from where it stands to endValue; the text is the tween's target, so
// KillTweensOf(text) reaches it and it ends with the text.
host::Tween TweenFontSize(host::Text& target, float endValue, float duration);

}  // namespace Halvorn::TweenHelper
