// The shop screen: the tabs of the filter tree, the paged grid of the active tab's items, the
// previewed item's name and bonus, the price of the next random unlock and the
// watch-and-reward amount. The random unlock is the only way to buy: the player pays the
// current price and wins a random unowned item of the shown page after a two-second roulette.
//
// Opened and closed by the screen UI manager (as its IShopScreen).
#pragma once

#include "game/interface/gui_manager.h"
#include "game/shop/shop_element_container.h"
#include "game/shop/shop_filter.h"
#include "game/shop/shop_item.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/routine.h"
#include "host/text.h"
#include "host/tween.h"

#include <string>
#include <vector>

namespace Halvorn {

class ShopPanel final : public host::Component, public IShopScreen {
 public:
  static constexpr const char* kNoMoreItemText = "No more item to unlock";
  static constexpr const char* kYouNeedMoreText = "You Need More <sprite=0>";
  // How far the refusal rises (over 1 s) from where the layout places it, fading as it goes.
  static constexpr float kYouNeedMoreRise = 400.f;

  // --- scene content ---------------------------------------------------------------------
  std::vector<host::Ref<ShopFilter>> Filters;
  host::Ref<ShopElementContainer> ElementContainer;
  host::Ref<host::Text> WatchWinText;
  host::Ref<host::Text> UnlockText;
  host::Ref<host::Text> YouNeedMoreText;
  host::Ref<host::Text> NameText;
  host::Ref<host::Text> BonusText;
  host::Ref<host::GameObject> IgnoreClickImage;

  // From the shop manager's start-up pass: listens to previews and builds the tabs' lists.
  void Initialize(const std::vector<ShopItemPtr>& items);

  // IShopScreen.
  void Open() override;
  void Close() override;
  void SetShopOpen(bool open) override;

  ShopFilter* ActiveFilter() const { return m_ActiveFilter.Get(); }
  void SetActiveFilter(ShopFilter* filter);

  void FilterSelected();
  void UpdateElementContainer(const ShopItemPtr& focusItem);
  void UpdateButtonsText();
  void ItemSelected(const ShopItemPtr& shopItem);
  void AnimateYouNeedMore(const std::string& text);
  void OnPreviewItemChanged(const ShopItemPtr& shopItem);

  void UnlockClick();
  void ExitClick();
  void RewardedClick() {}
  void UpdateWatchWinButtonState() {}
  void WatchWinSuccess();

  // Whether an unlock is between paying and handing the item over.
  bool IsUnlocking() const { return m_Unlocking; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  host::Routine UnlockRandomInternal();
  // Steps after the roulette: the item (owned since the payment) becomes equipped, the last
  // gift, the report;
  // with the screen also selected, previewed and the tiles and prices refreshed.
  void HandOverPrize(bool withScreen);
  void OnActiveFilterChanged(ShopFilter* previous, ShopFilter* current);

  host::Ref<ShopFilter> m_ActiveFilter;
  host::Sequence m_YouNeedMoreSequence;
  host::Subscription m_PreviewSubscription;
  bool m_Unlocking = false;
  ShopItemPtr m_PendingItem;  // paid for and owned, not yet handed over
};

}  // namespace Halvorn
