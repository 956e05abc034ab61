#pragma once

// The periodogram chart of the original data: the raw periodogram ordinate
// at each Fourier frequency k/n, k = 1 … ⌊n/2⌋, drawn as bars over k.

namespace qv {

class TTimeSerie;

// Replaces the root's periodogram section with one chart; a serie with a
// null value, or too long for the direct transform, leaves the chart with a
// problem text instead.
void CalcPeriodogram(TTimeSerie& root);

}  // namespace qv
