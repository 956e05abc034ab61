#include "stat/ets_fit.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "stat/forecast_reference.h"
#include "stat/relative_agreement.h"

namespace qv::forecast_reference {
void PrintTo(const TEtsCase& c, std::ostream* os) {
    *os << c.Name << " " << c.Model;
}
}  // namespace qv::forecast_reference

namespace qv {
namespace {

using forecast_reference::kEtsCases;
using forecast_reference::TEtsCase;

EtsComponent Letter(char c) {
    return c == 'A'   ? EtsComponent::Additive
           : c == 'M' ? EtsComponent::Multiplicative
                      : EtsComponent::None;
}

// "ETS(M,Ad,M)" → the model form.
TEtsForm FormOf(const TEtsCase& c) {
    const std::string& s = c.Model;
    TEtsForm form;
    form.Error = Letter(s[4]);
    form.Trend = Letter(s[6]);
    form.Damped = s[7] == 'd';
    form.Season = Letter(s[form.Damped ? 9 : 8]);
    form.Period = form.HasSeason() ? c.Period : 1;
    return form;
}

class EtsReference : public testing::TestWithParam<TEtsCase> {};

// At R's estimates the recursion, the criteria and the forecast variances
// must agree to rounding.
TEST_P(EtsReference, AgreesAtGivenParameters) {
    const TEtsCase& c = GetParam();
    const TEtsForm form = FormOf(c);
    ASSERT_EQ(form.Name(), c.Model);
    const TEtsParameters par{c.Alpha, c.Beta, c.Gamma, c.Phi};
    const auto fit = EvaluateEts(*c.Data, form, par, c.InitialState);
    ASSERT_TRUE(fit);
    ExpectRelative(fit->LogLikelihood, c.LogLik, 1e-9, "log-likelihood");
    ExpectRelative(fit->AIC, c.AIC, 1e-9, "AIC");
    ExpectRelative(fit->AICc, c.AICc, 1e-9, "AICc");
    ExpectRelative(fit->BIC, c.BIC, 1e-9, "BIC");
    ExpectRelative(fit->Sigma2, c.Sigma2, 1e-9, "variance");
    const TEtsForecast f = ForecastEts(*fit, static_cast<int>(c.Mean.size()), 0.95);
    ExpectSeries(f.Mean, c.Mean, 1e-9, "forecast");
    ExpectSeries(f.Lower, c.Lower, 1e-8, "lower limit");
    ExpectSeries(f.Upper, c.Upper, 1e-8, "upper limit");
}

// The own optimiser reaches R's optimum (or a better one) of the same form.
TEST_P(EtsReference, FitReachesTheReferenceOptimum) {
    const TEtsCase& c = GetParam();
    const auto fit = FitEts(*c.Data, FormOf(c));
    ASSERT_TRUE(fit);
    EXPECT_GE(fit->LogLikelihood, c.LogLik - 1e-4 * std::fabs(c.LogLik));
    ExpectRelative(fit->LogLikelihood, c.LogLik, 1e-4, "log-likelihood");
    ExpectRelative(fit->AICc, c.AICc, 1e-4, "AICc");
    const TEtsForecast f = ForecastEts(*fit, static_cast<int>(c.Mean.size()), 0.95);
    ExpectSeries(f.Mean, c.Mean, 1e-3, "forecast");
}

INSTANTIATE_TEST_SUITE_P(RSeries, EtsReference, testing::ValuesIn(kEtsCases),
                         [](const testing::TestParamInfo<TEtsCase>& info) {
                             std::string name = info.param.Name + "_" + info.param.Model;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(EtsSelection, ChoosesTheFormRChooses) {
    for (const TEtsCase& c : kEtsCases) {
        if (!c.Automatic) continue;
        const auto best = SelectEts(*c.Data, c.Period);
        ASSERT_TRUE(best) << c.Name;
        EXPECT_EQ(best->Form.Name(), c.Model) << c.Name;
        ExpectRelative(best->AICc, c.AICc, 1e-4, c.Name + " AICc");
    }
}

TEST(EtsSelection, LeavesMultiplicativeFormsOutForDataWithZero) {
    std::vector<double> y;
    for (int t = 0; t < 40; ++t) y.push_back(10 + (t % 4) * 3 + 0.5 * t);
    y[5] = 0;
    const auto best = SelectEts(y, 4);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Form.Error, EtsComponent::Additive);
    EXPECT_NE(best->Form.Season, EtsComponent::Multiplicative);
}

TEST(EtsFit, RefusesSeriesTooShortForTheParameters) {
    const std::vector<double> y{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(FitEts(
        y, TEtsForm{EtsComponent::Additive, EtsComponent::Additive, true, EtsComponent::None, 1}));
    EXPECT_FALSE(FitEts({1, -2, 3, 4, 5, 6, 7, 8, 9, 10}, TEtsForm{EtsComponent::Multiplicative}));
}

TEST(EtsParameters, RegionOfTheParameters) {
    const TEtsForm damped{EtsComponent::Additive, EtsComponent::Additive, true, EtsComponent::None,
                          1};
    const TEtsForm seasonal{EtsComponent::Additive, EtsComponent::None, false,
                            EtsComponent::Additive, 4};
    const struct {
        const TEtsForm* Form;
        TEtsParameters Par;
        bool Allowed;
    } kCases[] = {
        {&damped, {0.5, 0.1, 0, 0.9}, true},
        {&damped, {0.5, 0.6, 0, 0.9}, false},  // β > α
        {&damped, {0.5, 0.1, 0, 0.99}, false},
        {&damped, {0.5, 0.1, 0, 0.79}, false},
        {&seasonal, {0.5, 0, 0.4, 1}, true},
        {&seasonal, {0.5, 0, 0.6, 1}, false},  // γ > 1 − α
        {&seasonal, {0.00005, 0, 0.1, 1}, false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(EtsParametersAllowed(*c.Form, c.Par), c.Allowed)
            << c.Par.Alpha << " " << c.Par.Beta << " " << c.Par.Gamma << " " << c.Par.Phi;
}

}  // namespace
}  // namespace qv
