// The screen UI's sprites, drawn in code: white shapes with soft edges that images tint, and
// a few coloured icons (coin, hand, gear, shop bag). Each is made once and shared.
#pragma once

#include <vector>

#include "host/graphic.h"
#include "host/math.h"

namespace Halvorn::UiSprites {

// A sprite from straight-alpha colours in 0..1, row by row from the top (width * height of them).
host::SpritePtr FromPixels(int width, int height, const std::vector<host::Color>& pixels);

// A white rounded rectangle of this pixel size (draw it at the same aspect).
host::SpritePtr RoundedRect(int width, int height, int radius);
// A white disc.
host::SpritePtr Disc();
// The edge of a rounded rectangle, thickness pixels wide, transparent inside.
host::SpritePtr RoundedRing(int width, int height, int radius, int thickness);
// A gold coin with a rim and an embossed centre.
host::SpritePtr Coin();
// A pointing hand, white with a dark outline.
host::SpritePtr Hand();
// A white gear.
host::SpritePtr Gear();
// A white shopping bag.
host::SpritePtr ShopBag();
// A white five-pointed star.
host::SpritePtr Star();
// White, transparent at the top and opaque at the bottom.
host::SpritePtr VerticalFade();

}  // namespace Halvorn::UiSprites
