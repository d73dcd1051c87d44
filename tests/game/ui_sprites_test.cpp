// The rounded rectangle behind every panel is painted with a shortcut (one quarter worked out,
// mirrored to the others); it must give the same bytes as working out every pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/content/ui_sprites.h"

namespace {

// Every pixel on its own: white, with the box's coverage (half a pixel of soft edge) as alpha.
std::vector<std::uint8_t> Plain(int w, int h, int radius) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  const float hw = w * 0.5f, hh = h * 0.5f, r = static_cast<float>(radius);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float qx = std::abs((x + 0.5f) - hw) - (hw - 0.5f - r), qy = std::abs((y + 0.5f) - hh) - (hh - 0.5f - r);
      const float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
      const float a = std::clamp(0.5f - d, 0.f, 1.f);
      if (a <= 0.f) continue;
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
    }
  return rgba;
}

TEST(UiSprites, RoundedRectGivesEveryPixelOfTheBoxOddAndEvenSizesAlike) {
  struct Case {
    int w, h, radius;
  };
  for (const Case c : {Case{2, 2, 0}, Case{3, 3, 1}, Case{7, 4, 2}, Case{64, 33, 16}, Case{101, 250, 50}, Case{40, 40, 0}}) {
    const host::SpritePtr sprite = Halvorn::UiSprites::RoundedRect(c.w, c.h, c.radius);
    ASSERT_TRUE(sprite && sprite->texture);
    const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + " r" + std::to_string(c.radius);
    EXPECT_EQ(sprite->texture->width, c.w) << name;
    EXPECT_EQ(sprite->texture->height, c.h) << name;
    EXPECT_EQ(sprite->texture->rgba, Plain(c.w, c.h, c.radius)) << name;
  }
}

}  // namespace
