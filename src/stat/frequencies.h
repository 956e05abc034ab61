#pragma once

// A list of distinct values with the number of times each occurs, or of
// classes (from, to) with the number of values in each.

#include <string>
#include <unordered_map>
#include <vector>

#include "stat/value.h"

namespace qv {

struct TFrequency {
    qv::Value Value = kNull;  // the distinct value
    qv::Value From = kNull;   // the bounds of a class, in class lists
    qv::Value To = kNull;
    int Occurrences = 0;
};

class TFrequencies {
  public:
    int Count() const { return static_cast<int>(fItems.size()); }
    const TFrequency& operator[](int index) const { return fItems[static_cast<size_t>(index)]; }
    const std::vector<TFrequency>& Items() const { return fItems; }
    void Clear();

    // One more occurrence of `value`: counted on the item with an equal value,
    // or a new item with 1 occurrence.
    void AddOccurrence(const Value& value);
    // `n` more occurrences of `value` at once, as n calls of AddOccurrence.
    void AddOccurrences(const Value& value, int n);
    // `n` more values in the class (from, to): added to the item with equal
    // bounds, or a new item with `n` occurrences.
    void AddToClass(const Value& from, const Value& to, int n);
    // The first item with the largest number of occurrences; null when empty.
    const TFrequency* GetMostFrequent() const;
    int GetTotalOccurrences() const;
    // False for an empty list.
    bool AllOccurrencesEqual() const;
    bool AllOccurrencesEqualTo(int k) const;

  private:
    struct TPairHash {
        size_t operator()(const std::pair<double, double>& p) const;
    };
    int FindValue(const Value& value) const;
    int FindClass(const Value& from, const Value& to) const;

    std::vector<TFrequency> fItems;
    // Where the first item of each value and of each numeric class is; kept
    // so that counting n values takes O(n), not O(n²).
    std::unordered_map<double, int> fNumberIndex;
    std::unordered_map<std::string, int> fTextIndex;
    int fNullIndex = -1;
    std::unordered_map<std::pair<double, double>, int, TPairHash> fClassIndex;
};

}  // namespace qv
