// A small one-shot burst of coloured flakes (confetti). Plays when the object is activated and
// clears when it is deactivated; the particles live in world space.
#pragma once

#include "host/draw_list.h"
#include "host/game_object.h"

#include <vector>

namespace host {

class ParticleBurst final : public Component {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Quaternion rotation;
    Vector3 spin;  // radians per second about each axis
    Color color;
    float age = 0.f;
    float lifetime = 1.f;
  };

  int count = 60;                 // clamped to 0..2000
  float speed = 6.f;              // initial speed, randomised +-40%
  float spreadDegrees = 35.f;     // cone around the object's up axis
  float lifetime = 2.f;           // seconds, randomised +-25%
  float gravity = 9.f;            // pulls down
  float drag = 1.2f;              // per second
  float size = 0.12f;             // flake edge, world units
  std::vector<Color> palette{{1.f, 0.3f, 0.35f, 1.f}, {1.f, 0.85f, 0.2f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {0.45f, 1.f, 0.45f, 1.f}, {0.9f, 0.45f, 1.f, 1.f}};

  void Play();
  void Clear() { m_particles.clear(); }
  bool IsAlive() const { return !m_particles.empty(); }
  const std::vector<Particle>& Particles() const { return m_particles; }

  void OnEnable() override { Play(); }
  void OnDisable() override { Clear(); }
  void Update() override;

 private:
  std::vector<Particle> m_particles;
};

}  // namespace host
