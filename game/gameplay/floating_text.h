// Floating feedback texts of gameplay ("+ 10 $", "- 1 years"): green for good news, red for bad.
//
// Gameplay asks here instead of reaching for the screen UI itself, so that it runs the same
// without one. The screen UI installs a presenter while its play panel exists; with none
// installed a text is dropped.
#pragma once

#include <functional>
#include <string>

namespace Halvorn::FloatingText {

using Presenter = std::function<void(const std::string& text, bool positive)>;

// Replaces the presenter; an empty function removes it.
void SetPresenter(Presenter presenter);
bool HasPresenter();
// Shows the text through the presenter, when there is one.
void Show(const std::string& text, bool positive);

}  // namespace Halvorn::FloatingText
