// Frame times as a game sees them at a nominal rate, and the spread of what moved in them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <ostream>

namespace uneven_frames {

// Never exactly 1/fps, but a run of 0.8 to 1.2 times it (1/fps on average). At 50 fps too,
// some frames then have no physics step and some two, so a body drawn where its last step left
// it would stand or jump somewhere.
inline constexpr double kUnevenFrames[] = {1.0, 0.8, 1.2, 0.9, 1.1};

// Hands out the frame times of kUnevenFrames in turn, over and over.
class UnevenClock {
 public:
  // The next frame's length at about fps frames a second.
  double Next(double fps) { return kUnevenFrames[m_next++ % std::size(kUnevenFrames)] / fps; }

 private:
  std::size_t m_next = 0;
};

// The slowest and the fastest of a run of per-frame advances.
struct Spread {
  float min = INFINITY, max = 0.f;
  int frames = 0;
  void Add(float advance) {
    min = std::min(min, advance);
    max = std::max(max, advance);
    ++frames;
  }
  // Never still, and the fastest frame at most `spread` faster than the slowest.
  bool Even(float spread) const { return min > 0.f && max <= (1.f + spread) * min; }
};

inline std::ostream& operator<<(std::ostream& o, const Spread& s) {
  return o << s.frames << " frames at " << s.min << " .. " << s.max << " units/s";
}

}  // namespace uneven_frames
