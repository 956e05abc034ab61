#pragma once

// Groups the values of a serie into equal-width classes: the result lists
// every non-empty class with its bounds and its number of values.

#include "stat/frequencies.h"
#include "stat/variable.h"

namespace qv {

class IMessageSink;

class THistogram {
  public:
    explicit THistogram(IMessageSink& messages) : fMessages(messages) {}

    // The serie's values (not owned); its numbers are grouped, nulls and texts left out.
    void SetValues(const TVariable* values) { fValues = values; }

    // A class count chosen by the caller (a whole number ≥ 1); unset (the
    // default) lets every Calc derive it from the number of values.
    const Value& ClassCount() const { return fClassCount; }
    void SetClassCount(const Value& count) { fClassCount = count; }
    // The class count of the last successful Calc.
    int UsedClassCount() const { return fUsedClassCount; }

    // Fills Classes, in the order of their values; false when there are no
    // numbers, when a chosen class count is not a whole number ≥ 1, or when a
    // number falls into no class (a NaN; its text is shown as an error).
    bool Calc();
    const TFrequencies& Classes() const { return fClasses; }

    // ⌈√n⌉ below 30 values, ⌈ln n + 1⌉ from 30 on, raised by 1 when even; 0
    // when n < 1.
    static int ClassCountFor(int n);

  private:
    IMessageSink& fMessages;
    const TVariable* fValues = nullptr;
    Value fClassCount;
    int fUsedClassCount = 0;
    TFrequencies fClasses;
};

}  // namespace qv
