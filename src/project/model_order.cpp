/*
 * Sorts the fitted models of a project's charts into model-family groups and ranks each group by
 * every fit criterion. Calculate fills the groups from the root's child charts, and each group
 * keeps one ranking of model indexes per criterion. Best, GetMultipleOrder and MultipleOrder read
 * those rankings, so Calculate must run before them. MultipleOrder turns a model's rank under each
 * chosen criterion into points and weighs them into one score.
 */
#include "project/model_order.h"

#include <algorithm>
#include <optional>

#include "series/model.h"
#include "series/section_code.h"
#include "series/statistic_code.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"

namespace qv {
namespace {

// The statistic read for each TOrderCriterion, in the same order, so ModelOf and
// OrderCriterionName can index this array by the criterion's value.
constexpr std::array<int, kOrderCriterionCount> kStatisticCodes = {
    StatisticCode::R2,  StatisticCode::MAPE, StatisticCode::Theil,
    StatisticCode::AIC, StatisticCode::AICc, StatisticCode::BIC};

TOrderModel ModelOf(const TTimeSerie& chart, const TDataSerie& serie) {
    TOrderModel model{chart.GetKey(), serie.GetKey(), {}};
    for (size_t c = 0; c < kStatisticCodes.size(); ++c)
        model.Criteria[c] =
            serie.Statistics.GetStatValue(static_cast<TStatisticCode>(kStatisticCodes[c]));
    return model;
}

// The group of a model serie by its family; none for a serie that is no model.
std::optional<TModelGroup> FamilyGroup(const TDataSerie& serie) {
    // A regression serie goes to the regression group whatever its Kind, because this test runs
    // before the switch.
    if (serie.HasRegression()) return TModelGroup::Regression;
    switch (serie.Kind) {
        case SerieKind::Ar:
            return TModelGroup::AR;
        case SerieKind::Ma:
            return TModelGroup::MA;
        case SerieKind::Arma:
            return TModelGroup::ARMA;
        case SerieKind::ExpSmoothing:
            return TModelGroup::SimpleSmoothing;
        case SerieKind::Brown:
            return TModelGroup::BrownSmoothing;
        case SerieKind::DoubleExpSmoothing:
            return TModelGroup::DoubleSmoothing;
        case SerieKind::Holt:
            return TModelGroup::HoltSmoothing;
        case SerieKind::HoltWinters:
            return TModelGroup::HoltWinters;
        default:
            return std::nullopt;
    }
}

// Ranks by one criterion; models without a number for it go last.
std::vector<int> RankBy(const std::vector<TOrderModel>& models, TOrderCriterion c) {
    std::vector<int> order(models.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // A larger R2 is better; for MAPE, Theil and the information criteria a smaller value is
    // better.
    const bool descending = c == TOrderCriterion::R2;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Value& va = models[static_cast<size_t>(a)].Criterion(c);
        const Value& vb = models[static_cast<size_t>(b)].Criterion(c);
        // Models without a number sort after every model with one, and two models without numbers
        // compare equal, so stable_sort keeps them in their original order. For R2 values 0.9,
        // none, 0.7 the order is 0, 2, 1.
        if (!va.IsNumber() || !vb.IsNumber()) return va.IsNumber() && !vb.IsNumber();
        return descending ? va.AsNumber() > vb.AsNumber() : va.AsNumber() < vb.AsNumber();
    });
    return order;
}

}  // namespace

const TOrderModel* TModelOrderGroup::Best(TOrderCriterion c) const {
    const std::vector<int>& ranking = RankingBy(c);
    if (ranking.empty()) return nullptr;
    const TOrderModel& first = Models[static_cast<size_t>(ranking.front())];
    // Because models without a number rank last, a first entry without one means no model in the
    // group has this criterion.
    return first.Criterion(c).IsNumber() ? &first : nullptr;
}

void TModelOrder::Clear() {
    for (TModelOrderGroup& group : Groups) group = {};
}

void TModelOrder::Calculate(const TTimeSerie& root) {
    // Every group is emptied first, so charts that have gone since the last call leave no models
    // behind.
    Clear();
    const auto add = [this](TModelGroup g, const TTimeSerie& chart, const TDataSerie& serie) {
        Groups[static_cast<size_t>(g)].Models.push_back(ModelOf(chart, serie));
    };
    if (root.Children) {
        for (const auto& chart : *root.Children) {
            if (chart->CalcProblem) continue;
            bool added = false;
            for (const auto& serie : chart->DataSeries)
                if (const auto g = FamilyGroup(*serie)) {
                    add(*g, *chart, *serie);
                    added = true;
                }
            // A chart with no serie of a known family still counts through its fitted serie, but
            // only when its model is calculated and the chart has forecast values.
            if (!added) {
                const TModel* model = chart->Model.get();
                if (model && model->Calculated && model->Fitted && !chart->ForecastSeries.Empty())
                    add(TModelGroup::Other, *chart, *model->Fitted);
            }
        }
    }
    // Rankings are built for every group and every criterion, including groups left empty.
    for (TModelOrderGroup& group : Groups)
        for (int c = 0; c < kOrderCriterionCount; ++c)
            group.Ranking[static_cast<size_t>(c)] =
                RankBy(group.Models, static_cast<TOrderCriterion>(c));
}

const std::string& ModelGroupCaption(TModelGroup g) {
    static const std::array<std::string, kModelGroupCount> kCaptions = {
        "Regressions",
        "AR process",
        "MA process",
        "ARMA process",
        SectionCodeName(Section::ExpSmoothing),
        SectionCodeName(Section::Brown),
        SectionCodeName(Section::DoubleExpSmoothing),
        SectionCodeName(Section::Holt),
        SectionCodeName(Section::HoltWinters),
        "Other forecasting models"};
    // Indexed by the group's value, so these captions must follow the order of TModelGroup.
    return kCaptions[static_cast<size_t>(g)];
}

const std::string& MultipleCriterionName(int code) {
    static const std::array<std::string, kMultipleCriterionLast + 2> kNames = {
        "No criteria",
        StatisticCodeName(StatisticCode::R2),
        StatisticCodeName(StatisticCode::MAPE),
        StatisticCodeName(StatisticCode::Theil),
        StatisticCodeName(StatisticCode::AIC),
        StatisticCodeName(StatisticCode::BIC),
        "",
    };
    // Code 0 gives "No criteria", and any code outside 0 to kMultipleCriterionLast gives the empty
    // last entry.
    return code >= 0 && code <= kMultipleCriterionLast ? kNames[static_cast<size_t>(code)]
                                                       : kNames.back();
}

const std::string& OrderCriterionName(TOrderCriterion c) {
    return StatisticCodeName(kStatisticCodes[static_cast<size_t>(c)]);
}

int GetMultipleOrder(const TModelOrderGroup& group, int modelIndex, int criterionCode) {
    // Slot codes 1…5 name R², MAPE, Thiel, AIC and BIC.
    static constexpr std::array<TOrderCriterion, kMultipleCriterionLast> kCriteria = {
        TOrderCriterion::R2, TOrderCriterion::MAPE, TOrderCriterion::Thiel, TOrderCriterion::AIC,
        TOrderCriterion::BIC};
    if (criterionCode < 1 || criterionCode > kMultipleCriterionLast) return 0;
    const TOrderCriterion c = kCriteria[static_cast<size_t>(criterionCode - 1)];
    const std::vector<int>& ranking = group.RankingBy(c);
    const auto found = std::find(ranking.begin(), ranking.end(), modelIndex);
    if (found == ranking.end()) return 0;
    if (!group.Models[static_cast<size_t>(modelIndex)].Criterion(c).IsNumber()) return 0;
    // Points count from the bottom of the ranking: with 3 models the first-ranked gets 3 and the
    // last gets 1. An unknown slot code, or a model with no number for the criterion, gets 0.
    return static_cast<int>(ranking.end() - found);
}

TMultipleCriteria TMultipleCriteria::FromSetup(const TSetup& setup) {
    return {
        {setup.OrderCriteriaMultiple1, setup.OrderCriteriaMultiple2, setup.OrderCriteriaMultiple3,
         setup.OrderCriteriaMultiple4, setup.OrderCriteriaMultiple5},
        {setup.OrderCriteriaMultipleWeight1, setup.OrderCriteriaMultipleWeight2,
         setup.OrderCriteriaMultipleWeight3, setup.OrderCriteriaMultipleWeight4,
         setup.OrderCriteriaMultipleWeight5}};
}

bool TMultipleCriteria::CodesKnown() const {
    // Slot code 0 is accepted here because it stands for no criterion and scores 0.
    return std::all_of(Codes.begin(), Codes.end(),
                       [](int c) { return c >= 0 && c <= kMultipleCriterionLast; });
}

std::string TMultipleCriteria::UsedCriteriaText() const {
    std::string text;
    for (size_t i = 0; i < Codes.size(); ++i)
        text += (i == 0 ? "" : "; ") + std::string("Value") + std::to_string(i + 1) + " = \"" +
                MultipleCriterionName(Codes[i]) + "\"";
    return text;
}

std::vector<TMultipleOrderRow> MultipleOrder(const TModelOrderGroup& group,
                                             const TMultipleCriteria& criteria) {
    std::vector<TMultipleOrderRow> rows;
    // Rows start in R2 order, and the stable sort by score keeps that order among equal scores.
    for (int index : group.RankingBy(TOrderCriterion::R2)) {
        TMultipleOrderRow row{index, {}, 0};
        for (size_t s = 0; s < criteria.Codes.size(); ++s) {
            row.Points[s] = GetMultipleOrder(group, index, criteria.Codes[s]);
            // With two slots, R2 weighted 2 and MAPE weighted 1, a model ranked first of 3 by R2
            // and last by MAPE scores 3·2 + 1·1 = 7.
            row.Score += row.Points[s] * criteria.Weights[s];
        }
        rows.push_back(row);
    }
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const TMultipleOrderRow& a, const TMultipleOrderRow& b) { return a.Score > b.Score; });
    return rows;
}

}  // namespace qv
