#pragma once

// The ordered vector of values that carries every column of numbers: values
// with nulls, descriptive statistics kept after their first computation (and
// dropped by every change), quartiles, ranks, sort, shift and difference.
//
// Numbers live in one array of doubles, with one kind byte per item only in
// variables that hold a null or a text (most hold numbers alone); ranks,
// keys, tags and texts take memory only in variables that use them. A copy
// shares the items with its source until one of the two changes them, so the
// many charts that repeat a serie hold it once; a window (Window) shares a
// run of another variable's items the same way. Items that can be made again
// exactly may be let go (Defer) and are then made again on their first read.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stat/value.h"

namespace qv {

class TXmlElement;

class TVariable {
  public:
    TVariable();
    ~TVariable();
    TVariable(const TVariable& other);
    TVariable& operator=(const TVariable& other);
    TVariable(TVariable&&) noexcept;
    TVariable& operator=(TVariable&&) noexcept;

    // Items (0-based). Reads with an index outside 0 … Count-1 raise EListIndexError.
    int Count() const { return fCount >= 0 ? fCount : static_cast<int>(fColumns->numbers.size()); }
    bool IndexExists(int index) const { return index >= 0 && index < Count(); }
    void Clear();
    int Add(const Value& value);  // returns the new item's index
    int Add(double number);       // the same for a number, without making a Value
    int AddWithKey(const Value& value, const Value& key);
    int AddWithKeys(const Value& value, const Value& key, const Value& key2);
    // Appends `count` numbers: the same as Add of each, in one step.
    void AddNumbers(const double* numbers, int count);
    // A variable of these numbers, holding them without a copy.
    static TVariable OfNumbers(std::vector<double> numbers);
    int Insert(int index, const Value& value);  // appends when the index does not exist
    bool Delete(int index);
    bool DeleteFirst(int k);
    void Reserve(int count);

    bool IsNull(int index) const {
        CheckIndex(index);
        return KindAt(static_cast<size_t>(index)) == Value::Kind::Null;
    }
    Value GetValue(int index) const;
    Value GetFirst() const;  // null when empty
    Value GetLast() const;
    // Read in the inner loops of most calculations: the common cases inline.
    double GetValueOrZero(int index) const {
        if (IndexExists(index)) {
            const Value::Kind kind = KindAt(static_cast<size_t>(index));
            if (kind == Value::Kind::Number) return NumberItems()[static_cast<size_t>(index)];
            if (kind == Value::Kind::Null) return 0.0;
        }
        return ConvertedNumber(index);
    }
    // The number at `index`; a null or text raises EConvertError.
    double GetNumber(int index) const {
        if (IndexExists(index) && KindAt(static_cast<size_t>(index)) == Value::Kind::Number)
            return NumberItems()[static_cast<size_t>(index)];
        return ConvertedNumber(index);
    }
    std::string GetValueText(int index, int digits) const;
    bool SetValue(int index, const Value& value);
    void ReplaceValue(const Value& oldValue, const Value& newValue);
    int IndexOfValue(const Value& value) const;

    Value GetItemKey(int index) const;
    Value GetItemKey2(int index) const;
    bool SetItemKey(int index, const Value& key);
    bool SetItemKey2(int index, const Value& key2);
    int IndexOfKey(const Value& key) const;
    double GetRank(int index) const;
    void* GetItemTag(int index) const;
    void* GetItemTag2(int index) const;
    bool SetItemTag(int index, void* tag);
    bool SetItemTag2(int index, void* tag2);

    // Lets the items go, keeping the count and the statistics already
    // computed: `make` gives them again (the same items, every one) on their
    // first read, once, whichever thread reads. It is called with no lock of
    // this variable held and must not read it. GetLast reads the last item
    // without making them.
    void Defer(std::function<TVariable()> make);
    // Whether the items are let go and not made again yet.
    bool IsDeferred() const;
    // The items for one reading: deferred items are made for it and not kept
    // (a writer going once through many results need not hold them all).
    TVariable ForOneRead() const;

    void CopyTo(TVariable& target, bool clearFirst) const;
    // The items first … first+count−1 (clipped to the items there are),
    // sharing this variable's storage until either changes.
    TVariable Window(int first, int count) const;
    void Sort(bool descending);
    void CalcRanks(bool sortValues);
    void ShiftFrom(const TVariable& source, int k);
    bool DifferenceFrom(const TVariable& source, int k);

    TXmlElement SaveToXml(TXmlElement& parent, std::string_view name) const;
    void LoadFromXml(const TXmlElement& parent, std::string_view name);

    // Statistics of the present (non-null) numbers.
    void ResetStatistics();
    int GetNullCount() const;
    int GetNotNullCount() const;
    int GetPositiveCount() const;
    int GetZeroCount() const;
    int GetNegativeCount() const;
    int GetNotNullNotZeroCount() const;
    double GetSum() const;
    double GetSumRange(int from, int to) const;
    double GetSumOfSquares() const;
    double GetPowerSum(double exponent) const;
    double GetLnSum() const;
    double GetLnSquareSum() const;
    double GetMean() const;
    Value GetMin() const;  // null without numbers
    Value GetMax() const;
    double GetVariance() const;
    double GetStdDev() const;
    double GetUnbiasedVariance() const;
    double GetUnbiasedStdDev() const;

    // Whether both hold the very same items (a copy not changed since).
    bool SharesItemsWith(const TVariable& other) const {
        return fColumns == other.fColumns && fFirst == other.fFirst && Count() == other.Count();
    }
    // Whether both read their items from the same storage: a copy or a
    // window of the other, or windows of one variable.
    bool SharesStorageWith(const TVariable& other) const { return fColumns == other.fColumns; }
    // Whether both hold the same numbers and nulls and nothing else (no
    // texts, keys, ranks or tags), so that either could stand for the other.
    bool HasSameNumbers(const TVariable& other) const;

    // Direct read access for tight loops; kinds use Value::Kind.
    std::span<const double> Numbers() const {
        return {Items().numbers.data() + fFirst, static_cast<size_t>(Count())};
    }
    bool IsNumberAt(int index) const {
        return KindAt(static_cast<size_t>(index)) == Value::Kind::Number;
    }
    // The kind of every item; empty when the variable keeps none, every item being a number.
    std::span<const Value::Kind> Kinds() const {
        const TColumns& c = Items();
        if (c.kinds.empty()) return {};
        return {c.kinds.data() + fFirst, static_cast<size_t>(Count())};
    }
    // Calls f(x) for every number in item order, the nulls and texts left out.
    template <class F>
    void ForEachNumber(F&& f) const {
        const std::span<const double> numbers = Numbers();
        const std::span<const Value::Kind> kinds = Kinds();
        if (kinds.empty()) {
            for (const double x : numbers) f(x);
            return;
        }
        for (size_t i = 0; i < numbers.size(); ++i)
            if (kinds[i] == Value::Kind::Number) f(numbers[i]);
    }

  private:
    struct TExtras;
    struct TDeferred;
    // The items; shared between copies and never changed while shared
    // (deferred items are made once, under their own lock).
    struct TColumns {
        std::vector<double> numbers;
        // Empty while every item is a number; else one per item.
        std::vector<Value::Kind> kinds;
        std::unique_ptr<TExtras> extras;
        // Set for items let go (Defer), for good: how to make them again.
        std::unique_ptr<TDeferred> deferred;
        TColumns();
        TColumns(const TColumns& other);
        TColumns(const TColumns& other, size_t first, size_t count);  // a run of the items
        ~TColumns();
    };
    // Stored statistics: computed on first request, dropped by every change.
    struct TStatistics {
        std::optional<double> mean, min, max, variance, unbiasedVariance, sum;
        std::optional<int> nullCount, notNullCount, positiveCount, zeroCount, negativeCount;
        // Whether any is stored: a change then has nothing to drop (adding
        // items one by one would otherwise clear them all each time).
        bool any = false;
    };

    // The items for writing: copied first when another variable shares them
    // or this one is a window.
    TColumns& Own();
    // The columns for reading: deferred items are made first.
    const TColumns& Items() const {
        if (fColumns->deferred) [[unlikely]]
            MakeDeferred();
        return *fColumns;
    }
    void MakeDeferred() const;
    // This variable's items among the columns (a window starts past the first).
    const double* NumberItems() const { return Items().numbers.data() + fFirst; }
    // The kind of this variable's item `index`.
    Value::Kind KindAt(size_t index) const {
        const TColumns& c = Items();
        return c.kinds.empty() ? Value::Kind::Number : c.kinds[fFirst + index];
    }
    size_t Item(int index) const { return fFirst + static_cast<size_t>(index); }
    static const std::shared_ptr<const TColumns>& NoItems();
    void CheckIndex(int index) const {
        if (!IndexExists(index)) ThrowIndexError(index);
    }
    [[noreturn]] static void ThrowIndexError(int index);
    // The item as a number the slow way: an index outside or a text raises.
    double ConvertedNumber(int index) const;
    void Changed();
    TExtras& Extras();
    // The kinds of owned columns, one per item (made when every item was a number).
    static std::vector<Value::Kind>& KindsOf(TColumns& columns);
    void AppendRaw(const Value& value);
    void PutValue(size_t index, const Value& value);
    double SquaredDeviations() const;
    template <class F>
    void ForEachColumn(F&& f);

    std::shared_ptr<const TColumns> fColumns;
    // A window's first item among the columns and its item count; -1: every item.
    size_t fFirst = 0;
    int fCount = -1;
    mutable TStatistics fStats;
};

// Quartiles of a variable sorted ascending (nulls included in the count).
Value GetQuartile1(const TVariable& v);
Value GetQuartile3(const TVariable& v);

}  // namespace qv
