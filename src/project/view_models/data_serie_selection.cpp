/*
 * Walks the time series below a root and, for each one, gathers the data series that pass the
 * filter, along with a caption made from its name and section. The set of listed kinds lives
 * across the whole walk.
 */
#include "project/view_models/data_serie_selection.h"

#include <set>

#include "series/data_serie.h"
#include "series/section_code.h"
#include "series/time_serie.h"
#include "series/time_series.h"

namespace qv {
namespace {

int SectionOf(const TTimeSerie& timeSerie) {
    // The first slot with a nonzero code gives the section; with no such slot the time serie
    // counts as Original.
    for (const TSectionSlot& slot : timeSerie.SectionSlots)
        if (slot.Code != 0) return slot.Code;
    return Section::Original;
}

}  // namespace

std::vector<TDataSerieChoice> DataSerieChoices(TTimeSerie& root, const TDataSerieFilter& filter) {
    std::vector<TDataSerieChoice> choices;
    std::set<int> listedKinds;
    TTimeSeries::ForEachTimeSerie(root, [&](TTimeSerie& timeSerie) {
        if (filter.only && filter.only != &timeSerie) return false;
        TDataSerieChoice choice{&timeSerie, {}, {}};
        for (int i = 0; i < timeSerie.DataSeries.Count(); ++i) {
            TDataSerie& serie = timeSerie.DataSeries[i];
            if (filter.notNullOnly && serie.Values.GetNullCount() > 0) continue;
            const int kind = serie.Kind;
            // listedKinds is shared by every time serie, so only the first serie of each kind from
            // Original to Constant45 in walking order is listed; kinds outside that range are
            // always listed.
            if (filter.unique && kind >= SerieKind::Original && kind <= SerieKind::Constant45) {
                if (listedKinds.count(kind)) continue;
                listedKinds.insert(kind);
            }
            // The caption is built once, at the first kept serie, and that serie's kind decides
            // the leading blank.
            if (choice.series.empty())
                choice.caption = (kind == SerieKind::Original ? " " : "") +
                                 timeSerie.DisplayName() + " (" +
                                 SectionCodeName(SectionOf(timeSerie)) + ")";
            choice.series.push_back(&serie);
        }
        if (!choice.series.empty()) choices.push_back(std::move(choice));
        return false;
    });
    return choices;
}

}  // namespace qv
