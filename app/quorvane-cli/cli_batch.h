#pragma once

// The batch command: its options, the columns of a panel chosen from them,
// and the progress line with the time left.

#include <chrono>
#include <optional>
#include <string>

#include "cli_columns.h"
#include "project/batch/panel_reader.h"

namespace qv {

class TSetup;

struct TBatchOptions {
    std::string id;
    bool wide = false;
    std::string format = "jsonl";  // jsonl or csv
    int horizon = 0;               // 0: the forecast length of the settings
    bool full = false;
    int jobs = 0;              // 0: every core
    bool emitSeries = false;   // write the series as serie lines instead of analysing them
    bool seriesInput = false;  // the file holds serie lines
};

// The panel's columns from the options, resolved on the panel's first rows;
// the seasonal choices go into `season`. Nothing, with `error`, for options
// that do not fit the panel.
std::optional<TPanelColumns> ChoosePanelColumns(const TTxtRows& head, const TBatchOptions& batch,
                                                const TColumnOptions& columns, const TSetup& setup,
                                                TTimeSerieChoices& season, std::string& error);

// "Series 120 of 10000, 3 failed, about 1 min 20 s left" on standard error
// when it is a terminal, redrawn at most a few times a second.
class TBatchProgress {
  public:
    TBatchProgress(bool show, long long total);
    void Done(bool failed);
    void Clear();
    long long Count() const { return fDone; }

  private:
    bool fShow;
    long long fTotal, fDone = 0, fFailed = 0;
    std::chrono::steady_clock::time_point fStart, fLastDrawn;
    bool fDrawn = false;
};

// "1 h 02 min", "4 min 05 s", "12 s".
std::string DurationText(double seconds);

}  // namespace qv
