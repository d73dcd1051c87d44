#include "game/frame/utility.h"

#include "game/frame/number_text.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace Halvorn::Utility {

std::string GetRankSuffix(int rank) {
  switch (rank % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::string ShortenNumber(std::int64_t amount, bool kConvert) {
  struct Row {
    std::int64_t threshold;
    double divisor;
    const char* suffix;
  };
  static constexpr Row rows[] = {
      {1'000'000'000'000'000'000, 1e18, "E"}, {1'000'000'000'000'000, 1e15, "Q"}, {1'000'000'000'000, 1e12, "T"},
      {1'000'000'000, 1e9, "B"},               {1'000'000, 1e6, "M"},
  };
  for (const Row& r : rows)
    if (amount >= r.threshold) return NumberText::Fixed(static_cast<double>(amount) / r.divisor, 2, true) + r.suffix;
  if (amount >= 10'000 && kConvert) return NumberText::Fixed(static_cast<double>(amount) / 1e3, 2, true) + "K";
  return fmt::format("{}", amount);
}

bool CompareFloatEquality(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }


namespace {

// The code point starting at text[i] and its length in bytes; length 0 for a byte that does
// not start a well-formed sequence (overlong forms and surrogates included).
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return {b0, 1};
  std::size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return {0, 0};
  }
  if (i + len > text.size()) return {0, 0};
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, len};
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

char32_t UpperInvariant(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0xB5) return c;
  if (c == 0xB5) return 0x39C;                                   // micro sign: Greek capital mu
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;      // à..þ, not the division sign
  if (c == 0xFF) return 0x178;                                   // ÿ
  if (c == 0x131) return U'I';                                   // dotless i
  if (c >= 0x100 && c <= 0x137) return c & ~char32_t{1};         // pairs: capital even, small odd
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;      // pairs: capital odd, small even
  if (c >= 0x14A && c <= 0x177) return c & ~char32_t{1};
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : c - 1;
  if (c == 0x17F) return U'S';                                   // long s
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;   // Greek α..ω
  if (c == 0x3C2) return 0x3A3;                                  // final sigma
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;                 // Cyrillic а..я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;                 // ѐ..џ
  return c;
}

bool IsWhiteSpace(char32_t c) {
  return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, len] = DecodeAt(text, i);
    if (len == 0) {
      out.push_back(text[i++]);
      continue;
    }
    Encode(UpperInvariant(cp), out);
    i += len;
  }
  return out;
}

bool IsBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, len] = DecodeAt(text, i);
    if (len == 0 || !IsWhiteSpace(cp)) return false;
    i += len;
  }
  return true;
}

}  // namespace Halvorn::Utility
