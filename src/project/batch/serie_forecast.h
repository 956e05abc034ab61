#pragma once

// The analysis of one serie of a batch: its table made from the serie's
// cells as a time serie project would be made from a file holding only that
// serie, the stages that fit and forecast models (or the whole pipeline),
// the recommended model and its forecast.

#include "base/message_sink.h"
#include "base/progress_sink.h"
#include "project/batch/batch_serie.h"
#include "settings/setup.h"
#include "stat/critical_value_tables.h"

namespace qv {

class TProject;

// One per thread: it keeps its own copy of the settings, its own sinks and
// critical-value tables, so that analysts on several threads share nothing.
class TBatchAnalyst {
  public:
    TBatchAnalyst(const TSetup& global, const TBatchSettings& settings);

    TBatchResult Analyse(const TBatchSerie& serie);

  private:
    // The project's root made from the cells; false, with the reason in the
    // result, when the cells do not make a time serie.
    bool MakeTimeSerie(const TBatchSerie& serie, TProject& project, TBatchResult& result);
    void Calculate(TProject& project) const;
    // The last message the analysis wrote, or `fallback` when it wrote none.
    std::string Reason(const std::string& fallback) const;

    TSetup fGlobal;
    TBatchSettings fSettings;
    TRecordingMessageSink fMessages;
    TNullProgressSink fProgress;
    TCriticalValueTables fTables;
};

// The recommended model of the calculated project (the out-of-sample check
// across the families), its criteria, hold-out accuracy and forecast with
// its limits; false when no model is recommended.
bool TakeRecommendedModel(const TProject& project, TBatchResult& result);

}  // namespace qv
