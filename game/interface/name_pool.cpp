/*
 * Draws random nicknames from a fixed list, without using the same list position twice within a
 * call. GetRandomItems copies the list, picks and removes one entry per round, and may add a
 * number to a short one. The overload with a limit and GetName both build on it. Nothing is
 * remembered between calls, so two calls can return the same name.
 */
#include "game/interface/name_pool.h"

#include "host/random.h"

#include <algorithm>

namespace Halvorn {

// Some names occur more than once in the list, which makes them likelier and lets one call return
// them twice; "Blaze" is one of these.
const std::vector<std::string>& NamePool::Pool() {
  static const std::vector<std::string> m_NamePool{
    "Jade", "Ninja", "Rocket", "Ice Cold", "Midnight Rider", "Fiona", "Maria Lopez", "Furious Falcon",
    "Pablo", "Crimson Knight", "Viktor", "Camille", "Mia", "Mocha", "Sniper", "Lazy Lou", "Mango", "Mad Max",
    "Pickle", "Brave Heart", "Tom Cat", "Luca", "Cosmo", "Ace High", "Xena", "Thunder", "Oscar", "Blaze",
    "Olga", "Maverick", "Dmitri", "Kiwi", "Raven", "Ben Toro", "Mega Mo", "Blaze", "Master Blaster", "Hunter",
    "Finn", "Rosa", "Kim Lee", "Lancer", "Cool Cat", "Tiger", "Frosty", "Nova", "Eagle", "Tiny Tim",
    "Electric Eel", "Silent Sniper", "Dodger", "Ray Gun", "Zoe", "Fox", "Pro Kid", "Dancing Quail", "Bad Cat",
    "Dj Ray", "Kai", "Zippy", "Bruno", "Sunshine Sally", "Bolt", "Yara", "Ninja Warrior", "Elena", "Boomer",
    "Panda", "Old Joe", "Rocket Racer", "Tango", "Carlos", "Wally", "Rocket", "Oliver", "Aurora", "Rex",
    "Yuki", "Shadow", "Zoe", "Alex", "Jonas", "Luna", "Turbo Turtle", "Bear", "Sir Lance", "Ava",
    "Happy Hippo", "Falcon", "Mia", "Dark Phoenix", "Mighty Moose", "Fat Tony", "Luna", "Kira",
    "Thunderbolt Kid", "Ana Ruiz", "Viper", "Scout", "Hawk", "Nugget", "Ollie", "Sofia", "Iron Ivy", "Max",
    "Zara", "Sam", "Golden Eagle", "Turbo", "Neo Kid", "Night Stalker", "Pumpkin", "Ruby", "Thunder Storm",
    "Joker", "Silver Arrow", "Jet Set", "Purple Plum", "Jinx", "Chloe", "Mr Bones", "Lucky Charm", "Sun Tao",
    "Grace", "Pixel", "Theo", "Sunny", "Buddy", "Ghost", "Lucky", "Ace", "King Leo", "Cricket", "Jo Park",
    "Max Power", "Taco", "Zane", "Flying Tiger", "Little Dragon", "Top Dog", "Slim Jimmy", "Goose", "Nova",
    "Sky Rat", "Kid Flare", "Flash", "Dash", "Ghost", "Waffle", "Sergio Navas", "Lucky", "Omar",
    "Galactic Ghost", "Bianca", "Eva Kim", "Sneaky Snake", "Sam", "Archer", "Rebel", "Gamer", "Wizard",
    "Esteban", "Ms Rose", "Wild Bill", "Gizmo", "Ugo", "Go Team", "Vera", "Biscuit", "Iceman", "Sable",
    "Sly Fox", "Sparky", "Dexter", "Phoenix", "Gustavo", "Aim Bot", "Yeti", "Sasha", "Lucky", "Cosmic Kitty",
    "Crazy Monkey", "Enzo", "Li Wei", "noobslayer", "Pixel Pirate", "Karma", "Rocky", "Red Fox", "Mo Farid",
    "Alex", "Jasper", "Quinn", "Hot Dog", "Max", "Cookie", "Ninja", "Leo", "Ingrid", "Milo", "Space Cowboy",
    "Bandit", "Maya", "Marco", "Diego", "Spike", "Bubble Bubba", "Iron Mellow", "Speedy Gordo", "Shadow",
    "Lonely Wolf", "Frozen Flame", "Big Mike", "Lil Tom", "Storm", "Lily", "Leo", "Shadow Hunter", "Emma",
    "Pepper", "zed", "Hugo", "Toby", "Felix", "Peanut", "Pirate", "Hana", "Daisy", "Sky", "Zorro", "Ember",
    "Kai", "Jester", "Ivy", "Helga", "Captain Crash", "Finn", "Echo", "Dr Gloom", "Meteor", "Nico", "Dragon",
  };
  return m_NamePool;
}

// The length limit is inclusive and the chance is not: "Brave Heart" has 11 characters and gets
// its number at 0.39 but not at 0.4, while "Silver Arrow" has 12 and stays bare.
std::string NamePool::Suffix(const std::string& entry, float value, int number) {
  if (entry.size() > kSuffixMaxLength || !(value < kSuffixChance)) return {};
  return std::to_string(number);
}

std::vector<std::string> NamePool::GetRandomItems(int count) {
  std::vector<std::string> result;
  if (count <= 0) return result;
  // The cap keeps the working copy from running empty before the last draw. The cast relies on the
  // check above, since a negative count would turn into a huge one.
  const std::size_t n = std::min(static_cast<std::size_t>(count), Pool().size());
  std::vector<std::string> working = Pool();
  result.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int index = host::Random::Range(0, static_cast<int>(working.size()));
    // This must be a copy, because the erase below would invalidate a reference into the list.
    const std::string s = working[static_cast<std::size_t>(index)];
    std::string suffix;
    // The value is drawn only for short entries, and the number only below the chance.
    if (s.size() <= kSuffixMaxLength) {
      const float value = host::Random::Value();
      if (value < kSuffixChance) suffix = Suffix(s, value, host::Random::Range(0, 100));
    }
    result.push_back(s + suffix);
    // The search removes the first equal entry, which for a repeated name may not be the drawn
    // one. The strings are the same, so what remains holds the same names either way.
    working.erase(std::find(working.begin(), working.end(), s));
  }
  return result;
}

std::vector<std::string> NamePool::GetRandomItems(int count, int limit) {
  std::vector<std::string> items = GetRandomItems(count);
  // A negative limit is raised to 0 before the cast; otherwise it would become a huge size and cut
  // nothing.
  const std::size_t max = static_cast<std::size_t>(std::max(limit, 0));
  // The cut comes after the suffix, so digits go first: "Brave Heart7" at limit 11 becomes "Brave
  // Heart" again.
  for (std::string& item : items)
    if (item.size() > max) item.resize(max);
  return items;
}

std::string NamePool::GetName() {
  std::vector<std::string> items = GetRandomItems(1);
  return items.empty() ? std::string() : items.front();
}

}  // namespace Halvorn
