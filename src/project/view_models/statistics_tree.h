#pragma once

// The statistics of one data serie as the left area shows them: group rows
// ("Base characteristics", "Means", …) with a row per statistic under each,
// the groups that apply to the serie's kind first.

#include "project/report/tree_list.h"

namespace qv {

class TDataSerie;
class TTimeSerie;
class TSetup;

// The image of a group row of a statistics tree.
inline constexpr int kStatisticsGroupImage = 22;

// Clears `tree` and fills it for the data serie of `timeSerie`: columns
// "Name" and "Value", every group expanded.
void FillStatisticsTree(TTreeList& tree, const TDataSerie& serie, const TTimeSerie& timeSerie,
                        const TSetup& setup);
TTreeList BuildStatisticsTree(const TDataSerie& serie, const TTimeSerie& timeSerie,
                              const TSetup& setup);

// The data series of a chart that get a statistics tab of their own: all of
// them in order, stopping after an "Original data" serie.
std::vector<const TDataSerie*> StatisticsTabSeries(const TTimeSerie& timeSerie);

}  // namespace qv
