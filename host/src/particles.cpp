/*
 * Throws a burst of tumbling particles and moves them until they expire. Play replaces a running
 * burst and reads the object's pose once, so particles in flight do not follow the object; Update
 * advances them and removes the expired ones.
 */
#include "host/particles.h"

#include "host/random.h"
#include "host/time.h"

#include <algorithm>
#include <cmath>

namespace host {

void ParticleBurst::Play() {
  m_particles.clear();
  const int n = std::clamp(count, 0, 2000);
  const Transform& t = GetTransform();
  const Vector3 origin = t.Position();
  const Quaternion frame = t.Rotation();
  const float spread = glm::radians(std::clamp(std::isfinite(spreadDegrees) ? spreadDegrees : 0.f, 0.f, 180.f));
  m_particles.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Particle p;
    const float angle = Random::Range(0.f, spread);
    const float around = Random::Range(0.f, 6.2831853f);
    // Measured from the local up axis: angle 0 gives (0, 1, 0), and a spread of 180 degrees
    // reaches every direction.
    const Vector3 dir(std::sin(angle) * std::cos(around), std::cos(angle), std::sin(angle) * std::sin(around));
    p.position = origin;
    p.velocity = frame * dir * (speed * Random::Range(0.6f, 1.4f));
    p.rotation = EulerDegrees(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), Random::Range(0.f, 360.f));
    p.spin = Vector3(Random::Range(-8.f, 8.f), Random::Range(-8.f, 8.f), Random::Range(-8.f, 8.f));
    p.color = palette.empty() ? Color(1.f) : palette[static_cast<std::size_t>(Random::Range(0, static_cast<int>(palette.size())))];
    p.lifetime = std::max(0.05f, lifetime * Random::Range(0.75f, 1.25f));
    m_particles.push_back(p);
  }
}

void ParticleBurst::Update() {
  const float dt = Time::DeltaTime();
  if (!(dt > 0.f) || m_particles.empty()) return;
  // The exponential makes drag independent of step length: two steps of 0.01 shrink the velocity
  // as much as one of 0.02.
  const float keep = std::exp(-std::max(drag, 0.f) * dt);
  for (auto& p : m_particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    const float spin = glm::length(p.spin);
    // The spin vector's direction is the axis and its length the radians per second; near zero
    // there is no axis to divide out.
    if (spin > 1e-6f) p.rotation = glm::angleAxis(spin * dt, p.spin / spin) * p.rotation;
  }
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace host
