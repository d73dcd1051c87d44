// The kinds of projectile, in evolution order. Stored as integers in data.
#pragma once

namespace Halvorn {

enum class ProjectileType : int { Coin = 0, Banknote = 1, Card = 2, CyptoCoin = 3 };

}  // namespace Halvorn
