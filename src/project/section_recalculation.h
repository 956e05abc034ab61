#pragma once

// After the method settings of one section changed: the stage that section
// depends on is run again on the root, then the forecast and the model order.

namespace qv {

class TProject;

// False (and nothing done) without a root or for a code with no method settings.
bool RecalculateSectionStage(TProject& project, int code);

}  // namespace qv
