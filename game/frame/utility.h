// Ordinal suffixes, short number texts and float comparison with a tolerance.
#pragma once

#include <cstdint>
#include <string>

namespace Halvorn::Utility {

// "st", "nd" or "rd" for a last digit of 1, 2 or 3 (11 gives "st"), else "th"; negative
// ranks give "th".
std::string GetRankSuffix(int rank);

// The amount over the largest unit it reaches (E, Q, T, B, M, and K from 10 000 when
// kConvert), written "0.##"; smaller and negative amounts in plain digits.
std::string ShortenNumber(std::int64_t amount, bool kConvert);

// |a - b| < tolerance, strictly.
bool CompareFloatEquality(float a, float b, float tolerance);

}  // namespace Halvorn::Utility
