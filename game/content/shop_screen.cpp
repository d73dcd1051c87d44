/*
 * Builds the whole shop in code: a small 3D stage with its own camera, and a panel on the gui's
 * canvas with tabs, a paged item grid, buttons and messages. BuildShop is the way in: it makes the
 * stage, hands its parts and the inventory to a ShopManager, then builds the panel and gives it to
 * the gui. Button clicks pass through references that are checked for null before they reach
 * ShopPanel or ShopPanelElement, which do the actual work. Heights and widths are worked out on
 * the 1080x1920 reference and lean on one another, so moving one control means checking its
 * neighbours.
 */
#include "game/content/shop_screen.h"

#include "game/content/cosmetics.h"
#include "game/content/ui_build.h"
#include "game/content/ui_sprites.h"
#include "game/shop/shop_dummy_rotator.h"
#include "game/shop/shop_element_container.h"
#include "game/shop/shop_filter.h"
#include "host/canvas.h"
#include "host/font.h"
#include "host/grid_layout.h"
#include "host/log.h"
#include "host/material.h"
#include "host/mesh.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "host/selectable.h"
#include "host/snap_pager.h"
#include "host/text.h"
#include "host/virtual_camera.h"

#include <string>

namespace Halvorn {

namespace {

using host::Color;
using host::Vector2;
using host::Vector3;

namespace Palette {
const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kInk{0.12f, 0.14f, 0.26f, 1.f};
const Color kCard{0.96f, 0.97f, 1.f, 1.f};
const Color kTile{0.86f, 0.89f, 0.97f, 1.f};
const Color kTab{0.72f, 0.76f, 0.88f, 1.f};
const Color kOrange{1.f, 0.58f, 0.12f, 1.f};
const Color kGreen{0.18f, 0.78f, 0.34f, 1.f};
const Color kBlue{0.22f, 0.52f, 0.96f, 1.f};
const Color kRed{0.92f, 0.26f, 0.24f, 1.f};
const Color kPill{0.05f, 0.07f, 0.16f, 0.55f};
// Black at 22 percent, used under both the tiles and the buttons so that their shadows match.
const Color kShadow{0.f, 0.f, 0.f, 0.22f};
const Color kGold{1.f, 0.84f, 0.2f, 1.f};
}  // namespace Palette

// Grid geometry: three 300-unit columns with 20 between them fill 940 of the 1080 width.
constexpr float kCell = 300.f;
constexpr float kSpacing = 20.f;
// 70 + 940 + 70 is exactly 1080: at the reference width a page has room for three columns and
// nothing to spare, so a larger padding would cost a column.
constexpr int kSidePadding = 70;
// Two rows of tiles with one gap, plus the page's padding of 10 above and 10 below: 640.
constexpr float kGridHeight = 2.f * kCell + kSpacing + 20.f;
// The top bar: the exit button, 65 below the top of the 1080x1920 reference and 130 tall, and
// the balance beside it, which ends 190 below the top.
constexpr float kExitTop = 65.f;
constexpr float kExitSize = 130.f;
constexpr float kTopBarBottom = 1920.f - kExitTop - kExitSize;
// Heights above the bottom of the texts over the card (which ends at 1100): the bonus just
// above the card, the name above it, and the refusal's start just above the name's glyphs.
// The refusal rises 400 and fades where it stops: its whole way lies in the band between the
// name and the top bar, with a margin under the bar.
constexpr float kBonusY = 1096.f;
constexpr float kNameY = 1150.f;
constexpr float kMessageY = 1232.f;
constexpr float kMessageH = 74.f;
// Taken from ShopPanel, so the band built here and the distance of the rise stay the same number.
constexpr float kMessageRise = ShopPanel::kYouNeedMoreRise;
// With a rise of 400 the text's top ends at 1232 + 74 + 400 = 1706, and the limit is 1725 - 15 =
// 1710. Only 4 units are left, so a small change to any of these heights stops the build.
static_assert(kMessageY + kMessageH + kMessageRise <= kTopBarBottom - 15.f, "the refusal would rise into the top bar");
const Color kMessageRed{0.93f, 0.1f, 0.1f, 1.f};

// Built on the first call and shared by every label after that. The coin is the only sprite, so it
// has index 0, the index that the sprite tags in the price texts use.
std::shared_ptr<host::SpriteSheet> MoneySheet() {
  static std::shared_ptr<host::SpriteSheet> sheet = [] {
    auto s = std::make_shared<host::SpriteSheet>();
    s->sprites.push_back(*UiSprites::Coin());
    return s;
  }();
  return sheet;
}

using UiBuild::MakeImage;
using UiBuild::Node;
using UiBuild::Place;
using UiBuild::Put;
using UiBuild::Rounded;

// Goes through UiBuild's function of the same name and adds the coin sheet, so any label of the
// shop can carry a sprite tag. A label made directly with UiBuild::MakeText would lack the sheet.
host::Text* MakeText(host::Transform& parent, const std::string& name, const std::string& text, float size,
                     Color color, host::TextAlignment alignment, const Place& place) {
  host::Text* label = UiBuild::MakeText(parent, name, text, size, color, alignment, place);
  label->SetSprites(MoneySheet());
  return label;
}

host::Button* MakeButton(host::Transform& parent, const std::string& name, Color color, const Place& place,
                         std::function<void()> onClick) {
  return UiBuild::MakeButton(parent, name, color, place, std::move(onClick), 10.f, Palette::kShadow);
}

// --- grid templates -------------------------------------------------------------------------

void BuildPage(host::GameObject& root) {
  // The page stretches over its parent instead of having a size of its own, which lets a wider
  // canvas fit more columns.
  root.SetName("Page");
  host::EnsureRectTransform(root).Stretch();
  auto* grid = root.AddComponent<host::GridLayout>();
  grid->SetPadding({kSidePadding, kSidePadding, 10, 10});
  grid->SetSpacing({kSpacing, kSpacing});
  grid->SetCellSize({kCell, kCell});
  grid->SetAlignment(host::GridAlignment::UpperCenter);  // spare width splits to both sides
}

// Children are created from back to front: shadow, face, item looks, then the badge and the
// border. The element gets a pointer to each part whose look depends on the item's state; the
// shadow and the face stay the same and are not handed over.
void BuildTile(host::GameObject& root) {
  root.SetName("Tile");
  host::Transform& t = root.GetTransform();
  Put(root, {{0.5f, 0.5f}, {0.f, 0.f}, {kCell, kCell}});
  auto* element = root.AddComponent<ShopPanelElement>();
  MakeImage(t, "Shadow", UiSprites::RoundedRect(300, 300, 60), Palette::kShadow,
            {{0.5f, 0.5f}, {0.f, -8.f}, {kCell, kCell}}, false, false);
  auto* face = MakeImage(t, "Face", UiSprites::RoundedRect(300, 300, 60), Palette::kTile,
                         {{0.5f, 0.5f}, {0.f, 0.f}, {kCell, kCell}}, true, false);
  // Item and Preview share one place and size and start without a sprite, so a silhouette sits
  // exactly where the real picture would.
  element->Item = MakeImage(t, "Item", nullptr, Palette::kWhite, {{0.5f, 0.5f}, {0.f, 0.f}, {220.f, 220.f}});
  // An unowned item shows as a dark silhouette: the player sees what can be won.
  element->Preview = MakeImage(t, "Preview", nullptr, Color(0.25f, 0.28f, 0.4f, 0.55f),
                               {{0.5f, 0.5f}, {0.f, 0.f}, {220.f, 220.f}});
  auto* qm = Rounded(t, "Qm", Color(0.55f, 0.6f, 0.78f, 1.f), {{0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f}}, 60);
  MakeText(qm->GetTransform(), "Mark", "?", 150.f, Palette::kWhite, host::TextAlignment::Center,
           {{0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f}});
  // The question mark is a child of this shape, so hiding the shape hides the mark with it. The
  // bonus text hangs under its red shape for the same reason.
  element->Qm = qm;
  auto* bonus = Rounded(t, "BonusShape", Palette::kRed, {{1.f, 1.f}, {-12.f, -12.f}, {120.f, 60.f}}, 30);
  element->BonusShape = bonus;
  element->BonusText = MakeText(bonus->GetTransform(), "BonusText", "0%", 38.f, Palette::kWhite,
                                host::TextAlignment::Center, {{0.5f, 0.5f}, {0.f, 0.f}, {120.f, 60.f}});
  element->Selected = MakeImage(t, "Selected", Cosmetics::CheckBadge(), Palette::kWhite,
                                {{0.f, 0.f}, {14.f, 14.f}, {76.f, 76.f}});
  // The border is 316 wide on a 300 tile, 8 over on each side. Two neighbours with borders take 16
  // of the 20 units between tiles and still do not touch.
  element->Border = MakeImage(t, "Border", Cosmetics::TileBorder(), Palette::kOrange,
                              {{0.5f, 0.5f}, {0.f, 0.f}, {kCell + 16.f, kCell + 16.f}}, false, false);
  auto* button = root.AddComponent<host::Button>();
  // The root draws nothing itself, so the button is pointed at the face as the graphic that shows
  // its state.
  button->SetTargetGraphic(face);
  // The listener holds a reference and not the raw pointer: once the tile is gone, Get returns
  // null and the click does nothing.
  host::Ref<ShopPanelElement> self(element);
  button->OnClick().AddPersistentListener([self] {
    if (ShopPanelElement* e = self.Get()) e->ItemClick();
  });
}

void BuildPager(host::GameObject& root) {
  root.SetName("Pager");
  host::EnsureRectTransform(root).Stretch();
  // Clips the content to the viewport, so pages beside the current one do not show outside the
  // grid.
  root.AddComponent<host::RectMask>();
  // The viewport takes drags over the gaps between tiles too.
  root.AddComponent<host::HitArea>();
  host::GameObject* content = host::CreateUiObject("Content", &root.GetTransform());
  host::EnsureRectTransform(*content).Stretch();
  root.AddComponent<host::SnapPager>();
}

void BuildDots(host::GameObject& root) {
  root.SetName("PageDots");
  // Centred 40 below the parent's bottom edge. The width of 600 holds 11 dots in one row (11 x 30
  // + 10 x 22 = 550); a twelfth would need 602.
  Put(root, {{0.5f, 0.f}, {0.f, -40.f}, {600.f, 40.f}, {0.5f, 0.5f}});
  auto* grid = root.AddComponent<host::GridLayout>();
  grid->SetCellSize({30.f, 30.f});
  grid->SetSpacing({22.f, 0.f});
  grid->SetAlignment(host::GridAlignment::UpperCenter);
  root.AddComponent<host::PageIndicatorGroup>();
}

void BuildDot(host::GameObject& root) {
  root.SetName("Dot");
  Put(root, {{0.5f, 0.5f}, {0.f, 0.f}, {30.f, 30.f}});
  auto* back = root.AddComponent<host::Image>();
  back->SetSprite(UiSprites::Disc());
  back->SetColor(Color(0.7f, 0.74f, 0.86f, 1.f));
  // The orange disc has the size of the grey one and lies over it, so a dot that is on hides its
  // grey back completely.
  auto* on = MakeImage(root.GetTransform(), "On", UiSprites::Disc(), Palette::kOrange, {{0.5f, 0.5f}, {0.f, 0.f}, {30.f, 30.f}});
  auto* toggle = root.AddComponent<host::Toggle>();
  toggle->SetTargetGraphic(back);
  toggle->SetGraphic(on);
}

// --- the stage ------------------------------------------------------------------------------

std::shared_ptr<host::Material> Mat(Color c, bool unlit = false) {
  // Each call makes a new material, so recolouring one part of the stage leaves the others alone.
  auto m = std::make_shared<host::Material>(c);
  m->name = "ShopStage";
  m->unlit = unlit;
  return m;
}

// Plain pointers to parts of the built stage, filled by BuildStage and read once by BuildShop. The
// struct owns nothing; the objects live in the scene. The order of the spots must match the order
// of categories in BuildShop.
struct Stage {
  host::VirtualCamera* camera = nullptr;
  host::MeshRenderer* stand = nullptr;
  host::MeshRenderer* backdrop = nullptr;
  host::Transform* rotator = nullptr;
  host::Transform* spots[3] = {nullptr, nullptr, nullptr};
};

// Far below the road, facing +z, so that the shop camera sees nothing of the level.
constexpr Vector3 kStagePosition{0.f, -200.f, 0.f};

// Everything hangs under one stage object, so its position moves the whole set. The disc, its rim
// and the item spots hang under the turntable and turn together, while the backdrop and the camera
// are its siblings and stay still.
Stage BuildStage() {
  Stage s;
  host::GameObject* stage = host::GameObject::Create(ShopScreenNames::kStage);
  stage->GetTransform().SetPosition(kStagePosition);
  host::Transform& st = stage->GetTransform();

  host::GameObject* backdrop = host::CreatePrimitive(host::PrimitiveType::Quad, &st);
  backdrop->SetName("Backdrop");
  backdrop->GetTransform().SetLocalPosition({0.f, 2.f, 9.f});
  backdrop->GetTransform().SetLocalScale({40.f, 40.f, 1.f});
  s.backdrop = backdrop->GetComponent<host::MeshRenderer>();
  // Unlit, so the backdrop keeps one flat colour whatever the lights do, unlike the disc and the
  // rim.
  s.backdrop->SetSharedMaterial(Mat(Color(0.55f, 0.72f, 0.98f, 1.f), true));

  host::GameObject* rotator = host::GameObject::Create("Turntable", &st);
  s.rotator = &rotator->GetTransform();
  host::GameObject* stand = host::CreatePrimitive(host::PrimitiveType::Cylinder, &rotator->GetTransform());
  stand->SetName("Stand");
  stand->GetTransform().SetLocalPosition({0.f, -0.15f, 0.f});
  stand->GetTransform().SetLocalScale({2.6f, 0.15f, 2.6f});
  s.stand = stand->GetComponent<host::MeshRenderer>();
  s.stand->SetSharedMaterial(Mat(Color(1.f, 0.78f, 0.3f, 1.f)));
  host::GameObject* rim = host::CreatePrimitive(host::PrimitiveType::Cylinder, &rotator->GetTransform());
  rim->SetName("StandRim");
  rim->GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
  // Wider than the disc (2.8 against 2.6) and set lower, so the rim shows as a pale edge around
  // its foot.
  rim->GetTransform().SetLocalScale({2.8f, 0.06f, 2.8f});
  rim->GetComponent<host::MeshRenderer>()->SetSharedMaterial(Mat(Color(0.95f, 0.96f, 1.f, 1.f)));

  // One spot per category: hats and glasses stand a little raised, packs on the disc.
  const char* names[3] = {"HatSpot", "GlassesSpot", "PackSpot"};
  // Read with the same index as the names: only the first spot is lifted, by 0.15, and the other
  // two sit at height 0.
  const float heights[3] = {0.15f, 0.f, 0.f};
  for (int i = 0; i < 3; ++i) {
    host::GameObject* spot = host::GameObject::Create(names[i], &rotator->GetTransform());
    spot->GetTransform().SetLocalPosition({0.f, heights[i], 0.f});
    spot->GetTransform().SetLocalScale(Vector3(1.15f));
    s.spots[i] = &spot->GetTransform();
  }

  host::GameObject* cam = host::GameObject::Create("ShopCamera", &st);
  // Looking down at the turntable so that it shows in the band between the top bar and the
  // item name, above the card.
  cam->GetTransform().SetLocalPosition({0.f, 5.3f, -14.8f});
  // The turntable lies 5.3 below and 14.8 ahead of the camera, about 20 degrees down. With the
  // camera tilted 32 degrees it appears some 12 degrees above the middle of the view, clear of the
  // card. Changing height, distance or tilt alone shifts it on the screen.
  cam->GetTransform().SetLocalEulerAngles({32.f, 0.f, 0.f});
  s.camera = cam->AddComponent<host::VirtualCamera>();
  s.camera->fieldOfView = 42.f;
  // Enough for the whole backdrop, whose far lower edge is about 33 deep in this view, and far too
  // short to reach the road 200 above.
  s.camera->farClipPlane = 60.f;
  return s;
}

// --- the screen -----------------------------------------------------------------------------

ShopCategoryFilter* MakeTab(host::Transform& parent, const std::string& label, const char* id,
                            ShopItemCategory category, float x) {
  // A tab spans 950 to 1070 above the bottom: 30 under the card's top edge at 1100 and 10 over the
  // grid, which ends at 940.
  const Place place{{0.5f, 0.f}, {x, 1010.f}, {320.f, 120.f}, {0.5f, 0.5f}};
  // No click handler is passed; the filter component added to the same object below is what ties
  // the tab to its category.
  host::Button* button = MakeButton(parent, std::string("Tab_") + id, Palette::kTab, place, nullptr);
  host::Transform& t = button->GetTransform();
  auto* on = Rounded(t, "Active", Palette::kOrange, {{0.5f, 0.5f}, {0.f, 0.f}, place.size}, 40);
  // The orange face covers the whole tab and starts hidden. The filter receives it in its list of
  // objects for the active state, so every tab looks unselected when built.
  on->GetGameObject().SetActive(false);
  MakeText(t, "Label", label, 52.f, Palette::kWhite, host::TextAlignment::Center,
           {{0.5f, 0.5f}, {0.f, 2.f}, place.size});
  auto* filter = button->GetGameObject().AddComponent<ShopCategoryFilter>();
  filter->Id = id;
  filter->Category = category;
  filter->ObjectsOnActive.push_back(&on->GetGameObject());
  return filter;
}

// The shared balance pill; its text shows the coin sprite like the shop's other labels.
host::Text* MoneyCounter(host::Transform& parent) {
  host::Text* label = UiBuild::MoneyCounter(parent);
  label->SetSprites(MoneySheet());
  return label;
}

// Creation order is stacking order here: the drag area comes first, so the controls made after it
// lie over it, and the click blocker comes last. The panel is returned switched off, with its
// parts already linked.
ShopPanel* BuildPanel(host::Transform& canvas, GuiManager& gui) {
  host::GameObject* object = host::CreateUiObject(ShopScreenNames::kPanel, &canvas);
  host::EnsureRectTransform(*object).Stretch();
  host::Transform& t = object->GetTransform();
  auto* panel = object->AddComponent<ShopPanel>();
  // Shared by the button handlers below, each of which checks it before calling the panel, so a
  // click after the panel is gone does nothing.
  host::Ref<ShopPanel> self(panel);

  // Over the preview: the drag area that turns the turntable, the title and the bonus.
  host::GameObject* drag = host::CreateUiObject(ShopScreenNames::kDragArea, &t);
  {
    host::RectTransform& r = host::EnsureRectTransform(*drag);
    r.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    r.SetPivot({0.5f, 0.5f});
    // The anchors span the parent, so this makes the area 1200 shorter than the canvas. With the
    // shift of 500 it starts at 1100, the card's top edge, and ends 100 below the top of the
    // canvas: 1100 to 1820 on the reference. Both margins hold at any canvas height, because the
    // two numbers work together.
    r.SetSizeDelta({0.f, -1200.f});
    r.SetAnchoredPosition({0.f, 500.f});
  }
  drag->AddComponent<host::HitArea>();
  drag->AddComponent<ShopDummyRotator>();

  // Over the card, from the bottom: the bonus, then the name; the stand shows above them.
  panel->NameText = MakeText(t, "NameText", "", 80.f, Palette::kInk, host::TextAlignment::Center,
                             {{0.5f, 0.f}, {0.f, kNameY}, {1000.f, 100.f}, {0.5f, 0.f}});
  panel->BonusText = MakeText(t, "BonusText", "", 50.f, Color(0.85f, 0.3f, 0.05f, 1.f), host::TextAlignment::Center,
                              {{0.5f, 0.f}, {0.f, kBonusY}, {1000.f, 70.f}, {0.5f, 0.f}});

  // The card under the tabs, the grid and the buttons, as wide as the canvas (a tablet's
  // canvas is wider than the reference).
  auto* card = Rounded(t, "Card", Palette::kCard, {{0.5f, 0.f}, {0.f, -60.f}, {1080.f, 1160.f}, {0.5f, 0.f}}, 80, true);
  {
    host::RectTransform& r = card->GetRectTransform();
    // Anchored to both sides, a width delta of 0 means the full width of the parent. The height
    // stays 1160, from 60 below the screen's edge up to 1100, which also takes most of the lower
    // rounded corners out of sight.
    r.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    r.SetSizeDelta({0.f, 1160.f});
  }

  // Tabs are 320 wide and 340 apart, which leaves gaps of 20 and fills -500 to 500 around the
  // middle.
  panel->Filters.push_back(MakeTab(t, "HATS", "hats", ShopItemCategory::Category1, -340.f));
  panel->Filters.push_back(MakeTab(t, "GLASSES", "glasses", ShopItemCategory::Category2, 0.f));
  panel->Filters.push_back(MakeTab(t, "EXTRAS", "extras", ShopItemCategory::Category3, 340.f));

  host::GameObject* gridObject = Node("ItemGrid", t, {{0.5f, 0.f}, {0.f, 300.f}, {1080.f, kGridHeight}, {0.5f, 0.f}});
  {
    // As wide as the canvas: the page's count of columns follows its width.
    host::RectTransform& r = host::EnsureRectTransform(*gridObject);
    r.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    r.SetSizeDelta({0.f, kGridHeight});
  }
  auto* grid = gridObject->AddComponent<ShopElementContainer>();
  // The container gets its templates before the panel gets the container, so the panel never holds
  // a grid that has nothing to build from.
  SetShopGridTemplates(*grid);
  panel->ElementContainer = grid;

  // This button spans -450 to 110 and the watch button 130 to 470, a gap of 20. Both reach from 50
  // to 230 above the bottom, under the grid that starts at 300; widening one means moving the
  // other.
  host::Button* unlock = MakeButton(t, ShopScreenNames::kUnlockButton, Palette::kGreen,
                                    {{0.5f, 0.f}, {-170.f, 140.f}, {560.f, 180.f}, {0.5f, 0.5f}}, [self] {
                                      if (ShopPanel* p = self.Get()) p->UnlockClick();
                                    });
  MakeText(unlock->GetTransform(), "Label", "UNLOCK RANDOM", 44.f, Palette::kWhite, host::TextAlignment::Center,
           {{0.5f, 0.5f}, {0.f, 38.f}, {540.f, 60.f}});
  // The amount is only a starting text. The panel keeps the label so that it can write the real
  // price, and a new text needs the sprite tag again to show the coin.
  panel->UnlockText = MakeText(unlock->GetTransform(), "Price", "600<sprite index=0>", 64.f, Palette::kWhite,
                               host::TextAlignment::Center, {{0.5f, 0.5f}, {0.f, -26.f}, {540.f, 80.f}});

  host::Button* watch = MakeButton(t, ShopScreenNames::kWatchButton, Palette::kBlue,
                                   {{0.5f, 0.f}, {300.f, 140.f}, {340.f, 180.f}, {0.5f, 0.5f}}, [self] {
                                     if (ShopPanel* p = self.Get()) p->RewardedClick();
                                   });
  MakeText(watch->GetTransform(), "Label", "WATCH", 40.f, Palette::kWhite, host::TextAlignment::Center,
           {{0.5f, 0.5f}, {0.f, 38.f}, {320.f, 60.f}});
  panel->WatchWinText = MakeText(watch->GetTransform(), "Amount", "+300<sprite index=0 tint=1>", 60.f, Palette::kWhite,
                                 host::TextAlignment::Center, {{0.5f, 0.5f}, {0.f, -26.f}, {320.f, 80.f}});

  host::Button* exit = MakeButton(t, ShopScreenNames::kExitButton, Palette::kRed,
                                  {{0.f, 1.f}, {40.f, -kExitTop}, {kExitSize, kExitSize}},
                                  [self] {
                                    if (ShopPanel* p = self.Get()) p->ExitClick();
                                  });
  MakeText(exit->GetTransform(), "X", "X", 72.f, Palette::kWhite, host::TextAlignment::Center,
           {{0.5f, 0.5f}, {0.f, 2.f}, {kExitSize, kExitSize}});
  // Appended to the gui's list, not put in place of another label, so each call of BuildPanel adds
  // one more balance text.
  gui.MoneyTexts.push_back(MoneyCounter(t));

  // The refusal starts just above the item name and rises 400 over the stand, in a strong
  // red with the screen type's dark edge, so it reads on the light backdrop and over a dark
  // item on the stand alike; its band holds the whole rise, under the top bar.
  host::GameObject* messageBand =
      Node("MessageBand", t, {{0.5f, 0.f}, {0.f, kMessageY}, {1000.f, kMessageH + kMessageRise}, {0.5f, 0.f}});
  panel->YouNeedMoreText = UiBuild::Outlined(MakeText(messageBand->GetTransform(), "YouNeedMoreText", "", 60.f, kMessageRed,
                                                      host::TextAlignment::Center, {{0.5f, 0.f}, {0.f, 0.f}, {1000.f, kMessageH}}));
  // Hidden until there is something to refuse; the text is empty until then as well.
  panel->YouNeedMoreText->GetGameObject().SetActive(false);

  // Last, so it lies over every control while the roulette runs.
  host::GameObject* blocker = host::CreateUiObject(ShopScreenNames::kIgnoreClick, &t);
  host::EnsureRectTransform(*blocker).Stretch();
  blocker->AddComponent<host::HitArea>();
  // While active it catches clicks over the full canvas, so it has to start switched off or no
  // control of the shop would answer.
  blocker->SetActive(false);
  panel->IgnoreClickImage = blocker;

  // Done after all children are made and linked, so the shop stays out of sight until it is
  // opened.
  object->SetActive(false);
  return panel;
}

}  // namespace

// The result is never null. If the catalogue is absent or cannot be read, the caller gets an empty
// inventory and the shop still builds.
std::shared_ptr<ShopInventory> LoadShopInventory() {
  auto inventory = std::make_shared<ShopInventory>();
  std::optional<std::string> text = host::Resources::LoadText(ShopScreenNames::kResourceName);
  if (!text) {
    host::Log::Error("Shop catalogue \"ShopInventory\" not found; the shop is empty");
    return inventory;
  }
  // Icon names in the text are turned into sprites by the function passed in. When reading fails,
  // the assignment is skipped and the empty inventory stays.
  if (auto read = ShopInventory::FromJson(*text, [](std::string_view icon) { return Cosmetics::Icon(icon); }))
    *inventory = std::move(*read);
  return inventory;
}

// Fills all five template slots of a grid. The templates wrap the build functions directly and are
// not entered in the prefab registry, so the grid does not depend on any registration having run.
void SetShopGridTemplates(ShopElementContainer& grid) {
  grid.ElementParentPrefab = host::Prefab{"ShopPage", BuildPage};
  grid.ShopElementPrefab = host::Prefab{"ShopTile", BuildTile};
  grid.HorizontalScrollPrefab = host::Prefab{"ShopPager", BuildPager};
  grid.ToggleParentPrefab = host::Prefab{"ShopPageDots", BuildDots};
  grid.TogglePrefab = host::Prefab{"ShopPageDot", BuildDot};
}

ShopManager* BuildShop(GuiManager& gui, std::shared_ptr<ShopInventory> inventory) {
  // One known preview stands for the whole set: if it is registered, the others are taken to be as
  // well. Removing or renaming that item would make the registration run again on every call.
  if (!host::Prefabs::Find(std::string(Cosmetics::kPrefabPrefix) + "cap_red")) Cosmetics::RegisterPreviewTemplates();
  // Lasts until the function returns, so the stage, the manager and the panel are all created and
  // linked inside it.
  host::Runtime::ConstructionScope scope;
  Stage stage = BuildStage();
  auto* shop = host::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
  // A caller may pass its own inventory; null means the catalogue is loaded from the resources.
  shop->ShopInventory = inventory ? std::move(inventory) : LoadShopInventory();
  shop->Camera = stage.camera;
  shop->Stand = stage.stand;
  shop->BGPlane = stage.backdrop;
  shop->RotatorParent = stage.rotator;
  const ShopItemCategory categories[3] = {ShopItemCategory::Category1, ShopItemCategory::Category2,
                                          ShopItemCategory::Category3};
  const Color stands[3] = {{1.f, 0.78f, 0.3f, 1.f}, {0.45f, 0.8f, 1.f, 1.f}, {0.78f, 0.55f, 1.f, 1.f}};
  const Color backs[3] = {{0.55f, 0.72f, 0.98f, 1.f}, {0.98f, 0.72f, 0.62f, 1.f}, {0.6f, 0.9f, 0.72f, 1.f}};
  // One index ties together category, item spot, stand colour and backdrop colour, so the arrays
  // must keep the same order. The colours at index 0 equal those BuildStage starts with, so the
  // stage already looks right for the first category.
  for (int i = 0; i < 3; ++i) {
    PlatformCategoryStyle style;
    style.Category = categories[i];
    style.Parent = stage.spots[i];
    style.StandMaterial = Mat(stands[i]);
    style.BGMaterial = Mat(backs[i], true);
    shop->PlatformCategoryStyles.push_back(std::move(style));
  }
  ShopPanel* panel = BuildPanel(gui.GetTransform(), gui);
  // The gui knows the panel only through the IShopScreen interface, while the manager goes back to
  // the caller; the two are not linked to each other here.
  gui.ShopPanel = host::Ref<IShopScreen>(panel, panel);
  return shop;
}

}  // namespace Halvorn
