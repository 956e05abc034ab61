#pragma once

// The values at given ranks of a variable's sorted numbers (rank 0 the
// smallest; nulls and texts left out), found by selection instead of a sort.
//
// A long variable's numbers are counted into buckets of equal width between
// the smallest and the largest; only the few buckets that hold a wanted rank
// are gathered and searched. Otherwise (short variables, numbers that are not
// all finite, or a zero wanted among zeros of both signs, which compare equal
// but read apart) the ranks are selected in turn on a copy, each between the
// ranks found before. Either way the values are those of a sort, bit for bit.

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace qv {

class TVariable;

// The value at each of `ranks` (each below the count of numbers), in their
// order; `min` and `max` are the smallest and the largest number.
std::vector<double> SelectRanks(const TVariable& v, std::span<const int> ranks, double min,
                                double max);

// The bucket selection of SelectRanks taking the numbers as they pass, so that
// a caller can count and gather them in passes it makes anyway: Count every
// number, Choose the ranks, Gather every number again (both passes in the
// same order of the numbers), then read the Values.
class TBucketSelection {
  public:
    // For a variable of `items` items whose numbers, none NaN, lie in [min, max].
    TBucketSelection(int items, double min, double max);
    // False when buckets do not serve: too few items, or bounds not finite.
    bool Usable() const { return fUsable; }

    void Count(double x) { ++fSizes[Of(x)]; }
    // The buckets that hold `ranks`; a rank not below the count of numbers raises EListIndexError.
    void Choose(std::span<const int> ranks);
    void Gather(double x) {
        const int slot = fSlotOf[Of(x)];
        if (slot >= 0) fGathered[fNext[static_cast<size_t>(slot)]++] = x;
    }
    // The value at each chosen rank; nothing when a wanted zero lies among
    // zeros of both signs (a sort's choice between them is its own).
    std::optional<std::vector<double>> Values();

  private:
    // The bucket of a number: (x − min)·count / (max − min), held in the
    // buckets. A rounded difference and product keep the order of the
    // numbers, so every number of a bucket lies between those of the buckets around it.
    size_t Of(double x) const {
        return static_cast<size_t>(
            static_cast<int>(std::min(std::max((x - fMin) * fScale, 0.0), fLast)));
    }

    bool fUsable = false;
    double fMin = 0, fScale = 0, fLast = 0;
    std::vector<int> fSizes;
    // Per bucket: its place among the gathered ones, or −1.
    std::vector<int> fSlotOf;
    // The numbers of the gathered buckets, one run per bucket: a run starts
    // at fFirst[slot], and fNext[slot] is where its next number goes.
    std::vector<double> fGathered;
    std::vector<size_t> fFirst, fNext;
    // Per chosen rank: its bucket and its place there.
    std::vector<size_t> fRankBucket;
    std::vector<int> fPlace;
};

}  // namespace qv
