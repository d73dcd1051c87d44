#include "game/content/game_scenery.h"

#include "game/frame/layer.h"
#include "host/material.h"
#include "host/mesh.h"
#include "host/renderers.h"
#include "host/runtime.h"
#include "host/texture_library.h"

#include <memory>

namespace Halvorn {

namespace {

constexpr float kStartPadLength = 20.f;
constexpr float kStartPadWidth = 5.f;

// Colours of the grass and tarmac materials of the game resources, kept here so that the
// backdrop needs nothing loaded.
constexpr host::Color kGrass{0.35f, 0.7f, 0.4f, 1.f};
constexpr host::Color kTarmac{1.f, 1.f, 1.f, 1.f};
constexpr host::Color kPlainTarmac{0.36f, 0.37f, 0.43f, 1.f};

}  // namespace

host::GameObject* BuildGameScenery() {
  host::GameObject* scenery = host::GameObject::Create("Scenery");

  // A wide meadow just under the road, so that the view never shows sky below the horizon:
  // behind the start line, beside a winding road, around the briefcase rows.
  host::GameObject* ground = host::CreatePrimitive(host::PrimitiveType::Plane, &scenery->GetTransform());
  ground->SetName("Ground");
  ground->SetLayer(static_cast<int>(Layer::Ground));
  ground->GetTransform().SetPosition({0.f, -0.05f, 400.f});
  ground->GetTransform().SetLocalScale({300.f, 1.f, 300.f});
  ground->GetComponent<host::MeshRenderer>()->SetSharedMaterial(std::make_shared<host::Material>(kGrass));

  // Every road starts at z 0 where the runner stands; a short stretch of the same surface
  // behind it keeps the runner on tarmac in the menu view.
  host::GameObject* pad = host::CreatePrimitive(host::PrimitiveType::Plane, &scenery->GetTransform());
  pad->SetName("StartPad");
  pad->SetLayer(static_cast<int>(Layer::Ground));
  // It reaches half a unit under the road so that no seam shows at the start line.
  pad->GetTransform().SetPosition({0.f, -0.01f, 0.5f - kStartPadLength * 0.5f});
  pad->GetTransform().SetLocalScale({kStartPadWidth / 10.f, 1.f, kStartPadLength / 10.f});
  auto lanes = host::Textures::Find("RoadLanes");
  auto padMaterial = std::make_shared<host::Material>(lanes ? kTarmac : kPlainTarmac);
  padMaterial->texture = lanes;
  padMaterial->textureScale = {1.f, 0.125f * kStartPadLength};
  pad->GetComponent<host::MeshRenderer>()->SetSharedMaterial(padMaterial);
  return scenery;
}

}  // namespace Halvorn
