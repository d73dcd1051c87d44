// A tab of the shop screen: keeps the items of its parent's list that satisfy its condition
// and may hold sub-tabs narrowing that list further.
//
// The tabs form a tree whose top filters the shop screen lists. At most one path from a top
// filter down to a leaf is active; the leaf's list is what the grid shows and the deepest id
// on the path prices the random unlock. Activating a leaf activates its whole path and
// switches every other branch off; activating a filter with sub-tabs keeps its active sub-tab
// or activates the first one, so an active path always ends in a leaf.
#pragma once

#include "game/shop/shop_item.h"
#include "host/game_object.h"
#include "host/object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Halvorn {

class ShopFilter : public host::Component {
 public:
  // --- scene content ---------------------------------------------------------------------
  std::vector<host::Ref<ShopFilter>> SubFilters;
  std::vector<host::Ref<host::GameObject>> ObjectsOnActive;
  // The name of this tab's price row; none is no id (an empty text is an id).
  std::optional<std::string> Id;
  // Binds the click of the button on this object at creation.
  bool AutoBind = true;

  bool HasSubFilters() const;
  bool IsActive() const { return m_IsActive; }
  void SetIsActive(bool active);
  ShopFilter* ParentFilter() const { return m_ParentFilter.Get(); }
  void SetParentFilter(ShopFilter* parent) { m_ParentFilter = parent; }
  ShopFilter* ActiveSubFilter() const { return m_ActiveSubFilter.Get(); }
  void SetActiveSubFilter(ShopFilter* filter);

  // Once per filter: this filter's list from the given items, then the subtree's.
  void Initialize(const std::vector<ShopItemPtr>& items, ShopFilter* parent);
  bool IsInitialized() const { return m_IsInitialized; }
  // The list of the leaf at the end of the active path below this filter.
  const std::vector<ShopItemPtr>& GetItems() const;
  const std::vector<ShopItemPtr>& FilteredItems() const { return m_FilteredItems; }
  // The first leaf of this subtree (depth first) whose whole path admits the item.
  ShopFilter* GetMatchedFilterInSubs(const ShopItemPtr& item) const;
  // The id of the deepest filter on the active path that has one.
  std::optional<std::string> GetFilterId() const;
  virtual std::int32_t GetUnlockRandomPrice() const;
  virtual std::int32_t GetWatchAndRewardCoinPrice() const;
  virtual bool Condition(const ShopItem& item) const = 0;

  void UpdateObjectsOnActive();
  // The tab's click: activate, then have the screen rebuild its grid.
  void Filter_Clicked();
  void Clear() { SetIsActive(false); }

  void Awake() override;

 protected:
  virtual void OnIsActiveChanged();
  virtual void OnActiveSubFilterChanged(ShopFilter* previous, ShopFilter* current);

 private:
  bool m_IsActive = false;
  host::Ref<ShopFilter> m_ParentFilter;
  host::Ref<ShopFilter> m_ActiveSubFilter;
  bool m_IsInitialized = false;
  std::vector<ShopItemPtr> m_FilteredItems;
};

// Keeps the items holding every bit of Category (0 keeps all).
class ShopCategoryFilter final : public ShopFilter {
 public:
  ShopItemCategory Category = static_cast<ShopItemCategory>(0);
  bool Condition(const ShopItem& item) const override {
    return (ToBits(Category) & ~ToBits(item.ItemCategory)) == 0;
  }
};

}  // namespace Halvorn
