// The shop's catalogue records: item categories, one item, the catalogue, a price row of the
// random unlock and one look of the preview stand.
//
// Items are shared by pointer: the manager's tables, the tabs' lists, the grid tiles and the
// game manager's last gift all see the same record, so an ownership change shows everywhere.
#pragma once

#include "host/graphic.h"
#include "host/material.h"
#include "host/object.h"
#include "host/renderers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Transform;
}

namespace Halvorn {

// Bit flags. An item's whole value keys its equipped slot and its stand style; a category
// tab keeps the items that hold all of the tab's bits.
enum class ShopItemCategory : std::int32_t {
  Category1 = 1,
  Category2 = 2,
  Category3 = 4,
  CategoryCombine = 7,
};

constexpr std::int32_t ToBits(ShopItemCategory c) { return static_cast<std::int32_t>(c); }

// The flags text: a named value by its name, otherwise the names of the set bits in
// ascending order joined by ", ", "0" for no bit; bits without a name are written as the
// whole number.
std::string CategoryText(ShopItemCategory category);

class ShopItem {
 public:
  std::string UniqueName;
  std::string Title;
  std::int32_t BonusPercentage = 0;
  host::SpritePtr Icon;
  ShopItemCategory ItemCategory = ShopItemCategory::Category1;
  bool InitiallyOwned = false;
  bool IsVisible = true;
  std::int32_t UnlockLevel = 0;
  // Names of prefabs (host::Prefabs); empty for none.
  std::string PreviewPrefab;
  std::string InGamePrefab;

  // Run-time state, set at start from the preference store.
  bool IsOwned = false;
  bool IsEquipped = false;
};

using ShopItemPtr = std::shared_ptr<ShopItem>;

struct ShopInventory {
  std::vector<ShopItemPtr> Items;

  // Reads a catalogue: {"Items":[{"UniqueName":..., "Title":..., "BonusPercentage":...,
  // "Icon":..., "ItemCategory":..., "InitiallyOwned":..., "IsVisible":..., "UnlockLevel":...,
  // "PreviewPrefab":..., "InGamePrefab":...}]}. The icon is a name handed to iconFor.
  // An entry without a name, or repeating an earlier name, is left out with a logged error;
  // text that does not parse gives none (logged).
  using IconLookup = std::function<host::SpritePtr(std::string_view)>;
  static std::optional<ShopInventory> FromJson(std::string_view text, const IconLookup& iconFor = {});
};

struct ShopUnlockData {
  std::int32_t Price = 600;
  std::int32_t PriceIncrease = 50;
};

struct PlatformCategoryStyle {
  ShopItemCategory Category = ShopItemCategory::Category1;
  host::Ref<host::Transform> Parent;
  std::shared_ptr<host::Material> StandMaterial;  // none: the stand keeps its material
  std::shared_ptr<host::Material> BGMaterial;     // none: the backdrop keeps its material
};

}  // namespace Halvorn
