// The runner as the windowed game shows it: drawn offscreen through the window platform on a
// plain ground, running, steered by a drag (the platform delivers a mouse drag as a finger),
// and firing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "game/content/player_template.h"
#include "game/content/projectile_templates.h"
#include "game/frame/config.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/projectile.h"
#include "game/gameplay/swipe_input.h"
#include "game/levels/game_resources.h"
#include "game/levels/level.h"
#include "host/camera.h"
#include "host/mesh.h"
#include "host/renderers.h"
#include "host/runtime.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "support/offscreen_support.h"

namespace {

// Calls SwipeInput::Update once a frame; the test builds its scene by hand, and nothing else in it
// makes that call.
class Poller final : public host::Component {
 public:
  void Update() override { Halvorn::SwipeInput::Update(); }
};

// Follows the runner from behind and above, as the play camera does.
class Follow final : public host::Component {
 public:
  host::Ref<host::Transform> target;
  // Only z follows the runner: at z 10 the camera sits at z 3. Its x stays 0, so a sideways move
  // shows on screen instead of being cancelled by the camera.
  void LateUpdate() override {
    if (auto* t = target.Get())
      GetTransform().SetPosition(host::Vector3(0.f, 5.f, t->Position().z - 7.f));
  }
};

// Only queues the event, so a frame must run before the game can react. The fixed touch and finger
// ids make press, moves and release read as one finger.
void PushFinger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1;
  e.tfinger.x = x;  // normalised window coordinates
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

TEST(RunnerOffscreen, TheRunnerRunsIsSteeredByADragAndFires) {
  auto platform = offscreen::CreateOffscreenPlatform(270, 480, false);
  if (!platform) GTEST_SKIP() << "no offscreen GL context on this machine";
  auto runtime = std::make_unique<host::Runtime>(*platform);
  Halvorn::SwipeInput::ResetForTests();
  Halvorn::Config::ResetInstance();
  Halvorn::RegisterProjectileTemplates();
  Halvorn::RegisterPlayerTemplate();
  Halvorn::GameResources::SetInstance(nullptr);  // the shipped resources

  auto* ground = host::CreatePrimitive(host::PrimitiveType::Plane);
  ground->GetTransform().SetLocalScale({0.5f, 1.f, 20.f});
  ground->GetTransform().SetPosition({0.f, 0.f, 90.f});
  ground->GetComponent<host::MeshRenderer>()->GetMaterial().color = {0.3f, 0.3f, 0.35f, 1.f};
  host::GameObject::Create("Poller")->AddComponent<Poller>();

  host::GameObject* root = host::Instantiate(*host::Prefabs::Find(Halvorn::kPlayerId));
  auto* player = root->GetComponent<Halvorn::PlayerCharacter>();
  auto* level = host::GameObject::Create("Level")->AddComponent<Halvorn::Level>();
  // No level is loaded here, so the test hands the player a bare Level itself.
  player->LevelObjectsReady(*level, *root->GetComponent<Halvorn::LevelObject>());

  auto* camObject = host::GameObject::Create("Camera");
  // Pitched down 22 degrees from height 5, the view's centre meets the ground about 12.4 units
  // ahead, some 5.4 beyond the runner.
  camObject->GetTransform().SetEulerAngles({22.f, 0.f, 0.f});
  auto* cam = camObject->AddComponent<host::Camera>();
  cam->backgroundColor = {0.45f, 0.7f, 0.95f, 1.f};
  cam->fieldOfView = 50.f;
  camObject->AddComponent<Follow>()->target = &root->GetTransform();

  runtime->RunFrames(30, 1.0 / 60.0);
  // Taken after half a second of running. The 51 frames that follow last 0.85 s, about 2.5 units
  // at the built-in forward speed of 3, well over the 1 required below.
  const float z0 = root->GetTransform().Position().z;
  // A drag to the right across a third of the screen.
  PushFinger(SDL_FINGERDOWN, 0.4f, 0.7f);
  runtime->RunFrames(1, 1.0 / 60.0);
  for (int i = 1; i <= 10; ++i) {
    // One move per frame, from 0.43 up to 0.70; the release at 0.7 then adds no movement of its
    // own.
    PushFinger(SDL_FINGERMOTION, 0.4f + 0.03f * static_cast<float>(i), 0.7f);
    runtime->RunFrames(1, 1.0 / 60.0);
  }
  PushFinger(SDL_FINGERUP, 0.7f, 0.7f);
  runtime->RunFrames(40, 1.0 / 60.0);

  EXPECT_GT(root->GetTransform().Position().z, z0 + 1.f) << "it runs";
  EXPECT_GT(player->HorizontalTarget(), 0.f) << "the drag steered it right";
  // The target alone could change without the body following, so the position is checked too.
  EXPECT_GT(root->GetTransform().Position().x, 0.f);
  EXPECT_FALSE(host::FindObjectsOfType<Halvorn::Projectile>().empty()) << "it fires";

  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(platform->ReadPixels(1, px, w, h));
  // Counts reddish pixels, four bytes each. The backdrop's red of 0.45 is about 115 of 255, short
  // of the 150 needed.
  int shirt = 0;
  for (std::size_t i = 0; i + 3 < px.size(); i += 4)
    if (px[i] > 150 && px[i + 1] < 120 && px[i + 2] < 150 && px[i + 2] > 50) ++shirt;
  EXPECT_GT(shirt, 50) << "the runner's shirt shows";

  Halvorn::GameResources::SetInstance(nullptr);
  Halvorn::Config::ResetInstance();
  Halvorn::SwipeInput::ResetForTests();
  // The runtime was built on the platform, so it is destroyed while the platform still exists.
  runtime.reset();
}

}  // namespace
