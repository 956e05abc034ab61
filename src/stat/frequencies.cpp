/*
 * Keeps distinct values or classes in fItems in the order they first arrive, each with a count.
 * Existing items are found through indexes: a hash for numbers, a hash for texts, a single slot
 * for null and a hash for numeric class bounds. AddOccurrences and AddToClass both search first
 * and add to the found item; otherwise they append a new item and record where it sits. Value
 * items and class items share the one fItems list.
 */
#include "stat/frequencies.h"

#include <algorithm>
#include <functional>

#include "base/errors.h"

namespace qv {

size_t TFrequencies::TPairHash::operator()(const std::pair<double, double>& p) const {
    const size_t a = std::hash<double>{}(p.first), b = std::hash<double>{}(p.second);
    // Mixes the second hash with shifts of the first, so that swapping the two bounds generally
    // changes the result.
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

void TFrequencies::Clear() {
    fItems.clear();
    fNumberIndex.clear();
    fTextIndex.clear();
    fNullIndex = -1;
    fClassIndex.clear();
}

int TFrequencies::FindValue(const Value& value) const {
    if (value.IsNumber()) {
        const auto it = fNumberIndex.find(value.AsNumber());
        return it == fNumberIndex.end() ? -1 : it->second;
    }
    if (value.IsText()) {
        const auto it = fTextIndex.find(value.AsText());
        return it == fTextIndex.end() ? -1 : it->second;
    }
    // A null maps to the single null slot, which is -1 until a null item is added.
    if (value.IsNull()) return fNullIndex;
    // Any other kind of value is refused with an error.
    throw EUnsetValueError();
}

int TFrequencies::FindClass(const Value& from, const Value& to) const {
    if (from.IsNumber() && to.IsNumber()) {
        const auto it = fClassIndex.find(std::pair(from.AsNumber(), to.AsNumber()));
        return it == fClassIndex.end() ? -1 : it->second;
    }
    // Class bounds that are not both numbers have no index entry. They are found by a linear scan
    // that compares with Value's equality.
    for (int i = 0; i < Count(); ++i) {
        const TFrequency& item = fItems[static_cast<size_t>(i)];
        if (item.From == from && item.To == to) return i;
    }
    return -1;
}

void TFrequencies::AddOccurrence(const Value& value) {
    AddOccurrences(value, 1);
}

void TFrequencies::AddOccurrences(const Value& value, int n) {
    const int index = FindValue(value);
    // When found, only the count grows and the item keeps its place.
    if (index >= 0) {
        fItems[static_cast<size_t>(index)].Occurrences += n;
        return;
    }
    TFrequency item;
    item.Value = value;
    item.Occurrences = n;
    fItems.push_back(item);
    const int added = Count() - 1;
    // try_emplace keeps the first index recorded for a key.
    if (value.IsNumber())
        fNumberIndex.try_emplace(value.AsNumber(), added);
    else if (value.IsText())
        fTextIndex.try_emplace(value.AsText(), added);
    else if (fNullIndex < 0)
        fNullIndex = added;
}

void TFrequencies::AddToClass(const Value& from, const Value& to, int n) {
    const int index = FindClass(from, to);
    if (index >= 0) {
        fItems[static_cast<size_t>(index)].Occurrences += n;
        return;
    }
    TFrequency item;
    item.From = from;
    item.To = to;
    item.Occurrences = n;
    fItems.push_back(item);
    const int added = Count() - 1;
    // A class item's Value stays null. So when no null item exists yet, FindValue(null) will
    // afterwards point at this class item.
    if (fNullIndex < 0) fNullIndex = added;  // its value is null
    if (from.IsNumber() && to.IsNumber())
        fClassIndex.try_emplace(std::pair(from.AsNumber(), to.AsNumber()), added);
}

const TFrequency* TFrequencies::GetMostFrequent() const {
    const TFrequency* best = nullptr;
    for (const TFrequency& item : fItems)
        if (!best || item.Occurrences > best->Occurrences) best = &item;
    return best;
}

int TFrequencies::GetTotalOccurrences() const {
    int total = 0;
    for (const TFrequency& item : fItems) total += item.Occurrences;
    return total;
}

bool TFrequencies::AllOccurrencesEqual() const {
    // Compares every item with the first item's count.
    return !fItems.empty() && AllOccurrencesEqualTo(fItems.front().Occurrences);
}

bool TFrequencies::AllOccurrencesEqualTo(int k) const {
    if (fItems.empty()) return false;
    return std::all_of(fItems.begin(), fItems.end(),
                       [k](const TFrequency& item) { return item.Occurrences == k; });
}

}  // namespace qv
