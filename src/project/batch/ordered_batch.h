#pragma once

// The series of a batch analysed on several threads and handed on in the
// order they were read, each as soon as those before it are out.

#include <functional>
#include <optional>

#include "project/batch/batch_serie.h"

namespace qv {

// The next serie to analyse; nothing at the end of the input.
using TSerieSource = std::function<std::optional<TBatchSerie>()>;
// The analysis of one serie on the worker numbered from 0; called on that worker's thread only.
using TSerieAnalysis = std::function<TBatchResult(int worker, const TBatchSerie& serie)>;
// Takes each result, in input order, on the calling thread.
using TResultSink = std::function<void(TBatchResult&& result)>;

// Reads (on the calling thread) at most `jobs` × 4 series ahead of the last
// result handed on, so that the memory stays bounded whatever the panel's
// size; `jobs` below 1 counts as 1.
void RunOrderedBatch(int jobs, const TSerieSource& next, const TSerieAnalysis& analyse,
                     const TResultSink& emit);

}  // namespace qv
