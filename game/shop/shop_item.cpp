/*
 * Turns a category value into readable text and a JSON catalogue into shared item records.
 * FromJson separates two kinds of failure: a document whose overall shape is wrong gives no
 * inventory at all, while a single bad entry is logged and dropped and the rest are kept. Accepted
 * entries keep their order in the list, and a name can appear only once.
 */
#include "game/shop/shop_item.h"

#include "game/frame/json_reader.h"
#include "host/log.h"

#include <set>

namespace Halvorn {

std::string CategoryText(ShopItemCategory category) {
  const std::int32_t v = ToBits(category);
  switch (category) {
    case ShopItemCategory::Category1: return "Category1";
    case ShopItemCategory::Category2: return "Category2";
    case ShopItemCategory::Category3: return "Category3";
    case ShopItemCategory::CategoryCombine: return "CategoryCombine";
  }
  if (v == 0) return "0";
  // Only the named bits can be written by name; anything else reads as the number.
  if ((v & ~7) != 0) return std::to_string(v);
  // Reached only for combinations such as 3, which gives "Category1, Category2"; 7 was already
  // named by the switch, and 9 was written as "9".
  std::string text;
  static constexpr const char* kNames[] = {"Category1", "Category2", "Category3"};
  for (int bit = 0; bit < 3; ++bit) {
    if ((v & (1 << bit)) == 0) continue;
    if (!text.empty()) text += ", ";
    text += kNames[bit];
  }
  return text;
}

namespace {

bool ReadBool(const host::Json& entry, std::string_view name, bool& out, const std::string& path) {
  const host::Json* m = JsonReader::Find(entry, name);
  // An absent member leaves the item's default in place, so IsVisible stays true unless the entry
  // says otherwise; a wrong type throws, which costs only that entry.
  if (!m) return true;
  if (!m->is_boolean()) throw JsonReadError(JsonReader::Join(path, name) + ": expected a boolean, got " +
                                            JsonReader::TypeName(*m));
  out = m->get<bool>();
  return true;
}

}  // namespace

std::optional<ShopInventory> ShopInventory::FromJson(std::string_view text, const IconLookup& iconFor) {
  host::Json root;
  try {
    root = JsonReader::Parse(text);
    JsonReader::RequireObject(root, "");
  } catch (const JsonReadError& e) {
    host::Log::ErrorF("Shop catalogue parse error: {}", e.what());
    return std::nullopt;
  }
  ShopInventory inventory;
  const host::Json* items = JsonReader::Find(root, "Items");
  // A root object without Items is a valid, empty catalogue, unlike an Items of another type,
  // which gives none.
  if (!items) return inventory;
  if (!items->is_array()) {
    host::Log::Error("Shop catalogue: \"Items\" is not a list");
    return std::nullopt;
  }
  std::set<std::string, std::less<>> names;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const std::string path = JsonReader::Index("Items", i);
    try {
      const host::Json& entry = (*items)[i];
      JsonReader::RequireObject(entry, path);
      auto item = std::make_shared<ShopItem>();
      JsonReader::Member(entry, "UniqueName", item->UniqueName, path);
      JsonReader::Member(entry, "Title", item->Title, path);
      JsonReader::Member(entry, "BonusPercentage", item->BonusPercentage, path);
      // Seeded with the record's default category. The number is cast as it is, so bits without a
      // name are kept.
      int category = ToBits(item->ItemCategory);
      JsonReader::Member(entry, "ItemCategory", category, path);
      item->ItemCategory = static_cast<ShopItemCategory>(category);
      ReadBool(entry, "InitiallyOwned", item->InitiallyOwned, path);
      ReadBool(entry, "IsVisible", item->IsVisible, path);
      JsonReader::Member(entry, "UnlockLevel", item->UnlockLevel, path);
      JsonReader::Member(entry, "PreviewPrefab", item->PreviewPrefab, path);
      JsonReader::Member(entry, "InGamePrefab", item->InGamePrefab, path);
      std::string icon;
      JsonReader::Member(entry, "Icon", icon, path);
      if (iconFor && !icon.empty()) item->Icon = iconFor(icon);
      if (item->UniqueName.empty()) throw JsonReadError(path + ": the item has no UniqueName");
      if (item->UniqueName.find(';') != std::string::npos)
        throw JsonReadError(path + ": a UniqueName may not hold ';'");
      // The insert comes after the other checks have passed, so an entry dropped for an earlier
      // reason does not take its name away from a later one.
      if (!names.insert(item->UniqueName).second)
        throw JsonReadError(path + ": the UniqueName " + host::Log::Quote(item->UniqueName) + " is already taken");
      inventory.Items.push_back(std::move(item));
    } catch (const JsonReadError& e) {
      host::Log::ErrorF("Shop catalogue entry left out: {}", e.what());
    }
  }
  return inventory;
}

}  // namespace Halvorn
