/*
 * Holds the run-time truth about items and keeps it in step with the stored lists of owned and
 * equipped names. Awake publishes the instance and takes the price rows from the configuration;
 * Start then walks the catalogue once, sets the flags, fills the equipped slots and hands the
 * finished list to the shop screen. Prices depend on both the configured row and the items bought
 * in the list being shown. The camera switch and the preview model are separate state that does
 * not touch ownership.
 */
#include "game/shop/shop_manager.h"

#include "game/frame/config.h"
#include "game/frame/extensions.h"
#include "game/frame/game_manager.h"
#include "game/frame/layer.h"
#include "game/frame/registry.h"
#include "game/interface/camera_manager.h"
#include "game/interface/gui_manager.h"
#include "game/shop/shop_filter.h"
#include "game/shop/shop_panel.h"
#include "host/log.h"
#include "host/math.h"
#include "host/random.h"
#include "host/resources.h"
#include "host/time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Halvorn {

namespace {
host::Ref<ShopManager> g_Instance;

// A price is never below 0 (an unlock must not pay out) nor above the int range.
std::int32_t PriceInRange(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

// Each field falls back by itself: an entry with only a Price of 900 gives 900 and an increase of
// 50.
ShopUnlockData RowOf(const std::optional<UnlockRandomEconomyItem>& entry) {
  ShopUnlockData row;  // the fixed 600 and 50, never the default row's values
  if (entry) {
    if (entry->Price) row.Price = *entry->Price;
    if (entry->PriceIncrease) row.PriceIncrease = *entry->PriceIncrease;
  }
  return row;
}
}  // namespace

ShopManager* ShopManager::Instance() { return g_Instance.Get(); }

ShopPanel* CurrentShopPanel() {
  GuiManager* gui = GuiManager::Instance();
  return gui ? dynamic_cast<ShopPanel*>(gui->ShopPanel.Get()) : nullptr;
}

void ShopManager::Awake() {
  g_Instance = this;
  m_DefaultUnlockData = {kDefaultPrice, kDefaultPriceIncrease};
  Config& config = Config::Instance();
  // Subscribing and then testing the flag covers both orders: a configuration that is ready
  // already is read now, a later one through the event.
  m_ConfigSubscription = config.OnRemoteConfigInited.Subscribe(this, [this] { OnRemoteConfigReady(); });
  if (config.RemoteConfigInited) ReadRemoteConfig();
}

void ShopManager::Start() { Initialize(); }

void ShopManager::OnDestroy() {
  // The subscribed callback captures this, so it must not outlive the component.
  m_ConfigSubscription.Release();
  // A newer manager may already have taken the place in its own Awake; only the current holder
  // clears it.
  if (g_Instance.Get() == this) g_Instance.Reset();
}

void ShopManager::Update() {
  if (m_MouseDownOnDummyArea) return;
  host::Transform* rotator = RotatorParent.Get();
  if (!rotator) return;
  // Scaled by frame time, so the speed does not depend on the frame rate: 0.05 s gives 2 degrees,
  // and a full turn takes 9 s.
  const float degrees = kSpinSpeed * host::Time::DeltaTime();
  if (degrees == 0.f || !std::isfinite(degrees)) return;
  rotator->SetLocalRotation(rotator->LocalRotation() * host::EulerDegrees(0.f, degrees, 0.f));
}

void ShopManager::SetIsShopOpen(bool open) {
  if (m_IsShopOpen == open) return;
  m_IsShopOpen = open;
  OnIsShopOpenChanged();
}

void ShopManager::OnIsShopOpenChanged() {
  CameraManager* cameras = CameraManager::Instance();
  if (!cameras) return;
  host::VirtualCamera* shopCamera = Camera.Get();
  if (m_IsShopOpen) {
    // The view the game's state was using, to go back to on closing.
    if (cameras->CurrentVirtualCamera() != shopCamera) m_CameraBeforeShop = cameras->CurrentVirtualCamera();
    cameras->ChangeCamera(shopCamera, 0.f);
    return;
  }
  // Closing cuts back to the game's view, as opening cut away from it. A camera change made
  // while the shop was open (a level load, say) already left the shop's view: keep that one.
  host::VirtualCamera* before = m_CameraBeforeShop.Get();
  // Forgotten before the early return below, so a later closing cannot go back to a camera
  // remembered from an earlier opening.
  m_CameraBeforeShop.Reset();
  if (!shopCamera || cameras->CurrentVirtualCamera() != shopCamera) return;
  if (before && !before->IsDestroying())
    cameras->ChangeCamera(before, 0.f);
  else
    cameras->ChangeToMainCamera(0.f);
}

void ShopManager::ReadRemoteConfig() {
  const Config& config = Config::Instance();
  std::shared_ptr<const UnlockRandomEconomy> economy = config.GetUnlockRandomEconomy();
  m_DefaultUnlockData = RowOf(economy ? economy->Default : std::nullopt);
  // The rows are rebuilt from nothing, so an id absent from the new economy falls back to the
  // default row. The multiplier below differs: without a configured value it keeps the one it had.
  m_UnlockDataCollection.clear();
  if (economy && economy->Items) {
    for (const auto& [id, entry] : *economy->Items) m_UnlockDataCollection[id] = RowOf(entry);
  }
  if (std::optional<float> multiplier = config.GetWatchAndRewardCoinMultiplier())
    m_WatchAndRewardCoinMultiplier = *multiplier;
}

void ShopManager::Initialize() {
  if (m_Initialized) return;
  m_Initialized = true;
  m_ShopItems.clear();
  m_ItemOrder.clear();
  if (ShopInventory) {
    for (const ShopItemPtr& item : ShopInventory->Items) {
      if (!item) continue;
      if (m_ShopItems.count(item->UniqueName)) {
        // The name is the key of the stored lists; a second item under it would share them.
        host::Log::ErrorF("Shop: the item name {} is used twice; the later item is left out", host::Log::Quote(item->UniqueName));
        continue;
      }
      const bool equipped = Registry::IsEquippedAccessory(item->UniqueName);
      const bool owned = Registry::IsOwnedAccessory(item->UniqueName);
      m_ShopItems[item->UniqueName] = item;
      m_ItemOrder.push_back(item);
      // True only until the name is in the stored owned list. On later starts the other branch
      // runs, so an initially owned item the player has swapped out is not equipped again.
      if (item->InitiallyOwned && !owned) {
        Registry::AddToOwnedAccessories(item->UniqueName);
        Registry::AddToEquippedAccessories(item->UniqueName);
        EquipShopItem(item);
        item->IsOwned = true;
        item->IsEquipped = true;
      } else {
        item->IsOwned = owned;
        if (equipped) {
          // If two items of one category are both stored as equipped, the later one in the
          // catalogue wins: EquipShopItem clears the earlier one's flag and stored entry.
          EquipShopItem(item);
          item->IsEquipped = true;
        } else {
          item->IsEquipped = false;
        }
      }
    }
  }
  Registry::Save();
  // The screen gets the list only after the flags are settled, with nulls and repeated names
  // already left out.
  if (ShopPanel* panel = CurrentShopPanel()) panel->Initialize(m_ItemOrder);
}

// Slots are keyed by the whole category value, so a CategoryCombine item (7) does not push out a
// Category1 item (1). The previous holder loses its flag and stored entry even when it is the same
// item, which is why callers set the new item's flag afterwards.
void ShopManager::EquipShopItem(const ShopItemPtr& item) {
  if (!item) return;
  auto it = m_EquippedItems.find(item->ItemCategory);
  if (it != m_EquippedItems.end()) {
    if (it->second) {
      it->second->IsEquipped = false;
      Registry::RemoveFromEquippedAccessories(it->second->UniqueName);
    }
    m_EquippedItems.erase(it);
  }
  m_EquippedItems[item->ItemCategory] = item;
}

void ShopManager::SetEquippedItem(std::string_view accessoryName) {
  ShopItemPtr item = GetShopItem(accessoryName);
  if (!item) return;
  // The slot moves first, so equipping the item that already holds it keeps it equipped.
  EquipShopItem(item);
  item->IsEquipped = true;
  Registry::AddToEquippedAccessories(item->UniqueName);
  Registry::Save();
}

bool ShopManager::SetOwnedItem(std::string_view accessoryName) {
  ShopItemPtr item = GetShopItem(accessoryName);
  if (!item) {
    host::Log::ErrorF("shop: no item named {} in the catalogue, nothing is owned", host::Log::Quote(accessoryName));
    return false;
  }
  item->IsOwned = true;
  Registry::AddToOwnedAccessories(item->UniqueName);
  Registry::Save();
  return true;
}

std::int32_t ShopManager::GetOwnedItemCount() const {
  ShopPanel* panel = CurrentShopPanel();
  ShopFilter* filter = panel ? panel->ActiveFilter() : nullptr;
  if (!filter) return 0;
  std::int32_t count = 0;
  // Counts in the active tab's list only, so the same price row can give different prices under
  // different tabs. Initially owned items were not bought and do not raise the price.
  for (const ShopItemPtr& item : filter->GetItems())
    if (item && item->IsOwned && !item->InitiallyOwned) ++count;
  return count;
}

std::int32_t ShopManager::GetUnlockRandomPrice(std::optional<std::string_view> filterId) const {
  auto it = filterId ? m_UnlockDataCollection.find(*filterId) : m_UnlockDataCollection.end();
  const ShopUnlockData& row = it != m_UnlockDataCollection.end() ? it->second : m_DefaultUnlockData;
  // With the default row and 3 bought items this is 600 + 50 * 3 = 750. The 64-bit arithmetic
  // keeps a large increase from overflowing before the result is clamped.
  return PriceInRange(static_cast<std::int64_t>(row.Price) +
                  static_cast<std::int64_t>(row.PriceIncrease) * GetOwnedItemCount());
}

std::int32_t ShopManager::ToWatchAndReward(std::int32_t price) const {
  // A price of 750 with the multiplier 2 gives 375; 751 gives 375.5, cut to 375. Dividing by 0
  // gives infinity or NaN, caught by the next line.
  const float amount = static_cast<float>(price) / m_WatchAndRewardCoinMultiplier;
  if (!std::isfinite(amount)) return 0;
  const float t = std::trunc(amount);
  // 2147483520 is the largest float below 2^31. The limits are tested before the cast because
  // converting a float outside the int range is undefined.
  if (t >= 2147483520.f) return std::numeric_limits<std::int32_t>::max();
  if (t <= -2147483648.f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(t);
}

std::int32_t ShopManager::GetWatchAndRewardCoinPrice(std::optional<std::string_view> filterId) const {
  return ToWatchAndReward(GetUnlockRandomPrice(filterId));
}

void ShopManager::PreviewItem(const ShopItemPtr& item) {
  if (!item) return;
  // Raised before the style lookup, so listeners hear of the item even when its category has no
  // style and the stand stays as it was.
  PreviewItemChanged.Invoke(item);
  const PlatformCategoryStyle* style = nullptr;
  for (const PlatformCategoryStyle& s : PlatformCategoryStyles)
    if (s.Category == item->ItemCategory) {
      style = &s;
      break;
    }
  if (!style) return;
  // The old model goes before the new one is looked up, so an item without a preview prefab, or
  // with an unknown one, leaves the stand empty.
  if (host::GameObject* current = m_CurrentPreviewObj.Get()) host::Destroy(current);
  m_CurrentPreviewObj.Reset();
  if (!item->PreviewPrefab.empty()) {
    if (const host::Prefab* prefab = host::Prefabs::Find(item->PreviewPrefab)) {
      host::GameObject* model = host::Instantiate(*prefab);
      host::Transform& t = model->GetTransform();
      // Read before parenting and written back as the local scale below, replacing whatever scale
      // parenting left. The model therefore keeps its authored proportions relative to the stand's
      // parent.
      const host::Vector3 authoredScale = t.LossyScale();
      t.SetParent(style->Parent.Get(), true);
      t.SetLocalPosition(host::Vector3(0.f));
      t.SetLocalEulerAngles(host::Vector3(0.f));
      t.SetLocalScale(authoredScale);
      // Applied to the whole hierarchy, since child objects carry layers of their own.
      Extensions::SetLayerRecursively(*model, static_cast<int>(Layer::ShopPlatform));
      m_CurrentPreviewObj = model;
    } else {
      host::Log::ErrorF("Shop: no preview model {} for item {}", host::Log::Quote(item->PreviewPrefab), host::Log::Quote(item->UniqueName));
    }
  }
  if (style->StandMaterial) {
    if (host::MeshRenderer* stand = Stand.Get()) stand->SetSharedMaterial(style->StandMaterial);
  }
  if (style->BGMaterial) {
    if (host::MeshRenderer* bg = BGPlane.Get()) bg->SetSharedMaterial(style->BGMaterial);
  }
}

ShopItemPtr ShopManager::GetShopItem(std::string_view uniqueName) const {
  auto it = m_ShopItems.find(uniqueName);
  return it != m_ShopItems.end() ? it->second : nullptr;
}

ShopItemPtr ShopManager::GetEquippedItem(ShopItemCategory category) const {
  auto it = m_EquippedItems.find(category);
  return it != m_EquippedItems.end() ? it->second : nullptr;
}

bool ShopManager::IsEquipped(std::string_view accessoryName) const {
  ShopItemPtr item = GetShopItem(accessoryName);
  return item && item->IsEquipped;
}

bool ShopManager::IsOwned(std::string_view accessoryName) const {
  ShopItemPtr item = GetShopItem(accessoryName);
  return item && item->IsOwned;
}

bool ShopManager::IsAllOwned() const {
  for (const ShopItemPtr& item : m_ItemOrder)
    if (!item->IsOwned) return false;
  // An empty catalogue also counts as all owned.
  return true;
}

ShopItemPtr ShopManager::GetGiftBoxItem() {
  std::vector<std::pair<ShopItemCategory, std::vector<ShopItemPtr>>> groups;
  for (const ShopItemPtr& item : m_ItemOrder) {
    if (item->IsOwned) continue;
    // Groups form in catalogue order by exact category value, so the front of each group is its
    // earliest unowned item.
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == item->ItemCategory; });
    if (it == groups.end()) groups.push_back({item->ItemCategory, {item}});
    else it->second.push_back(item);
  }
  if (groups.empty()) return nullptr;
  // The draw is over categories, not items: with five unowned items in one category and one in
  // another, each category has an even chance.
  const int pick = host::Random::Range(0, static_cast<int>(groups.size()));
  ShopItemPtr item = groups[static_cast<std::size_t>(pick)].second.front();
  // Ownership is set and saved before the game manager learns of the gift, so it receives a record
  // that already reads as owned.
  SetOwnedItem(item->UniqueName);
  if (GameManager* gm = GameManager::Instance()) gm->SetLastReceivedGift(item);
  return item;
}

}  // namespace Halvorn
