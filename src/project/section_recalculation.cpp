#include "project/section_recalculation.h"

#include "project/project.h"
#include "series/box_jenkins.h"
#include "series/exp_smoothing.h"
#include "series/partial_sums.h"
#include "series/periodogram.h"
#include "series/prediction.h"
#include "series/regressions.h"
#include "series/section_code.h"

namespace qv {

bool RecalculateSectionStage(TProject& project, int code) {
    TTimeSerie* root = project.RootTimeSerie();
    if (!root) return false;
    if (code == Section::ExpSmoothing || code == Section::Brown) {
        CalcSimpleExpSmoothing(*root);
    } else if (code == Section::Regression) {
        CalcRegressions(*root);
    } else if (code == Section::PartialSums) {
        CalcPartialSums(*root);
    } else if (code == Section::Periodogram) {
        CalcPeriodogram(*root);
    } else if (code == Section::DoubleExpSmoothing || code == Section::Holt) {
        CalcDoubleExpSmoothing(*root);
    } else if (code == Section::HoltWinters) {
        CalcSeasonalSmoothing(*root);
    } else if (code >= Section::Ar1 && code <= Section::Ar5) {
        CalcAR(*root, code - Section::Ar1 + 1, project.Setup);
    } else if (code >= Section::Ma1 && code <= Section::Ma5) {
        CalcMA(*root, code - Section::Ma1 + 1, project.Setup);
    } else {
        bool arma = false;
        for (int p = 1; p <= 3 && !arma; ++p)
            for (int q = 1; q <= 3 && !arma; ++q)
                if (code == ArmaSectionCode(p, q)) {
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
