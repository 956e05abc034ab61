/*
 * Builds Box-Jenkins model charts (AR(p), MA(q) and ARMA(p, q)) as children of a root time serie,
 * and formats their process equations. A builder uses the coefficient list from the project setup
 * when it has the right length. Otherwise it estimates one by multiple regression on lagged values
 * and stores it back. It then fills a model serie through LagSum and hands it to FinishModel,
 * which attaches a TModel, calculates it and adds residual charts. CalcBoxJenkins runs the ten AR
 * and MA builds as one group through BuildSideBySide, falling back to one-by-one calls on an
 * error, and only afterwards builds each ARMA model from the AR and MA models of its orders. The
 * coefficient lists in TSetup are shared state: builders overwrite them and a failed group
 * restores them.
 */
#include "series/box_jenkins.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/task_pool.h"
#include "series/autocorrelation.h"
#include "series/model.h"
#include "series/section_code.h"
#include "series/stage_child.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "stat/multiple_regression.h"
#include "stat/plain_numbers.h"
#include "stat/value_format.h"

namespace qv {
namespace {

constexpr const char* kCalcProblem = "Calc problem.";
// Order of every model chart inside its section; AnalyseResiduals places the residual, ACF and
// PACF charts after it from 110 on.
constexpr int kModelOrder = 10;

// Every public entry point checks this first, because the builders dereference OriginalSerie()
// without testing it.
bool Runnable(const TTimeSerie& root) {
    return !root.IsEmpty() && root.OriginalSerie();
}

// start + Σ_(j=1…order) c(j)·value(t − j): the one sum behind every fitted
// AR and MA value, so that a serie and a single value agree to the last bit.
template <class Coefficient, class Get>
double LagSum(double start, Coefficient c, int order, int t, Get value) {
    // Example with start 1, c(1) = 0.5, c(2) = 0.2, order 2 and t = 5: sum = 1 + 0.5·value(4) +
    // 0.2·value(3). Only positions t − 1 … t − order are read, so callers start at t = order to
    // keep every index at zero or above.
    double sum = start;
    for (int j = 1; j <= order; ++j) sum += c(j) * value(t - j);
    return sum;
}

// Reads item i of a vector.
auto At(const std::vector<double>& v) {
    // The lambda keeps a reference, so the vector must outlive each use; callers pass locals that
    // live through the whole sum or fill.
    return [&v](int i) { return v[size_t(i)]; };
}

// Returns the setup member itself so a builder can overwrite the stored list; an unknown key
// throws std::logic_error rather than giving an empty list.
TVariable& CoefficientList(TSetup& setup, const std::string& key) {
    for (const TCoefficientListInfo& info : CoefficientLists())
        if (info.key == key) return setup.*info.member;
    throw std::logic_error("No coefficient list " + key + ".");
}

// The key changes with p, q and the "AR" or "MA" part; it must match a key registered in
// CoefficientLists() or CoefficientList throws.
std::string ArmaKey(int p, int q, const char* part) {
    return "ARMA" + FormatInt(p) + "_" + FormatInt(q) + "_" + part + "_Coefficients";
}

// The model chart of a section, on the root's axis and weights.
TTimeSerie& NewModelChild(TTimeSerie& root, int section) {
    // Slot 0 carries the section code and kModelOrder; BuildSideBySide sorts charts by that code
    // and AnalyseResiduals reads it back for the residual charts.
    TTimeSerie& child = root.AddChild();
    child.SectionSlots[0] = {TSectionCode(section), kModelOrder};
    root.CopyAxisFromRoot(child);
    root.CopyWeightsFromRoot(child);
    return child;
}

// ArOrder and MaOrder are what FindModelSerie matches an Ar or Ma serie against, so ArmaParts
// finds a model only by the orders set here.
TDataSerie& NewModelSerie(TTimeSerie& child, TSerieKind kind, std::string name, int p, int q) {
    TDataSerie& serie = child.DataSeries.Add();
    serie.Kind = kind;
    serie.Name = std::move(name);
    serie.ArOrder = p;
    serie.MaOrder = q;
    return serie;
}

// Fills the model serie: null before position `from`, then value(t). False
// (and no values) when a value is not a finite number.
template <class F>
bool FillModelValues(TDataSerie& serie, int n, int from, F value) {
    // A user list bypasses the n > 3·order check, so the order may exceed the data; with n = 3 and
    // from = 5 the serie becomes three nulls and nothing is evaluated.
    from = std::min(from, n);
    // Values are collected first so a failure leaves serie.Values untouched instead of half
    // filled.
    std::vector<double> fitted(static_cast<size_t>(n - from));
    for (int t = from; t < n; ++t) {
        const double v = value(t);
        if (!std::isfinite(v)) return false;
        fitted[size_t(t - from)] = v;
    }
    TVariable& values = serie.Values;
    values.Reserve(n);
    // The leading nulls keep the serie as long as the data, which ArmaParts requires of the AR and
    // MA series.
    for (int t = 0; t < from; ++t) values.Add(kNull);
    values.AddNumbers(fitted.data(), n - from);
    return true;
}

// The original copy, the model with its coefficients and criteria, the
// chart's statistics, then the residual charts. A model serie that could not
// be filled leaves its chart with the problem text and an uncalculated model.
void FinishModel(TTimeSerie& root, TTimeSerie& child, TDataSerie& serie, bool filled,
                 const TVariable& ar, const TVariable& ma) {
    if (!child.HasKind(SerieKind::OriginalCopy)) root.AddOriginalCopy(child);
    // The model is wired with owner, observed, fitted and both coefficient lists before Calculate,
    // and is shared with the chart through child.Model, which ArmaParts reads later.
    auto model = std::make_shared<TModel>();
    model->Owner = &child;
    model->SeasonPeriod = root.SeasonPeriod();
    model->Observed = root.OriginalSerie();
    model->Fitted = &serie;
    model->ArCoefficients = ar;
    model->MaCoefficients = ma;
    child.Model = model;
    if (filled) {
        model->Calculate(root.OriginalSerie(), &serie);
    } else {
        // An unfilled serie holds no values, so the chart is marked with the problem text and
        // Calculate is never called.
        child.CalcProblem = true;
        child.ProblemText = kCalcProblem;
    }
    child.EndAction();
    // Called on both paths; it returns at once unless the model is marked calculated.
    AnalyseResiduals(*model, root, child, serie);
}

// u_1 = 0, u_t = y_t − y_(t−1) (0 when either is null).
TVariable Shocks(const TVariable& y) {
    TVariable u;
    u.Reserve(y.Count());
    for (int t = 0; t < y.Count(); ++t) {
        const bool both = t > 0 && y.IsNumberAt(t) && y.IsNumberAt(t - 1);
        u.Add(both ? y.Numbers()[size_t(t)] - y.Numbers()[size_t(t - 1)] : 0.0);
    }
    return u;
}

}  // namespace

// Needs more than three rows of data per order: with n = 10, p = 3 gives 10 − 9 = 1 and runs,
// while p = 4 returns nothing. The regression sees n − p rows; callers expect p + 1 coefficients
// with the intercept at index 0 and reject any other count.
std::optional<TVariable> EstimateARCoefficients(const TVariable& values, int p,
                                                IMessageSink& messages) {
    const int n = values.Count();
    if (p < 1 || n - 3 * p <= 0) return std::nullopt;
    // Row t (t = p … n−1): y_t on y_(t−1) … y_(t−p); the regression reads a null as 0.
    const std::vector<double> v = NumbersOrZero(values);
    TVariable y;
    std::vector<TVariable> lagged(static_cast<size_t>(p));
    // With p = 2 and n = 6: y = v2…v5, lag 1 = v1…v4, lag 2 = v0…v3, each n − p long.
    y.AddNumbers(v.data() + p, n - p);
    for (int j = 1; j <= p; ++j) lagged[size_t(j - 1)].AddNumbers(v.data() + p - j, n - p);
    std::vector<const TVariable*> regressors;
    for (const TVariable& regressor : lagged) regressors.push_back(&regressor);
    TMultipleRegression regression(messages, &y, regressors);
    // A failed regression gives no coefficients; its reports have already gone to messages.
    if (!regression.Calc()) return std::nullopt;
    return regression.Coefficients();
}

// Same rows as EstimateARCoefficients, but the intercept is an explicit column of ones and the fit
// goes through TLeastSquares without a message sink.
std::optional<TLeastSquaresFit> FitARLeastSquares(const TVariable& values, int p) {
    const int n = values.Count();
    if (p < 1 || n - 3 * p <= 0) return std::nullopt;
    const std::vector<double> v = NumbersOrZero(values);
    std::vector<std::vector<double>> columns(size_t(p) + 1);
    columns[0].assign(size_t(n - p), 1.0);
    // Column j holds v[p − j … n − 1 − j], n − p items, lined up with the target v[p … n − 1].
    for (int j = 1; j <= p; ++j) columns[size_t(j)].assign(v.begin() + (p - j), v.end() - j);
    return TLeastSquares::Fit(columns, std::vector<double>(v.begin() + p, v.end()));
}

// Order p is the coefficient count less one. Since only positions t − 1 … t − p are read, t may
// equal values.Count(), which gives the value one step past the data; null values and absent
// coefficients count as 0, and a non-finite result becomes kNull.
Value ARValue(const TVariable& values, const TVariable& coefficients, int t) {
    const int p = coefficients.Count() - 1;
    if (p < 1 || t < p || t > values.Count()) return kNull;
    const auto c = [&](int j) { return coefficients.GetValueOrZero(j); };
    const double v = LagSum(c(0), c, p, t, [&](int i) {
        return values.IsNumberAt(i) ? values.Numbers()[size_t(i)] : 0.0;
    });
    return std::isfinite(v) ? Value(v) : kNull;
}

// Works like ARValue on the shocks, except that coefficient 0 is never read: the caller's start
// takes its place, as the mean does in BuildMA.
Value MAValue(const TVariable& shocks, const TVariable& coefficients, int t, double start) {
    const int q = coefficients.Count() - 1;
    if (q < 1 || t < q || t > shocks.Count()) return kNull;
    const auto d = [&](int j) { return coefficients.GetValueOrZero(j); };
    const double v = LagSum(start, d, q, t, [&](int i) {
        return shocks.IsNumberAt(i) ? shocks.Numbers()[size_t(i)] : 0.0;
    });
    return std::isfinite(v) ? Value(v) : kNull;
}

// No range checks: the caller keeps order ≤ t ≤ values.size(). Coefficient 0 is skipped in favour
// of start.
double LagValue(double start, const std::vector<double>& coefficients,
                const std::vector<double>& values, int t) {
    return LagSum(
        start, [&](int j) { return coefficients[size_t(j)]; },
        static_cast<int>(coefficients.size()) - 1, t, At(values));
}

namespace {

// AR(p) into its emptied section; the estimation reports to `messages`.
void BuildAR(TTimeSerie& root, int p, TSetup& projectSetup, IMessageSink& messages) {
    const int section = ArSectionCode(p);
    const TVariable& original = root.OriginalSerie()->Values;
    // A stored list of exactly p + 1 items counts as the user's and is used as is; any other
    // length is replaced by the estimate.
    TVariable& list = CoefficientList(projectSetup, "AR" + FormatInt(p) + "_Coefficients");
    const bool userList = list.Count() == p + 1;
    TVariable c;
    if (userList) {
        c = list;
    } else {
        auto estimate = EstimateARCoefficients(original, p, messages);
        // Returning here comes before NewModelChild, so a failed estimate leaves the emptied
        // section with no chart.
        if (!estimate || estimate->Count() != p + 1) return;
        c = std::move(*estimate);
    }

    TTimeSerie& child = NewModelChild(root, section);
    // Once written, the list has p + 1 items, so the next run takes it as a user list and skips
    // the estimation.
    if (!userList) list = c;
    TDataSerie& serie = NewModelSerie(child, SerieKind::Ar, "AR(" + FormatInt(p) + ")", p, 0);
    const std::vector<double> y = NumbersOrZero(original);
    const std::vector<double> coefficients = NumbersOrZero(c);
    const bool filled = FillModelValues(serie, original.Count(), p, [&](int t) {
        // Fills from t = p with the intercept coefficients[0] as start, reading the original with
        // nulls as 0.
        return LagSum(coefficients[0], At(coefficients), p, t, At(y));
    });
    FinishModel(root, child, serie, filled, c, TVariable());
}

// MA(q) into its emptied section; the estimation reports to `messages`.
void BuildMA(TTimeSerie& root, int q, TSetup& projectSetup, IMessageSink& messages) {
    const int section = MaSectionCode(q);
    const TVariable& original = root.OriginalSerie()->Values;
    const double mean = original.GetMean();
    const TVariable u = Shocks(original);
    TVariable& list = CoefficientList(projectSetup, "MA" + FormatInt(q) + "_Coefficients");
    const bool userList = list.Count() == q + 1;
    TVariable d;
    if (userList) {
        d = list;
    } else {
        // The MA coefficients come from an AR regression of the shocks on their own lags; their
        // absolute values are kept and the intercept is replaced by the data's mean.
        auto estimate = EstimateARCoefficients(u, q, messages);
        if (!estimate || estimate->Count() != q + 1) return;
        for (int j = 0; j <= q; ++j) d.Add(std::fabs(estimate->GetNumber(j)));
        d.SetValue(0, mean);
    }

    TTimeSerie& child = NewModelChild(root, section);
    if (!userList) list = d;
    TDataSerie& serie = NewModelSerie(child, SerieKind::Ma, "MA(" + FormatInt(q) + ")", 0, q);
    const std::vector<double> shocks = NumbersOrZero(u);
    const std::vector<double> coefficients = NumbersOrZero(d);
    // The mean starts every value, also under the user's coefficients.
    const bool filled = FillModelValues(serie, original.Count(), q, [&](int t) {
        // Coefficient 0 is never read here, so a user list's first item is stored in the model but
        // does not change the values.
        return LagSum(mean, At(coefficients), q, t, At(shocks));
    });
    FinishModel(root, child, serie, filled, TVariable(), d);
}

// The AR(p) and MA(q) models an ARMA(p, q) model is built on, when both are there.
struct TArmaParts {
    // Both point at models owned by the AR and MA charts and stay valid only while those charts
    // live; only ARMA sections are deleted between finding and using them.
    const TModel* ar;
    const TModel* ma;
};

// Nothing is returned unless both series span all n values and the AR model has n residuals, since
// BuildARMA reads those residuals at every lag.
std::optional<TArmaParts> ArmaParts(const TTimeSerie& root, int p, int q) {
    const int n = root.OriginalSerie()->Values.Count();
    const auto ar = FindModelSerie(root, SerieKind::Ar, p);
    const auto ma = FindModelSerie(root, SerieKind::Ma, q);
    if (!ar || !ma || ar->Serie->Values.Count() != n || ma->Serie->Values.Count() != n)
        return std::nullopt;
    const TModel* arModel = ar->Child->Model.get();
    const TModel* maModel = ma->Child->Model.get();
    if (!arModel || !maModel || arModel->Residuals.Count() != n) return std::nullopt;
    return TArmaParts{arModel, maModel};
}

// ARMA(p, q) into its emptied section.
void BuildARMA(TTimeSerie& root, int p, int q, TSetup& projectSetup, const TArmaParts& parts) {
    const TVariable& original = root.OriginalSerie()->Values;
    const int n = original.Count();
    TTimeSerie& child = NewModelChild(root, ArmaSectionCode(p, q));

    // Each list on its own: the user's list of the right length is kept,
    // otherwise the coefficients of the AR(p) (MA(q)) model are taken and stored.
    TVariable c = parts.ar->ArCoefficients;
    TVariable d = parts.ma->MaCoefficients;
    TVariable& arList = CoefficientList(projectSetup, ArmaKey(p, q, "AR"));
    TVariable& maList = CoefficientList(projectSetup, ArmaKey(p, q, "MA"));
    // The two lists are decided apart: one may be the user's while the other is taken from its
    // model and written back.
    if (arList.Count() == p + 1)
        c = arList;
    else
        arList = c;
    if (maList.Count() == q + 1)
        d = maList;
    else
        maList = d;

    TDataSerie& serie = NewModelSerie(child, SerieKind::Arma,
                                      "ARMA(" + FormatInt(p) + "," + FormatInt(q) + ")", p, q);
    const int arOrder = c.Count() - 1, maOrder = d.Count() - 1;
    bool filled = false;
    // An order below 1, as from an empty coefficient list, leaves the serie unfilled and the chart
    // gets the problem text.
    if (arOrder >= 1 && maOrder >= 1) {
        const std::vector<double> y = NumbersOrZero(original);
        const std::vector<double> e = NumbersOrZero(parts.ar->Residuals);
        const std::vector<double> arC = NumbersOrZero(c), maC = NumbersOrZero(d);
        // Example with p = 2, q = 1: values start at t = 2 as c0 + c1·y1 + c2·y0 + d1·e1, where e
        // are the AR(p) model's residuals with nulls as 0.
        filled = FillModelValues(serie, n, std::max(arOrder, maOrder), [&](int t) {
            return LagSum(arC[0], At(arC), arOrder, t, At(y)) +
                   LagSum(0.0, At(maC), maOrder, t, At(e));
        });
    }
    FinishModel(root, child, serie, filled, c, d);
}

// Models of one group, each building into its own emptied section: they run
// side by side, each reporting to its own recorder, and their charts are then
// put in the order of the models, as one after another would have made them.
// When a model raises an error, the group is undone and made again one model
// after another, which stops at that error as the serial calculation does.
struct TModelBuild {
    // The code each build puts its chart in, used to sort the group's charts into model order.
    int section;
    std::function<void(IMessageSink&)> build;
};

bool BuildSideBySide(TTimeSerie& root, TSetup& projectSetup,
                     const std::vector<TModelBuild>& models) {
    // Every coefficient list is saved, since each builder may overwrite its own.
    std::vector<TVariable> savedLists;
    for (const TCoefficientListInfo& info : CoefficientLists())
        savedLists.push_back(projectSetup.*info.member);
    // Charts from this index on are the ones this group adds.
    const int first = root.Children->Count();
    // One recording sink per model, so no two builds share a sink; the notices are replayed in
    // model order afterwards.
    std::vector<TRecordingMessageSink> messages(models.size());
    // char instead of bool: each task writes its own element, which std::vector<bool> would pack
    // into shared bits.
    std::vector<char> failed(models.size(), 0);
    std::atomic<bool> stopped{false};
    RunTasks(static_cast<int>(models.size()), [&](int i) {
        try {
            models[size_t(i)].build(messages[size_t(i)]);
        } catch (const EStopped&) {
            stopped = true;
            failed[size_t(i)] = 1;
        } catch (...) {
            failed[size_t(i)] = 1;
        }
    });
    // Any failure undoes the whole group: every chart added from first on is removed and every
    // list restored, so the serial rerun starts from the state before the group.
    if (std::find(failed.begin(), failed.end(), 1) != failed.end()) {
        while (root.Children->Count() > first)
            root.Children->Remove((*root.Children)[root.Children->Count() - 1]);
        size_t i = 0;
        for (const TCoefficientListInfo& info : CoefficientLists())
            projectSetup.*info.member = savedLists[i++];
        // A stopped run is not made again.
        if (stopped) throw EStopped{};
        return false;
    }
    // The sort is stable and keyed on the position of a chart's section in models, so charts of
    // one section keep their order; a section outside the group goes last.
    root.Children->StableSortFrom(first, [&models](const TTimeSerie& chart) {
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i].section == chart.SectionSlots[0].Code) return static_cast<int>(i);
        return static_cast<int>(models.size());
    });
    // The models report only errors.
    for (const TRecordingMessageSink& recorded : messages) recorded.ShowNoticesOn(root.Messages());
    return true;
}

}  // namespace

void CalcAR(TTimeSerie& root, int p, TSetup& projectSetup) {
    // Orders 1 to 5 only; other orders, and roots that cannot run, are ignored without a message.
    if (p < 1 || p > 5 || !Runnable(root)) return;
    // The section is emptied before building, so a failed estimate leaves it empty rather than
    // keeping the old chart.
    root.DeleteSectionChildren(ArSectionCode(p));
    BuildAR(root, p, projectSetup, root.Messages());
}

void CalcMA(TTimeSerie& root, int q, TSetup& projectSetup) {
    if (q < 1 || q > 5 || !Runnable(root)) return;
    root.DeleteSectionChildren(MaSectionCode(q));
    BuildMA(root, q, projectSetup, root.Messages());
}

void CalcARMA(TTimeSerie& root, int p, int q, TSetup& projectSetup) {
    if (p < 1 || p > 3 || q < 1 || q > 3 || !Runnable(root)) return;
    // Parts are looked up first, so missing AR or MA models leave the old ARMA chart in place.
    const auto parts = ArmaParts(root, p, q);
    if (!parts) return;
    // The old chart goes before the new one is made, so the new one is never freed with it.
    root.DeleteSectionChildren(ArmaSectionCode(p, q));
    BuildARMA(root, p, q, projectSetup, *parts);
}

void CalcBoxJenkins(TTimeSerie& root, TSetup& projectSetup) {
    // Nothing is done unless the root's own setup enables the Box-Jenkins section.
    if (!Runnable(root) || !root.Setup().Section_BoxJenkins) return;
    // The AR and MA models depend on the data alone.
    KeepStatistics(*root.XValues);
    KeepStatistics(root.OriginalSerie()->Values);
    // AR(1…5) then MA(1…5); this is also the order of their charts after the sort.
    std::vector<TModelBuild> models;
    for (int p = 1; p <= 5; ++p)
        models.push_back({ArSectionCode(p), [&root, &projectSetup, p](IMessageSink& messages) {
                              BuildAR(root, p, projectSetup, messages);
                          }});
    for (int q = 1; q <= 5; ++q)
        models.push_back({MaSectionCode(q), [&root, &projectSetup, q](IMessageSink& messages) {
                              BuildMA(root, q, projectSetup, messages);
                          }});
    // All ten sections are emptied before the group runs, so BuildSideBySide counts its first
    // index after them and its rollback removes only this group's charts.
    for (const TModelBuild& model : models) root.DeleteSectionChildren(model.section);
    if (!BuildSideBySide(root, projectSetup, models)) {
        // Serial rerun: an exception ends the remaining AR orders, but the MA loop still runs.
        try {
            for (int p = 1; p <= 5; ++p) CalcAR(root, p, projectSetup);
        } catch (const std::exception&) {
        }
        try {
            for (int q = 1; q <= 5; ++q) CalcMA(root, q, projectSetup);
        } catch (const std::exception&) {
        }
    }

    // Each ARMA model on the AR and MA models of its orders, which are found first.
    models.clear();
    // Every pair's parts are found before this group runs, and each task captures its copy; a pair
    // without parts keeps its old ARMA chart.
    for (int p = 1; p <= 3; ++p)
        for (int q = 1; q <= 3; ++q) {
            const auto parts = ArmaParts(root, p, q);
            if (!parts) continue;
            root.DeleteSectionChildren(ArmaSectionCode(p, q));
            models.push_back({ArmaSectionCode(p, q),
                              [&root, &projectSetup, p, q, parts = *parts](IMessageSink&) {
                                  BuildARMA(root, p, q, projectSetup, parts);
                              }});
        }
    if (!BuildSideBySide(root, projectSetup, models)) {
        try {
            for (int p = 1; p <= 3; ++p)
                for (int q = 1; q <= 3; ++q) CalcARMA(root, p, q, projectSetup);
        } catch (const std::exception&) {
        }
    }
}

void AnalyseResiduals(const TModel& model, TTimeSerie& root, TTimeSerie& modelChild,
                      TDataSerie& modelSerie) {
    // Unfilled models, and roots marked ModelsOnly, get no residual charts.
    if (!model.Calculated || root.ModelsOnly) return;
    const TSectionCode section = modelChild.SectionSlots[0].Code;
    const std::string name = modelSerie.DisplayName();
    // Example: with a residual chart it sits at 110, ACF at 120 and PACF at 130; without one, ACF
    // at 110 and PACF at 120.
    int order = 100;
    if (const auto residual = model.MakeResidualChild(modelChild, root)) {
        residual->Child->SectionSlots[0] = {section, 110};
        residual->Serie->Source = &modelSerie;
        residual->Serie->Name = name + " - residuals";
        residual->Child->RefreshCaptions();
        order = 110;
    }
    const TLaggedCorrelations charts = CalcLaggedCorrelations(root, model.Residuals, true);
    order += 10;
    if (charts.AcfChart) {
        charts.AcfChart->SectionSlots[0] = {section, order};
        charts.AcfChart->SectionSlots[2] = {};
        charts.AcfSerie->Name =
            name + " - ACF" +
            (root.Setup().AutocorrelationEstimator != 0 ? kStandardEstimatorSuffix : "");
        charts.AcfChart->RefreshCaptions();
        order += 10;
    }
    if (charts.PacfChart) {
        charts.PacfChart->SectionSlots[0] = {section, order};
        charts.PacfChart->SectionSlots[2] = {};
        // The suffix is also added when CalcLaggedCorrelations sets PacfFromStandardEstimator, not
        // only when the setup selects a nonzero estimator.
        const bool standard =
            charts.PacfFromStandardEstimator || root.Setup().AutocorrelationEstimator != 0;
        charts.PacfSerie->Name = name + " - PACF" + (standard ? kStandardEstimatorSuffix : "");
        charts.PacfChart->RefreshCaptions();
    }
}

namespace {

// One term: its sign (none for a positive first term), the magnitude, and
// the lag's symbol for j ≥ 1.
std::string Term(const Value& c, int j, const char* symbol, bool first,
                 const TValueFormat& format) {
    // Example: c = −0.5, j = 2, symbol "Yt-", not first gives " - ", the formatted 0.5, then
    // "Yt-2"; a positive first term gets no sign and j = 0 no symbol. A non-number value keeps its
    // own text with a plus sign.
    const bool negative = c.IsNumber() && c.AsNumber() < 0;
    std::string text = first ? (negative ? "-" : "") : (negative ? " - " : " + ");
    text += FormatValue(c.IsNumber() ? Value(std::fabs(c.AsNumber())) : c, format);
    if (j >= 1) text += symbol + FormatInt(j);
    return text;
}

// Only the term at index from can be written as first, and only when firstIsFirst is set.
std::string Terms(const TVariable& coefficients, int from, const char* symbol, bool firstIsFirst,
                  const TValueFormat& format) {
    std::string text;
    for (int j = from; j < coefficients.Count(); ++j)
        text += Term(coefficients.GetValue(j), j, symbol, firstIsFirst && j == from, format);
    return text;
}

}  // namespace

std::string ProcessEquation(const TModel& model, const TValueFormat& format) {
    const TVariable& ar = model.ArCoefficients;
    const TVariable& ma = model.MaCoefficients;
    // Kind comes from the fitted serie when it is Ar, Ma or Arma; otherwise it is inferred from
    // which lists are non-empty, and two empty lists give Ma and so an empty text.
    int kind = model.Fitted ? model.Fitted->Kind : 0;
    if (kind != SerieKind::Ar && kind != SerieKind::Ma && kind != SerieKind::Arma)
        kind = ar.Count() > 0 && ma.Count() > 0 ? SerieKind::Arma
               : ar.Count() > 0                 ? SerieKind::Ar
                                                : SerieKind::Ma;
    switch (kind) {
        case SerieKind::Ar:
            return ar.Count() == 0 ? "" : "Yt = " + Terms(ar, 0, "Yt-", true, format) + " + E";
        case SerieKind::Ma:
            return ma.Count() == 0 ? "" : "Yt = " + Terms(ma, 0, "Ut-", true, format) + " + E";
        default:
            // MA coefficient 0 is left out, since the AR intercept already opens the equation: ar
            // = 1, 0.5 and ma = m, 0.3 read Yt = 1 + 0.5Yt-1 + 0.3Ut-1 + E, with numbers as
            // FormatValue writes them.
            return "Yt = " + Terms(ar, 0, "Yt-", true, format) +
                   Terms(ma, 1, "Ut-", false, format) + " + E";
    }
}

std::optional<TModelSerieRef> FindModelSerie(const TTimeSerie& root, int kind, int order) {
    for (const auto& child : *root.Children)
        for (const auto& serie : child->DataSeries) {
            if (serie->Kind != kind) continue;
            // Polynomial regressions match on degree, SMA and CMA on length, AR and MA on their
            // orders; any other kind gets order − 1, which never equals order.
            const int parameter = kind == SerieKind::PolynomialRegression            ? serie->Degree
                                  : kind == SerieKind::Sma || kind == SerieKind::Cma ? serie->Length
                                  : kind == SerieKind::Ar ? serie->ArOrder
                                  : kind == SerieKind::Ma
                                      ? serie->MaOrder
                                      : order - 1;  // no parameter: never matches
            // Children and their series are searched in order, and the first match wins.
            if (parameter == order) return TModelSerieRef{child.get(), serie.get()};
        }
    return std::nullopt;
}

}  // namespace qv
