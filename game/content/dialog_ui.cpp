/*
 * Builds the settings and the rate-us dialogs as trees of UI objects below a given root. Each
 * starts with a stretched object that carries the dim backdrop and the panel component, then gets
 * a card, and the controls are placed on the card. Taps are passed on to the panel, or to the
 * manager for closing the settings, so the logic behind them stays out of the layout. At the end
 * the panel receives its controls and sprites, and the manager a reference to the finished dialog.
 */
#include "game/content/dialog_ui.h"

#include "game/content/ui_build.h"
#include "game/content/ui_sprites.h"
#include "host/canvas.h"
#include "host/font.h"
#include "host/selectable.h"
#include "host/text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Halvorn {

namespace {

using host::Color;
using host::Vector2;

namespace Palette {
// Also passed as the colour of images whose sprites already carry their own, such as the switches
// and the stars.
const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kCard{0.98f, 0.98f, 1.f, 1.f};
const Color kInk{0.13f, 0.15f, 0.27f, 1.f};
const Color kSoftInk{0.45f, 0.48f, 0.6f, 1.f};
const Color kRow{0.92f, 0.93f, 0.98f, 1.f};
const Color kHeader{0.22f, 0.52f, 0.96f, 1.f};
const Color kRed{0.92f, 0.26f, 0.24f, 1.f};
const Color kGreen{0.18f, 0.78f, 0.34f, 1.f};
const Color kOffGrey{0.72f, 0.74f, 0.8f, 1.f};
const Color kGold{1.f, 0.8f, 0.16f, 1.f};
const Color kEmptyStar{0.82f, 0.84f, 0.9f, 1.f};
const Color kDim{0.03f, 0.04f, 0.12f, 0.7f};
const Color kShadow{0.f, 0.f, 0.f, 0.3f};
}  // namespace Palette

// --- sprites ----------------------------------------------------------------------------

// A copy of a white sprite in one colour.
host::SpritePtr Tinted(const host::SpritePtr& white, Color color) {
  // Needs a sprite with a texture, and copies that whole texture rather than a part of it. Each
  // channel is multiplied by the colour, so white pixels take it exactly and darker ones turn
  // darker; the alpha is multiplied too, which keeps the soft edges.
  const host::Texture& src = *white->texture;
  std::vector<Color> px(static_cast<std::size_t>(src.width) * src.height);
  for (std::size_t i = 0; i < px.size(); ++i) {
    const float a = src.rgba[i * 4 + 3] / 255.f;
    px[i] = Color(color.r * src.rgba[i * 4] / 255.f, color.g * src.rgba[i * 4 + 1] / 255.f,
                  color.b * src.rgba[i * 4 + 2] / 255.f, color.a * a);
  }
  return UiSprites::FromPixels(src.width, src.height, px);
}

// A switch: a pill in the track colour with a white knob at the right (on) or left (off).
host::SpritePtr SwitchSprite(bool on) {
  // The same size as the image in SwitchRow, so the sprite is shown there without distortion.
  const int w = 200, h = 110;
  const Color track = on ? Palette::kGreen : Palette::kOffGrey;
  std::vector<Color> px(static_cast<std::size_t>(w) * h, Color(0.f));
  // With h 110 this is 54, one pixel less than half the height, which leaves room for the smoothed
  // edge.
  const float r = h * 0.5f - 1.f;
  // The knob's centre matches an end centre of the pill: x 145 for on, 55 for off.
  const float knobX = on ? w - h * 0.5f : h * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // Distance to the pill: a segment between the two end centres, widened by r.
      const float cx = std::clamp(fx, h * 0.5f, w - h * 0.5f);
      const float dPill = std::hypot(fx - cx, fy - h * 0.5f) - r;
      // The knob's radius is 45, so a rim of 9 pixels in the track colour stays visible around it.
      const float dKnob = std::hypot(fx - knobX, fy - h * 0.5f) - (r - 9.f);
      const float aPill = std::clamp(0.5f - dPill, 0.f, 1.f);
      const float aKnob = std::clamp(0.5f - dKnob, 0.f, 1.f);
      Color c = track;
      // The knob changes the colour alone and the pill alone sets the alpha, so the knob's edge
      // blends into the track and never cuts a hole in it.
      c = Color(glm::mix(glm::vec3(c), glm::vec3(1.f), aKnob), 1.f);
      c.a = aPill;
      px[static_cast<std::size_t>(y) * w + x] = c;
    }
  return UiSprites::FromPixels(w, h, px);
}

// --- building blocks --------------------------------------------------------------------

struct Place {
  // The position is the offset of the rectangle's centre from the anchor, with y growing upwards:
  // anchor {1, 1} and position {-40, -40} put the centre 40 left of and 40 below the parent's top
  // right corner.
  Vector2 anchor{0.5f};
  Vector2 position{0.f};
  Vector2 size{100.f};
};

// The dialogs pivot every rectangle on its centre, whatever its anchor.
UiBuild::Place Centred(const Place& place) { return {place.anchor, place.position, place.size, {0.5f, 0.5f}}; }

host::GameObject* Node(const std::string& name, host::Transform& parent, const Place& place) {
  return UiBuild::Node(name, parent, Centred(place));
}

// Taps are off unless asked for, so icons and other decoration do not catch those meant for a
// control.
host::Image* MakeImage(host::Transform& parent, const std::string& name, host::SpritePtr sprite, Color color,
                       const Place& place, bool raycast = false) {
  return UiBuild::MakeImage(parent, name, std::move(sprite), color, Centred(place), raycast, false);
}

host::Image* RoundedPanel(host::Transform& parent, const std::string& name, Color color, const Place& place,
                          int radius, bool raycast = false) {
  return UiBuild::Rounded(parent, name, color, Centred(place), radius, raycast);
}

host::Text* MakeText(host::Transform& parent, const std::string& name, const std::string& text, float size,
                     Color color, const Place& place, host::TextAlignment alignment = host::TextAlignment::Center) {
  return UiBuild::MakeText(parent, name, text, size, color, alignment, Centred(place));
}

// A rounded button with a shadow below it; the face is the button's graphic and the label
// its first child, so controls that colour "the label" find it.
host::Button* MakeButton(host::Transform& parent, const std::string& name, Color face, const Place& place,
                         const std::string& label, float fontSize, Color labelColor, std::function<void()> onClick) {
  // The shadow is a sibling made before the face, not a child of it, so the label remains the
  // face's first child. Both use a third of the shorter side as corner radius: 50 for a button of
  // 600 by 150.
  RoundedPanel(parent, name + "Shadow", Palette::kShadow, {place.anchor, place.position + Vector2(0.f, -10.f), place.size},
               static_cast<int>(std::min(place.size.x, place.size.y) / 3.f));
  auto* image = RoundedPanel(parent, name, face, place, static_cast<int>(std::min(place.size.x, place.size.y) / 3.f), true);
  MakeText(image->GetTransform(), "Label", label, fontSize, labelColor, {{0.5f, 0.5f}, {0.f, 2.f}, place.size});
  auto* button = image->GetGameObject().AddComponent<host::Button>();
  button->SetTargetGraphic(image);
  // An empty callback is allowed and leaves the button without a listener.
  if (onClick) button->OnClick().AddPersistentListener(std::move(onClick));
  return button;
}

// The image goes on the dialog's root object itself, so that the card, as a child, is drawn over
// it.
host::Image* DimBackdrop(host::GameObject& root) {
  auto* dim = root.AddComponent<host::Image>();
  dim->SetColor(Palette::kDim);
  dim->SetRaycastTarget(true);  // the screen below takes no taps while the dialog is up
  return dim;
}

// A card with a coloured header band and a title.
host::RectTransform& Card(host::Transform& parent, const std::string& name, Vector2 size, const std::string& title) {
  // Shadow, body, header and title are added in drawing order. Content goes on the returned
  // rectangle, where anchor {0.5, 1} measures down from the card's top edge.
  host::GameObject* card = Node(name, parent, {{0.5f, 0.5f}, {0.f, 0.f}, size});
  host::Transform& t = card->GetTransform();
  RoundedPanel(t, "Shadow", Palette::kShadow, {{0.5f, 0.5f}, {0.f, -18.f}, size}, 70);
  RoundedPanel(t, "Body", Palette::kCard, {{0.5f, 0.5f}, {0.f, 0.f}, size}, 70, true);
  // Centred 95 below the top and 150 high, the band covers 20 to 170, and with 40 taken off the
  // width it keeps the same margin of 20 at the sides.
  RoundedPanel(t, "Header", Palette::kHeader, {{0.5f, 1.f}, {0.f, -95.f}, {size.x - 40.f, 150.f}}, 55);
  MakeText(t, "Title", title, 84.f, Palette::kWhite, {{0.5f, 1.f}, {0.f, -95.f}, {size.x - 200.f, 150.f}});
  return host::EnsureRectTransform(*card);
}

// One switch row: an icon disc, the name, the switch and its ON/OFF text.
host::Button* SwitchRow(host::Transform& parent, const std::string& name, const std::string& title, float y,
                        host::Text*& stateText, std::function<void()> onClick) {
  // y is measured from the card's top to the row's centre. The two rows at -310 and -510 are 170
  // high, which leaves 30 between them.
  host::Transform& row = RoundedPanel(parent, name + "Row", Palette::kRow, {{0.5f, 1.f}, {0.f, y}, {860.f, 170.f}}, 50)
                             ->GetTransform();
  // The title's box starts 190 from the row's left edge, clear of the icon that the caller adds
  // between 55 and 175.
  MakeText(row, "Title", title, 58.f, Palette::kInk, {{0.f, 0.5f}, {390.f, 0.f}, {400.f, 120.f}},
           host::TextAlignment::Left);
  stateText = MakeText(row, "State", "ON", 46.f, Palette::kSoftInk, {{1.f, 0.5f}, {-305.f, 0.f}, {120.f, 100.f}},
                       host::TextAlignment::Right);
  // The switch has to be a direct child of the row, because BuildSettingsPopup finds the row again
  // through the button's parent.
  auto* image = MakeImage(row, name, SwitchSprite(true), Palette::kWhite, {{1.f, 0.5f}, {-130.f, 0.f}, {200.f, 110.f}}, true);
  auto* button = image->GetGameObject().AddComponent<host::Button>();
  button->SetTargetGraphic(image);
  button->OnClick().AddPersistentListener(std::move(onClick));
  return button;
}

}  // namespace

// Fills in the panel's fields and gui.SettingsPanel before returning. The popup is left active
// here, while the rate dialog is switched off at the end of its build.
SettingsPanel* BuildSettingsPopup(host::Transform& root, GuiManager& gui) {
  host::GameObject* object = host::CreateUiObject(DialogUiNames::kSettingsPanel, &root);
  host::EnsureRectTransform(*object).Stretch();
  DimBackdrop(*object);
  auto* panel = object->AddComponent<SettingsPanel>();
  // The callbacks keep these references instead of plain pointers and test them on every tap, so
  // an empty one makes the tap do nothing.
  host::Ref<SettingsPanel> self(panel);
  host::Ref<GuiManager> manager(&gui);

  host::RectTransform& container = Card(object->GetTransform(), DialogUiNames::kSettingsContainer, {940.f, 980.f}, "SETTINGS");
  host::Transform& c = container.GetTransform();
  host::Button* close = MakeButton(c, DialogUiNames::kSettingsCloseButton, Palette::kRed,
                                   {{1.f, 1.f}, {-40.f, -40.f}, {120.f, 120.f}}, "X", 64.f, Palette::kWhite, [manager] {
                                     if (manager) manager->OnSettingsCloseClicked();
                                   });
  (void)close;

  host::Text* soundState = nullptr;
  host::Text* vibrationState = nullptr;
  host::Button* sound = SwitchRow(c, DialogUiNames::kSoundButton, "SOUND", -310.f, soundState, [self] {
    if (self) self->OnSoundClicked();
  });
  host::Button* vibration = SwitchRow(c, DialogUiNames::kVibrationButton, "VIBRATION", -510.f, vibrationState, [self] {
    if (self) self->OnVibrationClicked();
  });
  // Icons at the left of the rows, on blue discs: a note, and a phone between two shakes.
  host::Transform& note = MakeImage(*sound->GetTransform().Parent(), "Icon", UiSprites::Disc(), Palette::kHeader,
                                    {{0.f, 0.5f}, {115.f, 0.f}, {120.f, 120.f}})
                              ->GetTransform();
  MakeText(note, "Note", "\u266B", 76.f, Palette::kWhite, {{0.5f, 0.5f}, {-2.f, 2.f}, {120.f, 120.f}});
  host::Transform& phone = MakeImage(*vibration->GetTransform().Parent(), "Icon", UiSprites::Disc(), Palette::kHeader,
                                     {{0.f, 0.5f}, {115.f, 0.f}, {120.f, 120.f}})
                               ->GetTransform();
  RoundedPanel(phone, "Phone", Palette::kWhite, {{0.5f, 0.5f}, {0.f, 0.f}, {40.f, 68.f}}, 10);
  for (float x : {-38.f, 38.f})
    RoundedPanel(phone, "Shake", Palette::kWhite, {{0.5f, 0.5f}, {x, 0.f}, {10.f, 40.f}}, 5);

  MakeButton(c, DialogUiNames::kPrivacyButton, Palette::kHeader, {{0.5f, 0.f}, {0.f, 250.f}, {620.f, 150.f}},
             "PRIVACY POLICY", 56.f, Palette::kWhite, [self] {
               if (self) self->PrivacyUrl();
             });

  host::Text* version = MakeText(c, DialogUiNames::kVersionText, "v", 40.f, Palette::kSoftInk,
                                 {{0.5f, 0.f}, {0.f, 90.f}, {500.f, 80.f}});
  // A text takes no taps by itself here; it must be made a raycast target for the button added to
  // it to react.
  version->SetRaycastTarget(true);
  version->GetGameObject().AddComponent<host::Button>()->OnClick().AddPersistentListener([self] {
    if (self) self->VersionClicked();
  });

  panel->SoundButton = sound;
  panel->VibrationButton = vibration;
  panel->SettingsContainer = &container;
  // Both states are painted once and handed to the panel, so a toggle can swap sprites without
  // painting again.
  panel->OnSprite = SwitchSprite(true);
  panel->OffSprite = SwitchSprite(false);
  panel->SoundText = soundState;
  panel->VibrationText = vibrationState;
  panel->VersionText = version;
  gui.SettingsPanel = panel;
  return panel;
}

RateusPanel* BuildRateusDialog(host::Transform& root, GuiManager& gui) {
  host::GameObject* object = host::CreateUiObject(DialogUiNames::kRateusPanel, &root);
  host::EnsureRectTransform(*object).Stretch();
  DimBackdrop(*object);
  auto* panel = object->AddComponent<RateusPanel>();
  host::Ref<RateusPanel> self(panel);

  host::Transform& c = Card(object->GetTransform(), "RateusContainer", {900.f, 960.f}, "RATE US").GetTransform();
  panel->EnjoyingText = MakeText(c, "EnjoyingText", "ENJOYING THE GAME?", 66.f, Palette::kInk,
                                 {{0.5f, 1.f}, {0.f, -280.f}, {820.f, 100.f}});
  panel->RateText = MakeText(c, "RateText", "Tap a star to rate us!", 48.f, Palette::kSoftInk,
                             {{0.5f, 1.f}, {0.f, -370.f}, {820.f, 80.f}});
  // Its box, 250 to 390 below the card's top, lies over those of the two prompts, 230 to 410, so
  // it can be read only while they are hidden. The panel is given all three texts.
  panel->ThankyouText = MakeText(c, "ThankyouText", "THANK YOU!", 84.f, Palette::kGreen,
                                 {{0.5f, 1.f}, {0.f, -320.f}, {820.f, 140.f}});

  // The five stars share these two sprites; the colour is in the pixels, so a star changes state
  // by swapping its sprite.
  panel->PressedSprite = Tinted(UiSprites::Star(), Palette::kGold);
  panel->UnpressedSprite = Tinted(UiSprites::Star(), Palette::kEmptyStar);
  constexpr int kStars = 5;
  for (int i = 0; i < kStars; ++i) {
    auto* star = MakeImage(c, "Star" + std::to_string(i + 1), panel->UnpressedSprite, Palette::kWhite,
                           {{0.5f, 0.5f}, {(i - 2) * 160.f, -20.f}, {140.f, 140.f}}, true);
    star->SetPreserveAspect(true);
    auto* button = star->GetGameObject().AddComponent<host::Button>();
    button->SetTargetGraphic(star);
    // The buttons are stored from left to right, so index 0 is one star and index 4 is five; that
    // order must be kept for an index to stand for a rating.
    panel->StarButtons.emplace_back(button);
  }

  // SUBMIT: a white button with a ring in the label's blue. Until a star is chosen the ring
  // (its target graphic) is greyed out with the grey label; then both turn a strong blue.
  const Place submitPlace{{0.5f, 0.f}, {0.f, 270.f}, {600.f, 150.f}};
  panel->SubmitButton = MakeButton(c, DialogUiNames::kSubmitButton, Palette::kWhite, submitPlace, "SUBMIT", 64.f,
                                   RateusPanel::kSubmitInactiveColor, [self] {
                                     if (self) self->OnSubmitButtonPressed();
                                   });
  {
    host::Button* submit = panel->SubmitButton.Get();
    // The size repeats the button's 600 by 150, and the radius 50 is the one MakeButton derives
    // from them, so the ring follows the face's edge. Change them together.
    auto* ring = MakeImage(submit->GetTransform(), "Ring",
                           UiSprites::RoundedRing(600, 150, 50, 10), RateusPanel::kSubmitActiveColor,
                           {{0.5f, 0.5f}, {0.f, 0.f}, submitPlace.size});
    // MakeButton had made the white face the target; handing that role to the ring lets the
    // button's state colours act on the ring while the face stays white.
    submit->SetTargetGraphic(ring);
  }
  host::Text* later = MakeText(c, DialogUiNames::kCancelButton, "LATER", 48.f, Palette::kSoftInk,
                               {{0.5f, 0.f}, {0.f, 110.f}, {400.f, 100.f}});
  later->SetRaycastTarget(true);
  later->GetGameObject().AddComponent<host::Button>()->OnClick().AddPersistentListener([self] {
    if (self) self->OnCancelButtonPressed();
  });

  // Switched off last, once the whole tree is in place, so the dialog stays hidden until its
  // object is activated. The manager gets that object rather than the panel component.
  object->SetActive(false);
  gui.RateusPanel = object;
  return panel;
}

}  // namespace Halvorn
