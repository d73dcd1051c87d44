// Templates of the projectile body and of the four projectile looks, built from primitives,
// and the evolution years from which each look applies.
#pragma once

namespace Halvorn {

inline constexpr const char* kProjectilePrefab = "Projectile";
inline constexpr const char* kCoinLookPrefab = "CoinLook";
inline constexpr const char* kBanknoteLookPrefab = "BanknoteLook";
inline constexpr const char* kCardLookPrefab = "CardLook";
inline constexpr const char* kCyptoCoinLookPrefab = "CyptoCoinLook";

// Years reached in the first levels: the run starts at 1830 with coins.
inline constexpr int kCoinYears = 0;
inline constexpr int kBanknoteYears = 1834;
inline constexpr int kCardYears = 1840;
inline constexpr int kCyptoCoinYears = 1850;

void RegisterProjectileTemplates();

}  // namespace Halvorn
