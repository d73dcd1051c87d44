/*
 * Lays out shop items as tiles on swipeable pages and keeps track of the selected one. CreateItems
 * measures how many tiles fit, builds pager, pages and tiles, then marks the equipped item and
 * opens its page; ClearItems undoes this and must come before another CreateItems. The tiles sit
 * in m_ShopElements in item order, and the page lookups are plain arithmetic on that index. The
 * random pick and the unlock animation work on the tiles of the current page that are still
 * unowned.
 */
#include "game/shop/shop_element_container.h"

#include "game/frame/extensions.h"
#include "game/interface/gui_manager.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_panel.h"
#include "host/canvas.h"
#include "host/grid_layout.h"
#include "host/log.h"
#include "host/random.h"
#include "host/selectable.h"

#include <cmath>

namespace Halvorn {

namespace {

void Show(const host::Ref<host::Image>& image, bool on) {
  if (host::Image* i = image.Get()) i->GetGameObject().SetActive(on);
}

bool Shown(const host::Ref<host::Image>& image) {
  host::Image* i = image.Get();
  return i && i->GetGameObject().ActiveSelf();
}

// Both sides of the result are above zero, so callers may divide by them; a missing GuiManager or
// an unsized canvas gives the reference size.
host::Vector2 CanvasSizeNow() {
  if (GuiManager* gui = GuiManager::Instance()) {
    host::Vector2 size = gui->CanvasSize();
    if (size.x > 0.f && size.y > 0.f) return size;
  }
  return {1080.f, 1920.f};  // the reference screen
}

}  // namespace

// --- tile -----------------------------------------------------------------------------------

void ShopPanelElement::Load(ShopItemPtr item) {
  m_ShopItem = std::move(item);
  Refresh();
  // The percentage is written only here; Refresh updates the images but not this text, and a null
  // item shows "0%".
  if (host::Text* text = BonusText.Get())
    text->SetText(std::to_string(m_ShopItem ? m_ShopItem->BonusPercentage : 0) + "%");
  SetEnableBorder(false);
}

// Exactly one of Item, Preview and Qm is switched on: Item when owned, Preview when unowned but
// visible, Qm otherwise. The bonus badge is held back in the Qm state, even for an item with a
// bonus. A null item leaves the images as they were.
void ShopPanelElement::Refresh() {
  const Halvorn::ShopItem* item = m_ShopItem.get();
  if (!item) return;
  if (host::Image* i = Item.Get()) i->SetSprite(item->Icon);
  if (host::Image* i = Preview.Get()) i->SetSprite(item->Icon);
  const bool owned = item->IsOwned;
  const bool hidden = !owned && !item->IsVisible;
  Show(Item, owned);
  Show(Preview, !owned && item->IsVisible);
  Show(Qm, hidden);
  Show(Selected, item->IsEquipped);
  Show(BonusShape, !hidden && item->BonusPercentage > 0);
}

void ShopPanelElement::SetEnableBorder(bool on) { Show(Border, on); }

bool ShopPanelElement::BorderShown() const { return Shown(Border); }

void ShopPanelElement::ItemClick() {
  if (ShopPanel* panel = CurrentShopPanel()) panel->ItemSelected(m_ShopItem);
}

// --- grid -----------------------------------------------------------------------------------

void ShopElementContainer::CalculatePageItemCount() {
  const float width = CanvasSizeNow().x;
  host::Padding padding;
  // Used when there is no page template or it has no grid.
  host::Vector2 spacing{0.f}, cell{100.f};
  if (ElementParentPrefab) {
    // One measurement per process: build the page template asleep, read its grid, drop it.
    host::GameObject* probe = host::Instantiate(ElementParentPrefab, nullptr, false);
    if (auto* grid = probe->GetComponent<host::GridLayout>()) {
      padding = grid->GetPadding();
      spacing = grid->Spacing();
      cell = grid->CellSize();
    }
    host::DestroyImmediate(probe);
  }
  // c columns need only c - 1 gaps, so one spacing is added to the width before dividing. With
  // width 1080, side paddings of 20, spacing 20 and cells of 200 this is (1080 - 40 + 20) / 220 =
  // 4.8, so 4 columns.
  const float columns =
      std::floor((width - static_cast<float>(padding.left + padding.right) + spacing.x) / (spacing.x + cell.x));
  // At least one column, so that a narrow canvas still pages instead of dividing by zero.
  int c = 1;
  // The cap comes before the cast because converting a float too large for an int is undefined;
  // infinity and NaN keep the single column.
  if (std::isfinite(columns) && columns >= 1.f) c = columns > 1000.f ? 1000 : static_cast<int>(columns);
  // Two rows per page. CreateItems measures only while this is zero, so later grids reuse the
  // value.
  s_PageItemCount = 2 * c;
}

void ShopElementContainer::CreateItems(const std::vector<ShopItemPtr>& items) {
  if (!s_PageItemCount) CalculatePageItemCount();
  const int n = ItemsPerPage();
  const int c = static_cast<int>(items.size());
  // Rounds up: 17 items at 8 per page give 16 / 8 + 1 = 3 pages, and 16 items give 2. An empty
  // list still gets one empty page.
  const int pages = c > 0 ? (c - 1) / n + 1 : 1;

  host::Transform& self = GetTransform();
  host::SnapPager* pager = nullptr;
  if (HorizontalScrollPrefab) {
    host::GameObject* object = host::Instantiate(HorizontalScrollPrefab, &self);
    pager = object->GetComponent<host::SnapPager>();
  }
  if (!pager) {
    host::Log::Error("Shop grid: the pager template makes no pager");
    return;
  }
  m_HorizontalSnap = pager;
  host::PageIndicatorGroup* group = nullptr;
  if (ToggleParentPrefab) {
    host::GameObject* object = host::Instantiate(ToggleParentPrefab, &self);
    group = object->GetComponent<host::PageIndicatorGroup>();
  }
  m_ToggleParent = group;

  host::RectTransform* content = pager->Content();
  host::Transform* pageParent = content ? &content->GetTransform() : &pager->GetTransform();
  const host::Vector2 canvas = CanvasSizeNow();
  const float ratio = canvas.y / canvas.x;
  std::size_t next = 0;
  for (int p = 0; p < pages; ++p) {
    host::GameObject* page = ElementParentPrefab ? host::Instantiate(ElementParentPrefab, pageParent)
                                                 : host::CreateUiObject("Page", pageParent);
    // Tall screens get narrower side margins: 1080 x 2400 (2.22) uses 20, 1080 x 2520 (2.33) uses
    // 0, and up to 2.2 the template's padding stays.
    if (ratio > 2.2f) {
      if (auto* grid = page->GetComponent<host::GridLayout>()) {
        host::Padding padding = grid->GetPadding();
        padding.left = padding.right = ratio > 2.3f ? 0 : 20;
        grid->SetPadding(padding);
      }
    }
    if (group && TogglePrefab) host::Instantiate(TogglePrefab, &group->GetTransform());
    int onPage = n;
    // The last page takes the remainder, 17 % 8 = 1 tile; a remainder of 0 means a full page. For
    // an empty list that also yields n, and the check on next stops the loop.
    if (p == pages - 1) onPage = c % n == 0 ? n : c % n;
    for (int k = 0; k < onPage && next < items.size(); ++k, ++next) {
      if (!ShopElementPrefab) break;
      host::GameObject* tile = host::Instantiate(ShopElementPrefab, &page->GetTransform());
      auto* element = tile->GetComponent<ShopPanelElement>();
      if (!element) element = tile->AddComponent<ShopPanelElement>();
      element->Load(items[next]);
      m_ShopElements.push_back(element);
    }
  }
  // Runs after the pages have been added and before the indicators bind and the starting page is
  // set, as both depend on the finished pager.
  pager->Relayout();
  if (group) {
    group->Bind(pager);
    group->Refresh();
  }

  ShopItemPtr selection;
  for (const ShopItemPtr& item : items)
    if (item && item->IsEquipped) {
      selection = item;
      break;
    }
  // Has to follow the tile loop, since the border is given to a tile found in m_ShopElements. The
  // first equipped item wins; with none, the selection is cleared.
  SetSelectedShopItem(selection);
  if (selection) SetStartingScreen(selection);
}

void ShopElementContainer::ClearItems() {
  if (host::PageIndicatorGroup* group = m_ToggleParent.Get()) host::Destroy(&group->GetGameObject());
  if (host::SnapPager* pager = m_HorizontalSnap.Get()) host::Destroy(&pager->GetGameObject());
  m_ToggleParent.Reset();
  m_HorizontalSnap.Reset();
  // Must reset the selection: SetSelectedShopItem ignores an unchanged item, so rebuilding with
  // the same equipped item would leave its new tile without a border. It runs before the list is
  // cleared so that the old tile can still be found.
  SetSelectedShopItem(nullptr);
  m_ShopElements.clear();
}

void ShopElementContainer::SetSelectedShopItem(ShopItemPtr item) {
  if (item == m_SelectedShopItem) return;
  ShopItemPtr previous = std::move(m_SelectedShopItem);
  m_SelectedShopItem = std::move(item);
  OnSelectedShopItemChanged(previous, m_SelectedShopItem);
}

// Items are compared by pointer, and only the first tile showing an item gets the border. The old
// border goes off before the new one comes on.
void ShopElementContainer::OnSelectedShopItemChanged(const ShopItemPtr& previous, const ShopItemPtr& current) {
  auto first = [this](const ShopItemPtr& item) -> ShopPanelElement* {
    if (!item) return nullptr;
    for (const host::Ref<ShopPanelElement>& e : m_ShopElements)
      if (ShopPanelElement* tile = e.Get(); tile && tile->ShopItem() == item) return tile;
    return nullptr;
  };
  if (ShopPanelElement* tile = first(previous)) tile->SetEnableBorder(false);
  if (ShopPanelElement* tile = first(current)) tile->SetEnableBorder(true);
}

// Tile 9 at 8 per page is on page 1, counted from 0. This holds because pages are filled in order
// and a destroyed tile keeps its place as an empty handle. Returns -1 for a null or unlisted item,
// which the two callers below treat as nothing to do.
int ShopElementContainer::PageOfItem(const ShopItemPtr& item) const {
  if (!item) return -1;
  for (std::size_t k = 0; k < m_ShopElements.size(); ++k)
    if (ShopPanelElement* tile = m_ShopElements[k].Get(); tile && tile->ShopItem() == item)
      return static_cast<int>(k) / ItemsPerPage();
  return -1;
}

void ShopElementContainer::SetStartingScreen(const ShopItemPtr& item) {
  const int page = PageOfItem(item);
  if (page < 0) return;
  if (host::SnapPager* pager = Pager()) pager->SetStartingPage(page);
}

void ShopElementContainer::GoToScreen(const ShopItemPtr& item) {
  const int page = PageOfItem(item);
  if (page < 0) return;
  if (host::SnapPager* pager = Pager()) pager->GoToPage(page);
}

void ShopElementContainer::Refresh() {
  for (const host::Ref<ShopPanelElement>& e : m_ShopElements)
    if (ShopPanelElement* tile = e.Get()) tile->Refresh();
}

int ShopElementContainer::CurrentPage() const {
  if (host::PageIndicatorGroup* group = m_ToggleParent.Get(); group && group->Pager()) return group->CurrentPage();
  host::SnapPager* pager = Pager();
  return pager ? pager->CurrentPage() : 0;
}

int ShopElementContainer::PageCount() const {
  host::SnapPager* pager = Pager();
  return pager ? pager->PageCount() : 0;
}

std::vector<ShopPanelElement*> ShopElementContainer::UnownedTilesOfPage(int page, const ShopItemPtr& alsoThis) const {
  std::vector<ShopPanelElement*> tiles;
  const int n = ItemsPerPage();
  // Widened so that page * n cannot overflow an int; indices below zero or past the last tile are
  // left out.
  const long long begin = static_cast<long long>(page) * n;
  for (long long k = begin; k < begin + n && k < static_cast<long long>(m_ShopElements.size()); ++k) {
    if (k < 0) continue;
    ShopPanelElement* tile = m_ShopElements[static_cast<std::size_t>(k)].Get();
    // alsoThis lets a prize count even if it is already marked as owned; null adds nothing, as the
    // tile's item is known to be set.
    if (tile && tile->ShopItem() && (!tile->ShopItem()->IsOwned || tile->ShopItem() == alsoThis)) tiles.push_back(tile);
  }
  return tiles;
}

// Searches from the current page onwards and wraps around: with 3 pages and page 2 current the
// order is 2, 0, 1. It stays put when the current page still has an unowned tile, and returns
// false when no page has one.
bool ShopElementContainer::GoToNextRandomItemPage() {
  const int pages = PageCount();
  if (pages <= 0) return false;
  const int current = CurrentPage();
  for (int i = 0; i < pages; ++i) {
    const int page = (current + i) % pages;
    if (UnownedTilesOfPage(page).empty()) continue;
    if (page != current) Pager()->GoToPage(page);
    return true;
  }
  return false;
}

// Null when the current page has nothing left to win; calling GoToNextRandomItemPage first looks
// for a page that has.
ShopItemPtr ShopElementContainer::GetRandomAccessory() const {
  std::vector<ShopPanelElement*> tiles = UnownedTilesOfPage(CurrentPage());
  if (tiles.empty()) return nullptr;
  const int pick = host::Random::Range(0, static_cast<int>(tiles.size()));
  return tiles[static_cast<std::size_t>(pick)]->ShopItem();
}

std::vector<float> ShopElementContainer::RouletteWaits(int n) {
  std::vector<float> waits;
  if (n <= 0) return waits;
  const float start = 0.1f;
  // One item per page has no spread to share out (the formula divides by n*n - n = 0).
  const float increment = n > 1 ? (2.f - 0.1f * static_cast<float>(n)) * 2.f / static_cast<float>(n * n - n) : 0.f;
  for (int i = 0; i < n; ++i) waits.push_back(start + increment * static_cast<float>(i));
  return waits;
}

// The arguments are taken by value because the coroutine runs on after the caller's statement
// ends. finished, when given, is set at the end on every branch, including the one without tiles.
host::Routine ShopElementContainer::PlayUnlockAnimations(std::shared_ptr<bool> finished, ShopItemPtr prize) {
  std::vector<ShopPanelElement*> raw = UnownedTilesOfPage(CurrentPage(), prize);
  // Weak handles, since tiles can be destroyed during the waits.
  std::vector<host::Ref<ShopPanelElement>> tiles(raw.begin(), raw.end());
  Extensions::Shuffle(tiles);
  if (tiles.size() == 1) {
    co_await host::NextFrame{};
  } else if (!tiles.empty()) {
    const std::vector<float> waits = RouletteWaits(ItemsPerPage());
    for (std::size_t i = 0; i < waits.size(); ++i) {
      // The number of flashes is that of a full page, so fewer tiles are lit in turn repeatedly: 3
      // tiles and 8 waits give 0, 1, 2, 0, 1, 2, 0, 1. The border ends on a shuffled tile, not
      // necessarily on the prize.
      const host::Ref<ShopPanelElement>& tile = tiles[i % tiles.size()];
      if (ShopPanelElement* t = tile.Get()) t->SetEnableBorder(true);
      co_await host::Seconds{waits[i]};
      if (ShopPanelElement* t = tile.Get()) t->SetEnableBorder(false);
    }
  }
  if (finished) *finished = true;
}

}  // namespace Halvorn
