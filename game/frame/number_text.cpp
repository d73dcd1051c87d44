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

std::string General(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0) return "0";
  const int precision = significantDigits < 1 ? 1 : (significantDigits > 17 ? 17 : significantDigits);
  // "d.ddd...e+XX" with plenty of digits past the kept ones (see Fixed on why 40 suffice).
  const std::string sci = fmt::format("{:.{}e}", std::fabs(value), precision - 1 + 40);
  const std::size_t e = sci.find('e');
  std::string digits;
  digits.reserve(e);
  for (std::size_t i = 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  int exponent = std::stoi(sci.substr(e + 1));
  std::string kept = digits.substr(0, static_cast<std::size_t>(precision));
  if (digits[static_cast<std::size_t>(precision)] >= '5') {
    int i = precision - 1;
    for (; i >= 0; --i) {
      if (kept[static_cast<std::size_t>(i)] == '9') {
        kept[static_cast<std::size_t>(i)] = '0';
      } else {
        ++kept[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) {  // 9.99... rounded up to 10.0...
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++exponent;
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();

  std::string out = std::signbit(value) ? "-" : "";
  if (exponent < -4 || exponent >= precision) {
    out += kept[0];
    if (kept.size() > 1) {
      out += '.';
      out.append(kept, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += kept;
  } else {
    const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (kept.size() <= wholeDigits) {
      out += kept;
      out.append(wholeDigits - kept.size(), '0');
    } else {
      out.append(kept, 0, wholeDigits);
      out += '.';
      out.append(kept, wholeDigits);
    }
  }
  return out;
}

}  // namespace Halvorn::NumberText
