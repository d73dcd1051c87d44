// Locale-independent decimal formatting shared by the number texts.
#pragma once

#include <string>

namespace Halvorn::NumberText {

// value with at most `decimals` fractional digits, rounded half away from zero on the exact
// binary value; with trimZeros, trailing zeros and a trailing point are dropped ("0.##"),
// otherwise exactly `decimals` digits are written ("0.0000"). "." separates, no grouping.
// NaN and infinities are written as "NaN", "Infinity" and "-Infinity".
std::string Fixed(double value, int decimals, bool trimZeros);

// The general form with at most `significantDigits` (1..17, others are clamped) significant
// digits, rounded half away from zero on the exact binary value, trailing zeros dropped:
// plain decimals while the decimal exponent lies in [-4, significantDigits), otherwise
// "d.dddE+XX" (at least two exponent digits). 12 gives "12", 10.7f widened gives "10.7" with 7
// digits, 1e7 gives "1E+07". Zero of either sign is "0"; NaN and infinities as in Fixed.
std::string General(double value, int significantDigits);

}  // namespace Halvorn::NumberText
