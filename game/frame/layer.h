// The project's object layers.
#pragma once

#include <initializer_list>
#include <span>

namespace Halvorn {

// LevelObjects: the placed objects of a level other than the runner; they meet the runner
// and the rest of the scene in the physics, never one another.
enum class Layer : int { Ground = 8, ShopPlatform = 9, LevelObjects = 10 };

namespace LayerHelper {
// A mask with the bit (layer & 31) of every given layer set; 0 for none.
int Or(std::span<const Layer> layers);
inline int Or(std::initializer_list<Layer> layers) { return Or(std::span<const Layer>(layers.begin(), layers.size())); }
}  // namespace LayerHelper

}  // namespace Halvorn
