/*
 * Builds the tween from a getter and a setter sharing a checked reference, so once the text is
 * gone they read 0 and write nothing.
 */
#include "game/interface/tween_helper.h"

namespace Halvorn::TweenHelper {

host::Tween TweenFontSize(host::Text& target, float endValue, float duration) {
  host::Ref<host::Text> text(&target);
  return host::Tweens::To([text] { return text ? text->FontSize() : 0.f; },
                          [text](float size) {
                            if (text) text->SetFontSize(size);
                          },
                          endValue, duration)
      .SetTarget(&target);
}

}  // namespace Halvorn::TweenHelper
