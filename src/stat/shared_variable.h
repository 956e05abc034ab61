#pragma once

// A variable that several owners can hold without copying it: the X axis,
// weights and labels of a root time serie are shared by its child charts.
// Reading never copies; the first write through a shared handle copies.

#include <memory>

#include "stat/variable.h"

namespace qv {

class TSharedVariable {
  public:
    TSharedVariable() : fData(std::make_shared<TVariable>()) {}

    const TVariable& operator*() const { return *fData; }
    const TVariable* operator->() const { return fData.get(); }
    const TVariable& Get() const { return *fData; }

    // The variable for writing, unshared first when another handle holds it.
    TVariable& Edit() {
        if (fData.use_count() > 1) fData = std::make_shared<TVariable>(*fData);
        return *fData;
    }
    // Holds the same values as `other` from now on.
    void ShareFrom(const TSharedVariable& other) { fData = other.fData; }
    bool SharesWith(const TSharedVariable& other) const { return fData == other.fData; }

  private:
    std::shared_ptr<TVariable> fData;
};

}  // namespace qv
