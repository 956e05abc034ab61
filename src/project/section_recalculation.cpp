#include "project/section_recalculation.h"

#include "project/project.h"
#include "series/box_jenkins.h"
#include "series/exp_smoothing.h"
#include "series/partial_sums.h"
#include "series/prediction.h"
#include "series/regressions.h"

namespace qv {

bool RecalculateSectionStage(TProject& project, int code) {
    TTimeSerie* root = project.RootTimeSerie();
    if (!root) return false;
    if (code == 6 || code == 42) {
        CalcSimpleExpSmoothing(*root);
    } else if (code == 8) {
        CalcRegressions(*root);
    } else if (code == 11) {
        CalcPartialSums(*root);
    } else if (code == 15 || code == 43) {
        CalcDoubleExpSmoothing(*root);
    } else if (code == 44) {
        CalcSeasonalSmoothing(*root);
    } else if (code >= 46 && code <= 50) {
        CalcAR(*root, code - 45, project.Setup);
    } else if (code >= 51 && code <= 55) {
        CalcMA(*root, code - 50, project.Setup);
    } else {
        bool arma = false;
        for (int p = 1; p <= 3 && !arma; ++p)
            for (int q = 1; q <= 3 && !arma; ++q)
                if (code == 50 + 5 * p + q) {
                    CalcARMA(*root, p, q, project.Setup);
                    arma = true;
                }
        if (!arma) return false;
    }
    CalcPrediction(*root);
    project.CalculateOrder();
    project.FillSummaryTrees();
    return true;
}

}  // namespace qv
