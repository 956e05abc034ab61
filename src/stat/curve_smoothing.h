#pragma once

// Smooth polylines through the points (x, y) of a serie for the graphs: a
// uniform cubic B-spline, Chaikin's corner cutting, a Catmull–Rom spline and
// a Ferguson (cubic Hermite) curve. Each Make returns false for unusable
// input: x empty, x and y of different lengths, too few points, a null in x
// or y, or fewer than 2 steps per segment.

#include <vector>

#include "stat/variable.h"

namespace qv {

class TCurve {
  public:
    virtual ~TCurve() = default;

    // Clears the output and checks the input shared by every curve: x not
    // empty and as long as y. Subclasses add their own checks and fill the output.
    virtual bool Make(const TVariable& x, const TVariable& y);

    const TVariable& OutX() const { return fOutX; }
    const TVariable& OutY() const { return fOutY; }
    // Points computed per segment (10); at least 2 are needed.
    int Steps() const { return fSteps; }
    void SetSteps(int steps) { fSteps = steps; }

  protected:
    // The base check, then at least `minPoints` points, no null in x or y and
    // at least 2 steps; on success the numbers are copied into xs and ys.
    bool Prepare(const TVariable& x, const TVariable& y, int minPoints, std::vector<double>& xs,
                 std::vector<double>& ys);
    // Room for the points of `segments` segments: grown point by point, the
    // points of a long series took up to twice their size.
    void Expect(size_t segments);
    // Appends the point unless it equals the last appended one in both coordinates.
    void AddPoint(double px, double py);
    // The points appended become the output.
    bool Finish();

    TVariable fOutX, fOutY;
    std::vector<double> fPointsX, fPointsY;
    int fSteps = 10;
};

// Uniform cubic B-spline over the points with clamped ends (n + 1 segments).
class TBSplineCurve : public TCurve {
  public:
    bool Make(const TVariable& x, const TVariable& y) override;
};

// Chaikin's corner cutting, refined Iterations times (each doubles the points).
class TChaikinCurve : public TCurve {
  public:
    bool Make(const TVariable& x, const TVariable& y) override;
    int Iterations() const { return fIterations; }
    void SetIterations(int iterations) { fIterations = iterations; }

  private:
    int fIterations = 3;
};

// Catmull–Rom spline through every point, the end points doubled.
class TCatmull_RomCurve : public TCurve {
  public:
    bool Make(const TVariable& x, const TVariable& y) override;
};

// Cubic Hermite segments between consecutive points whose two tangents are
// the absolute differences of the segment's end coordinates.
class TFergusonCurve : public TCurve {
  public:
    bool Make(const TVariable& x, const TVariable& y) override;
};

}  // namespace qv
