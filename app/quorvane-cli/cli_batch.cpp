/*
 * Turns the batch command's options into the columns of a panel, and keeps the progress line of a
 * batch run. ChoosePanelColumns checks that exactly one of --id and --wide is given and resolves
 * the id column. It then leaves X, Y and the seasonal key to ChooseColumns and adjusts X and Y to
 * the long or wide panel form. TBatchProgress counts finished and failed series and redraws one
 * standard-error line at most every 200 ms, with the time left taken from the average time per
 * serie so far. Clear wipes that line so that later output starts on an empty line.
 */
#include "cli_batch.h"

#include <cmath>
#include <cstdio>

#include "settings/setup.h"

namespace qv {
namespace {

constexpr std::chrono::milliseconds kRedrawInterval{200};

// Empty text leaves `column` as it was and succeeds; any other text must name a column, and
// ResolveColumn fills `error` when it does not.
bool Resolve(const TTxtRows& head, const std::string& text, int& column, std::string& error) {
    if (text.empty()) return true;
    const auto found = ResolveColumn(head, text, error);
    if (found) column = *found;
    return found.has_value();
}

}  // namespace

std::optional<TPanelColumns> ChoosePanelColumns(const TTxtRows& head, const TBatchOptions& batch,
                                                const TColumnOptions& columns, const TSetup& setup,
                                                TTimeSerieChoices& season, std::string& error) {
    TPanelColumns panel;
    panel.Wide = batch.wide;
    // True when both options are given or neither: for example wide false and id "" gives false ==
    // false, the "needs --id" refusal.
    if (batch.wide == !batch.id.empty()) {
        error = batch.wide ? "A wide panel has no id column: --wide takes no --id."
                           : "batch needs --id COL (long form) or --wide (one column per serie).";
        return std::nullopt;
    }
    if (!Resolve(head, batch.id, panel.Id, error)) return std::nullopt;
    const auto choices = ChooseColumns(head, columns, setup, error);
    if (!choices) return std::nullopt;
    panel.X = choices->XColumn;
    panel.Key = choices->XSeasonalColumn;
    // Without --x the id column, first in most long panels, is no X either:
    // each serie's rows are numbered.
    if (columns.x.empty() && !batch.wide && panel.X == panel.Id) panel.X = -1;
    // A wide panel without --y takes every number column other than X and the seasonal key as a
    // serie: with X date and number columns a, b, c, Y is a, b, c.
    if (batch.wide && columns.y.empty()) {
        for (int c : NumberColumns(head))
            if (c != panel.X && c != panel.Key) panel.Y.push_back(c);
    } else {
        panel.Y = choices->YColumns;
    }
    // The default Y of ChooseColumns skips only X, key, weight and labels columns, so a numeric id
    // can end up as the only value column.
    if (!batch.wide && panel.Y.size() == 1 && panel.Y.front() == panel.Id) {
        error = "The id column cannot hold the values: name the value column with --y.";
        return std::nullopt;
    }
    // `season` receives all the choices, X and Y included, not only the seasonal ones.
    season = *choices;
    return panel;
}

std::string DurationText(double seconds) {
    // Negative estimates count as 0, and seconds are rounded: 3725.4 gives 3725, shown as "1 h 02
    // min".
    const long long s = std::llround(std::max(0.0, seconds));
    char text[48];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s % 3600 / 60);
    else if (s >= 60)
        std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld s", s);
    return text;
}

TBatchProgress::TBatchProgress(bool show, long long total)
    : fShow(show), fTotal(total), fStart(std::chrono::steady_clock::now()) {}

void TBatchProgress::Done(bool failed) {
    ++fDone;
    if (failed) ++fFailed;
    if (!fShow) return;
    const auto now = std::chrono::steady_clock::now();
    // The line is redrawn only after 200 ms have passed since the last redraw, except that the
    // last serie is always drawn so the final count shows.
    if (fDrawn && now - fLastDrawn < kRedrawInterval && fDone != fTotal) return;
    fLastDrawn = now;
    fDrawn = true;
    const double elapsed = std::chrono::duration<double>(now - fStart).count();
    // Average time per finished serie times the series still to come: 10 s for 50 of 200 gives 0.2
    // s × 150 = 30 s. fDone is at least 1 here, so the division is never by zero.
    const double left = elapsed / static_cast<double>(fDone) * static_cast<double>(fTotal - fDone);
    std::fprintf(stderr, "\r\033[KSeries %lld of %lld, %lld failed, about %s left", fDone, fTotal,
                 fFailed, DurationText(left).c_str());
}

void TBatchProgress::Clear() {
    // "\r\033[K" returns to the line start and erases it; nothing is written when no line was
    // drawn.
    if (fShow && fDrawn) std::fprintf(stderr, "\r\033[K");
    fDrawn = false;
}

}  // namespace qv
