// The shop's paged item grid: pages of two rows and as many columns as fit the canvas width,
// inside a snap pager with a row of page indicators, one tile per item of the shown tab.
// It keeps the selection border, finds a page that still has something to win, picks the
// random item of an unlock and plays the two-second roulette over a page's unowned tiles.
#pragma once

#include "game/shop/shop_item.h"
#include "host/game_object.h"
#include "host/graphic.h"
#include "host/resources.h"
#include "host/routine.h"
#include "host/snap_pager.h"
#include "host/text.h"

#include <memory>
#include <optional>
#include <vector>

namespace Halvorn {

// One tile: the item picture when owned, its own look of the picture when not owned but
// visible, a question mark otherwise; the equipped mark, the bonus badge and the selection
// border.
class ShopPanelElement final : public host::Component {
 public:
  host::Ref<host::Image> Selected;
  host::Ref<host::Image> Item;
  host::Ref<host::Image> Preview;
  host::Ref<host::Image> Qm;
  host::Ref<host::Image> BonusShape;
  host::Ref<host::Image> Border;
  host::Ref<host::Text> BonusText;

  const ShopItemPtr& ShopItem() const { return m_ShopItem; }

  void Load(ShopItemPtr item);
  void Refresh();
  void SetEnableBorder(bool on);
  bool BorderShown() const;
  void ItemClick();

 private:
  ShopItemPtr m_ShopItem;
};

class ShopElementContainer final : public host::Component {
 public:
  // --- scene content ---------------------------------------------------------------------
  // One page: an object with a GridLayout whose padding, spacing and cell width set the columns.
  host::Prefab ElementParentPrefab;
  // One tile, carrying a ShopPanelElement.
  host::Prefab ShopElementPrefab;
  // The pager (a SnapPager whose first child is the content).
  host::Prefab HorizontalScrollPrefab;
  // The indicator row (a PageIndicatorGroup) and one indicator (a Toggle).
  host::Prefab ToggleParentPrefab;
  host::Prefab TogglePrefab;

  // Items per page: computed by the first grid of the process and kept from then on.
  static std::optional<int> PageItemCount() { return s_PageItemCount; }
  // Forgets it (tests, or a change of canvas the game wants to follow).
  static void ResetPageItemCount() { s_PageItemCount.reset(); }

  void CalculatePageItemCount();
  void CreateItems(const std::vector<ShopItemPtr>& items);
  void ClearItems();

  const ShopItemPtr& SelectedShopItem() const { return m_SelectedShopItem; }
  void SetSelectedShopItem(ShopItemPtr item);

  void SetStartingScreen(const ShopItemPtr& item);
  void GoToScreen(const ShopItemPtr& item);
  void Refresh();
  // Moves to the first page, from the current one on (wrapping), that shows an unowned item;
  // false when none does.
  bool GoToNextRandomItemPage();
  // A random unowned item of the current page, or none.
  ShopItemPtr GetRandomAccessory() const;
  // The roulette over the current page's unowned tiles; sets *finished when it ends (if given).
  // The prize, already owned when the roulette starts, runs with the unowned tiles.
  host::Routine PlayUnlockAnimations(std::shared_ptr<bool> finished = nullptr, ShopItemPtr prize = nullptr);
  // The waits of the roulette's steps for n items per page.
  static std::vector<float> RouletteWaits(int itemsPerPage);

  host::SnapPager* Pager() const { return m_HorizontalSnap.Get(); }
  host::PageIndicatorGroup* Indicators() const { return m_ToggleParent.Get(); }
  const std::vector<host::Ref<ShopPanelElement>>& Elements() const { return m_ShopElements; }
  int CurrentPage() const;
  int PageCount() const;

 private:
  void OnSelectedShopItemChanged(const ShopItemPtr& previous, const ShopItemPtr& current);
  int ItemsPerPage() const { return s_PageItemCount.value_or(1); }
  int PageOfItem(const ShopItemPtr& item) const;  // -1 when no tile shows it
  // The page's tiles whose item is unowned, or is `alsoThis`.
  std::vector<ShopPanelElement*> UnownedTilesOfPage(int page, const ShopItemPtr& alsoThis = nullptr) const;

  static inline std::optional<int> s_PageItemCount;
  ShopItemPtr m_SelectedShopItem;
  host::Ref<host::PageIndicatorGroup> m_ToggleParent;
  host::Ref<host::SnapPager> m_HorizontalSnap;
  std::vector<host::Ref<ShopPanelElement>> m_ShopElements;
};

}  // namespace Halvorn
