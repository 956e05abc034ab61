#pragma once

// A variable split into equal consecutive parts and the sum of each part. The
// values that do not fill a whole part are dropped first (from the start by
// default).

#include "stat/variable.h"

namespace qv {

class TPartialSum {
  public:
    explicit TPartialSum(int partCount) : fPartCount(partCount) {}

    // Filled by the caller; Calc shortens it by the dropped values.
    TVariable& Input() { return fInput; }
    const TVariable& Sums() const { return fSums; }
    int PartCount() const { return fPartCount; }
    int PartLength() const { return fPartLength; }
    bool DropFromStart() const { return fDropFromStart; }
    void SetDropFromStart(bool dropFromStart) { fDropFromStart = dropFromStart; }
    int Remainder() const { return fRemainder; }
    bool Calculated() const { return fCalculated; }

    // False when the part count is below 1, Input holds fewer values than
    // parts, or a sum is not a finite number. Nulls count as 0.
    bool Calc();

  private:
    TVariable fInput;
    TVariable fSums;
    int fPartCount;
    int fPartLength = 0;
    bool fDropFromStart = true;
    int fRemainder = 0;
    bool fCalculated = false;
};

}  // namespace qv
