/*
 * Builds a separate TTimeSeries that holds the residual chart and the residual histogram for a
 * calculated model. One holder time serie gets two children. The first plots the residuals against
 * the source's X, or against 1..n when the lengths differ, with a constant line at 0. The second
 * holds the histogram or a calculation problem. Both children are put in the Residuals section,
 * ordered by the section constants, and each is ended after it is filled.
 */
#include "project/view_models/residual_charts.h"

#include "series/data_serie.h"
#include "series/model.h"
#include "series/other_statistics.h"
#include "series/section_code.h"

namespace qv {

std::unique_ptr<TTimeSeries> MakeResidualCharts(const TTimeSerie& timeSerie, const TSetup& setup,
                                                IMessageSink& messages) {
    const TModel* model = timeSerie.Model.get();
    // There is no list when the model is missing, not calculated, or has zero residuals.
    if (!model || !model->Calculated || model->Residuals.Count() == 0) return nullptr;
    auto list = std::make_unique<TTimeSeries>(setup, messages);
    TTimeSerie& holder = list->Add();
    TTimeSerie& residuals = holder.AddChild();
    const TVariable& x = *timeSerie.XValues;
    // When the lengths match, the residuals share the source's X values, labels and weights.
    // Otherwise they get their own X values 1..n, each with weight 1: 4 residuals give X 1, 2, 3,
    // 4.
    if (x.Count() == model->Residuals.Count()) {
        residuals.XValues.ShareFrom(timeSerie.XValues);
        residuals.XLabels.ShareFrom(timeSerie.XLabels);
        residuals.Weights.ShareFrom(timeSerie.Weights);
    } else {
        // Residuals of their own length are numbered from 1.
        TVariable& own = residuals.XValues.Edit();
        TVariable& weights = residuals.Weights.Edit();
        for (int i = 0; i < model->Residuals.Count(); ++i) {
            own.Add(i + 1.0);
            weights.Add(1.0);
        }
    }
    TDataSerie& serie = residuals.DataSeries.Add();
    serie.Kind = SerieKind::Residuals;
    serie.Name = "Residuals";
    serie.Values = model->Residuals;
    residuals.AddConstantLine(residuals, 0.0);
    // The orders 100 and 200 put the residual chart before the histogram in the section.
    residuals.SectionSlots[0] = {Section::Residuals, kResidualChartOrder};
    residuals.EndAction();

    TTimeSerie& histogram = holder.AddChild();
    histogram.SectionSlots[0] = {Section::Residuals, kResidualHistogramOrder};
    // When the histogram cannot be filled, the child is marked as a calculation problem and gets
    // the problem text instead of the caption.
    if (FillValueHistogram(histogram, model->Residuals)) {
        histogram.XCaption = "Frequence";
        histogram.ForceXCaption = true;
    } else {
        histogram.CalcProblem = true;
        histogram.ProblemText = "Calc problem.";
    }
    histogram.EndAction();
    return list;
}

}  // namespace qv
