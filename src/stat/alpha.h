#pragma once

#include <string>

namespace qv {

// The significance level of a test.
enum class TAlpha { a001 = 0, a005 = 1, a010 = 2 };

// 0.01, 0.05, 0.1; 0 for any other ordinal.
double AlphaValue(TAlpha alpha);
// "0.01", "0.05", "0.10"; empty for any other ordinal.
std::string AlphaText(TAlpha alpha);

}  // namespace qv
