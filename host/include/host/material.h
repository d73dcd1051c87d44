// What a renderer draws with: colour, texture and its tiling, and named float properties.
#pragma once

#include "host/draw_list.h"
#include "host/math.h"

#include <map>
#include <memory>
#include <string>

namespace host {

class Material {
 public:
  // Properties the built-in shader reads: texture scrolling in uv units per second.
  static constexpr const char* kScrollSpeedX = "_ScrollSpeedX";
  static constexpr const char* kScrollSpeedY = "_ScrollSpeedY";

  Material() = default;
  explicit Material(Color color) : color(color) {}

  std::string name = "Default";
  Color color{1.f};
  std::shared_ptr<const Texture> texture;  // null: plain colour
  Vector2 textureScale{1.f, 1.f};          // tiling
  Vector2 textureOffset{0.f, 0.f};
  bool doubleSided = false;  // draw both faces (back faces lit with the flipped normal)
  bool unlit = false;        // colour and texture only, no light
  bool transparent = false;  // alpha blended, drawn after the opaque objects

  void SetFloat(const std::string& property, float value) { m_floats[property] = value; }
  // fallback when the property was never set
  float GetFloat(const std::string& property, float fallback = 0.f) const;
  bool HasProperty(const std::string& property) const { return m_floats.count(property) != 0; }
  const std::map<std::string, float>& Floats() const { return m_floats; }

 private:
  std::map<std::string, float> m_floats;
};

}  // namespace host
