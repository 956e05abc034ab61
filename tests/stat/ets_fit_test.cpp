/*
 * Checks the exponential smoothing code against reference cases from R, parsing each case's model
 * string into a form. It covers evaluation at R's parameters, the optimiser's fit, the search run
 * in lanes against the serial search, and automatic selection of a form. It also checks that
 * series are refused when too short or unsuited to the form, that lane runs match single runs bit
 * for bit, and the allowed parameter region. Exact comparisons go through Bits, which compares the
 * bit patterns of doubles.
 */
#include "stat/ets_fit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "stat/forecast_reference.h"
#include "stat/relative_agreement.h"

namespace qv::forecast_reference {
// Googletest finds PrintTo through argument-dependent lookup, so failing parameterised tests show
// a case's name and model instead of its raw bytes.
void PrintTo(const TEtsCase& c, std::ostream* os) {
    *os << c.Name << " " << c.Model;
}
}  // namespace qv::forecast_reference

namespace qv {
namespace {

using forecast_reference::kEtsCases;
using forecast_reference::TEtsCase;

// Any letter other than 'A' or 'M', such as 'N', gives None.
EtsComponent Letter(char c) {
    return c == 'A'   ? EtsComponent::Additive
           : c == 'M' ? EtsComponent::Multiplicative
                      : EtsComponent::None;
}

// "ETS(M,Ad,M)" → the model form.
TEtsForm FormOf(const TEtsCase& c) {
    // For "ETS(M,Ad,M)" index 4 is 'M' and index 6 is 'A', and index 7 is 'd', so the season
    // letter sits at 9. For "ETS(A,N,N)" index 7 is ',' and the season is read at 8.
    const std::string& s = c.Model;
    TEtsForm form;
    form.Error = Letter(s[4]);
    form.Trend = Letter(s[6]);
    form.Damped = s[7] == 'd';
    form.Season = Letter(s[form.Damped ? 9 : 8]);
    form.Period = form.HasSeason() ? c.Period : 1;
    return form;
}

// The bit patterns of doubles, for comparisons to the last bit (NaN too).
std::vector<uint64_t> Bits(const std::vector<double>& v) {
    // Comparing bit patterns makes two equal NaNs match and tells −0 from +0, which == would not
    // do.
    std::vector<uint64_t> bits;
    for (double x : v) bits.push_back(std::bit_cast<uint64_t>(x));
    return bits;
}

class EtsReference : public testing::TestWithParam<TEtsCase> {};

// At R's estimates the recursion, the criteria and the forecast variances
// must agree to rounding.
TEST_P(EtsReference, AgreesAtGivenParameters) {
    const TEtsCase& c = GetParam();
    const TEtsForm form = FormOf(c);
    // Rebuilding the name from the parsed form catches parse errors here, before they surface as
    // numeric mismatches.
    ASSERT_EQ(form.Name(), c.Model);
    const TEtsParameters par{c.Alpha, c.Beta, c.Gamma, c.Phi};
    // Using R's own initial state as well as its parameters makes the recursion itself the thing
    // under test.
    const auto fit = EvaluateEts(*c.Data, form, par, c.InitialState);
    ASSERT_TRUE(fit);
    ExpectRelative(fit->LogLikelihood, c.LogLik, 1e-9, "log-likelihood");
    ExpectRelative(fit->AIC, c.AIC, 1e-9, "AIC");
    ExpectRelative(fit->AICc, c.AICc, 1e-9, "AICc");
    ExpectRelative(fit->BIC, c.BIC, 1e-9, "BIC");
    ExpectRelative(fit->Sigma2, c.Sigma2, 1e-9, "variance");
    // The horizon is the number of reference forecasts, and the intervals are at 95 %.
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
    // The log-likelihood may be higher than R's, but at most 1e-4 relative lower.
    EXPECT_GE(fit->LogLikelihood, c.LogLik - 1e-4 * std::fabs(c.LogLik));
    ExpectRelative(fit->LogLikelihood, c.LogLik, 1e-4, "log-likelihood");
    ExpectRelative(fit->AICc, c.AICc, 1e-4, "AICc");
    const TEtsForecast f = ForecastEts(*fit, static_cast<int>(c.Mean.size()), 0.95);
    ExpectSeries(f.Mean, c.Mean, 1e-3, "forecast");
}

// The search that evaluates points in lanes finds, to the last bit, what the
// one-point search finds.
TEST_P(EtsReference, FitIsTheSameWithTheSearchInLanes) {
    const TEtsCase& c = GetParam();
    // The single-lane fit is the baseline that every lane count from 2 to kEtsLanes must reproduce
    // exactly.
    const auto serial = FitEts(*c.Data, FormOf(c), 1);
    ASSERT_TRUE(serial);
    for (int lanes = 2; lanes <= kEtsLanes; ++lanes) {
        const auto inLanes = FitEts(*c.Data, FormOf(c), lanes);
        ASSERT_TRUE(inLanes) << lanes;
        EXPECT_EQ(Bits(inLanes->InitialState), Bits(serial->InitialState)) << lanes;
        EXPECT_EQ(Bits({inLanes->Parameters.Alpha, inLanes->Parameters.Beta,
                        inLanes->Parameters.Gamma, inLanes->Parameters.Phi}),
                  Bits({serial->Parameters.Alpha, serial->Parameters.Beta, serial->Parameters.Gamma,
                        serial->Parameters.Phi}))
            << lanes;
        EXPECT_EQ(Bits({inLanes->AICc}), Bits({serial->AICc})) << lanes;
    }
}

// Googletest names allow only letters, digits and underscores, so "ETS(M,Ad,M)" becomes
// "ETS_M_Ad_M_".
INSTANTIATE_TEST_SUITE_P(RSeries, EtsReference, testing::ValuesIn(kEtsCases),
                         [](const testing::TestParamInfo<TEtsCase>& info) {
                             std::string name = info.param.Name + "_" + info.param.Model;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(EtsSelection, ChoosesTheFormRChooses) {
    for (const TEtsCase& c : kEtsCases) {
        // Only cases marked Automatic record the form R chose, so the others are skipped.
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
    // The zero must exclude multiplicative error and multiplicative season, while the period-4
    // pattern and trend still favour some seasonal or trended form.
    y[5] = 0;
    const auto best = SelectEts(y, 4);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Form.Error, EtsComponent::Additive);
    EXPECT_NE(best->Form.Season, EtsComponent::Multiplicative);
}

TEST(EtsFit, RefusesSeriesTooShortForTheParameters) {
    const std::vector<double> y{1, 2, 3, 4, 5, 6};
    // The damped additive trend is expected to be refused with only six observations. The second
    // call pairs multiplicative error with a negative value.
    EXPECT_FALSE(FitEts(
        y, TEtsForm{EtsComponent::Additive, EtsComponent::Additive, true, EtsComponent::None, 1}));
    EXPECT_FALSE(FitEts({1, -2, 3, 4, 5, 6, 7, 8, 9, 10}, TEtsForm{EtsComponent::Multiplicative}));
}

// Five starting states for a form, a little apart.
std::vector<std::vector<double>> LaneStates(const TEtsForm& form) {
    // The states are a level, then a trend when the form has one, then one value per season,
    // additive around 0 or multiplicative around 1. Each k shifts them so that neighbouring lanes
    // differ.
    std::vector<std::vector<double>> states;
    for (int k = 0; k < 5; ++k) {
        std::vector<double> state{48.0 + k};
        if (form.HasTrend()) state.push_back(0.1 * k);
        for (int j = 0; j < form.SeasonLength(); ++j)
            state.push_back(form.Season == EtsComponent::Additive ? j - 1.5 + 0.1 * k
                                                                  : 0.9 + 0.07 * j + 0.01 * k);
        states.push_back(state);
    }
    return states;
}

// The step at which the one-set run fails (the forecasts up to it), or the
// length of y.
size_t FailureStep(const TEtsForm& form, const TEtsParameters& par,
                   const std::vector<double>& state, const std::vector<double>& y) {
    return RunEts(form, par, state, y).Fitted.size();
}

// Each lane of a run in lanes is the one-set run of its parameters and state,
// for every form: with 1 to 4 lanes of different parameters and states, every
// lane wanted or the odd ones alone (the others then stay empty), and lanes
// that fail midway, before and after the one-set run's first block of 256
// logarithms (α far outside the region makes the level swing ever wider
// until a forecast is not finite).
TEST(EtsLanes, EachLaneIsTheRunOfItsParameters) {
    std::vector<double> y;
    // The series has 700 values, made of a trend, a sine and a period-4 cycle, long enough to
    // reach past the 256-step block.
    for (int t = 0; t < 700; ++t) y.push_back(50 + 0.2 * t + 8 * std::sin(t * 1.1) + (t % 4) * 3);
    // Sets 2 and 4, with α = 1e5 and α = 11, are the ones meant to fail midway.
    const TEtsParameters kSets[] = {
        {0.3, 0.05, 0.1, 0.9},   {0.7, 0.2, 0.2, 0.85}, {1e5, 0.1, 0.1, 0.95},
        {0.05, 0.01, 0.3, 0.98}, {11, 0.1, 0.05, 0.97},
    };
    std::vector<TEtsForm> forms;
    // The loops build every form except a damped form without trend, which makes 18 forms, with
    // period 4 whenever there is a season.
    for (EtsComponent error : {EtsComponent::Additive, EtsComponent::Multiplicative})
        for (EtsComponent trend : {EtsComponent::None, EtsComponent::Additive})
            for (bool damped : {false, true})
                for (EtsComponent season :
                     {EtsComponent::None, EtsComponent::Additive, EtsComponent::Multiplicative})
                    if (!damped || trend != EtsComponent::None)
                        forms.push_back(
                            {error, trend, damped, season, season == EtsComponent::None ? 1 : 4});
    std::vector<size_t> failureSteps;
    for (const TEtsForm& form : forms) {
        const std::vector<std::vector<double>> states = LaneStates(form);
        // Every run of count consecutive sets out of the five is tried, starting at each position
        // that fits.
        for (int count = 1; count <= kEtsLanes; ++count)
            for (int first = 0; first + count <= 5; ++first) {
                TEtsRun runs[kEtsLanes], oddRuns[kEtsLanes];
                RunEtsLanes(form, &kSets[first], &states[size_t(first)], count, y, runs);
                // The mask wants only the odd lanes, so the even ones must stay as a default
                // TEtsRun.
                RunEtsLanes(form, &kSets[first], &states[size_t(first)], count, y, oddRuns,
                            [](int l) { return l % 2 == 1; });
                for (int l = 0; l < count; ++l) {
                    const size_t k = size_t(first + l);
                    const TEtsRun one = RunEts(form, kSets[k], states[k], y, false);
                    if (!one.Ok) failureSteps.push_back(FailureStep(form, kSets[k], states[k], y));
                    const std::string where = form.Name() + " set " + std::to_string(k);
                    EXPECT_EQ(runs[l].Ok, one.Ok) << where;
                    EXPECT_EQ(Bits({runs[l].Criterion}), Bits({one.Criterion})) << where;
                    EXPECT_EQ(Bits(runs[l].FinalState), Bits(one.FinalState)) << where;
                    const TEtsRun& odd = l % 2 == 1 ? one : TEtsRun{};
                    EXPECT_EQ(oddRuns[l].Ok, odd.Ok) << where;
                    EXPECT_EQ(Bits({oddRuns[l].Criterion}), Bits({odd.Criterion})) << where;
                    EXPECT_EQ(Bits(oddRuns[l].FinalState), Bits(odd.FinalState)) << where;
                }
            }
    }
    // At least one failure must fall inside the first block of 256 and one after it but before the
    // end, so both paths of the lane code are exercised.
    EXPECT_TRUE(std::any_of(failureSteps.begin(), failureSteps.end(),
                            [](size_t step) { return step > 0 && step < 256; }));
    EXPECT_TRUE(std::any_of(failureSteps.begin(), failureSteps.end(),
                            [&](size_t step) { return step > 256 && step < y.size(); }));
}

TEST(EtsParameters, RegionOfTheParameters) {
    // The damped form has no season, and the seasonal form has period 4.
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
    // The parameters are printed on failure, since the cases carry no names.
    for (const auto& c : kCases)
        EXPECT_EQ(EtsParametersAllowed(*c.Form, c.Par), c.Allowed)
            << c.Par.Alpha << " " << c.Par.Beta << " " << c.Par.Gamma << " " << c.Par.Phi;
}

}  // namespace
}  // namespace qv
