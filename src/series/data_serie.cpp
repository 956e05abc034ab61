/*
 * Gives a data serie its key, display name, and effective X values and weights, which fall back to
 * the caller's variable or to the owning time serie's; the list creates series bound to its owner.
 */
#include "series/data_serie.h"

#include "series/time_serie.h"

namespace qv {

std::string TDataSerie::GetKey() const {
    return fOwner->GetKey() + " + " + std::to_string(Kind);
}

std::string TDataSerie::DisplayName() const {
    return Name.empty() ? SerieKindName(Kind) : Name;
}

const TVariable& TDataSerie::EffectiveX(const TVariable* fallback) const {
    if (XValues->Count() > 0) return *XValues;
    return fallback ? *fallback : *fOwner->XValues;
}

// This tests own X values, not own weights, so own weights count only alongside own X values.
const TVariable& TDataSerie::EffectiveWeights(const TVariable* fallback) const {
    if (XValues->Count() > 0) return *Weights;
    return fallback ? *fallback : *fOwner->Weights;
}

TDataSerie& TDataSeries::Add() {
    fItems.push_back(std::make_unique<TDataSerie>(fOwner));
    return *fItems.back();
}

}  // namespace qv
