// When to ask for a rating: given the seconds played, the dialog opens once for each
// threshold passed, never again once a rating was given; a rating above 3 opens the store
// page (an address of the build, see links.h).
//
// Nothing in the game drives the rule: a caller hands it the thresholds, then the seconds
// played whenever it should run.
#pragma once

#include <climits>
#include <optional>
#include <vector>

namespace Halvorn {

class RateusPanel;

class RateusManager {
 public:
  static constexpr int kNoThreshold = INT_MAX;
  static constexpr int kStoreRatingAbove = 3;

  static RateusManager& Instance();

  // The thresholds in seconds of play, in the order given (kept as a copy).
  void UpdateRateusSeconds(std::vector<int> rateUsSeconds);
  // The first threshold, in list order, above the one used last; kNoThreshold when none.
  int GetNextRateusSeconds() const;
  // Uses up at most one threshold, opening the dialog unless a rating was given.
  void CheckRateus(int secondsPassed);
  void OnRatingGiven(int rating);
  void CloseRateus();

  const std::optional<std::vector<int>>& RateusSeconds() const { return m_RateUsSeconds; }
  // Forgets the thresholds (tests).
  void Reset() { m_RateUsSeconds.reset(); }

  // The dialog of the scene's UI manager, or null.
  static RateusPanel* Dialog();

 private:
  std::optional<std::vector<int>> m_RateUsSeconds;
};

}  // namespace Halvorn
