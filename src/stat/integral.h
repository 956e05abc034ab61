#pragma once

// A function tabulated on an ascending grid and its trapezoid integral, with
// the area of every grid interval and the running total kept on request.
// Entry j of the areas and running totals belongs to the interval X[j] … X[j+1].

#include "stat/variable.h"

namespace qv {

class TIntegral {
  public:
    // Grids longer than this are refused instead of exhausting memory.
    static constexpr double kMaxGridPoints = 1e7;

    // The grid, made by MakeGrid or filled by the caller in ascending order.
    TVariable& X() { return fX; }
    const TVariable& X() const { return fX; }
    TVariable& Y() { return fY; }
    const TVariable& Y() const { return fY; }
    const TVariable& Areas() const { return fAreas; }
    const TVariable& Cumulative() const { return fCumulative; }

    double Step() const { return fStep; }
    void SetStep(double step) { fStep = step; }
    bool RecordAreas() const { return fRecordAreas; }
    void SetRecordAreas(bool on) { fRecordAreas = on; }
    bool RecordCumulative() const { return fRecordCumulative; }
    void SetRecordCumulative(bool on) { fRecordCumulative = on; }

    // Empties the grid, the function values, the areas and the running totals.
    void Clear();

    // Clears everything and fills X with from, from + Step, … while below `to`,
    // and `to` itself as the last point. Nothing is
    // made (false, X empty) when from > to, when a bound or Step is not a
    // finite number, when Step ≤ 0, when the grid would exceed kMaxGridPoints
    // or when adding Step no longer moves a point (a step below the
    // resolution of the numbers). Y is left for the caller, one value per point.
    bool MakeGrid(double from, double to);

    // The trapezoid integral over the grid; 0 with nothing recorded when there
    // are fewer than two points or X and Y differ in length.
    double Integrate();

  private:
    TVariable fX, fY, fAreas, fCumulative;
    double fStep = 0.1;
    bool fRecordAreas = false;
    bool fRecordCumulative = false;
};

}  // namespace qv
