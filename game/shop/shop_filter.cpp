/*
 * Keeps a tree of tabs consistent by letting a change of one tab run on through its neighbours. A
 * tab switched on pulls its parent on and registers as the parent's active sub-tab, which turns
 * the previous sibling off; a tab switched off clears its subtree. Item lists are narrowed once,
 * from the top down, and later lookups for items, id and price follow the active sub-tab links.
 * Initialize has to run before the lists mean anything, since until then they are empty.
 */
#include "game/shop/shop_filter.h"

#include "game/shop/shop_manager.h"
#include "game/shop/shop_panel.h"
#include "host/selectable.h"

namespace Halvorn {

namespace {
const std::vector<ShopItemPtr>& NoItems() {
  static const std::vector<ShopItemPtr> none;
  return none;
}
}  // namespace

void ShopFilter::Awake() {
  if (AutoBind) {
    if (auto* button = GetComponent<host::Button>()) {
      button->OnClick().RemoveAllListeners();
      host::Ref<ShopFilter> self(this);
      // The handler holds a Ref and tests it on each click, so a click that finds the filter gone
      // does nothing.
      button->OnClick().AddListener([self] {
        if (ShopFilter* f = self.Get()) f->Filter_Clicked();
      });
    }
  }
  // SetIsActive(false) on an inactive filter returns early, so the objects get their starting
  // state here.
  UpdateObjectsOnActive();
}

bool ShopFilter::HasSubFilters() const { return !SubFilters.empty(); }

void ShopFilter::SetIsActive(bool active) {
  if (m_IsActive == active) return;
  // The flag changes before the hook runs; the hook calls back into parents and children, and the
  // early return above is what ends that recursion.
  m_IsActive = active;
  OnIsActiveChanged();
}

void ShopFilter::SetActiveSubFilter(ShopFilter* filter) {
  ShopFilter* previous = m_ActiveSubFilter.Get();
  if (previous == filter) return;
  m_ActiveSubFilter = filter;
  OnActiveSubFilterChanged(previous, filter);
}

void ShopFilter::Initialize(const std::vector<ShopItemPtr>& items, ShopFilter* parent) {
  if (m_IsInitialized) return;
  m_IsInitialized = true;
  SetIsActive(false);
  SetParentFilter(parent);
  m_FilteredItems.clear();
  for (const ShopItemPtr& item : items)
    if (item && Condition(*item)) m_FilteredItems.push_back(item);
  for (const host::Ref<ShopFilter>& sub : SubFilters)
    if (ShopFilter* f = sub.Get()) f->Initialize(m_FilteredItems, this);
}

const std::vector<ShopItemPtr>& ShopFilter::GetItems() const {
  const ShopFilter* current = this;
  // Depth is bounded by the tree; a filter listed as its own descendant would loop, so the
  // walk stops after as many steps as could ever be needed.
  for (int guard = 0; current && current->HasSubFilters(); ++guard) {
    if (guard > 256) return NoItems();
    current = current->ActiveSubFilter();
  }
  // A filter with sub-tabs but no active one ends the walk on null and gives the empty list, not
  // its own.
  return current ? current->m_FilteredItems : NoItems();
}

ShopFilter* ShopFilter::GetMatchedFilterInSubs(const ShopItemPtr& item) const {
  if (!item || !Condition(*item)) return nullptr;
  if (!HasSubFilters()) return const_cast<ShopFilter*>(this);
  for (const host::Ref<ShopFilter>& sub : SubFilters)
    if (ShopFilter* f = sub.Get())
      if (ShopFilter* found = f->GetMatchedFilterInSubs(item)) return found;
  return nullptr;
}

std::optional<std::string> ShopFilter::GetFilterId() const {
  if (HasSubFilters()) {
    if (ShopFilter* sub = ActiveSubFilter())
      if (std::optional<std::string> id = sub->GetFilterId()) return id;
  }
  return Id;
}

std::int32_t ShopFilter::GetUnlockRandomPrice() const {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return ShopManager::kDefaultPrice;
  const std::optional<std::string> id = GetFilterId();
  return shop->GetUnlockRandomPrice(id ? std::optional<std::string_view>(*id) : std::nullopt);
}

std::int32_t ShopFilter::GetWatchAndRewardCoinPrice() const {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return 0;
  return shop->ToWatchAndReward(GetUnlockRandomPrice());
}

void ShopFilter::UpdateObjectsOnActive() {
  for (const host::Ref<host::GameObject>& object : ObjectsOnActive)
    if (host::GameObject* o = object.Get()) o->SetActive(m_IsActive);
}

void ShopFilter::OnIsActiveChanged() {
  UpdateObjectsOnActive();
  if (m_IsActive) {
    if (ShopFilter* parent = ParentFilter()) {
      // When the parent was off, it first turns on its first sub-tab A; registering this tab B
      // next replaces A and switches it off, so only B's path remains.
      parent->SetIsActive(true);
      parent->SetActiveSubFilter(this);
    } else if (ShopPanel* panel = CurrentShopPanel()) {
      panel->SetActiveFilter(this);
    }
    if (HasSubFilters() && !ActiveSubFilter()) {
      for (const host::Ref<ShopFilter>& sub : SubFilters)
        if (ShopFilter* f = sub.Get()) {
          f->SetIsActive(true);
          break;
        }
    }
  } else {
    SetActiveSubFilter(nullptr);
    for (const host::Ref<ShopFilter>& sub : SubFilters)
      if (ShopFilter* f = sub.Get(); f && f->IsActive()) f->SetIsActive(false);
  }
}

void ShopFilter::OnActiveSubFilterChanged(ShopFilter* previous, ShopFilter* /*current*/) {
  if (previous && previous->IsActive()) previous->SetIsActive(false);
}

void ShopFilter::Filter_Clicked() {
  // Changes nothing on a tab that is already active, yet FilterSelected still runs.
  SetIsActive(true);
  if (ShopPanel* panel = CurrentShopPanel()) panel->FilterSelected();
}

}  // namespace Halvorn
