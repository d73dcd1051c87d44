// A small animation controller: named triggers that scene content answers with its own
// animation (a tween, a state change). Triggers are identified by the hash of their name.
#pragma once

#include "host/event.h"
#include "host/game_object.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class Animator final : public Component {
 public:
  // The id of a parameter name; the same name always gives the same id.
  static int StringToHash(std::string_view name);

  // Raises Triggered with the id (content plays its animation there) and counts it.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

  // Raised on every SetTrigger while the animator is enabled, with the trigger's id.
  Event<int> Triggered;
  // How many times SetTrigger was called for this id (for content and tests).
  int TriggerCount(int id) const;

 private:
  std::vector<std::pair<int, int>> m_counts;
};

}  // namespace host
