// A data record listing obstacle templates (prefab names); no game logic reads it.
#pragma once

#include <string>
#include <vector>

namespace Halvorn {

struct ObstacleSettings {
  struct Obstacle {
    // Name of the obstacle's prefab (host::Prefabs); empty for none.
    std::string obstaclePrefab;
  };
  std::vector<Obstacle> Obstacles;
};

}  // namespace Halvorn
