// The shop of the game scene: the stage with the turntable, the stand, the backdrop and the
// shop's own camera; the shop manager with the catalogue and one stand look per category;
// and the shop screen on the game UI's canvas, laid out for a 1080 x 1920 reference: the
// preview's name and bonus at the top, the three category tabs, the paged grid of tiles with
// its page dots, and the unlock and watch-and-reward buttons at the bottom.
#pragma once

#include "game/interface/gui_manager.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_panel.h"

#include <memory>

namespace Halvorn {

namespace ShopScreenNames {
inline constexpr const char* kPanel = "ShopPanel";
inline constexpr const char* kUnlockButton = "UnlockButton";
inline constexpr const char* kWatchButton = "WatchButton";
inline constexpr const char* kExitButton = "ExitButton";
inline constexpr const char* kDragArea = "DragArea";
inline constexpr const char* kIgnoreClick = "IgnoreClick";
inline constexpr const char* kStage = "ShopStage";
inline constexpr const char* kResourceName = "ShopInventory";
}  // namespace ShopScreenNames

// Reads the catalogue resource "ShopInventory" with the cosmetics' icons; an empty catalogue
// (logged) when it is missing or broken.
std::shared_ptr<ShopInventory> LoadShopInventory();

// The grid's templates for the shop screen: a page of 300 x 300 cells in three columns, the
// tile, the pager, the dot row and one dot.
void SetShopGridTemplates(ShopElementContainer& grid);

// Builds the stage, the manager and the screen (in its own construction scope) and hands the
// screen to the UI manager; none for the inventory loads the catalogue resource. Registers
// the cosmetics' preview models when they are not registered yet.
ShopManager* BuildShop(GuiManager& gui, std::shared_ptr<ShopInventory> inventory = nullptr);

}  // namespace Halvorn
