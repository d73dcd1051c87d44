#include "game/content/game_ui.h"

#include "game/content/dialog_ui.h"
#include "game/content/game_effects.h"
#include "game/content/ui_build.h"
#include "game/content/ui_sprites.h"
#include "game/services/haptic_test_screen.h"
#include "host/canvas.h"
#include "host/font.h"
#include "host/runtime.h"
#include "host/selectable.h"
#include "host/text.h"

#include <memory>
#include <string>

namespace Halvorn {

namespace {

using host::Color;
using host::Vector2;

// Height of the feedback text's band, as a share of the screen from the bottom.
constexpr float kFeedbackBandY = 0.6f;

namespace Palette {
const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kPill{0.05f, 0.07f, 0.16f, 0.55f};
const Color kGreen{0.18f, 0.78f, 0.34f, 1.f};
const Color kOrange{1.f, 0.58f, 0.12f, 1.f};
const Color kBlue{0.22f, 0.52f, 0.96f, 1.f};
const Color kRed{0.92f, 0.26f, 0.24f, 1.f};
const Color kGold{1.f, 0.84f, 0.2f, 1.f};
const Color kDim{0.03f, 0.04f, 0.12f, 0.62f};
const Color kShadow{0.f, 0.f, 0.f, 0.35f};
}  // namespace Palette

using UiBuild::FullScreen;
using UiBuild::MakeImage;
using UiBuild::MakeText;
using UiBuild::MoneyCounter;
using UiBuild::Node;
using UiBuild::Outlined;
using UiBuild::Place;
using UiBuild::Put;

host::Button* MakeButton(host::Transform& parent, const std::string& name, Color color, const Place& place,
                         std::function<void()> onClick) {
  return UiBuild::MakeButton(parent, name, color, place, std::move(onClick), 12.f, Palette::kShadow);
}

// A level badge: a pill with "LEVEL n", at the top centre or the top left.
host::Text* LevelBadge(host::Transform& parent, Vector2 anchor, Vector2 position) {
  const Vector2 size{400.f, 110.f};
  auto* pill = UiBuild::Rounded(parent, "LevelBadge", Palette::kPill, {anchor, position, size}, 55);
  return MakeText(pill->GetTransform(), "LevelText", "LEVEL 1", 68.f, Palette::kWhite, host::TextAlignment::Center,
                  {{0.5f, 0.5f}, {0.f, 0.f}, size - Vector2(48.f, 12.f)});
}

host::Text* ButtonLabel(host::Button& button, const std::string& text, float size) {
  host::Vector2 box = button.GetGameObject().GetComponent<host::RectTransform>()->SizeDelta();
  return MakeText(button.GetTransform(), "Label", text, size, Palette::kWhite, host::TextAlignment::Center,
                  {{0.5f, 0.5f}, {0.f, 4.f}, box});
}

void BuildMainMenu(host::Transform& root, GuiManager& gui, const GameUiOptions& options) {
  host::GameObject* object = FullScreen("MainMenuPanel", root);
  auto* panel = object->AddComponent<MainMenuPanel>();
  host::Transform& t = object->GetTransform();
  host::Ref<GuiManager> manager(&gui);

  // The whole screen starts the level; the buttons above it take their own taps.
  host::GameObject* start = FullScreen(GameUiNames::kStartArea, t);
  start->AddComponent<host::HitArea>();
  start->AddComponent<host::Button>()->OnClick().AddPersistentListener([manager] {
    if (manager) manager->OnMainMenuStartClicked();
  });

  // A soft shade behind the start prompt and the shop keeps white type readable on any road.
  auto* shade = MakeImage(t, "BottomShade", UiSprites::VerticalFade(), Color(0.02f, 0.03f, 0.1f, 0.5f),
                          {{0.5f, 0.f}, {0.f, 0.f}, {1080.f, 900.f}, {0.5f, 0.f}});
  shade->SetPreserveAspect(false);
  host::EnsureRectTransform(shade->GetGameObject()).SetAnchors({0.f, 0.f}, {1.f, 0.f});
  host::EnsureRectTransform(shade->GetGameObject()).SetSizeDelta({0.f, 900.f});

  panel->MainMenuType = options.menuType;
  panel->MoneyText = MoneyCounter(t);
  // Under the top row (the settings button and the money counter end 200 below the top),
  // above the runner's year label.
  panel->LevelText = LevelBadge(t, {0.5f, 1.f}, {0.f, -212.f});

  // The start prompt near the bottom: a pulsing text, or a hand sweeping over a track.
  panel->TapToStartText = Outlined(MakeText(t, "TapToStartText", "TAP TO START", MainMenuPanel::kTapFontFrom,
                                            Palette::kWhite, host::TextAlignment::Center,
                                            {{0.5f, 0.f}, {0.f, 560.f}, {1000.f, 160.f}}));
  host::GameObject* hold = Node("HoldMoveContainer", t);
  Put(*hold, {{0.5f, 0.f}, {0.f, 560.f}, {1000.f, 320.f}});
  auto* track = MakeImage(hold->GetTransform(), "Track", UiSprites::RoundedRect(820, 36, 18), Palette::kPill,
                          {{0.5f, 0.5f}, {50.f, 0.f}, {820.f, 36.f}});
  track->SetPreserveAspect(false);
  Outlined(MakeText(hold->GetTransform(), "HoldMoveText", "HOLD & MOVE", 72.f, Palette::kWhite,
                    host::TextAlignment::Center, {{0.5f, 1.f}, {0.f, 40.f}, {1000.f, 100.f}}));
  panel->HoldMoveHand = &MakeImage(hold->GetTransform(), "Hand", UiSprites::Hand(), Palette::kWhite,
                                   {{0.5f, 0.5f}, {MainMenuPanel::kHandStartX, MainMenuPanel::kHandStartY},
                                    {180.f, 180.f}, {0.5f, 0.5f}})
                            ->GetRectTransform();
  panel->HoldMoveContainer = hold;

  // The shop, bottom right.
  host::Button* shop = MakeButton(t, GameUiNames::kShopButton, Palette::kOrange,
                                  {{1.f, 0.f}, {-60.f, 150.f}, {230.f, 230.f}}, [manager] {
                                    if (manager) manager->ShopOpenClick();
                                  });
  MakeImage(shop->GetTransform(), "Icon", UiSprites::ShopBag(), Palette::kWhite, {{0.5f, 0.5f}, {0.f, 26.f}, {110.f, 110.f}});
  MakeText(shop->GetTransform(), "Label", "SHOP", 48.f, Palette::kWhite, host::TextAlignment::Center,
           {{0.5f, 0.f}, {0.f, 22.f}, {230.f, 60.f}, {0.5f, 0.f}});

  gui.MainMenuPanelRef = panel;
  gui.MoneyTexts.push_back(panel->MoneyText);
}

void BuildPlayPanel(host::Transform& root, GuiManager& gui) {
  host::GameObject* object = FullScreen("PlayPanel", root);
  host::Transform& t = object->GetTransform();
  auto* panel = object->AddComponent<PlayPanel>();
  // The settings button is hidden while playing, so the badge takes the top left.
  panel->LevelText = LevelBadge(t, {0.f, 1.f}, {40.f, -65.f});
  gui.MoneyTexts.push_back(MoneyCounter(t));
  // The feedback text rises from a band above the runner's year label, so it starts clear
  // of the runner and ends well below the counters.
  host::GameObject* band = Node("FeedbackBand", t);
  {
    host::RectTransform& r = host::EnsureRectTransform(*band);
    r.SetAnchors({0.f, kFeedbackBandY}, {1.f, kFeedbackBandY});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({0.f, 300.f});
  }
  panel->AnimatedText = Outlined(MakeText(band->GetTransform(), "AnimatedText", "", 96.f, Palette::kGreen,
                                          host::TextAlignment::Center,
                                          {{0.5f, 0.5f}, {PlayPanel::kTextStartX, PlayPanel::kTextStartY}, {1000.f, 140.f}}));
  gui.PlayPanelRef = panel;
}

void BuildLevelPassed(host::Transform& root, GuiManager& gui) {
  host::GameObject* object = FullScreen("LevelPassedPanel", root);
  host::Transform& t = object->GetTransform();
  auto* panel = object->AddComponent<LevelPassedPanel>();
  host::Ref<GuiManager> manager(&gui);

  auto* dim = object->AddComponent<host::Image>();
  dim->SetColor(Palette::kDim);
  dim->SetRaycastTarget(true);  // the game below takes no taps

  gui.MoneyTexts.push_back(MoneyCounter(t));
  // Three stars over the title.
  for (int i = -1; i <= 1; ++i)
    MakeImage(t, "Star", UiSprites::Star(), Palette::kGold,
              {{0.5f, 0.5f}, {i * 210.f, 520.f + (i == 0 ? 50.f : 0.f)}, Vector2(i == 0 ? 230.f : 180.f)});
  panel->LevelCompletedText = MakeText(t, "LevelCompletedText", "LEVEL 1 COMPLETED", 92.f, Palette::kGold,
                                       host::TextAlignment::Center, {{0.5f, 0.5f}, {0.f, 250.f}, {1040.f, 160.f}});
  MakeText(t, "Subtitle", "GREAT RUN!", 64.f, Palette::kWhite, host::TextAlignment::Center,
           {{0.5f, 0.5f}, {0.f, 110.f}, {1000.f, 100.f}});
  host::Button* next = MakeButton(t, GameUiNames::kNextLevelButton, Palette::kGreen,
                                  {{0.5f, 0.f}, {0.f, 520.f}, {620.f, 190.f}, {0.5f, 0.5f}}, [manager] {
                                    if (manager) manager->OnLevelPassedClicked();
                                  });
  ButtonLabel(*next, "NEXT LEVEL", 76.f);
  panel->TapToNextLevelButton = next->GetGameObject().GetComponent<host::RectTransform>();
  gui.LevelPassedPanelRef = panel;
}

void BuildGameover(host::Transform& root, GuiManager& gui) {
  host::GameObject* object = FullScreen("GameoverPanel", root);
  host::Transform& t = object->GetTransform();
  auto* panel = object->AddComponent<GameoverPanel>();
  host::Ref<GuiManager> manager(&gui);
  auto* dim = object->AddComponent<host::Image>();
  dim->SetColor(Color(0.2f, 0.02f, 0.04f, 0.62f));
  dim->SetRaycastTarget(true);
  MakeText(t, "GameoverText", "LEVEL FAILED", 110.f, Palette::kRed, host::TextAlignment::Center,
           {{0.5f, 0.5f}, {0.f, 250.f}, {1040.f, 170.f}});
  host::Button* restart = MakeButton(t, GameUiNames::kRestartButton, Palette::kBlue,
                                     {{0.5f, 0.f}, {0.f, 520.f}, {620.f, 190.f}, {0.5f, 0.5f}}, [manager] {
                                       if (manager) manager->OnGameOverRestartClicked();
                                     });
  ButtonLabel(*restart, "TRY AGAIN", 76.f);
  panel->TapToRestartButton = restart->GetGameObject().GetComponent<host::RectTransform>();
  gui.GameoverPanelRef = panel;
}

void BuildSettingsButton(host::Transform& root, GuiManager& gui) {
  host::Ref<GuiManager> manager(&gui);
  host::Button* settings = MakeButton(root, GameUiNames::kSettingsButton, Palette::kPill,
                                      {{0.f, 1.f}, {40.f, -70.f}, {130.f, 130.f}}, [manager] {
                                        if (manager) manager->OnSettingsPressed();
                                      });
  MakeImage(settings->GetTransform(), "Icon", UiSprites::Gear(), Palette::kWhite, {{0.5f, 0.5f}, {0.f, 0.f}, {92.f, 92.f}});
  gui.SettingsButton = settings->GetGameObject().GetComponent<host::RectTransform>();
}

}  // namespace

GuiManager* BuildGameUi(const GameUiOptions& options) {
  host::Runtime::ConstructionScope scope;
  host::Canvas* canvas = host::CreateCanvas(GameUiNames::kCanvas);
  canvas->SetReferenceResolution({1080.f, 1920.f});
  // The whole reference rectangle stays on screen: tall phones keep the full width and get
  // extra height, wide tablets keep the full height and get extra width (with the width
  // matched instead, a 3:4 screen's UI would grow over the runner).
  canvas->SetExpand(true);
  host::Transform& root = canvas->GetTransform();
  auto* gui = canvas->GetGameObject().AddComponent<GuiManager>();
  BuildMainMenu(root, *gui, options);
  BuildPlayPanel(root, *gui);
  BuildLevelPassed(root, *gui);
  BuildGameover(root, *gui);
  BuildSettingsButton(root, *gui);
  BuildCoinFlight(root, *gui);
  BuildSettingsPopup(root, *gui);
  BuildRateusDialog(root, *gui);
  gui->HapticUIPrefab = [] { return HapticTestScreen::Create(); };
  return gui;
}

}  // namespace Halvorn
