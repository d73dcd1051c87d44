#include "game/frame/number_text.h"

#include <fmt/format.h>

#include <cmath>

namespace Halvorn::NumberText {

std::string Fixed(double value, int decimals, bool trimZeros) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (decimals < 0) decimals = 0;
  const bool negative = std::signbit(value);
  // The exact decimal expansion of a double needs at most 1074 fractional digits; a few past
  // the ones kept are enough to see whether the rest is at least half a unit.
  std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals + 40);
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string frac = digits.substr(point + 1, static_cast<std::size_t>(decimals));
  const char next = digits[point + 1 + static_cast<std::size_t>(decimals)];
  // fmt rounds the 40th extra digit itself, which cannot carry into the kept digits unless all
  // of them are 9 - and then they round up here too.
  if (next >= '5') {
    int i = static_cast<int>(frac.size()) - 1;
    for (; i >= 0; --i) {
      if (frac[static_cast<std::size_t>(i)] == '9') {
        frac[static_cast<std::size_t>(i)] = '0';
      } else {
        ++frac[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) {
      int j = static_cast<int>(whole.size()) - 1;
      for (; j >= 0; --j) {
        if (whole[static_cast<std::size_t>(j)] == '9') {
          whole[static_cast<std::size_t>(j)] = '0';
        } else {
          ++whole[static_cast<std::size_t>(j)];
          break;
        }
      }
      if (j < 0) whole.insert(whole.begin(), '1');
    }
  }
  if (trimZeros)
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
  const bool allZero = whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !allZero) ? "-" : "";
  out += whole;
  if (!frac.empty()) {
    out += '.';
    out += frac;
  }
  return out;
}

}  // namespace Halvorn::NumberText
