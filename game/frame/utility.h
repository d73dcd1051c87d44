// Ordinal suffixes, short number texts, float comparison with a tolerance, and the upper case
// and blank test of UTF-8 texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Halvorn::Utility {

// "st", "nd" or "rd" for a last digit of 1, 2 or 3 (11 gives "st"), else "th"; negative
// ranks give "th".
std::string GetRankSuffix(int rank);

// The amount over the largest unit it reaches (E, Q, T, B, M, and K from 10 000 when
// kConvert), written "0.##"; smaller and negative amounts in plain digits.
std::string ShortenNumber(std::int64_t amount, bool kConvert);

// |a - b| < tolerance, strictly.
bool CompareFloatEquality(float a, float b, float tolerance);

// UTF-8 text upper-cased by the culture-invariant rule, one code point at a time: ASCII,
// Latin-1, Latin Extended-A and the basic Greek and Cyrillic letters. Every other character,
// and every byte that is not part of well-formed UTF-8, stays as it is, so a character is
// never split.
std::string ToUpperInvariant(std::string_view text);

// Whether the UTF-8 text is empty or holds only white space (ASCII and Unicode spaces such as
// U+00A0 and U+3000).
bool IsBlank(std::string_view text);

}  // namespace Halvorn::Utility
