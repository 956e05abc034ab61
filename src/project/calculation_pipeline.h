#pragma once

// The calculation stages of a time serie project in their fixed order, with
// the text the progress window shows before each.

#include <functional>
#include <string>
#include <vector>

namespace qv {

class TProject;

enum class TStageSwitch { Always, BoxJenkins, Curves };

struct TCalculationStage {
    std::string text;
    TStageSwitch when = TStageSwitch::Always;
    std::function<void(TProject&)> run;  // none: the stage only shows its text
    // Run again on the values before a hold-out: the stage fits or forecasts
    // models (or they need it). The analyses that forecast nothing say false.
    bool refit = true;
};

const std::vector<TCalculationStage>& CalculationStages();

// Whether the project's settings switch the stage on.
bool StageSwitchedOn(const TCalculationStage& stage, const TProject& project);

// The stages that fit or forecast models, in order, with their switches:
// what a forecast needs once the root's forecast range is set. `afterStage`,
// when given, runs after each of them.
void RunModelStages(TProject& project, const std::function<void()>& afterStage = {});

}  // namespace qv
