/*
 * Builds float tweens from a getter that supplies the current value and a setter that writes each
 * new one.
 */
#include "game/frame/tween_helper.h"

#include "host/time.h"

#include <functional>

namespace Halvorn::TweenHelper {

host::Tween TweenFontSize(host::Text& target, float endValue, float duration) {
  // Both lambdas hold the text through this Ref and test it at each call, so an empty one reads as
  // 0 and writes nothing.
  host::Ref<host::Text> text(&target);
  return host::Tweens::To([text] { return text ? text->FontSize() : 0.f; },
                          [text](float size) {
                            if (text) text->SetFontSize(size);
                          },
                          endValue, duration)
      .SetTarget(&target);
}

host::Tween TweenTimeScale(float endValue, float duration) {
  // One getter and setter, made once and shared by every time-scale tween.
  static const std::function<float()> getter = [] { return host::Time::TimeScale(); };
  static const std::function<void(float)> setter = [](float scale) { host::Time::SetTimeScale(scale); };
  return host::Tweens::To(getter, setter, endValue, duration);
}

}  // namespace Halvorn::TweenHelper
