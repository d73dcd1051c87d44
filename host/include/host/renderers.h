// Components that put meshes and sprites into the 3D scene.
#pragma once

#include "host/game_object.h"
#include "host/material.h"
#include "host/mesh.h"

#include <memory>
#include <vector>

namespace host {

class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

// Draws the MeshFilter's mesh on the same object. Materials are shared until GetMaterial is
// called, which gives this renderer its own copy (so a colour change stays on this object).
class MeshRenderer final : public Component {
 public:
  // All of them; the mesh's single sub-mesh draws with the first.
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = false;  // kept for scene content; the renderer draws no shadows

  // The first material, made this renderer's own instance on first call.
  Material& GetMaterial() { return GetMaterial(0); }
  // Instance of material index; out-of-range indices grow the array with default materials.
  Material& GetMaterial(std::size_t index);
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The material that draws the mesh (null when there is none).
  const Material* DrawMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }

 private:
  std::vector<bool> m_instanced;
};

// A flat textured quad in the world, one unit per pixelsPerUnit texels, centred on the object.
class SpriteRenderer final : public Component {
 public:
  std::shared_ptr<const Texture> texture;  // null draws a plain square
  Vector2 uvMin{0.f, 0.f};
  Vector2 uvMax{1.f, 1.f};
  float pixelsPerUnit = 100.f;
  Color color{1.f};
  bool flipX = false;
  bool flipY = false;
  // World size of the quad before the object's scale.
  Vector2 Size() const;
};

// The scene's one directional light and soft ambient term; the light points along its
// object's forward axis.
class Light final : public Component {
 public:
  Color color{1.f};
  float intensity = 1.f;
  static Light* Main();  // the first enabled light, or null
};

struct RenderSettings {
  static Color& AmbientColor();  // added to every lit surface; default soft grey-blue
  // Direction the light shines along when the scene has no Light.
  static Vector3& DefaultLightDirection();
};

}  // namespace host
