// Textures made by code, registered by name so that data (materials in resource files) can
// refer to them.
#pragma once

#include "host/draw_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::Textures {

// A later registration under the same name replaces the earlier one.
void Register(std::string name, std::shared_ptr<const Texture> texture);
// Null when nothing is registered under name.
std::shared_ptr<const Texture> Find(std::string_view name);
void Clear();
// Every registered texture, in name order.
std::vector<std::shared_ptr<const Texture>> All();

}  // namespace host::Textures
