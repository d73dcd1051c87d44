/*
 * Folds layers into one int bit mask: Ground (8) and LevelObjects (10) give 0x100 | 0x400 = 0x500.
 */
#include "game/frame/layer.h"

namespace Halvorn::LayerHelper {

int Or(std::span<const Layer> layers) {
  unsigned mask = 0;
  for (Layer l : layers) mask |= 1u << (static_cast<unsigned>(static_cast<int>(l)) & 31u);
  return static_cast<int>(mask);
}

}  // namespace Halvorn::LayerHelper
