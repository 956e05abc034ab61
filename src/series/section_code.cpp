#include "series/section_code.h"

#include <array>

namespace qv {
namespace {

// Codes 0…45 and 81; the Box-Jenkins model sections 46…80 are composed.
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
    if (code >= 0 && code < static_cast<int>(kNames.size()))
        return kNames[static_cast<size_t>(code)];
    if (code >= 46 && code <= 50) {
        const std::string p = std::to_string(code - 45);
        return "AR(" + p + ") - ARMA(" + p + ",0) - Autoregressive model";
    }
    if (code >= 51 && code <= 55) {
        const std::string q = std::to_string(code - 50);
        return "MA(" + q + ") - ARMA(0," + q + ") - Moving average model";
    }
    if (code >= 56 && code <= 80) {
        const int p = (code - 51) / 5, q = (code - 51) % 5 + 1;
        return "ARMA(" + std::to_string(p) + "," + std::to_string(q) + ")";
    }
    if (code == 81) return "Residuals";
    return "";
}

int ArSectionCode(int p) {
    return 45 + p;
}

int MaSectionCode(int q) {
    return 50 + q;
}

int ArmaSectionCode(int p, int q) {
    return 50 + 5 * p + q;
}

}  // namespace qv
