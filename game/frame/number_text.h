// Locale-independent decimal formatting shared by the number texts.
#pragma once

#include <string>

namespace Halvorn::NumberText {

// value with at most `decimals` fractional digits, rounded half away from zero on the exact
// binary value; with trimZeros, trailing zeros and a trailing point are dropped ("0.##"),
// otherwise exactly `decimals` digits are written ("0.0000"). "." separates, no grouping.
// NaN and infinities are written as "NaN", "Infinity" and "-Infinity".
std::string Fixed(double value, int decimals, bool trimZeros);

}  // namespace Halvorn::NumberText
