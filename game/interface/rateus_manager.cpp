/*
 * Decides when the rate-us dialog opens and what happens with the rating. CheckRateus compares the
 * seconds played with the next threshold, opens the dialog and stores the threshold as used. The
 * dialog hands the rating back through a callback to OnRatingGiven. The last threshold and the
 * rating-given flag live in Registry, so UpdateRateusSeconds does not reset them.
 */
#include "game/interface/rateus_manager.h"

#include "game/frame/registry.h"
#include "game/interface/gui_manager.h"
#include "game/interface/links.h"
#include "game/interface/rateus_panel.h"
#include "host/log.h"

namespace Halvorn {

RateusManager& RateusManager::Instance() {
  static RateusManager instance;
  return instance;
}

void RateusManager::UpdateRateusSeconds(std::vector<int> rateUsSeconds) { m_RateUsSeconds = std::move(rateUsSeconds); }

int RateusManager::GetNextRateusSeconds() const {
  if (!m_RateUsSeconds) return kNoThreshold;
  const int last = Registry::LastRateusSeconds();
  // The list should ascend: with {600, 300} and a last value of 0, 600 is used first and 300 is
  // then passed over.
  for (int seconds : *m_RateUsSeconds)
    if (seconds > last) return seconds;
  return kNoThreshold;
}

RateusPanel* RateusManager::Dialog() {
  GuiManager* gui = GuiManager::Instance();
  if (!gui) return nullptr;
  host::GameObject* object = gui->RateusPanel.Get();
  return object ? object->GetComponent<Halvorn::RateusPanel>() : nullptr;
}

void RateusManager::CheckRateus(int secondsPassed) {
  if (!m_RateUsSeconds) return;
  const int next = GetNextRateusSeconds();
  // The threshold must be exceeded: 300 opens at 301 seconds, not at 300. kNoThreshold also ends
  // here, as no int is larger.
  if (next >= secondsPassed) return;
  if (!Registry::RateusGiven()) {
    RateusPanel* dialog = Dialog();
    if (!dialog) {
      // Nobody was asked, so the threshold stays for a check that has a dialog to show.
      host::Log::Warning("Rate-us: no dialog on the screen UI; the check is skipped");
      return;
    }
    dialog->Open();
    // Set after Open, which clears the callback.
    dialog->OnRatingGiven = [](int rating) { RateusManager::Instance().OnRatingGiven(rating); };
  }
  // A player who has already rated uses up thresholds too, just without a dialog.
  Registry::SetLastRateusSeconds(next);
  Registry::Save();
}

void RateusManager::OnRatingGiven(int rating) {
  Registry::SetRateusGiven(true);
  Registry::Save();
  if (rating > kStoreRatingAbove) OpenLink(Links().StoreUrl, "store page");
}

void RateusManager::CloseRateus() {
  if (RateusPanel* dialog = Dialog()) dialog->Close();
}

}  // namespace Halvorn
