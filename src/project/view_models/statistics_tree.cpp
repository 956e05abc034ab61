/*
 * Builds the statistics tree rows for one data serie. FillStatisticsTree clears the tree, adds the
 * groups that fit the serie's kind (moving average, median or exponential smoothing, correlation,
 * regression, model fit), then always adds the descriptive groups, and finally expands every row.
 * A TFiller holds the group row added last, so each Row or Stat call lands under that group.
 * Statistic values come from the serie's Statistics, formatted with the setup's value format.
 * StatisticsTabSeries decides which series of a chart get such a tree.
 */
#include "project/view_models/statistics_tree.h"

#include <initializer_list>

#include "base/number_text.h"
#include "series/data_serie.h"
#include "series/statistic_code.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "stat/value_format.h"

namespace qv {
namespace {

// Linear search of a short list of kinds; true when `kind` equals any of them, false for an empty
// list.
bool OneOf(int kind, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (k == kind) return true;
    return false;
}

bool IsMovingAverage(int kind) {
    return OneOf(kind, {SerieKind::Sma, SerieKind::SmaVar, SerieKind::Cma, SerieKind::CmaVar});
}
bool IsExponentialSmoothing(int kind) {
    return OneOf(kind, {SerieKind::ExpSmoothing, SerieKind::DoubleExpSmoothing, SerieKind::Brown,
                        SerieKind::Holt, SerieKind::HoltWinters});
}
// Beta shows only for Holt and Holt-Winters, and gamma only for Holt-Winters, so the exponential
// smoothing group has one, two or three rows depending on the method.
bool HasBeta(int kind) {
    return OneOf(kind, {SerieKind::Holt, SerieKind::HoltWinters});
}
bool HasGamma(int kind) {
    return kind == SerieKind::HoltWinters;
}

// True when any item in the serie's statistics list has the code, whatever its value; this tells
// whether a smoothing serie was measured against the data.
bool HasStatistic(const TDataSerie& serie, TStatisticCode code) {
    for (const TStatistic& item : serie.Statistics.Items())
        if (item.Kind == code) return true;
    return false;
}

// Chained builder over one tree. Group must be called before Row or Stat, because Row adds its
// child to fGroup, which starts null.
class TFiller {
  public:
    TFiller(TTreeList& tree, const TDataSerie& serie, const TValueFormat& format)
        : fTree(tree), fSerie(serie), fFormat(format) {}

    // Adds a top-level row with the group image, expanded, and makes it the target of the
    // following rows; returning *this lets the Row and Stats calls chain.
    TFiller& Group(const std::string& caption) {
        fGroup = &fTree.AddRow({caption});
        fGroup->ImageIndex = kStatisticsGroupImage;
        fGroup->Expanded = true;
        return *this;
    }
    TFiller& Row(const std::string& caption, std::string value) {
        fGroup->AddChild({caption, std::move(value)});
        return *this;
    }
    // A statistic under its own caption: the formatted value, empty when the serie has none.
    TFiller& Stat(int code) { return Stat(StatisticCodeName(code), code); }
    // Every listed code gets a row even when the value is missing, because GetStatText is called
    // unconditionally; AddRegression filters by value instead.
    TFiller& Stat(const std::string& caption, int code) {
        return Row(caption,
                   fSerie.Statistics.GetStatText(static_cast<TStatisticCode>(code), fFormat));
    }
    TFiller& Stats(std::initializer_list<int> codes) {
        for (int code : codes) Stat(code);
        return *this;
    }
    // Both overloads use the setup's value format; the double overload wraps the number in a Value
    // first.
    std::string Number(double x) const { return FormatValue(Value(x), fFormat); }
    std::string Number(const Value& v) const { return FormatValue(v, fFormat); }

  private:
    TTreeList& fTree;
    const TDataSerie& fSerie;
    const TValueFormat& fFormat;
    // The group row added last; null until the first Group call.
    TTreeRow* fGroup = nullptr;
};

// Dereferences serie.Regression, so it needs HasRegression to be true, as FillStatisticsTree
// checks. A polynomial regression gets its degree's name (0 to 2 only) and coefficients lettered
// from A, capped at 26 so the letter stays within 'A'..'Z'. Example: degree 2 with three
// coefficients gives the rows Name "Quadratic", A, B and C.
void AddRegression(TFiller& f, const TDataSerie& serie) {
    f.Group("Regression");
    const TRegression& regression = *serie.Regression;
    if (serie.Kind == SerieKind::PolynomialRegression) {
        static const char* const kNames[] = {"Constant", "Linear", "Quadratic"};
        const int degree = regression.Degree();
        if (degree >= 0 && degree <= 2) f.Row("Name", kNames[degree]);
        const TVariable& coefficients = regression.Coefficients();
        for (int i = 0; i < coefficients.Count() && i < 26; ++i)
            f.Row(std::string(1, static_cast<char>('A' + i)), f.Number(coefficients.GetValue(i)));
    }
    f.Stat(StatisticCode::Formula);
    // Visits every numeric code from CoefGamma to CoefT, and adds a row only for a non-null value,
    // so the regression group shows just the coefficients the model has.
    for (int code = StatisticCode::CoefGamma; code <= StatisticCode::CoefT; ++code) {
        const Value v = serie.Statistics.GetStatValue(static_cast<TStatisticCode>(code));
        if (!v.IsNull()) f.Stat(code);
    }
    f.Stat(StatisticCode::FilledFormula);
}

}  // namespace

void FillStatisticsTree(TTreeList& tree, const TDataSerie& serie, const TTimeSerie& timeSerie,
                        const TSetup& setup) {
    tree.Clear();
    tree.SetColumns({"Name", "Value"});
    const TValueFormat format = setup.ValueFormat();
    TFiller f(tree, serie, format);
    const int kind = serie.Kind;

    // Moving averages and median smoothing show their window length as a whole number.
    if (IsMovingAverage(kind)) f.Group("Moving average").Row("Length", FormatInt(serie.Length));
    if (kind == SerieKind::MedianSmoothing)
        f.Group("Median smoothing").Row("Length", FormatInt(serie.Length));
    if (IsExponentialSmoothing(kind)) {
        f.Group("Exponential smoothing").Row("Smoothing factor (alpha)", f.Number(serie.Alpha));
        if (HasBeta(kind)) f.Row("Smoothing factor (beta)", f.Number(serie.Beta));
        if (HasGamma(kind)) f.Row("Smoothing factor (gamma)", f.Number(serie.Gamma));
    }
    if (kind == SerieKind::Correlation)
        f.Group("Correlation")
            .Row("Lag", FormatInt(serie.Lag))
            .Stats({StatisticCode::Correlation, StatisticCode::Dependence});
    if (serie.HasRegression()) AddRegression(f, serie);
    // A chart with a model, or a smoothing serie measured against the data.
    if (timeSerie.Model || HasStatistic(serie, StatisticCode::R2)) {
        // The fit measures and the residual tests appear together, both only for a chart with a
        // model or a serie that has an R2 statistic.
        f.Group("Model").Stats({StatisticCode::R2, StatisticCode::Theil, StatisticCode::AIC,
                                StatisticCode::AICc, StatisticCode::BIC, StatisticCode::ME,
                                StatisticCode::SSE, StatisticCode::MSE, StatisticCode::RMSE,
                                StatisticCode::MAE, StatisticCode::MPE, StatisticCode::MAPE});
        f.Group("Model (test)")
            .Stats({StatisticCode::DurbinWatson, StatisticCode::LjungBoxQ,
                    StatisticCode::LjungBoxDf, StatisticCode::LjungBoxP});
    }
    // Mean appears in both this group and "Means", and Median appears here and again as "Q2
    // (median)" under Quartiles.
    f.Group("Base characteristics")
        .Stats({StatisticCode::Count, StatisticCode::CountNotNull, StatisticCode::CountNotZero,
                StatisticCode::CountPositive, StatisticCode::CountNegative, StatisticCode::Mean,
                StatisticCode::Median, StatisticCode::Kurtosis, StatisticCode::Skewness,
                StatisticCode::Sum, StatisticCode::Min, StatisticCode::Max, StatisticCode::Range});
    f.Group("Means").Stats({StatisticCode::Mean, StatisticCode::ChronologicalMean,
                            StatisticCode::AbsMeanDifference, StatisticCode::UnbiasedVariance,
                            StatisticCode::UnbiasedStdDev, StatisticCode::Variance,
                            StatisticCode::StdDev});
    f.Group("Quartiles")
        .Stat(StatisticCode::Q1)
        .Stat("Q2 (median)", StatisticCode::Median)
        .Stat(StatisticCode::Q3);
    f.Group("Increments")
        .Stats({StatisticCode::AverageIncrement, StatisticCode::AverageGrowthRate});
    // Only the Original data serie gets the partial sums.
    if (kind == SerieKind::Original)
        f.Group("Partial sum")
            .Stats({StatisticCode::PartialSum1, StatisticCode::PartialSum2,
                    StatisticCode::PartialSum3, StatisticCode::PartialSumLength});
    // Expands the whole tree, on top of the Expanded flag set on each group row.
    tree.ExpandAll();
}

// Returns a freshly filled tree by value; it is the same fill as FillStatisticsTree on an empty
// tree.
TTreeList BuildStatisticsTree(const TDataSerie& serie, const TTimeSerie& timeSerie,
                              const TSetup& setup) {
    TTreeList tree;
    FillStatisticsTree(tree, serie, timeSerie, setup);
    return tree;
}

// Walks the series in order and includes the Original serie before stopping, so series after it
// get no tab. Example: kinds [Sma, Original, Holt] yield the first two. Without an Original serie,
// every serie is returned.
std::vector<const TDataSerie*> StatisticsTabSeries(const TTimeSerie& timeSerie) {
    std::vector<const TDataSerie*> series;
    for (const auto& serie : timeSerie.DataSeries) {
        series.push_back(serie.get());
        if (serie->Kind == SerieKind::Original) break;
    }
    return series;
}

}  // namespace qv
