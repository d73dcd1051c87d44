// The screen UI manager and its panels: which panel shows in which state, the texts across a
// level, the start prompt, the feedback text, the big buttons, the shop and settings buttons,
// the haptics test screen, the screen-shape helpers and the UI ray casts.
#include <algorithm>
#include <cmath>

#include "game/gameplay/floating_text.h"
#include "game/interface/gui_manager.h"
#include "host/selectable.h"
#include "host/tween.h"
#include "interface_fixture.h"
#include "support/scene_search.h"

using Halvorn::GameState;
using Halvorn::GuiManager;
using Halvorn::MainMenuPanel;
using Halvorn::PlayPanel;
using interface_test::InterfaceTest;

namespace {

// A null component counts as not shown. Activity is read for the whole hierarchy, so a panel under
// an inactive parent is hidden here even if its own flag is on.
bool Shown(const host::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }

using testing_support::FindByName;

// The screen point at the centre of a UI object (an overlay canvas's world space is pixels).
host::Vector2 CentreOf(host::GameObject& object) {
  // Corners 0 and 2 have to be diagonal opposites for their mean to be the centre; two
  // neighbouring corners would give the middle of an edge instead.
  auto corners = host::EnsureRectTransform(object).WorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

class GuiManagerTest : public InterfaceTest {
 public:
  // The initialiser lists in the tests follow this field order: menu, play, passed, over,
  // settings. The defaulted comparison lets one assertion check all five at once, so a panel that
  // wrongly stays on is caught as well as one that is missing.
  struct Visible {
    bool menu, play, passed, over, settings;
    friend bool operator==(const Visible&, const Visible&) = default;
  };

 protected:
  // Reads the live scene on each call, so take it after the transition under test. It needs
  // BuildScene first, since gui is null until then.
  Visible Now() const {
    return {Shown(gui->MainMenuPanel()), Shown(gui->PlayPanel()), Shown(gui->LevelPassedPanel()),
            Shown(gui->GameoverPanel()), Shown(gui->SettingsButton.Get())};
  }
  host::GameObject* Named(std::string_view name) { return FindByName(gui->GetTransform(), name); }
  // Gives null both when no object has the name and when the object carries no Button.
  host::Button* ButtonNamed(std::string_view name) {
    host::GameObject* g = Named(name);
    return g ? g->GetComponent<host::Button>() : nullptr;
  }
  // Dereferences the manager, the panel and the text without a check, so the scene must be built
  // before the first call.
  host::Text& Animated() { return *gui->PlayPanel()->AnimatedText; }
  host::RectTransform& AnimatedRect() { return Animated().GetRectTransform(); }
};

// Lets gtest print the five flags by name when a comparison fails; without it the struct would
// come out as raw bytes. It has to stay in the same namespace as the fixture to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const GuiManagerTest::Visible& v) {
  return os << "menu " << v.menu << " play " << v.play << " passed " << v.passed << " over " << v.over
            << " settings " << v.settings;
}

// Walks the full cycle with ProgressGame, whose effect depends on the current state: it starts a
// run from the menu, restarts after a game over, passes a running level and loads the next one
// after a pass.
TEST_F(GuiManagerTest, OnePanelPerStateAndTheSettingsButtonBetweenRuns) {
  BuildScene();
  ASSERT_NE(gui, nullptr);
  using V = Visible;
  EXPECT_EQ(Now(), (V{true, false, false, false, true})) << "MainMenu";
  gm->ProgressGame();
  EXPECT_EQ(Now(), (V{false, true, false, false, false})) << "Playing";
  gm->GameOver();
  EXPECT_EQ(Now(), (V{false, false, false, true, true})) << "GameOver";
  gm->ProgressGame();  // the restart routine: Loading for one frame
  EXPECT_EQ(gm->GameState(), GameState::Loading);
  EXPECT_EQ(Now(), (V{false, false, false, false, false})) << "Loading";
  // One frame is enough for the restart routine to leave Loading.
  Frames(1);
  EXPECT_EQ(gm->GameState(), GameState::Playing);
  EXPECT_EQ(Now(), (V{false, true, false, false, false})) << "Playing again";
  gm->ProgressGame();
  EXPECT_EQ(Now(), (V{false, false, true, false, true})) << "LevelPassed";
  gm->ProgressGame();
  EXPECT_EQ(Now(), (V{true, false, false, false, true})) << "MainMenu after the next load";
}

TEST_F(GuiManagerTest, ShopAndSettingsHideAndRestoreWhatTheStateShows) {
  BuildScene();
  // Records the calls in order, so the test can check the sequence as well as the number of calls.
  struct FakeShop final : host::Component, Halvorn::IShopScreen {
    std::vector<std::string> calls;
    void Open() override { calls.push_back("open"); }
    void Close() override { calls.push_back("close"); }
    void SetShopOpen(bool open) override { calls.push_back(open ? "flag on" : "flag off"); }
  };
  auto* shop = host::GameObject::Create("Shop")->AddComponent<FakeShop>();
  // The fake is both the component and the shop interface, so the same pointer fills both
  // arguments.
  gui->ShopPanel = host::Ref<Halvorn::IShopScreen>(shop, shop);
  std::vector<bool> announced;
  auto sub = gui->OnShopStateChanged.Subscribe([&](bool open) { announced.push_back(open); });

  ASSERT_NE(ButtonNamed(Halvorn::GameUiNames::kShopButton), nullptr);
  ButtonNamed(Halvorn::GameUiNames::kShopButton)->Press();
  // The state is still MainMenu here; the open shop alone hides the menu and the settings button.
  EXPECT_EQ(Now(), (Visible{false, false, false, false, false}));
  EXPECT_TRUE(gui->IsShopOpen());
  gui->CloseShop();
  EXPECT_EQ(Now(), (Visible{true, false, false, false, true}));
  // On both ways the screen call comes before the flag: Open then flag on, Close then flag off.
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"open", "flag on", "close", "flag off"}));
  EXPECT_EQ(announced, (std::vector<bool>{true, false}));

  // Without a shop screen the button still hides the panels, and closing brings them back.
  gui->ShopPanel.Reset();
  gui->OpenShop();
  EXPECT_FALSE(Shown(gui->MainMenuPanel()));
  gui->CloseShop();
  EXPECT_TRUE(Shown(gui->MainMenuPanel()));

  ButtonNamed(Halvorn::GameUiNames::kSettingsButton)->Press();
  // Unlike the shop, the settings button hides only itself and leaves the state's panel up.
  EXPECT_FALSE(Shown(gui->SettingsButton.Get()));
  EXPECT_TRUE(Shown(gui->MainMenuPanel()));
  gui->OnSettingsCloseClicked();
  EXPECT_TRUE(Shown(gui->SettingsButton.Get()));
}

TEST_F(GuiManagerTest, LevelTextsAcrossAPassAndMoneyInEveryCounter) {
  // Must come before BuildScene, whose first frame loads the stored level.
  Halvorn::Registry::SetCurrentLevelNo(4);
  BuildScene();
  general->UpdateMoney(1234567, false);
  ASSERT_GE(gui->MoneyTexts.size(), 3u);
  for (auto& text : gui->MoneyTexts) EXPECT_EQ(text->GetText(), "1234567");

  EXPECT_EQ(gui->MainMenuPanel()->LevelText->GetText(), "LEVEL 4");
  gm->ProgressGame();
  EXPECT_EQ(gui->PlayPanel()->LevelText->GetText(), "LEVEL 4");
  gm->ProgressGame();
  // The stored number moves to 5 at the moment of the pass, while the panel still has to name
  // level 4, the one just finished. Reading the registry for that text would show the wrong level.
  EXPECT_EQ(Halvorn::Registry::CurrentLevelNo(), 5);
  EXPECT_EQ(gui->LevelPassedPanel()->LevelCompletedText->GetText(), "LEVEL 4 COMPLETED");
  ButtonNamed(Halvorn::GameUiNames::kNextLevelButton)->Press();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  EXPECT_EQ(gui->MainMenuPanel()->LevelText->GetText(), "LEVEL 5");
  EXPECT_EQ(gui->PlayPanel()->LevelText->GetText(), "LEVEL 5");

  // A destroyed counter is skipped.
  host::DestroyImmediate(&gui->MoneyTexts[0]->GetGameObject());
  general->UpdateMoney(42, false);
  EXPECT_EQ(gui->MoneyTexts[1]->GetText(), "42");
}

// The handlers are called directly, which bypasses the hidden panels. Their own state checks are
// therefore the only thing that can stop them.
TEST_F(GuiManagerTest, TheBigButtonsWorkOnlyInTheirOwnState) {
  BuildScene();
  host::Button* start = ButtonNamed(Halvorn::GameUiNames::kStartArea);
  ASSERT_NE(start, nullptr);
  gui->OnLevelPassedClicked();
  gui->OnGameOverRestartClicked();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  start->Press();
  EXPECT_EQ(gm->GameState(), GameState::Playing);
  gui->OnMainMenuStartClicked();  // a second tap of the start area while the level runs
  gui->OnLevelPassedClicked();
  EXPECT_EQ(gm->GameState(), GameState::Playing);
  gm->ProgressGame();
  gui->OnLevelPassedClicked();
  // After the first call the state is MainMenu, where ProgressGame would start a run. An unguarded
  // second call would thus end in Playing.
  gui->OnLevelPassedClicked();  // a double tap loads one level only
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  EXPECT_EQ(general->GetCurrentLevelNo(), 2);
}

TEST_F(GuiManagerTest, ATapOnTheScreenStartsTheLevelThroughTheEventSystem) {
  BuildScene();
  // The centre of the 540 x 960 window. The click is only queued here, and the frames that follow
  // carry it through the event system to the start area.
  platform->QueueClick({270.f, 480.f});
  Frames(3);
  EXPECT_EQ(gm->GameState(), GameState::Playing);
}

TEST_F(GuiManagerTest, ASecondFeedbackTextReplacesTheFirstAndHidesOnItsOwnTime) {
  BuildScene();
  gm->ProgressGame();
  PlayPanel& play = *gui->PlayPanel();
  EXPECT_FALSE(Animated().GetGameObject().ActiveSelf());  // hidden until used

  play.AnimateText("+5 FIRE RATE", true);
  EXPECT_TRUE(Animated().GetGameObject().ActiveSelf());
  EXPECT_EQ(Animated().GetColor(), host::Color(0.f, 1.f, 0.f, 1.f));
  Frames(60);  // one second of the first text's 2.7
  // All three effects are under way after a second: the text has risen from -20, faded from full
  // alpha and grown from scale 1.
  EXPECT_GT(AnimatedRect().AnchoredPosition().y, -20.f);
  EXPECT_LT(Animated().Alpha(), 1.f);
  EXPECT_GT(AnimatedRect().GetTransform().LocalScale().x, 1.f);

  play.AnimateText("-1 YEAR", false);  // says nothing about good or bad news: the flag decides
  EXPECT_EQ(Animated().GetText(), "-1 YEAR");
  // No frame has run since the second call, so AnimateText itself must put position and scale
  // back; otherwise the new text would go on from where the first one had got to.
  EXPECT_EQ(AnimatedRect().AnchoredPosition(), host::Vector2(0.f, -20.f));
  EXPECT_EQ(AnimatedRect().GetTransform().LocalScale(), host::Vector3(1.f));
  EXPECT_EQ(Animated().GetColor(), host::Color(1.f, 0.f, 0.f, 1.f));

  // 60 + 120 frames are 3 s for the first text, past its 2.7, but only 2 s for the second. If the
  // first sequence were not stopped, its end would hide the second text too early.
  Frames(120);  // 3 s after the first: its hiding step would have run by now
  EXPECT_TRUE(Animated().GetGameObject().ActiveSelf());
  EXPECT_EQ(Animated().GetText(), "-1 YEAR");
  Frames(45);  // 2.75 s after the second
  EXPECT_FALSE(Animated().GetGameObject().ActiveSelf());
  // The end values stay on the hidden object: y 200, alpha 0, scale 1.6. The next use relies on
  // the reset at the start of AnimateText.
  EXPECT_NEAR(AnimatedRect().AnchoredPosition().y, 200.f, 1e-3f);
  EXPECT_NEAR(Animated().Alpha(), 0.f, 1e-4f);
  EXPECT_NEAR(AnimatedRect().GetTransform().LocalScale().x, 1.6f, 1e-4f);
}

TEST_F(GuiManagerTest, RepeatedEntriesIntoTheMenuLeaveOnePulse) {
  BuildScene();
  MainMenuPanel& menu = *gui->MainMenuPanel();
  host::Text& tap = *menu.TapToStartText;
  // Seven frames are far less than the 54 of a half pulse, so each restart falls in the middle of
  // a running pulse. Tweens left over from earlier entries would pile up and fight over the font
  // size.
  for (int i = 0; i < 10; ++i) {
    gm->Restart();  // announces MainMenu each time
    Frames(7);
  }
  Frames(200);
  EXPECT_GE(tap.FontSize(), 86.f - 1e-3f);
  EXPECT_LE(tap.FontSize(), 100.f + 1e-3f);
  // Exactly one running tween belongs to the text (KillTweensOf counts what it stops).
  EXPECT_EQ(host::Tweens::KillTweensOf(tap), 1);

  // A restart starts from the first frame: 86 again.
  gui->OnGameStateChanged(GameState::MainMenu);
  EXPECT_FLOAT_EQ(tap.FontSize(), 86.f);
  Frames(54);  // 0.9 s: the top of the pulse
  EXPECT_NEAR(tap.FontSize(), 100.f, 0.5f);
  // Another 0.9 s brings the size back down, which makes a full pulse 1.8 s long.
  Frames(54);
  EXPECT_NEAR(tap.FontSize(), 86.f, 0.5f);
}

TEST_F(GuiManagerTest, TheHandPromptSweepsAloneWhenTheMenuTypeAsksForIt) {
  BuildScene();
  MainMenuPanel& menu = *gui->MainMenuPanel();
  // Set before the restarts, because the panel picks its prompt when the menu state is announced.
  menu.MainMenuType = Halvorn::MainMenuType::HoldMove;
  host::RectTransform& hand = *menu.HoldMoveHand;
  for (int i = 0; i < 10; ++i) gm->Restart();
  EXPECT_FALSE(Shown(menu.TapToStartText.Get()));
  EXPECT_TRUE(menu.HoldMoveContainer->ActiveInHierarchy());
  EXPECT_EQ(hand.AnchoredPosition(), host::Vector2(-305.f, -96.5f));
  Frames(45);  // 0.75 s of 1.5, linear: half way
  // Half way between -305 and 400 is 47.5. The height stays fixed, as the sweep is horizontal.
  EXPECT_NEAR(hand.AnchoredPosition().x, (-305.f + 400.f) / 2.f, 1.f);
  EXPECT_FLOAT_EQ(hand.AnchoredPosition().y, -96.5f);
  EXPECT_EQ(host::Tweens::KillTweensOf(hand), 1);
}

TEST_F(GuiManagerTest, TheLevelPassedAndRestartButtonsPulseOnce) {
  BuildScene();
  gm->ProgressGame();
  gm->ProgressGame();
  host::RectTransform& next = *gui->LevelPassedPanel()->TapToNextLevelButton;
  // Five updates without a frame between them, on top of the one from entering the state. Each
  // must replace the running pulse, so that a single tween is left at the end.
  for (int i = 0; i < 5; ++i) gui->LevelPassedPanel()->UpdatePanel();
  EXPECT_EQ(next.GetTransform().LocalScale(), host::Vector3(1.f));
  Frames(54);
  EXPECT_NEAR(next.GetTransform().LocalScale().x, 1.2f, 0.01f);
  EXPECT_EQ(host::Tweens::KillTweensOf(next.GetTransform()), 1);
}

TEST_F(GuiManagerTest, TheHapticsTestScreenTogglesOpenAndClosed) {
  BuildScene();
  EXPECT_TRUE(gui->HapticUIPrefab) << "the game's UI sets the haptics test screen";
  gui->HapticUIPrefab = nullptr;
  gui->HapticTest();  // no template: nothing
  EXPECT_EQ(gui->HapticTestUI(), nullptr);
  int made = 0;
  // The template is a factory function. Counting its calls tells a newly built screen from one
  // that is shown again.
  gui->HapticUIPrefab = [&made] {
    ++made;
    auto* g = host::CreateUiObject("HapticTest", nullptr);
    g->GetTransform().SetLocalPosition({5.f, 6.f, 0.f});
    return g;
  };
  gui->HapticTest();
  host::GameObject* first = gui->HapticTestUI();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTransform().Parent(), &gui->GetTransform());
  gui->HapticTest();
  // The manager lets go of the screen at once, before the next frame runs.
  EXPECT_EQ(gui->HapticTestUI(), nullptr);
  Frames(1);
  gui->HapticTest();
  EXPECT_NE(gui->HapticTestUI(), nullptr);
  // Two openings make two screens: closing builds nothing, and reopening does not bring the old
  // one back.
  EXPECT_EQ(made, 2);
}

TEST_F(GuiManagerTest, ScreenShapeHelpersCompareInOnePrecision) {
  struct Case {
    int w, h;
    bool phoneX, tall;
  };
  // The cases sit on the limits. 2322/1080 is exactly 2.15 and not yet a phone X shape, while
  // 2436/1125, about 2.165, is. 2160/1080 is exactly 2 and already tall, 2159/1080 is not. A zero
  // or negative width gives false for both instead of a division result.
  for (Case c : {Case{1080, 2322, false, true}, Case{1080, 2340, true, true}, Case{1080, 2160, false, true},
                 Case{1080, 2159, false, false}, Case{1080, 1920, false, false}, Case{1125, 2436, true, true},
                 Case{0, 0, false, false}, Case{0, 1920, false, false}, Case{-5, 100, false, false}}) {
    EXPECT_EQ(GuiManager::isPhoneX(c.w, c.h), c.phoneX) << c.w << "x" << c.h;
    EXPECT_EQ(GuiManager::isTallScreen(c.w, c.h), c.tall) << c.w << "x" << c.h;
  }
  // The screen of the headless platform: 540 x 960.
  EXPECT_NEAR(GuiManager::GetAspect(), 960.f / 540.f, 1e-6f);
  EXPECT_FALSE(GuiManager::isTallScreen());
}

TEST_F(GuiManagerTest, CanvasSizeFollowsTheReferenceWidth) {
  BuildScene(2);
  // The window is 540 wide and the reference width 1080, so a canvas unit is half a pixel and the
  // 960 pixels of height become 1920 units.
  EXPECT_NEAR(gui->CanvasSize().x, 1080.f, 0.01f);
  EXPECT_NEAR(gui->CanvasSize().y, 1920.f, 0.01f);
  EXPECT_NEAR(gui->AspectRatio(), 1920.f / 1080.f, 1e-4f);
  platform->SetWindowSize(540, 1170);  // a tall phone: the canvas keeps its width
  Frames(2);
  EXPECT_NEAR(gui->CanvasSize().x, 1080.f, 0.01f);
  // 1170 pixels times 1080/540 give 2340 units.
  EXPECT_NEAR(gui->CanvasSize().y, 2340.f, 0.5f);
  EXPECT_NEAR(gui->AspectRatio(), 2340.f / 1080.f, 1e-3f);
}

TEST_F(GuiManagerTest, RayCastsUnderThePointerSeeTheUiLayerAndTags) {
  BuildScene(2);
  host::GameObject* settings = Named(Halvorn::GameUiNames::kSettingsButton);
  ASSERT_NE(settings, nullptr);
  const host::Vector2 at = CentreOf(*settings);
  auto hits = host::EventSystem::RaycastAll(at);
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(gui->IsPointerOverUI(hits));
  EXPECT_FALSE(GuiManager::IsPointerOverUITag(hits, "Settings"));
  // The tag goes on the child that the ray hits, not on the button object that holds it.
  FindByName(settings->GetTransform(), "Face")->SetTag("Settings");
  hits = host::EventSystem::RaycastAll(at);
  EXPECT_TRUE(GuiManager::IsPointerOverUITag(hits, "Settings"));

  // Hits of objects on another layer do not count as UI; an empty list is no hit.
  for (auto& h : hits) h.gameObject->SetLayer(0);
  EXPECT_FALSE(gui->IsPointerOverUI(host::EventSystem::RaycastAll(at)));
  EXPECT_FALSE(gui->IsPointerOverUI({}));

  // At the pointer: the mouse over the settings button.
  host::InputFrame frame;
  // The frame carries the same 540 x 960 size as the window, so the position in pixels needs no
  // scaling.
  frame.mousePosition = at;
  frame.screenWidth = 540;
  frame.screenHeight = 960;
  platform->QueueFrame(frame);
  Frames(1);
  EXPECT_FALSE(GuiManager::GetEventSystemRaycastResults().empty());
  // The objects are still on layer 0 here, so the tag check does not depend on the UI layer.
  EXPECT_TRUE(GuiManager::IsPointerOverUIWithTag("Settings"));
}

TEST_F(GuiManagerTest, TeardownLeavesNoListeners) {
  BuildScene();
  // Other objects listen to these events too, so the counts are taken first and each is expected
  // to drop by exactly one, not to zero.
  const std::size_t money = general->OnMoneyUpdated.ListenerCount();
  const std::size_t loaded = general->LevelLoaded.ListenerCount();
  const std::size_t states = gm->GameStateChanged.ListenerCount();
  host::Destroy(&gui->GetGameObject());
  // Destroy, unlike DestroyImmediate, needs a frame to take effect.
  Frames(1);
  EXPECT_EQ(GuiManager::Instance(), nullptr);
  EXPECT_EQ(general->OnMoneyUpdated.ListenerCount(), money - 1);
  EXPECT_EQ(general->LevelLoaded.ListenerCount(), loaded - 1);
  EXPECT_EQ(gm->GameStateChanged.ListenerCount(), states - 1);
  // Raises the events the manager had listened to; a listener left behind would now run on a
  // destroyed object.
  gm->ProgressGame();
  general->UpdateMoney(5, false);
  EXPECT_FALSE(Halvorn::FloatingText::HasPresenter());
  Halvorn::FloatingText::Show("+ 10 $", true);  // gameplay without a screen UI
}

TEST_F(GuiManagerTest, GameplayFeedbackTextsReachThePlayPanel) {
  BuildScene();
  gm->ProgressGame();
  ASSERT_TRUE(Halvorn::FloatingText::HasPresenter());
  // Gameplay knows only the static entry point. The presenter registered with the scene carries
  // the call to the same text object that AnimateText drives, and false selects red.
  Halvorn::FloatingText::Show("- 1 years", false);
  EXPECT_TRUE(Animated().GetGameObject().ActiveSelf());
  EXPECT_EQ(Animated().GetText(), "- 1 years");
  EXPECT_EQ(Animated().GetColor(), host::Color(1.f, 0.f, 0.f, 1.f));
}

}  // namespace
