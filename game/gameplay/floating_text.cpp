#include "game/gameplay/floating_text.h"

namespace Halvorn::FloatingText {
namespace {
Presenter& Current() {
  static Presenter presenter;
  return presenter;
}
}  // namespace

void SetPresenter(Presenter presenter) { Current() = std::move(presenter); }
bool HasPresenter() { return static_cast<bool>(Current()); }
void Show(const std::string& text, bool positive) {
  if (Presenter p = Current()) p(text, positive);  // a copy: the presenter may replace itself
}

}  // namespace Halvorn::FloatingText
