/*
 * Gives each statistic code its display name from a table indexed by code. One extra empty entry
 * is returned for codes outside the range.
 */
#include "series/statistic_code.h"

#include <array>

namespace qv {
namespace {

// Entries 0 to 55 follow the StatisticCode numbers, and the 57th, empty entry serves only as the
// fallback. The names of codes 31 and 32 differ only by a space.
const std::array<std::string, 57> kNames = {
    "Untyped",
    "Count of values",
    "Count (not null)",
    "Count (not null,not zero)",
    "Count (positive)",
    "Count (negative)",
    "Arithmetic mean",
    "Chronological mean",
    "Absolute mean difference",
    "Variance",
    "Variance (-1)",
    "Standard deviation",
    "Standard deviation (-1)",
    "Average absolute increment",
    "Average growth rate",
    "Median",
    "Sum",
    "Minimum value",
    "Maximum value",
    "Range (max-min)",
    "Skewness",
    "Kurtosis",
    "Sample correlation",
    "Dependence",
    "ME (Mean error)",
    "MSE (Mean squared error)",
    "RMSE (Root mean squared error)",
    "MAE (Mean absolute error)",
    "MPE (Mean percent error)",
    "MAPE (Mean absolute percent error)",
    "SSE (Sum of squared errors)",
    "R2(R-Squared)",
    "R2 (R-Squared)",
    "Theil inequality coeff.",
    "Partial sum 1/3",
    "Partial sum 2/3",
    "Partial sum 3/3",
    "Partial sum 3 - interval length",
    "Formula",
    "Coefficient - Gamma",
    "Coefficient - A",
    "Coefficient - B",
    "Coefficient - C",
    "Coefficient - K",
    "Coefficient - t",
    "Formula (filled)",
    "Q1",
    "Q3",
    "Durbin-Watson",
    "AIC (Akaike's information criteria)",
    "BIC (Bayesian information criteria)",
    "AICc (Akaike's information criteria-corrected)",
    "SEE (Standard error of estimation)",
    "Ljung-Box Q (residuals)",
    "Ljung-Box degrees of freedom",
    "Ljung-Box p-value",
    "",
};

}  // namespace

const std::string& StatisticCodeName(int code) {
    // A negative code, or one above 55, gets the empty last entry through back().
    return code >= 0 && code <= kStatisticCodeLast ? kNames[static_cast<size_t>(code)]
                                                   : kNames.back();
}

}  // namespace qv
