/*
 * Counts triggers per hashed id and announces them to listeners through the Triggered event.
 */
#include "host/animator.h"

#include <algorithm>

namespace host {

int Animator::StringToHash(std::string_view name) {
  // FNV-1a, folded into a non-negative int.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // Clearing the top bit keeps the cast from going negative.
  return static_cast<int>(h & 0x7FFFFFFFu);
}

// The count rises even while the component is inactive or disabled; only the event is held back.
void Animator::SetTrigger(int id) {
  auto it = std::find_if(m_counts.begin(), m_counts.end(), [id](const auto& p) { return p.first == id; });
  if (it == m_counts.end()) m_counts.emplace_back(id, 1);
  else ++it->second;
  if (IsActiveAndEnabled()) Triggered.Invoke(id);
}

int Animator::TriggerCount(int id) const {
  auto it = std::find_if(m_counts.begin(), m_counts.end(), [id](const auto& p) { return p.first == id; });
  return it == m_counts.end() ? 0 : it->second;
}

}  // namespace host
