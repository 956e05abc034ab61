/*
 * Checks ARIMA fits and their coefficient standard errors against reference values from R. Each
 * case first fits its series with FitArima and compares the coefficients within a relative 1e-3.
 * It then passes the same series and fit to ArimaStandardErrors and compares each error within one
 * per cent. A model with no coefficients to estimate must give an empty list of errors.
 */
#include "stat/arima_inference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stat/arima_fit.h"
#include "stat/forecast_reference.h"

namespace qv {
namespace {

struct TInferenceCase {
    std::string name;
    TArimaOrder order;
    bool constant;
    // The series is held by reference, so the series it names must outlive kCases.
    const std::vector<double>& y;
    // Both vectors are in the order the fit reports its coefficients; the constant comes last, as
    // in the LakeHuron case.
    std::vector<double> coefficients, standardErrors;
};

// tests/stat/reference/arima_inference.R (stats::arima, method "ML"); the
// series are those of forecast_reference.h.
const TInferenceCase kCases[] = {
    // LakeHuron: ARIMA(1,0,1)(0,0,0)[1]
    {"LakeHuron",
     {1, 0, 1, 0, 0, 0, 1},
     true,
     forecast_reference::LakeHuron,
     {0.74489984321621727, 0.32058798781236181, 579.05545519103657},
     {0.077650604943919621, 0.11352956471667387, 0.3500991085685311}},
    // USAccDeaths: ARIMA(0,1,1)(0,1,1)[12]
    {"USAccDeaths",
     {0, 1, 1, 0, 1, 1, 12},
     false,
     forecast_reference::USAccDeaths,
     {-0.430278483358636, -0.5527720068699884},
     {0.12280169474929527, 0.17837214808465401}},
    // WWWusage: ARIMA(1,1,1)(0,0,0)[1]
    {"WWWusage",
     {1, 1, 1, 0, 0, 0, 1},
     false,
     forecast_reference::WWWusage,
     {0.65037807465478203, 0.52558879834787753},
     {0.084241071621097841, 0.089556371202769075}},
};

// R takes its Hessian in the transformed coefficients with steps of 1e-3;
// one per cent is the agreement two numerical Hessians can promise.
TEST(ArimaInference, StandardErrorsAgreeWithR) {
    for (const TInferenceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto fit = FitArima(c.y, c.order, c.constant);
        ASSERT_TRUE(fit);
        ASSERT_EQ(fit->Coefficients.size(), c.coefficients.size());
        // The tolerance is relative above 1 in magnitude and absolute below it. For the intercept
        // 579.06 it allows about 0.58; for 0.745 it allows 0.001.
        for (size_t i = 0; i < c.coefficients.size(); ++i)
            EXPECT_NEAR(fit->Coefficients[i], c.coefficients[i],
                        1e-3 * std::max(1.0, std::fabs(c.coefficients[i])));
        const std::vector<double> se = ArimaStandardErrors(c.y, *fit);
        ASSERT_EQ(se.size(), c.standardErrors.size());
        for (size_t i = 0; i < se.size(); ++i)
            EXPECT_NEAR(se[i], c.standardErrors[i], 0.01 * c.standardErrors[i])
                << "coefficient " << i;
    }
}

TEST(ArimaInference, NoCoefficientsNoErrors) {
    const std::vector<double> y = {3, 5, 4, 6, 5, 7, 6, 8, 7, 9, 8, 10};
    // ARIMA(0,1,0) without a constant only differences the series, with no AR, MA or constant term
    // to estimate.
    const auto fit = FitArima(y, TArimaOrder{0, 1, 0, 0, 0, 0, 1}, false);
    ASSERT_TRUE(fit);
    EXPECT_TRUE(ArimaStandardErrors(y, *fit).empty());
}

}  // namespace
}  // namespace qv
