/*
 * Turns numbers into short display texts and walks UTF-8 text one code point at a time. Both text
 * functions decode at a byte index and advance by the decoded length; a length of 0 marks a byte
 * that does not decode. No state is kept between calls.
 */
#include "game/frame/utility.h"

#include "game/frame/number_text.h"
#include "host/font.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace Halvorn::Utility {

std::string GetRankSuffix(int rank) {
  // The remainder keeps the sign of rank, so -1 gives -1 and falls to the default.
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
  // Rows run from the largest threshold down, so the first match is the largest unit: 1,500,000
  // passes over E, Q, T and B and gives "1.5M".
  for (const Row& r : rows)
    if (amount >= r.threshold) return NumberText::Fixed(static_cast<double>(amount) / r.divisor, 2, true) + r.suffix;
  if (amount >= 10'000 && kConvert) return NumberText::Fixed(static_cast<double>(amount) / 1e3, 2, true) + "K";
  return fmt::format("{}", amount);
}

// A NaN operand, two equal infinities or a tolerance of 0 give false.
bool CompareFloatEquality(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }


namespace {

char32_t UpperInvariant(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0xB5) return c;
  if (c == 0xB5) return 0x39C;                                   // micro sign: Greek capital mu
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;      // à..þ, not the division sign
  if (c == 0xFF) return 0x178;                                   // ÿ
  // Must come before the pair rule below, which would turn 0x131 into 0x130.
  if (c == 0x131) return U'I';                                   // dotless i
  if (c >= 0x100 && c <= 0x137) return c & ~char32_t{1};         // pairs: capital even, small odd
  // Here the capital is the odd one: 0x13A becomes 0x139, which itself stays.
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
  // No mapping above needs more UTF-8 bytes than its source, so this capacity is enough.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, len] = host::DecodeUtf8At(text, i);
    if (len == 0) {
      out.push_back(text[i++]);
      continue;
    }
    host::AppendUtf8(UpperInvariant(cp), out);
    i += len;
  }
  return out;
}

bool IsBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, len] = host::DecodeUtf8At(text, i);
    // A byte that does not decode counts as content; returning here also avoids a step of 0 that
    // would loop forever.
    if (len == 0 || !IsWhiteSpace(cp)) return false;
    i += len;
  }
  return true;
}

}  // namespace Halvorn::Utility
