// The shop's model: the catalogue with every item's owned and equipped state (mirrored in the
// preference store), the random-unlock economy per shop tab, the watch-and-reward amount, and
// the 3D preview of one item on a turntable in front of the shop's own camera.
//
// One per game scene, reached through Instance(). Owning and equipping change the stored
// state, the tiles and the preview only; play does not show the equipped items.
#pragma once

#include "game/shop/shop_item.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/renderers.h"
#include "host/virtual_camera.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Halvorn {

class ShopPanel;

class ShopManager final : public host::Component {
 public:
  static constexpr std::int32_t kDefaultPrice = 600;
  static constexpr std::int32_t kDefaultPriceIncrease = 50;
  static constexpr float kDefaultWatchAndRewardCoinMultiplier = 2.f;
  // Degrees per second of game time the turntable turns by itself.
  static constexpr float kSpinSpeed = 40.f;

  // The scene's shop manager, or null.
  static ShopManager* Instance();

  // --- scene content ---------------------------------------------------------------------
  std::shared_ptr<Halvorn::ShopInventory> ShopInventory;
  std::vector<PlatformCategoryStyle> PlatformCategoryStyles;
  host::Ref<host::VirtualCamera> Camera;
  host::Ref<host::MeshRenderer> Stand;
  host::Ref<host::Transform> RotatorParent;
  host::Ref<host::MeshRenderer> BGPlane;

  // Raised on every preview of an item.
  host::Event<const ShopItemPtr&> PreviewItemChanged;

  bool IsShopOpen() const { return m_IsShopOpen; }
  // Acts on a change only; opening cuts to the shop camera, closing cuts back to the camera
  // that was live before it opened ("Main" when that one is gone), unless another camera
  // has been made live meanwhile.
  void SetIsShopOpen(bool open);
  bool MouseDownOnDummyArea() const { return m_MouseDownOnDummyArea; }
  void SetMouseDownOnDummyArea(bool down) { m_MouseDownOnDummyArea = down; }

  // Takes the unlock economy and the watch-and-reward multiplier from Config.
  void ReadRemoteConfig();
  // The start-up pass over the catalogue (runs before the first frame).
  void Initialize();

  // Moves the slot of the item's exact category to it (the caller sets its flag and saves).
  void EquipShopItem(const ShopItemPtr& item);
  void SetEquippedItem(std::string_view accessoryName);
  // Owns and stores the catalogue item of that name; false (logged) when there is none.
  bool SetOwnedItem(std::string_view accessoryName);
  // Items of the shown list that are owned and not initially owned.
  std::int32_t GetOwnedItemCount() const;
  // The next random unlock's price for this tab id (the default row's for a tab without an id
  // or with an id that has no row): the row's price plus its increase per item already bought
  // from the shown list. Always 0 .. int max.
  std::int32_t GetUnlockRandomPrice(std::optional<std::string_view> filterId) const;
  // The unlock price divided by the multiplier, truncated; 0 when that has no finite value
  // (a multiplier of 0).
  std::int32_t GetWatchAndRewardCoinPrice(std::optional<std::string_view> filterId) const;
  float WatchAndRewardCoinMultiplier() const { return m_WatchAndRewardCoinMultiplier; }
  // The price as float divided by the current multiplier, truncated toward zero and clamped
  // to the 32-bit range; 0 when it has no finite value.
  std::int32_t ToWatchAndReward(std::int32_t price) const;

  // Announces the item and puts it on the stand; none changes nothing.
  void PreviewItem(const ShopItemPtr& item);
  host::GameObject* CurrentPreviewObject() const { return m_CurrentPreviewObj.Get(); }

  ShopItemPtr GetShopItem(std::string_view uniqueName) const;
  ShopItemPtr GetEquippedItem(ShopItemCategory category) const;
  bool IsEquipped(std::string_view accessoryName) const;
  bool IsOwned(std::string_view accessoryName) const;
  bool IsAllOwned() const;
  // Grants a random unowned item (a random category group, its first item); none when all
  // are owned. Does not equip.
  ShopItemPtr GetGiftBoxItem();
  void OnEquipShopItem(const ShopItemPtr&) {}

  const ShopUnlockData& DefaultUnlockData() const { return m_DefaultUnlockData; }
  const std::map<std::string, ShopUnlockData, std::less<>>& UnlockDataCollection() const {
    return m_UnlockDataCollection;
  }
  // The catalogue in catalogue order.
  const std::vector<ShopItemPtr>& Items() const { return m_ItemOrder; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnIsShopOpenChanged();
  void OnRemoteConfigReady() { ReadRemoteConfig(); }

  bool m_IsShopOpen = false;
  bool m_MouseDownOnDummyArea = false;
  bool m_Initialized = false;
  host::Ref<host::GameObject> m_CurrentPreviewObj;
  host::Ref<host::VirtualCamera> m_CameraBeforeShop;
  std::map<std::string, ShopItemPtr, std::less<>> m_ShopItems;
  std::vector<ShopItemPtr> m_ItemOrder;
  std::map<ShopItemCategory, ShopItemPtr> m_EquippedItems;
  ShopUnlockData m_DefaultUnlockData{kDefaultPrice, kDefaultPriceIncrease};
  std::map<std::string, ShopUnlockData, std::less<>> m_UnlockDataCollection;
  float m_WatchAndRewardCoinMultiplier = kDefaultWatchAndRewardCoinMultiplier;
  host::Subscription m_ConfigSubscription;
};

// The shop screen of the scene's UI manager, or null.
ShopPanel* CurrentShopPanel();

}  // namespace Halvorn
