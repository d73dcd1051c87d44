#include "game/shop/shop_panel.h"

#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/frame/utility.h"
#include "game/shop/shop_analytics.h"
#include "game/shop/shop_manager.h"
#include "host/log.h"

#include <fmt/format.h>

#include <utility>

namespace Halvorn {

namespace {
void SetShown(const host::Ref<host::GameObject>& object, bool on) {
  if (host::GameObject* o = object.Get()) o->SetActive(on);
}
void SetShown(const host::Ref<host::Text>& text, bool on) {
  if (host::Text* t = text.Get()) t->GetGameObject().SetActive(on);
}
}  // namespace

void ShopPanel::OnDestroy() {
  m_PreviewSubscription.Release();
  if (m_YouNeedMoreSequence.IsActive()) m_YouNeedMoreSequence.Kill(false);
}

void ShopPanel::Initialize(const std::vector<ShopItemPtr>& items) {
  if (ShopManager* shop = ShopManager::Instance()) {
    host::Ref<ShopPanel> self(this);
    m_PreviewSubscription = shop->PreviewItemChanged.Subscribe(this, [self](const ShopItemPtr& item) {
      if (ShopPanel* panel = self.Get()) panel->OnPreviewItemChanged(item);
    });
  }
  for (const host::Ref<ShopFilter>& filter : Filters)
    if (ShopFilter* f = filter.Get()) f->Initialize(items, nullptr);
}

void ShopPanel::Open() {
  GetGameObject().SetActive(true);
  ShopAnalytics::SendShopOpen();
  SetShown(YouNeedMoreText, false);
  SetShown(IgnoreClickImage, false);
  ShopFilter* target = nullptr;
  GameManager* gm = GameManager::Instance();
  if (ShopItemPtr gift = gm ? gm->LastReceivedGift() : nullptr) {
    for (const host::Ref<ShopFilter>& filter : Filters)
      if (ShopFilter* f = filter.Get())
        if ((target = f->GetMatchedFilterInSubs(gift))) break;
  }
  if (!target) {
    for (const host::Ref<ShopFilter>& filter : Filters)
      if ((target = filter.Get())) break;
  }
  if (target) target->SetIsActive(true);
  FilterSelected();
}

void ShopPanel::Close() {
  GetGameObject().SetActive(false);
  ShopAnalytics::SendShopClose();
  SetShown(IgnoreClickImage, false);
  for (const host::Ref<ShopFilter>& filter : Filters)
    if (ShopFilter* f = filter.Get(); f && f->IsActive()) f->SetIsActive(false);
}

void ShopPanel::SetShopOpen(bool open) {
  if (ShopManager* shop = ShopManager::Instance()) shop->SetIsShopOpen(open);
}

void ShopPanel::SetActiveFilter(ShopFilter* filter) {
  ShopFilter* previous = m_ActiveFilter.Get();
  if (previous == filter) return;
  m_ActiveFilter = filter;
  OnActiveFilterChanged(previous, filter);
}

void ShopPanel::OnActiveFilterChanged(ShopFilter* previous, ShopFilter* /*current*/) {
  if (previous && previous->IsActive()) previous->SetIsActive(false);
}

void ShopPanel::FilterSelected() {
  UpdateElementContainer(nullptr);
  UpdateButtonsText();
  if (ShopManager* shop = ShopManager::Instance())
    if (ShopElementContainer* grid = ElementContainer.Get()) shop->PreviewItem(grid->SelectedShopItem());
}

void ShopPanel::UpdateElementContainer(const ShopItemPtr& focusItem) {
  ShopElementContainer* grid = ElementContainer.Get();
  if (!grid) return;
  grid->ClearItems();
  ShopFilter* filter = ActiveFilter();
  if (!filter) return;
  grid->CreateItems(filter->GetItems());
  if (focusItem) grid->SetStartingScreen(focusItem);
}

void ShopPanel::UpdateButtonsText() {
  ShopFilter* filter = ActiveFilter();
  if (!filter) return;
  if (host::Text* t = UnlockText.Get()) t->SetText(fmt::format("{}<sprite index=0>", filter->GetUnlockRandomPrice()));
  if (host::Text* t = WatchWinText.Get())
    t->SetText(fmt::format("+{}<sprite index=0 tint=1>", filter->GetWatchAndRewardCoinPrice()));
}

void ShopPanel::ItemSelected(const ShopItemPtr& shopItem) {
  ShopElementContainer* grid = ElementContainer.Get();
  if (!grid || !shopItem) return;
  ShopManager* shop = ShopManager::Instance();
  if (shopItem->IsOwned) {
    grid->SetSelectedShopItem(shopItem);
    if (!shopItem->IsEquipped && shop) {
      shop->SetEquippedItem(shopItem->UniqueName);
      grid->Refresh();
    }
  } else if (shopItem->IsVisible) {
    grid->SetSelectedShopItem(shopItem);
  } else {
    return;
  }
  if (shop) shop->PreviewItem(shopItem);
}

void ShopPanel::AnimateYouNeedMore(const std::string& text) {
  host::Text* label = YouNeedMoreText.Get();
  if (!label) return;
  label->GetGameObject().SetActive(true);
  label->SetText(text);
  if (m_YouNeedMoreSequence.IsActive()) m_YouNeedMoreSequence.Kill(false);
  host::RectTransform& rect = label->GetRectTransform();
  label->SetAlpha(1.f);
  rect.SetAnchoredPosition({0.f, 0.f});
  m_YouNeedMoreSequence = host::Tweens::NewSequence();
  m_YouNeedMoreSequence.Append(host::Tweens::AnchoredPositionY(rect, kYouNeedMoreRise, 1.f));
  m_YouNeedMoreSequence.Join(host::Tweens::Fade(*label, 0.f, 2.5f));
}

void ShopPanel::OnPreviewItemChanged(const ShopItemPtr& shopItem) {
  if (!shopItem) return;
  if (host::Text* name = NameText.Get()) {
    const bool blank = Utility::IsBlank(shopItem->Title);
    name->GetGameObject().SetActive(!blank);
    if (!blank) name->SetText(Utility::ToUpperInvariant(shopItem->Title));
  }
  if (host::Text* bonus = BonusText.Get()) {
    const bool shown = shopItem->BonusPercentage > 0;
    bonus->GetGameObject().SetActive(shown);
    if (shown) bonus->SetText(std::to_string(shopItem->BonusPercentage) + "% BONUS CASH");
  }
}

void ShopPanel::UnlockClick() {
  // The click blocker keeps a second press out while an unlock runs; this guard keeps the
  // routine single even when the press comes from code.
  if (m_Unlocking) return;
  StartRoutine(UnlockRandomInternal());
}

void ShopPanel::ExitClick() {
  if (m_Unlocking) return;
  if (GuiManager* gui = GuiManager::Instance()) gui->CloseShop();
}

void ShopPanel::WatchWinSuccess() {
  ShopFilter* filter = ActiveFilter();
  if (!filter) return;
  GeneralManager::Instance()->UpdateMoneyDiff(filter->GetWatchAndRewardCoinPrice(), true);
}

void ShopPanel::OnDisable() {
  // Hidden or destroyed while the roulette runs (the routine ends with the panel): the item
  // is paid for and owned, so the rest of the hand-over happens now, without the screen.
  if (m_PendingItem) HandOverPrize(false);
}

void ShopPanel::HandOverPrize(bool withScreen) {
  ShopItemPtr item = std::exchange(m_PendingItem, nullptr);
  m_Unlocking = false;
  SetShown(IgnoreClickImage, false);
  if (!item) return;
  ShopManager* shop = ShopManager::Instance();
  if (withScreen) {
    ItemSelected(item);
  } else if (shop && !item->IsEquipped) {
    shop->SetEquippedItem(item->UniqueName);
  }
  if (GameManager* gm = GameManager::Instance()) gm->SetLastReceivedGift(item);
  ShopAnalytics::SendShopItemBuy(CategoryText(item->ItemCategory), item->UniqueName);
  if (!withScreen) return;
  if (ShopElementContainer* grid = ElementContainer.Get()) grid->Refresh();
  UpdateButtonsText();
}

host::Routine ShopPanel::UnlockRandomInternal() {
  ShopElementContainer* grid = ElementContainer.Get();
  ShopFilter* filter = ActiveFilter();
  if (!grid || !filter || !ShopManager::Instance()) co_return;
  if (!grid->GoToNextRandomItemPage()) {
    AnimateYouNeedMore(kNoMoreItemText);
    co_return;
  }
  const std::int32_t price = filter->GetUnlockRandomPrice();
  GeneralManager* general = GeneralManager::Instance();
  if (general->Money() < price) {
    AnimateYouNeedMore(kYouNeedMoreText);
    co_return;
  }
  // Pick the prize before paying, so money is taken only when an item will be handed over.
  ShopItemPtr item = grid->GetRandomAccessory();
  if (!item) {
    AnimateYouNeedMore(kNoMoreItemText);
    co_return;
  }
  // Owned and stored first, then paid and stored, in this frame: no stored state, whatever
  // frame of the roulette the game is paused, killed or quit in, has the money gone and the
  // item not owned. The price is 0 .. int max and the balance covers it, so the payment goes
  // through; the roulette that follows only decorates.
  // An item the catalogue does not know cannot be handed over: then nothing is paid.
  if (!ShopManager::Instance()->SetOwnedItem(item->UniqueName)) co_return;
  general->UpdateMoneyDiff(-static_cast<std::int64_t>(price), true);

  m_Unlocking = true;
  m_PendingItem = item;
  SetShown(IgnoreClickImage, true);
  grid->SetSelectedShopItem(nullptr);
  auto finished = std::make_shared<bool>(false);
  host::Ref<ShopElementContainer> gridRef(grid);
  grid->StartRoutine(grid->PlayUnlockAnimations(finished, item));
  // The roulette ends by itself; should the grid go away mid-run, the prize is handed over
  // all the same (it is paid for).
  while (!*finished && gridRef) co_await host::NextFrame{};
  if (m_PendingItem) HandOverPrize(true);
}

}  // namespace Halvorn
