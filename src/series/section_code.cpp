/*
 * Maps section codes to their titles, and Box-Jenkins orders to section codes. Codes 0 to 45 are
 * looked up in a fixed table. The AR, MA and ARMA codes 46 to 80 have their titles built from the
 * order the code carries, and 81 to 83 are matched one by one. The three code functions invert
 * that decoding: a code they give for p and q in 1 to 5 yields the matching title.
 */
#include "series/section_code.h"

#include <array>

namespace qv {
namespace {

// Codes 0…45 and 81…83; the Box-Jenkins model sections 46…80 are composed.
const std::array<const char*, 46> kNames = {
    "Initial",
    "Untyped",
    "Original data",
    "Statistics section",
    "Differences section",
    "Centered moving averages",
    "Simple exponential smoothing",
    "Autocorrelation",
    "Regression",
    "Periodogram",
    "Regression - residuals (Yt-Fit(Yt))",
    "Partial sums",
    "Seasonal - constant model (no trend)",
    "Original data",
    "",
    "Double exponential smoothing",
    "Approximation curves",
    "Interpolation curves",
    "Base section",
    "Median smoothing",
    "Seasonal - linear trend (additive model)",
    "Seasonal - linear trend (multiplicative model)",
    "Decomposition - linear trend (additive model)",
    "Decomposition - linear trend (multiplicative model)",
    "Seasonal - quadratic trend (additive model)",
    "Decomposition - quadratic trend (additive model)",
    "Simple moving averages",
    "Seasonal - quadratic trend (multiplicative model)",
    "Decomposition - quadratic trend (multiplicative model)",
    "Seasonal - moving average (length=3) (additive model)",
    "Decomposition - moving average (length=3) (additive model)",
    "Seasonal - moving average centered (length=4) (additive model)",
    "Decomposition - moving average centered (length=4) (additive model)",
    "Seasonal - moving average centered (length=12) (additive model)",
    "Decomposition - moving average centered (length=12) (additive model)",
    "Seasonal - moving average (length=3) (multiplicative model)",
    "Decomposition - moving average (length=3) (multiplicative model)",
    "Seasonal - moving average centered (length=4) (multiplicative model)",
    "Decomposition - moving average centered (length=4) (multiplicative model)",
    "Seasonal - moving average centered (length=12) (multiplicative model)",
    "Decomposition - moving average centered (length=12) (multiplicative model)",
    "Transformations",
    "Simple exponential smoothing (Brown)",
    "Double exponential smoothing (Holt)",
    "Triple exponential smoothing (Holt-Winters)",
    "Box-Jenkins (base)",
};

}  // namespace

std::string SectionCodeName(int code) {
    // The table is indexed by the code itself, so its order must follow the Section numbers; code
    // 14 has an empty entry and so an empty title.
    if (code >= 0 && code < static_cast<int>(kNames.size()))
        return kNames[static_cast<size_t>(code)];
    if (code >= Section::Ar1 && code <= Section::Ar5) {
        const std::string p = std::to_string(code - Section::Ar1 + 1);
        // Code 48, for example, gives p = 48 - 46 + 1 = 3 and "AR(3) - ARMA(3,0) - Autoregressive
        // model".
        return "AR(" + p + ") - ARMA(" + p + ",0) - Autoregressive model";
    }
    if (code >= Section::Ma1 && code <= Section::Ma5) {
        const std::string q = std::to_string(code - Section::Ma1 + 1);
        return "MA(" + q + ") - ARMA(0," + q + ") - Moving average model";
    }
    if (code >= Section::Arma11 && code <= Section::Arma55) {
        // The 25 ARMA codes step through q fastest: code 63 gives offset 7, p = 7 / 5 + 1 = 2 and
        // q = 7 % 5 + 1 = 3, so "ARMA(2,3)".
        const int p = (code - Section::Arma11) / 5 + 1, q = (code - Section::Arma11) % 5 + 1;
        return "ARMA(" + std::to_string(p) + "," + std::to_string(q) + ")";
    }
    if (code == Section::Residuals) return "Residuals";
    if (code == Section::StateSpaceSmoothing)
        return "Exponential smoothing (estimated state space)";
    if (code == Section::Arima) return "ARIMA (automatic order)";
    // Any other code, negatives and 84 and above included, has no title.
    return "";
}

// There is no range check, so p must be 1 to 5: p = 6 would give 51, the MA(1) code.
int ArSectionCode(int p) {
    return Section::Ar1 + p - 1;
}

int MaSectionCode(int q) {
    return Section::Ma1 + q - 1;
}

int ArmaSectionCode(int p, int q) {
    // This inverts the decoding above: p = 2 and q = 3 give 56 + 5 + 2 = 63.
    return Section::Arma11 + 5 * (p - 1) + q - 1;
}

}  // namespace qv
