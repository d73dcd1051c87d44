/*
 * Builds the effect objects ahead of time and stores references to them in the components that use
 * them; the confetti bursts and the coin group are left inactive. The bursts look up the main
 * camera, so the cameras have to be built first. The coin flight looks up the menu's money
 * counter, so the main menu has to be built before it.
 */
#include "game/content/game_effects.h"

#include "game/content/ui_sprites.h"
#include "host/audio.h"
#include "host/camera.h"
#include "host/canvas.h"
#include "host/particles.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Halvorn {

ConfettiManager* BuildGameEffects() {
  host::GameObject* effects = host::GameObject::Create("Effects");
  auto* audio = effects->AddComponent<AudioManager>();
  host::GameObject* sound = host::GameObject::Create("SuccessSound", &effects->GetTransform());
  auto* source = sound->AddComponent<host::AudioSource>();
  source->clip = host::AudioClip::Tone(880.f, 0.35f);
  source->clip->name = "success";
  source->volume = 0.8f;
  audio->SuccessSound = source;

  auto* confetti = effects->AddComponent<ConfettiManager>();
  host::Camera* camera = host::Camera::Main();
  // Under the camera the bursts move with the view; without one they stay at fixed places around
  // the Effects object.
  host::Transform* holder = camera ? &camera->GetTransform() : &effects->GetTransform();
  // Left, right, then the middle, a little in front of and below the eye.
  const float xs[] = {-2.2f, 2.2f, 0.f};
  for (int i = 0; i < 3; ++i) {
    host::GameObject* burst = host::GameObject::Create("Confetti" + std::to_string(i + 1), holder);
    burst->GetTransform().SetLocalPosition({xs[i], -2.5f, 9.f});
    auto* particles = burst->AddComponent<host::ParticleBurst>();
    particles->count = 90;
    particles->speed = 8.f;
    confetti->Confettis.emplace_back(burst);
    burst->SetActive(false);
  }
  return confetti;
}

CoinsAnimation* BuildCoinFlight(host::Transform& uiRoot, GuiManager& gui) {
  host::GameObject* group = host::CreateUiObject("CoinsAnimation", &uiRoot);
  host::RectTransform& rect = host::EnsureRectTransform(*group);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({10.f, 10.f});
  rect.SetAnchoredPosition({0.f, 120.f});
  // Ten coins on two rings around the group's centre, their layout places.
  constexpr int kCoins = 10;
  for (int i = 0; i < kCoins; ++i) {
    // The cast keeps the division from truncating to 0. Steps are 36 degrees, and even indices
    // take the outer ring: i = 0 lands at (260, 0), i = 1 at about (129, 94).
    const float angle = static_cast<float>(i) / kCoins * 2.f * std::numbers::pi_v<float>;
    const float radius = i % 2 == 0 ? 260.f : 160.f;
    host::GameObject* coin = host::CreateUiObject("Coin" + std::to_string(i + 1), &group->GetTransform());
    host::RectTransform& c = host::EnsureRectTransform(*coin);
    c.SetSizeDelta({110.f, 110.f});
    c.SetAnchoredPosition({std::cos(angle) * radius, std::sin(angle) * radius});
    auto* image = coin->AddComponent<host::Image>();
    image->SetSprite(UiSprites::Coin());
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
  }
  auto* coins = group->AddComponent<CoinsAnimation>();
  // The target is the "Coin" icon beside the money text, under the same parent. If a step finds
  // nothing, TargetPoint is left unset here.
  if (MainMenuPanel* menu = gui.MainMenuPanel())
    if (host::Text* money = menu->MoneyText.Get())
      if (host::Transform* pill = money->GetTransform().Parent())
        if (host::Transform* icon = pill->Find("Coin")) coins->TargetPoint = icon->GetGameObject().GetComponent<host::RectTransform>();
  group->SetActive(false);
  return coins;
}

}  // namespace Halvorn
