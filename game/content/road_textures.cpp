/*
 * Paints the road's lane texture pixel by pixel into memory and registers it by name for the road
 * material.
 */
#include "game/content/road_textures.h"

#include "host/texture_library.h"

#include <cstdint>
#include <memory>

namespace Halvorn {

void RegisterRoadTextures() {
  constexpr int kSize = 64;
  auto texture = std::make_shared<host::Texture>();
  texture->width = kSize;
  texture->height = kSize;
  texture->mipmaps = true;
  texture->rgba.resize(static_cast<std::size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Fine grain on the asphalt so that the road's motion reads at speed.
      const int grain = ((x * 7 + y * 13) % 5) * 3;
      // Grain is 0, 3, 6, 9 or 12, so red runs from 78 to 90 and no channel can overflow its byte.
      std::uint8_t r = static_cast<std::uint8_t>(78 + grain), g = static_cast<std::uint8_t>(80 + grain),
                   b = static_cast<std::uint8_t>(92 + grain);
      // The edge lines take columns 2 to 4 and 59 to 61; the centre dash takes columns 31 and 32
      // in rows 0 to 31.
      const bool edge = (x >= 2 && x < 5) || (x >= kSize - 5 && x < kSize - 2);
      const bool centre = x >= kSize / 2 - 1 && x < kSize / 2 + 1 && y < kSize / 2;
      if (edge || centre) r = g = b = 235;
      std::uint8_t* p = &texture->rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    }
  }
  host::Textures::Register(kRoadLanesTexture, std::move(texture));
}

}  // namespace Halvorn
