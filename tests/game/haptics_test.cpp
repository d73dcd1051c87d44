// Haptic items, the vibration manager and the haptics test screen over the simulated library.
#include "support/host_fixture.h"

#include "game/frame/registry.h"
#include "game/services/haptic_item.h"
#include "game/services/haptic_test_screen.h"
#include "game/services/vibration_manager.h"
#include "host/haptics.h"
#include "host/selectable.h"
#include "host/text.h"

#include <memory>
#include <string>

namespace {

using Halvorn::HapticItem;
using Halvorn::HapticPreset;
using Halvorn::Registry;
using Halvorn::VibrationManager;
using host::HapticController;
using host::Haptics;
using Kind = host::HapticPlayback::Kind;

// Level, Loop, SeekTime and the fallback keep their defaults. Some tests recognise the loaded clip
// by its name, so items compared with each other need different names.
std::shared_ptr<HapticItem> ClipItem(const std::string& name, int priority, float duration = 2.f) {
  auto item = HapticItem::Create();
  item->Clip = std::make_shared<const host::HapticClip>(host::HapticClip{name, duration});
  item->Priority = priority;
  return item;
}

class HapticsTest : public testing_support::HostTest {
 protected:
  // The settings are reached through static calls, so they are reloaded before and after each
  // test. The tests count on vibration being off at this point and turn it on themselves where
  // they need it.
  void SetUp() override {
    HostTest::SetUp();
    Registry::Reload();
  }
  void TearDown() override {
    HostTest::TearDown();
    Registry::Reload();
  }
};

TEST_F(HapticsTest, VibrationSettingGatesPresetsPatternsAndUpdatesButNotItems) {
  VibrationManager* v = VibrationManager::Instance();
  // A value different from the 0.9 sent below, so that an update slipping past the setting would
  // show.
  HapticController::SetClipLevel(0.3f);
  v->HapticConfetti();
  v->HapticCollect();
  v->HapticLevelPass();
  v->PlayConstant(0.5f, 0.5f);
  v->PlayEmphasis(false, 0.5f, 0.5f);
  v->UpdateLevel(0.9f);
  v->UpdateFrequency(0.9f);
  EXPECT_TRUE(Haptics::History().empty());
  EXPECT_FLOAT_EQ(HapticController::ClipLevel(), 0.3f);
  v->PlayHapticItem(ClipItem("Buzz", 128));
  EXPECT_EQ(Haptics::History().size(), 1u) << "items play whatever the setting";

  Registry::SetVibrationEnabled(true);
  v->HapticConfetti();
  v->HapticCollect();
  v->HapticLevelPass();
  v->PlayConstant(0.25f, 0.75f);
  const auto& h = Haptics::History();
  // One entry from the item played while the setting was off, at index 0, then the four calls made
  // after switching it on.
  ASSERT_EQ(h.size(), 5u);
  EXPECT_EQ(h[1].preset, HapticPreset::Success);
  EXPECT_EQ(h[2].preset, HapticPreset::LightImpact);
  EXPECT_EQ(h[3].preset, HapticPreset::HeavyImpact);
  EXPECT_EQ(h[4].kind, Kind::Constant);
  // PlayConstant takes the frequency first and the amplitude second: 0.25 is the frequency, 0.75
  // the amplitude. Two different values make a swap visible.
  EXPECT_FLOAT_EQ(h[4].amplitude, 0.75f);
  EXPECT_FLOAT_EQ(h[4].frequency, 0.25f);
  EXPECT_FLOAT_EQ(h[4].duration, VibrationManager::ConstantTime);
}

TEST_F(HapticsTest, PriorityDecidesWhetherAnItemMayInterrupt) {
  auto playing = ClipItem("Long", 128);
  playing->Play();
  ASSERT_TRUE(playing->IsLoaded());
  // A lower number means a higher priority. Against the playing 128, an item with 200 is refused,
  // 100 gets through, and an equal 128 may interrupt as well.
  struct Case {
    int priority;
    bool starts;
  } cases[] = {{200, false}, {128, true}, {100, true}};
  for (const auto& c : cases) {
    auto other = ClipItem("Other" + std::to_string(c.priority), c.priority);
    EXPECT_EQ(other->CanPlay(), c.starts) << c.priority;
    other->Play();
    EXPECT_EQ(HapticController::LoadedClip()->name == other->Clip->name, c.starts) << c.priority;
    // Back to the 128 item playing for the next case.
    HapticController::Stop();
    playing->Play();
  }
}

TEST_F(HapticsTest, AfterAPresetStartedLastEveryItemIsRefused) {
  Haptics::PlayPreset(HapticPreset::Warning);
  ASSERT_TRUE(HapticController::IsPlaying());
  // A preset leaves no last item to compare priorities with, so while it plays even priority 0 is
  // turned down.
  EXPECT_EQ(HapticItem::LastPlayedHapticItem(), nullptr);
  EXPECT_FALSE(ClipItem("Top", 0)->CanPlay());
  Frames(20);
  EXPECT_TRUE(ClipItem("Top", 0)->CanPlay()) << "once the preset is over";
}

TEST_F(HapticsTest, SeekAppliesOnlyToNonLoopingClips) {
  auto item = ClipItem("Seek", 128, 5.f);
  // Lies inside the 5 s clip, so a start at 0 can only come from the loop flag and not from a
  // limit on the seek time.
  item->SeekTime = 2.f;
  item->Loop = true;
  item->Play();
  EXPECT_FLOAT_EQ(HapticController::PlaybackTime(), 0.f);
  HapticController::Stop();
  item->Loop = false;
  item->Play();
  EXPECT_FLOAT_EQ(HapticController::PlaybackTime(), 2.f);
  // The item's fallback is handed to the controller together with the clip, here the default
  // HeavyImpact.
  EXPECT_EQ(HapticController::FallbackPreset(), HapticPreset::HeavyImpact);
}

TEST_F(HapticsTest, LevelAndShiftReachTheControllerOnlyFromTheLoadedItem) {
  auto loaded = ClipItem("A", 128);
  auto other = ClipItem("B", 128);
  loaded->Play();
  // The item keeps the new level in any case, but passes it on only while it is the loaded one.
  // The controller therefore stays at 1.
  other->SetHapticLevel(0.2f);
  EXPECT_FLOAT_EQ(other->Level, 0.2f);
  EXPECT_FLOAT_EQ(HapticController::ClipLevel(), 1.f);
  loaded->SetHapticLevel(0.6f);
  loaded->SetHapticFrequencyShift(0.3f);
  EXPECT_FLOAT_EQ(HapticController::ClipLevel(), 0.6f);
  EXPECT_FLOAT_EQ(HapticController::ClipFrequencyShift(), 0.3f);
  other->Stop();
  EXPECT_TRUE(HapticController::IsPlaying()) << "only the loaded item stops the controller";
  loaded->Stop();
  EXPECT_FALSE(HapticController::IsPlaying());
}

TEST_F(HapticsTest, ItemsWithoutAClipPlayTheirFallback) {
  auto constant = HapticItem::Create();
  constant->FallbackPreset = HapticPreset::Constant;
  // Without a clip the item's level is used as the amplitude of the constant pattern, as the 0.4
  // in the history shows.
  constant->Level = 0.4f;
  constant->FrequencyShift = 0.6f;
  constant->Play();
  // Ends the running pattern, so that the next item is not refused because something is still
  // playing.
  HapticController::Stop();
  auto emphasis = HapticItem::Create();
  emphasis->FallbackPreset = HapticPreset::Emphasis;
  emphasis->Loop = false;
  emphasis->Play();
  HapticController::Stop();
  // An untouched item: no clip and the default fallback, which gives the HeavyImpact entry at
  // index 2.
  HapticItem::Create()->Play();
  const auto& h = Haptics::History();
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].kind, Kind::Constant);
  EXPECT_FLOAT_EQ(h[0].duration, 100.f);
  EXPECT_FLOAT_EQ(h[0].amplitude, 0.4f);
  EXPECT_EQ(h[1].kind, Kind::Emphasis);
  EXPECT_FALSE(h[1].loop);
  EXPECT_EQ(h[2].preset, HapticPreset::HeavyImpact);
  EXPECT_EQ(HapticItem::LoadedHapticItem(), nullptr) << "the fallback path leaves the statics alone";
}

TEST(HapticInventoryTest, ParsesItemsNullSlotsAndRefusesBadData) {
  // Three kinds of slot: a complete item, a null, and one with bad values. Preset number 2 reads
  // as Warning. Number 99 is out of range and "loud" is not a number, so these two fields keep
  // their defaults, HeavyImpact and 1, and the item itself survives.
  auto inv = Halvorn::HapticInventory::Parse(
      R"({"Items":[{"Clip":{"Name":"Beat","Duration":1.5},"Priority":7,"FallbackPreset":2},null,
                   {"FallbackPreset":99,"Level":"loud"}]})");
  ASSERT_TRUE(inv);
  ASSERT_EQ(inv->Items.size(), 3u);
  EXPECT_EQ(inv->Items[0]->Clip->name, "Beat");
  EXPECT_EQ(inv->Items[0]->Priority, 7);
  EXPECT_EQ(inv->Items[0]->FallbackPreset, HapticPreset::Warning);
  // A null keeps its place in the list, so the items after it do not move up.
  EXPECT_EQ(inv->Items[1], nullptr);
  EXPECT_EQ(inv->Items[2]->FallbackPreset, HapticPreset::HeavyImpact);
  EXPECT_FLOAT_EQ(inv->Items[2]->Level, 1.f);
  // A fault in the document as a whole, such as an array at the top or broken syntax, gives no
  // inventory at all, unlike a bad field.
  EXPECT_FALSE(Halvorn::HapticInventory::Parse("[1,2]"));
  EXPECT_FALSE(Halvorn::HapticInventory::Parse("{oops"));
}

TEST(HapticInventoryTest, ShippedInventoryLoads) {
  auto inv = Halvorn::HapticInventory::Load();
  ASSERT_TRUE(inv);
  EXPECT_GE(inv->Items.size(), 11u) << "every preset at least";
}

// ---- the test screen ----

class HapticScreenTest : public HapticsTest {
 protected:
  // The frame runs before the controller is handed out, so the tests meet a screen that has
  // started and filled its rows.
  Halvorn::HapticUIController* Open(std::optional<Halvorn::HapticInventory> inv) {
    host::GameObject* go = Halvorn::HapticTestScreen::Create(std::move(inv));
    Frames(1);
    return go->GetComponent<Halvorn::HapticUIController>();
  }
  // One slot of each kind the rows must handle: an item with a clip, an empty slot, and an item
  // that has only its fallback preset.
  static Halvorn::HapticInventory Inventory() {
    Halvorn::HapticInventory inv;
    auto loop = ClipItem("Loop", 128);
    inv.Items = {loop, nullptr, HapticItem::Create()};
    return inv;
  }
  // Follows the order of the children, which the tests match with the inventory slots by index.
  // Children without a row component are passed over.
  static std::vector<Halvorn::HapticUIItem*> Rows(Halvorn::HapticUIController* c) {
    std::vector<Halvorn::HapticUIItem*> rows;
    for (host::Transform* t : c->Content->Children())
      if (auto* r = t->GetGameObject().GetComponent<Halvorn::HapticUIItem>()) rows.push_back(r);
    return rows;
  }
};

TEST_F(HapticScreenTest, RowsShowClipOrPresetNamesAndEmptySlotsPlayNothing) {
  auto* c = Open(Inventory());
  const auto rows = Rows(c);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->ItemName->GetText(), "Loop");
  EXPECT_EQ(rows[1]->ItemName->GetText(), "");
  EXPECT_EQ(rows[1]->Source, nullptr);
  EXPECT_EQ(rows[2]->ItemName->GetText(), "HeavyImpact");
  rows[1]->RowButton->Press();
  EXPECT_TRUE(Haptics::History().empty());
  // The press on the empty row did not select anything, so the play button still has nothing to
  // start.
  c->OnPlayPressed();
  EXPECT_TRUE(Haptics::History().empty()) << "no row clicked yet";
}

TEST_F(HapticScreenTest, SlidersShowTwoDecimalsAndDriveTheControllerWhenVibrationIsOn) {
  // Needed because the sliders' updates are dropped while the setting is off.
  Registry::SetVibrationEnabled(true);
  auto* c = Open(Inventory());
  c->OnLevelSliderValueChanged(0.5f);
  EXPECT_EQ(c->LevelText->GetText(), "0.50");
  EXPECT_FLOAT_EQ(HapticController::ClipLevel(), 0.5f);
  c->OnFrequencySliderValueChanged(0.256f);
  // Only the label is rounded, 0.256 to "0.26"; the controller gets the exact value.
  EXPECT_EQ(c->FrequencyText->GetText(), "0.26");
  EXPECT_FLOAT_EQ(HapticController::ClipFrequencyShift(), 0.256f);
}

TEST_F(HapticScreenTest, ClickingALoopingRowPlaysItAndTheButtonStopsIt) {
  auto* c = Open(Inventory());
  auto rows = Rows(c);
  // Moved before any row is chosen: the click below then writes the slider's 0.7 into the item.
  c->OnLevelSliderValueChanged(0.7f);
  rows[0]->RowButton->Press();
  EXPECT_TRUE(c->Playing());
  EXPECT_EQ(c->PlayingText->GetText(), "Stop");
  EXPECT_FLOAT_EQ(rows[0]->Source->Level, 0.7f);
  EXPECT_EQ(Haptics::History().size(), 2u) << "the screen's start, then the row's own start of equal priority";
  // The controller's stop notice of the restart leaves the label as it is for a looping item.
  HapticController::PlaybackStopped().Invoke();
  EXPECT_EQ(c->PlayingText->GetText(), "Stop");
  // The button toggles: it stops while the screen is playing, and the next press starts the
  // remembered row again.
  c->OnPlayPressed();
  EXPECT_FALSE(HapticController::IsPlaying());
  EXPECT_EQ(c->PlayingText->GetText(), "Play");
  c->OnPlayPressed();
  EXPECT_TRUE(HapticController::IsPlaying()) << "plays the last clicked row again";
}

TEST_F(HapticScreenTest, AClosedScreenIsNoLongerTouched) {
  const auto inventory = Inventory();  // the items' own once-per-process listeners are made here
  const std::size_t started = HapticController::PlaybackStarted().ListenerCount();
  const std::size_t stopped = HapticController::PlaybackStopped().ListenerCount();
  auto* c = Open(inventory);
  EXPECT_EQ(HapticController::PlaybackStarted().ListenerCount(), started + 1) << "the open screen listens";
  EXPECT_EQ(HapticController::PlaybackStopped().ListenerCount(), stopped + 1);
  // The listeners are expected to go with the destroyed object; the frame lets the destruction
  // take effect before the counts are read.
  host::Destroy(&c->GetGameObject());
  Frames(1);
  EXPECT_EQ(HapticController::PlaybackStarted().ListenerCount(), started) << "the closed one no longer does";
  EXPECT_EQ(HapticController::PlaybackStopped().ListenerCount(), stopped);
  // The notices it listened to still go out to everyone else.
  ClipItem("After", 1)->Play();
  HapticController::Stop();
  EXPECT_EQ(Haptics::History().size(), 1u);
}

TEST_F(HapticScreenTest, WithoutAnInventoryTheScreenStaysEmpty) {
  auto* c = Open(std::nullopt);
  EXPECT_TRUE(Rows(c).empty());
  // Something else starts playing while the screen is open. Had the screen subscribed to the
  // controller's start notice, it would now report itself as playing.
  ClipItem("X", 1)->Play();
  EXPECT_FALSE(c->Playing()) << "subscribes to nothing";
}

}  // namespace
