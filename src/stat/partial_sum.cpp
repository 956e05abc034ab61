/*
 * Trims Input so its length divides by the part count, then sums each run of PartLength
 * consecutive items into Sums, nulls as 0; Input stays trimmed.
 */
#include "stat/partial_sum.h"

#include <cmath>

namespace qv {

bool TPartialSum::Calc() {
    fCalculated = false;
    if (fPartCount < 1 || fInput.Count() < fPartCount) return false;

    // E.g. 10 items in 3 parts: remainder 1, one item dropped, parts of 3.
    fRemainder = fInput.Count() % fPartCount;
    if (fDropFromStart) {
        fInput.DeleteFirst(fRemainder);
    } else {
        for (int i = 0; i < fRemainder; ++i) fInput.Delete(fInput.Count() - 1);
    }
    fPartLength = fInput.Count() / fPartCount;

    fSums.Clear();
    for (int part = 0; part < fPartCount; ++part) {
        double sum = 0;
        for (int i = part * fPartLength; i < (part + 1) * fPartLength; ++i)
            sum += fInput.GetValueOrZero(i);
        if (!std::isfinite(sum)) {
            fSums.Clear();
            return false;
        }
        fSums.Add(sum);
    }
    fCalculated = true;
    return true;
}

}  // namespace qv
