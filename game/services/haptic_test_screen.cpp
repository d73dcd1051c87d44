/*
 * Builds the haptics test screen in code and runs it. Create assembles the widgets, ties their
 * events to a HapticUIController and hands over the inventory, which the controller's Start turns
 * into rows. The sliders and the toggle change values kept in the controller; a row click copies
 * those values into the row's item and plays it through VibrationManager. The label of the play
 * button follows the start and stop events of the HapticController.
 */
#include "game/services/haptic_test_screen.h"

#include "game/services/vibration_manager.h"
#include "host/canvas.h"
#include "host/graphic.h"
#include "host/grid_layout.h"
#include "host/haptics.h"
#include "host/rect_transform.h"
#include "host/selectable.h"
#include "host/text.h"

#include <fmt/format.h>

namespace Halvorn {

namespace {

std::string F2(float v) { return fmt::format("{:.2f}", v); }

// The controls' band at the bottom and the gap left above the rows.
constexpr float kControlsHeight = 460.f;
// On a canvas 1920 high the rows get 1920 - 460 - 60 = 1400 units, from 460 up to 1860.
constexpr float kTopMargin = 60.f;

// Dereferences without a check, so the object must carry a RectTransform.
host::RectTransform& Rect(host::GameObject& g) { return *g.GetComponent<host::RectTransform>(); }

// Both anchors are the same point, so size is the real size and does not depend on the parent, and
// pos is measured from that point: {0.5, 0} is the middle of the parent's bottom edge.
host::GameObject* Box(const std::string& name, host::Transform* parent, host::Vector2 pos, host::Vector2 size,
                      host::Vector2 anchor) {
  host::GameObject* g = host::CreateUiObject(name, parent);
  auto& rt = Rect(*g);
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return g;
}

// The text goes on a stretched child object, so the parent can keep an Image of its own and the
// label follows the parent's size.
host::Text* Label(host::GameObject& parent, const std::string& text) {
  host::GameObject* g = host::CreateUiObject("Text", &parent.GetTransform());
  Rect(*g).Stretch();
  auto* t = g->AddComponent<host::Text>();
  t->SetText(text);
  t->SetFontSize(44.f);
  t->SetAlignment(host::TextAlignment::Center);
  t->SetWrapping(false);
  t->SetBestFit(true);
  return t;
}

// A slider (it draws its own track, fill and knob) with its caption at the left.
host::Slider* MakeSlider(host::Transform* parent, const std::string& name, const std::string& caption, float y) {
  Label(*Box(name + "Caption", parent, {-400.f, y}, {200.f, 60.f}, {0.5f, 0.f}), caption);
  host::GameObject* g = Box(name, parent, {0.f, y}, {560.f, 70.f}, {0.5f, 0.f});
  auto* s = g->AddComponent<host::Slider>();
  s->SetRange(0.f, 1.f);
  // Set without notifying; the 1 equals the controller's initial level and frequency, so control
  // and state agree before the first drag.
  s->SetValueWithoutNotify(1.f);
  return s;
}

}  // namespace

// ---- rows ----

void HapticUIItem::Init(const std::shared_ptr<HapticItem>& source) {
  // Source is stored before the label check, so a row without a label can still be played.
  Source = source;
  if (!ItemName || !source) return;
  ItemName->SetText(source->Clip ? source->Clip->name : host::HapticPresetName(source->FallbackPreset));
}

void HapticUIItem::OnClick() {
  if (Source) VibrationManager::Instance()->PlayHapticItem(Source);
}

void HapticUIItem::Start() {
  if (!RowButton) return;
  host::Ref<HapticUIItem> self(this);
  RowButton->OnClick().AddListener([self] {
    if (self) self->OnClick();
  });
}

// ---- controller ----

void HapticUIController::SetPlaying(bool playing) {
  m_Playing = playing;
  if (PlayingText) PlayingText->SetText(playing ? "Stop" : "Play");
}

// The value serves twice: it is kept for the next row click, and it is sent on at once for the
// clip now held by the controller. The second part happens only while vibration is enabled.
void HapticUIController::OnLevelSliderValueChanged(float sliderVal) {
  m_Level = sliderVal;
  if (LevelText) LevelText->SetText(F2(sliderVal));
  VibrationManager::Instance()->UpdateLevel(m_Level);
}

void HapticUIController::OnFrequencySliderValueChanged(float sliderVal) {
  m_Frequency = sliderVal;
  if (FrequencyText) FrequencyText->SetText(F2(sliderVal));
  VibrationManager::Instance()->UpdateFrequency(m_Frequency);
}

// Only stored: the item already playing keeps its Loop flag, and the new choice reaches an item at
// the next OnItemClicked.
void HapticUIController::OnToggleValueChanged(bool toggle) { m_Loop = toggle; }

// Overwrites the item's own loop, shift and level with the screen's current values before playing.
// The items are shared, so the stored values of the inventory entry are gone afterwards.
void HapticUIController::OnItemClicked(HapticUIItem* item) {
  if (!item || !item->Source) return;
  const auto& source = item->Source;
  source->Loop = m_Loop;
  source->SetHapticFrequencyShift(m_Frequency);
  source->SetHapticLevel(m_Level);
  VibrationManager::Instance()->PlayHapticItem(source);
  // Recorded after the play call, so a stop event raised during that call is still judged by the
  // row clicked before.
  m_LastLoadedItem = item;
}

void HapticUIController::OnPlayPressed() {
  if (Playing()) {
    VibrationManager::Instance()->StopPlaying();
    // Done here as well as in the stop handler, because that handler ignores the event when the
    // last item loops and the label would stay on "Stop".
    SetPlaying(false);
    return;
  }
  // Replaying goes through OnItemClicked, so it picks up slider and toggle changes made since.
  // Before the first row click there is no last item and the press does nothing.
  if (HapticUIItem* last = m_LastLoadedItem.Get()) OnItemClicked(last);
}

// Inventory, HapticItemPrefab and Content must be set before this runs. Without an inventory it
// returns before subscribing, so the label does not follow playback either.
void HapticUIController::Start() {
  if (!Inventory) return;
  host::Ref<HapticUIController> self(this);
  for (const auto& entry : Inventory->Items) {
    if (!HapticItemPrefab) break;
    host::GameObject* row = HapticItemPrefab(Content.Get());
    if (!row) continue;
    auto* ui = row->GetComponent<HapticUIItem>();
    if (!ui) continue;
    // The listener holds weak handles to both the screen and the row and tests them on the click,
    // so it keeps neither alive.
    host::Ref<HapticUIItem> rowRef(ui);
    if (ui->RowButton)
      ui->RowButton->OnClick().AddListener([self, rowRef] {
        if (self && rowRef) self->OnItemClicked(rowRef.Get());
      });
    // A null entry still gets its row, with an empty name; clicking it does nothing because
    // OnItemClicked returns when Source is null.
    if (entry) ui->Init(entry);
  }
  m_started = host::HapticController::PlaybackStarted().Subscribe([self] {
    if (self) self->SetPlaying(true);
  });
  m_stopped = host::HapticController::PlaybackStopped().Subscribe([self] {
    if (!self) return;
    HapticUIItem* last = self->m_LastLoadedItem.Get();
    // A looping item keeps the "Stop" label through a stop event; for it only OnPlayPressed
    // switches back to "Play".
    if (last && last->Source && last->Source->Loop) return;
    self->SetPlaying(false);
  });
}

// The playback events belong to the HapticController and not to this screen, so the subscriptions
// are given up together with it.
void HapticUIController::OnDestroy() {
  m_started.Release();
  m_stopped.Release();
}

// ---- template ----

host::GameObject* HapticTestScreen::Create() { return Create(HapticInventory::Load()); }

host::GameObject* HapticTestScreen::Create(std::optional<HapticInventory> inventory) {
  host::GameObject* root = host::CreateUiObject(kObjectName, nullptr);
  Rect(*root).Stretch();
  // Opaque: whatever is open below (the settings popup) must not show through.
  root->AddComponent<host::Image>()->SetColor(host::Color(0.05f, 0.05f, 0.08f, 1.f));
  auto* c = root->AddComponent<HapticUIController>();
  host::Transform* rt = &root->GetTransform();

  // The rows fill the screen above the controls (which take the bottom kControlsHeight) in
  // two columns; the shipped inventory's rows fit on the shortest screen.
  host::GameObject* content = host::CreateUiObject("Content", rt);
  {
    auto& r = Rect(*content);
    r.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    r.SetPivot({0.5f, 0.f});
    // The anchors span the whole parent, so the size delta is added to the parent's height: a
    // negative value shortens the area. With the pivot on the bottom edge, the position below then
    // lifts it above the controls.
    r.SetSizeDelta({0.f, -(kControlsHeight + kTopMargin)});
    r.SetAnchoredPosition({0.f, kControlsHeight});
    auto* grid = content->AddComponent<host::GridLayout>();
    grid->SetCellSize({470.f, 100.f});
    grid->SetSpacing({20.f, 16.f});
    // Two cells and the gap take 470 + 20 + 470 = 960 units, which fits the 1080 of the reference
    // width.
    grid->SetFixedColumns(2);
    grid->SetAlignment(host::GridAlignment::UpperCenter);
  }
  c->Content = &content->GetTransform();
  // Start calls this for each inventory entry. It must return an object with a HapticUIItem whose
  // RowButton is set, or the row cannot be clicked; the label stays empty until Init fills it.
  c->HapticItemPrefab = [](host::Transform* parent) {
    host::GameObject* row = host::CreateUiObject("HapticItem", parent);
    auto* bg = row->AddComponent<host::Image>();
    bg->SetColor(host::Color(0.2f, 0.2f, 0.26f, 1.f));
    auto* button = row->AddComponent<host::Button>();
    button->SetTargetGraphic(bg);
    auto* item = row->AddComponent<HapticUIItem>();
    item->RowButton = button;
    item->ItemName = Label(*row, "");
    return row;
  };

  // The listeners below capture this weak handle instead of c, so an event that comes after the
  // controller is gone has no effect.
  host::Ref<HapticUIController> self(c);
  host::Slider* level = MakeSlider(rt, "LevelSlider", "Level", 360.f);
  level->OnValueChanged().AddListener([self](float v) {
    if (self) self->OnLevelSliderValueChanged(v);
  });
  c->LevelText = Label(*Box("LevelText", rt, {410.f, 360.f}, {160.f, 60.f}, {0.5f, 0.f}), F2(1.f));

  host::Slider* frequency = MakeSlider(rt, "FrequencySlider", "Frequency", 250.f);
  frequency->OnValueChanged().AddListener([self](float v) {
    if (self) self->OnFrequencySliderValueChanged(v);
  });
  c->FrequencyText = Label(*Box("FrequencyText", rt, {410.f, 250.f}, {160.f, 60.f}, {0.5f, 0.f}), F2(1.f));

  host::GameObject* toggleGo = Box("LoopToggle", rt, {-250.f, 110.f}, {300.f, 80.f}, {0.5f, 0.f});
  auto* toggleBg = toggleGo->AddComponent<host::Image>();
  toggleBg->SetColor(host::Color(0.3f, 0.3f, 0.35f, 1.f));
  auto* toggle = toggleGo->AddComponent<host::Toggle>();
  toggle->SetTargetGraphic(toggleBg);
  // A check box at the left shows whether looping is on.
  host::GameObject* box = Box("Box", &toggleGo->GetTransform(), {40.f, 0.f}, {44.f, 44.f}, {0.f, 0.5f});
  box->AddComponent<host::Image>()->SetColor(host::Color(0.12f, 0.12f, 0.15f, 1.f));
  host::GameObject* check = Box("Check", &box->GetTransform(), {0.f, 0.f}, {28.f, 28.f}, {0.5f, 0.5f});
  auto* mark = check->AddComponent<host::Image>();
  mark->SetColor(host::Color(0.4f, 0.8f, 0.45f, 1.f));
  // The toggle shows and hides this mark, while toggleBg stays visible as its press target.
  toggle->SetGraphic(mark);
  // Matches the controller's initial m_Loop of true; no event is sent, so the two defaults must be
  // changed together.
  toggle->SetIsOnWithoutNotify(true);
  Label(*toggleGo, "Loop");
  toggle->OnValueChanged().AddListener([self](bool on) {
    if (self) self->OnToggleValueChanged(on);
  });
  c->Toggle = toggle;

  host::GameObject* playGo = Box("PlayButton", rt, {250.f, 110.f}, {300.f, 80.f}, {0.5f, 0.f});
  auto* playBg = playGo->AddComponent<host::Image>();
  playBg->SetColor(host::Color(0.2f, 0.5f, 0.3f, 1.f));
  auto* play = playGo->AddComponent<host::Button>();
  play->SetTargetGraphic(playBg);
  c->PlayingText = Label(*playGo, "Play");
  play->OnClick().AddListener([self] {
    if (self) self->OnPlayPressed();
  });

  // Handed over last, but it has to be in place before the controller's Start, which reads it once
  // to make the rows.
  c->Inventory = std::move(inventory);
  return root;
}

}  // namespace Halvorn
