/*
 * Checks the timed effects by advancing a simulated clock a counted number of steps or frames and
 * reading the state just before and just after each expected change. Confetti and the success
 * sound run on bare objects with a haptic counter in place of the real service. The coins,
 * floating text, rect conversion and collider run on canvases, partly over the full game scene,
 * where a frame must pass before layout, drawing or hits can be read. Destroyed objects also need
 * a step or frame before they are gone, so several tests advance once more before their last
 * check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs_fixture.h"
#include "game/interface/audio_manager.h"
#include "game/interface/coins_animation.h"
#include "game/interface/confetti_manager.h"
#include "game/interface/gui_collider.h"
#include "game/interface/rect_transform_extensions.h"
#include "game/interface/text_animation_3d.h"
#include "game/frame/registry.h"
#include "host/canvas.h"
#include "host/draw_list.h"
#include "host/event_system.h"
#include "host/graphic.h"
#include "host/input.h"
#include "host/rect_transform.h"
#include "host/haptics.h"
#include "host/log.h"
#include "support/host_fixture.h"

namespace {

using Halvorn::ConfettiManager;

// --- confetti and sound: plain objects, no scene -------------------------------------------

class EffectsTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Halvorn::InterfaceServices::Current().hapticConfetti = [this] { ++haptics; };
  }
  void TearDown() override {
    Halvorn::InterfaceServices::Reset();
    HostTest::TearDown();
  }

  // Builds a manager with count child pieces. The pieces are added before the first step, because
  // that step is what hides them; a piece added later would still be active when the test starts
  // counting.
  ConfettiManager* MakeConfetti(int count) {
    host::GameObject* object = host::GameObject::Create("Confetti");
    auto* manager = object->AddComponent<ConfettiManager>();
    for (int i = 0; i < count; ++i) {
      host::GameObject* piece = host::GameObject::Create("Piece", &object->GetTransform());
      manager->Confettis.emplace_back(piece);
    }
    Steps(1);  // its first step deactivates every piece
    return manager;
  }
  int ActiveCount(const ConfettiManager& m) const {
    int n = 0;
    for (auto& c : m.Confettis) n += c.Get()->ActiveSelf() ? 1 : 0;
    return n;
  }

  int haptics = 0;
};

TEST_F(EffectsTest, ConfettiPiecesFireHalfASecondApartWithOneHapticEach) {
  ConfettiManager* confetti = MakeConfetti(3);
  EXPECT_EQ(ConfettiManager::Instance(), confetti);
  EXPECT_EQ(ActiveCount(*confetti), 0);
  confetti->StartConfetti();
  // (steps of 0.02 s after the start, pieces active and haptics by then)
  struct At {
    int steps, active;
  };
  // Each pair of entries brackets one moment. Steps 9 and 11 are 0.18 s and 0.22 s, so the first
  // piece fires at about 0.2 s; the others follow at about 0.7 s and 1.2 s. The exact step is left
  // out because rounding of the summed time could move it by one.
  const At timeline[] = {{9, 0}, {11, 1}, {34, 1}, {36, 2}, {59, 2}, {61, 3}};
  int done = 0;
  for (const At& at : timeline) {
    // The table counts steps from the start, while Steps advances by an amount, so only the
    // difference is run: 9 first, then 11 - 9 = 2.
    Steps(at.steps - done);
    done = at.steps;
    EXPECT_EQ(ActiveCount(*confetti), at.active) << "after " << at.steps * 0.02 << " s";
    EXPECT_EQ(haptics, at.active);
  }
  EXPECT_TRUE(confetti->IsPlaying());
  // The row stays in play for another half second after the last piece: 1.2 s + 0.5 s = 1.7 s,
  // bracketed by 1.68 s and 1.72 s.
  Steps(84 - done);  // 1.68 s
  EXPECT_TRUE(confetti->IsPlaying());
  Steps(2);  // 1.72 s
  EXPECT_FALSE(confetti->IsPlaying());
  EXPECT_EQ(haptics, 3);
}

TEST_F(EffectsTest, EmptyConfettiListWaitsAndEndsWithoutAHaptic) {
  ConfettiManager* confetti = MakeConfetti(0);
  confetti->StartConfetti();
  // With no pieces only the starting delay of about 0.2 s is left, so it still plays at 0.18 s and
  // has ended by 0.22 s.
  Steps(9);
  EXPECT_TRUE(confetti->IsPlaying());
  Steps(2);
  EXPECT_FALSE(confetti->IsPlaying());
  EXPECT_EQ(haptics, 0);
}

TEST_F(EffectsTest, ResetCutsTheRowShortAndHidesEveryPiece) {
  ConfettiManager* confetti = MakeConfetti(3);
  confetti->StartConfetti();
  // 40 steps are 0.8 s: the pieces due at 0.2 s and 0.7 s have fired and the one due at 1.2 s has
  // not.
  Steps(40);
  EXPECT_EQ(ActiveCount(*confetti), 2);
  confetti->ResetConfettis();
  EXPECT_EQ(ActiveCount(*confetti), 0);
  // Two more seconds go well past the third piece's time, so a timer that survived the reset would
  // show up as an active piece or a third haptic.
  Steps(100);
  EXPECT_EQ(ActiveCount(*confetti), 0);
  EXPECT_EQ(haptics, 2);
  // Destroy takes effect with the next step, after which Instance must give null and not a pointer
  // to the dead manager.
  host::Destroy(&confetti->GetGameObject());
  Steps(1);
  EXPECT_EQ(ConfettiManager::Instance(), nullptr);
}

TEST_F(EffectsTest, ConfettiTicksAreSuccessPresetsOnlyWithVibrationOn) {
  Halvorn::InterfaceServices::Reset();  // the real haptics service
  Halvorn::Registry::Reload();
  for (bool vibration : {false, true}) {
    Halvorn::Registry::SetVibrationEnabled(vibration);
    ConfettiManager* confetti = MakeConfetti(2);
    // The history is not emptied between the two passes, so only the entries added from here on
    // are counted.
    const std::size_t before = host::Haptics::History().size();
    confetti->StartConfetti();
    // 80 steps are 1.6 s, enough for both pieces (0.2 s and 0.7 s) and the half second after them.
    Steps(80);
    const auto& history = host::Haptics::History();
    EXPECT_EQ(history.size() - before, vibration ? 2u : 0u) << "vibration " << vibration;
    for (std::size_t i = before; i < history.size(); ++i)
      EXPECT_EQ(history[i].preset, host::HapticPresetType::Success);
    // Removed at once, so that the next pass does not create its manager beside this one.
    host::DestroyImmediate(&confetti->GetGameObject());
  }
  Halvorn::Registry::Reload();
}

TEST_F(EffectsTest, SuccessSoundPlaysItsSourceAndNothingWithoutOne) {
  host::GameObject* object = host::GameObject::Create("Audio");
  auto* audio = object->AddComponent<Halvorn::AudioManager>();
  EXPECT_EQ(Halvorn::AudioManager::Instance(), audio);
  audio->PlaySuccessSound();  // no source: nothing
  auto* source = object->AddComponent<host::AudioSource>();
  source->clip = host::AudioClip::Tone(880.f, 0.2f);
  audio->SuccessSound = source;
  audio->PlaySuccessSound();
  EXPECT_EQ(source->PlayCount(), 1);
  // SuccessSound still refers to the source when it is destroyed, so the call after the step
  // checks that a dead reference is treated like an unset one.
  host::Destroy(source);
  Steps(1);
  audio->PlaySuccessSound();  // the source is gone: nothing
}

// --- screen-UI effects over the real scene -------------------------------------------------

class UiEffectsTest : public dialogs_test::DialogsTest {};

TEST_F(UiEffectsTest, SwitchToRectTransformPutsOnePivotOverTheOther) {
  BuildScene();
  host::Canvas* canvas = host::CreateCanvas("Test");
  host::GameObject* a = host::CreateUiObject("A", &canvas->GetTransform());
  host::GameObject* b = host::CreateUiObject("B", &canvas->GetTransform());
  host::RectTransform& from = host::EnsureRectTransform(*a);
  host::RectTransform& to = host::EnsureRectTransform(*b);
  // The two rects differ in anchors, and the target's pivot is moved to a corner, so copying the
  // anchored position across would miss. Only a conversion that takes both into account makes the
  // world positions meet.
  from.SetAnchors({1.f, 1.f}, {1.f, 1.f});
  from.SetAnchoredPosition({-150.f, -80.f});
  to.SetAnchors({0.2f, 0.3f}, {0.2f, 0.3f});
  to.SetPivot({0.f, 1.f});
  to.SetAnchoredPosition({40.f, 10.f});
  Frames(1);
  to.SetAnchoredPosition(Halvorn::RectTransformExtensions::SwitchToRectTransform(from, to));
  const host::Vector3 pa = from.GetTransform().Position(), pb = to.GetTransform().Position();
  EXPECT_NEAR(pa.x, pb.x, 0.01f);
  EXPECT_NEAR(pa.y, pb.y, 0.01f);
}

TEST_F(UiEffectsTest, CoinsScatterFlyToTheTargetAndComeBackForTheNextPlay) {
  BuildScene();
  host::Transform* group = gui->GetTransform().Find("CoinsAnimation");
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->GetGameObject().ActiveSelf()) << "hidden until played";
  auto* animation = group->GetGameObject().GetComponent<Halvorn::CoinsAnimation>();
  ASSERT_NE(animation->TargetPoint.Get(), nullptr) << "flies to the menu's money counter";

  // The layout places are recorded before the first play, since the animation moves these same
  // children and must return them here.
  std::vector<host::Vector2> places;
  for (host::Transform* child : group->Children())
    places.push_back(child->GetGameObject().GetComponent<host::RectTransform>()->AnchoredPosition());

  // The second pass shows that the first one left the coins ready for use: same count, same start,
  // same places at the end.
  for (int play = 0; play < 2; ++play) {
    host::Sequence sequence = animation->PlayAnimation();
    EXPECT_TRUE(group->GetGameObject().ActiveSelf());
    ASSERT_EQ(animation->Coins().size(), places.size());
    auto* first = animation->Coins()[0].Get();
    EXPECT_EQ(first->GetRectTransform().AnchoredPosition(), host::Vector2(0.f)) << "all start at the anchor";
    Frames(31);  // 0.52 s: spread done, flying
    const host::Vector3 target = animation->TargetPoint.Get()->GetTransform().Position();
    const float before = glm::distance(host::Vector2(first->GetTransform().Position()), host::Vector2(target));
    Frames(20);
    const float later = glm::distance(host::Vector2(first->GetTransform().Position()), host::Vector2(target));
    EXPECT_LT(later, before) << "the coin closes in on the target";
    // 31 + 20 + 20 = 71 frames, about 1.18 s, by which time the sequence has ended and the group
    // is hidden again.
    Frames(20);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(group->GetGameObject().ActiveSelf());
    for (std::size_t i = 0; i < places.size(); ++i)
      EXPECT_EQ(animation->Coins()[i].Get()->GetRectTransform().AnchoredPosition(), places[i]) << "play " << play;
  }

  // A play while one is running starts from the layout places too.
  animation->PlayAnimation();
  // 20 frames are a third of a second, so the second call lands in the middle of the first play
  // with the coins away from their places. If it took the current positions as the layout, the
  // final comparison would fail.
  Frames(20);
  animation->PlayAnimation();
  Frames(70);
  for (std::size_t i = 0; i < places.size(); ++i)
    EXPECT_EQ(animation->Coins()[i].Get()->GetRectTransform().AnchoredPosition(), places[i]);
}

TEST_F(UiEffectsTest, CoinsWithoutATargetPlayNothing) {
  host::Canvas* canvas = host::CreateCanvas("Test");
  host::GameObject* group = host::CreateUiObject("Coins", &canvas->GetTransform());
  group->AddComponent<host::Image>();
  auto* animation = group->AddComponent<Halvorn::CoinsAnimation>();
  Frames(1);
  host::LogCapture log;
  // The returned sequence is inactive, so a caller gets an object it can query even when nothing
  // plays.
  EXPECT_FALSE(animation->PlayAnimation().IsActive());
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "target"));
}

TEST_F(UiEffectsTest, FloatingTextJumpsUpRisesForASecondAndRemovesItself) {
  BuildScene();
  host::GameObject* object = host::GameObject::Create("Floating");
  object->GetTransform().SetPosition({1.f, 3.f, 20.f});
  auto* canvas = object->AddComponent<host::Canvas>();
  canvas->SetMode(host::CanvasMode::WorldSpace);
  host::GameObject* label = host::CreateUiObject("Text", &object->GetTransform());
  auto* animation = object->AddComponent<Halvorn::TextAnimation3D>();
  animation->Text = label->AddComponent<host::Text>();
  Frames(1);
  EXPECT_TRUE(canvas->EventCamera().has_value()) << "seen through the main camera";

  // The text destroys its own object, so the raw pointer must not be used after that. The
  // reference turns false instead and ends the loop below.
  host::Ref<host::GameObject> ref(object);
  // The second argument is added to the height at once (3 + 1 = 4), and the third is the distance
  // risen from there (4 + 2 = 6).
  animation->Load("+5", 1.f, 2.f);
  EXPECT_EQ(animation->Text.Get()->GetText(), "+5");
  EXPECT_FLOAT_EQ(object->GetTransform().Position().y, 4.f);
  Frames(30);
  const float mid = object->GetTransform().Position().y;
  EXPECT_GT(mid, 4.f);
  EXPECT_LT(mid, 6.f);
  // It faces away from the camera, so it reads correctly from it.
  const host::Vector3 eye = Halvorn::CameraManager::Instance()->MainCamera.Get()->GetTransform().Position();
  const host::Vector3 away = glm::normalize(object->GetTransform().Position() - eye);
  EXPECT_GT(glm::dot(object->GetTransform().Forward(), away), 0.999f);
  // It rises by 2 to the end height of 6, then removes itself.
  float last = mid;
  // The height is read before each frame, so last keeps the final value seen while the object was
  // alive. The limit of 60 frames stops the loop if the object never goes, and the check on ref
  // then fails.
  for (int i = 0; i < 60 && ref; ++i) {
    last = ref.Get()->GetTransform().Position().y;
    Frames(1);
  }
  EXPECT_NEAR(last, 6.f, 0.02f) << "the end height";
  EXPECT_FALSE(ref) << "gone once the rise ends";
}

TEST_F(UiEffectsTest, GuiColliderCatchesHitsWithoutDrawing) {
  host::Canvas* canvas = host::CreateCanvas("Test");
  host::GameObject* area = host::CreateUiObject("Area", &canvas->GetTransform());
  host::RectTransform& rect = host::EnsureRectTransform(*area);
  rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});  // the whole screen
  rect.SetSizeDelta({0.f, 0.f});
  auto* collider = area->AddComponent<Halvorn::GuiCollider>();
  collider->SetColor(host::Color(1.f));  // a colour of its own still draws nothing
  Frames(2);
  EXPECT_TRUE(host::DrawList::Screen().Quads().empty()) << "nothing drawn";
  const host::Vector2 middle(static_cast<float>(host::Input::ScreenWidth()) / 2.f,
                             static_cast<float>(host::Input::ScreenHeight()) / 2.f);
  // The centre of the screen lies inside the stretched rect whatever the screen size is.
  const std::vector<host::UiRaycastResult> hits = host::EventSystem::RaycastAll(middle);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].graphic.Get(), collider) << "but hit";

  // The same rectangle as an image is drawn: the check above can see a drawing graphic.
  area->AddComponent<host::Image>();
  Frames(1);
  EXPECT_FALSE(host::DrawList::Screen().Quads().empty());
}

}  // namespace
