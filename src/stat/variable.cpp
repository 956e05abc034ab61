/*
 * Stores a variable's items in column form behind a shared pointer: a numbers column, a kinds
 * column that is empty while every item is a number, and optional extra columns for ranks, keys,
 * tags and texts. Copies share the columns, and a variable can be a window (fFirst, fCount) onto
 * another's columns. Writes to the columns go through Own, which first copies a window or a shared
 * column set, so no sharer sees the change. Items can be deferred, that is, remade on first read
 * by a stored maker. Statistics are cached in fStats and cleared by Changed after mutations.
 */
#include "stat/variable.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/xml_document.h"

namespace qv {

using Kind = Value::Kind;

// Columns that only some variables need; an empty column means "every item
// has the default" and is filled only when an item first gets another value.
struct TVariable::TExtras {
    // Filled by CalcRanks; texts holds the characters of text items, whose numbers slot stays 0.
    std::vector<double> ranks;
    std::vector<Value> keys, keys2;
    std::vector<void*> tags, tags2;
    std::vector<std::string> texts;
};

// Items let go: made again by `make` on the first read, once.
struct TVariable::TDeferred {
    // Kept once the items are made: ForOneRead may be calling it then.
    std::function<TVariable()> make;
    // The count of items let go; Made checks that the remade items number the same.
    int count = 0;
    Value last;  // read without making the items
    std::once_flag once;
    // Set only after the columns are filled, so a true reading means the columns already hold the
    // items.
    std::atomic<bool> made = false;

    // The items made again, checked to be as many as were let go.
    TVariable Made() const {
        // The maker runs again on every call; ForOneRead uses it without storing the result.
        TVariable items = make();
        if (items.Count() != count)
            throw std::logic_error("deferred items made again in another number");
        return items;
    }
};

TVariable::TColumns::TColumns() = default;
TVariable::TColumns::~TColumns() = default;
// The deferred record is not carried into the copy; Own makes deferred items before copying.
TVariable::TColumns::TColumns(const TColumns& other)
    : numbers(other.numbers),
      kinds(other.kinds),
      extras(other.extras ? std::make_unique<TExtras>(*other.extras) : nullptr) {}

namespace {

// The run first … first+count−1 of a column; an empty (all-default) column stays empty.
template <class T>
std::vector<T> Run(const std::vector<T>& column, size_t first, size_t count) {
    // An all-default column stays empty, so an empty kinds column still means "all numbers" in the
    // copy.
    if (column.empty()) return {};
    const auto begin = column.begin() + static_cast<std::ptrdiff_t>(first);
    return std::vector<T>(begin, begin + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

// Copies only the items first … first+count−1 of every column, extras included, so the new columns
// hold exactly one window.
TVariable::TColumns::TColumns(const TColumns& other, size_t first, size_t count)
    : numbers(Run(other.numbers, first, count)), kinds(Run(other.kinds, first, count)) {
    if (!other.extras) return;
    const TExtras& e = *other.extras;
    extras = std::make_unique<TExtras>(
        TExtras{Run(e.ranks, first, count), Run(e.keys, first, count), Run(e.keys2, first, count),
                Run(e.tags, first, count), Run(e.tags2, first, count), Run(e.texts, first, count)});
}

// What every empty variable points to, so that an empty one costs no allocation.
const std::shared_ptr<const TVariable::TColumns>& TVariable::NoItems() {
    // Built once and shared by every empty variable; because it is shared, Own copies it before
    // any write, so it stays empty.
    static const std::shared_ptr<const TColumns> none = std::make_shared<const TColumns>();
    return none;
}

TVariable::TVariable() : fColumns(NoItems()) {}
TVariable::~TVariable() = default;

// The moved-from variable is left empty: no items, whole columns (fCount −1) and no cached
// statistics.
TVariable::TVariable(TVariable&& other) noexcept
    : fColumns(std::exchange(other.fColumns, NoItems())),
      fFirst(std::exchange(other.fFirst, 0)),
      fCount(std::exchange(other.fCount, -1)),
      fStats(std::exchange(other.fStats, TStatistics{})) {}

TVariable& TVariable::operator=(TVariable&& other) noexcept {
    if (this != &other) {
        fColumns = std::exchange(other.fColumns, NoItems());
        fFirst = std::exchange(other.fFirst, 0);
        fCount = std::exchange(other.fCount, -1);
        fStats = std::exchange(other.fStats, TStatistics{});
    }
    return *this;
}

TVariable::TVariable(const TVariable& other) = default;
TVariable& TVariable::operator=(const TVariable& other) = default;

// Three cases. A window (fCount ≥ 0) copies just its run into fresh columns and becomes whole; for
// example, first 2 and count 3 over 10 items gives new 3-item columns. Whole columns shared with
// others are copied. Columns held alone are returned as they are.
TVariable::TColumns& TVariable::Own() {
    Items();  // deferred items are made before they are copied
    if (fCount >= 0) {
        fColumns = std::make_shared<const TColumns>(*fColumns, fFirst, static_cast<size_t>(fCount));
        fFirst = 0;
        fCount = -1;
    } else if (fColumns.use_count() > 1) {
        fColumns = std::make_shared<const TColumns>(*fColumns);
    }
    // Held by this variable alone: changing it changes no other.
    return const_cast<TColumns&>(*fColumns);
}

// Count and GetLast are read before fColumns is replaced, since both need the old items. The new
// columns hold only the deferred record, and fCount keeps the item count without any items
// present.
void TVariable::Defer(std::function<TVariable()> make) {
    auto columns = std::make_shared<TColumns>();
    columns->deferred = std::make_unique<TDeferred>();
    columns->deferred->make = std::move(make);
    columns->deferred->count = Count();
    columns->deferred->last = GetLast();
    fCount = Count();
    fFirst = 0;
    fColumns = std::move(columns);
}

bool TVariable::IsDeferred() const {
    return fColumns->deferred && !fColumns->deferred->made.load();
}

// Gives the remade items without storing them. A window is cut from the remade items, so fFirst 2
// and count 3 give made.Window(2, 3).
TVariable TVariable::ForOneRead() const {
    if (!IsDeferred()) return *this;
    TVariable made = fColumns->deferred->Made();
    if (fFirst == 0 && Count() == made.Count()) return made;
    return made.Window(static_cast<int>(fFirst), Count());
}

// Fills the shared columns in place, so every variable sharing them sees the items. call_once runs
// the maker once even when several readers arrive together.
void TVariable::MakeDeferred() const {
    // Deferred columns are shared and read as const: making their items is
    // their one change, guarded by the once flag.
    TColumns& c = const_cast<TColumns&>(*fColumns);
    TDeferred& deferred = *c.deferred;
    std::call_once(deferred.once, [&c, &deferred] {
        TVariable made = deferred.Made();
        // Own makes sure the remade variable holds its columns alone before they are moved out,
        // even when it is a window.
        TColumns& items = made.Own();
        c.numbers = std::move(items.numbers);
        c.kinds = std::move(items.kinds);
        c.extras = std::move(items.extras);
        // Set last so that IsDeferred turns false only once the columns are complete.
        deferred.made = true;
    });
}

template <class F>
void TVariable::ForEachColumn(F&& f) {
    TColumns& c = Own();
    f(c.numbers);
    if (!c.kinds.empty()) f(c.kinds);
    if (!c.extras) return;
    TExtras& e = *c.extras;
    if (!e.ranks.empty()) f(e.ranks);
    if (!e.keys.empty()) f(e.keys);
    if (!e.keys2.empty()) f(e.keys2);
    if (!e.tags.empty()) f(e.tags);
    if (!e.tags2.empty()) f(e.tags2);
    if (!e.texts.empty()) f(e.texts);
}

std::vector<Value::Kind>& TVariable::KindsOf(TColumns& columns) {
    // The kinds column is created on first need with Number for every existing item: five numbers
    // followed by a null give five Number entries and then the Null.
    if (columns.kinds.empty()) columns.kinds.assign(columns.numbers.size(), Kind::Number);
    return columns.kinds;
}

TVariable::TExtras& TVariable::Extras() {
    TColumns& c = Own();
    // Extra columns are allocated only on the first write that needs one.
    if (!c.extras) c.extras = std::make_unique<TExtras>();
    return *c.extras;
}

namespace {

// The column of an optional field, filled with defaults up to `count` items.
template <class T>
std::vector<T>& Filled(std::vector<T>& column, int count) {
    // Grows a column to count defaults only when it is empty; a filled column is left as it is.
    if (column.empty()) column.resize(static_cast<size_t>(count));
    return column;
}

template <class T>
T ReadOr(const std::vector<T>& column, size_t index, T def) {
    // An empty column answers the default for every index.
    return column.empty() ? def : column[index];
}

}  // namespace

void TVariable::Changed() {
    // Skips the reset when nothing has been computed since the last one.
    if (fStats.any) fStats = TStatistics{};
}

void TVariable::ResetStatistics() {
    fStats = TStatistics{};
}

void TVariable::ThrowIndexError(int index) {
    throw EListIndexError(index);
}

void TVariable::Clear() {
    // Drops this variable's reference without copying; other variables sharing the columns are
    // unaffected.
    fColumns = NoItems();
    fFirst = 0;
    fCount = -1;
    Changed();
}

void TVariable::Reserve(int count) {
    TColumns& c = Own();
    c.numbers.reserve(static_cast<size_t>(count));
    if (!c.kinds.empty()) c.kinds.reserve(static_cast<size_t>(count));
}

// An unset value is stored as a null. A number writes its kind only when the kinds column exists.
// Any other kind stores 0 in its number slot, which HasSameNumbers and IndexOfValue rely on. A
// text goes into the texts column, and a non-text clears any earlier text in that slot.
void TVariable::PutValue(size_t index, const Value& value) {
    const Kind kind = value.IsUnset() ? Kind::Null : value.GetKind();
    TColumns& c = Own();
    if (kind != Kind::Number)
        KindsOf(c)[index] = kind;
    else if (!c.kinds.empty())
        c.kinds[index] = kind;
    c.numbers[index] = kind == Kind::Number ? value.AsNumber() : 0.0;
    if (kind == Kind::Text) {
        Filled(Extras().texts, Count())[index] = value.AsText();
    } else if (c.extras && !c.extras->texts.empty()) {
        c.extras->texts[index].clear();
    }
}

// The fast path handles numbers and nulls when no extra column exists. Otherwise every non-empty
// column grows by a default and PutValue writes the item. Statistics are not reset here; callers
// call Changed.
void TVariable::AppendRaw(const Value& value) {
    TColumns& c = Own();
    if (!c.extras && !value.IsText()) {
        // The common case: a number or a null, and no other column to extend.
        const bool number = value.IsNumber();
        if (!number)
            KindsOf(c).push_back(Kind::Null);
        else if (!c.kinds.empty())
            c.kinds.push_back(Kind::Number);
        c.numbers.push_back(number ? value.AsNumber() : 0.0);
        return;
    }
    ForEachColumn([](auto& column) { column.emplace_back(); });
    // The numbers column has just grown, so Count() − 1 is the new item.
    PutValue(static_cast<size_t>(Count() - 1), value);
}

int TVariable::Add(const Value& value) {
    AppendRaw(value);
    Changed();
    return Count() - 1;
}

int TVariable::Add(double number) {
    TColumns& c = Own();
    // With extra columns the general path is needed so that every non-empty column grows along
    // with numbers.
    if (c.extras) return Add(Value(number));
    if (!c.kinds.empty()) c.kinds.push_back(Kind::Number);
    c.numbers.push_back(number);
    Changed();
    return Count() - 1;
}

void TVariable::AddNumbers(const double* numbers, int count) {
    if (count <= 0) return;
    const size_t first = static_cast<size_t>(Count());
    const size_t size = first + static_cast<size_t>(count);
    // Every non-empty column first grows by defaults; the numbers are then copied in and any kinds
    // marked Number.
    ForEachColumn([size](auto& column) { column.resize(size); });  // defaults, as Add appends
    TColumns& c = Own();
    std::copy(numbers, numbers + count, c.numbers.begin() + static_cast<std::ptrdiff_t>(first));
    if (!c.kinds.empty())
        std::fill(c.kinds.begin() + static_cast<std::ptrdiff_t>(first), c.kinds.end(),
                  Kind::Number);
    Changed();
}

// No kinds column is set, so every item is a number.
TVariable TVariable::OfNumbers(std::vector<double> numbers) {
    auto columns = std::make_shared<TColumns>();
    columns->numbers = std::move(numbers);
    TVariable v;
    v.fColumns = std::move(columns);
    return v;
}

int TVariable::AddWithKey(const Value& value, const Value& key) {
    const int index = Add(value);
    SetItemKey(index, key);
    return index;
}

int TVariable::AddWithKeys(const Value& value, const Value& key, const Value& key2) {
    const int index = AddWithKey(value, key);
    SetItemKey2(index, key2);
    return index;
}

int TVariable::Insert(int index, const Value& value) {
    // An index outside the items appends instead: Insert(7, v) on 5 items adds v at 5 and returns
    // 5.
    if (!IndexExists(index)) return Add(value);
    // A default is inserted into every non-empty column at index, then PutValue writes the real
    // value there.
    ForEachColumn([index](auto& column) { column.emplace(column.begin() + index); });
    PutValue(static_cast<size_t>(index), value);
    Changed();
    return index;
}

bool TVariable::Delete(int index) {
    if (!IndexExists(index)) return false;
    ForEachColumn([index](auto& column) { column.erase(column.begin() + index); });
    Changed();
    return true;
}

bool TVariable::DeleteFirst(int k) {
    if (k <= 0) return false;
    // Removes at most Count() items: k = 5 on 3 items removes all 3 and returns false.
    const int deleted = std::min(k, Count());
    ForEachColumn(
        [deleted](auto& column) { column.erase(column.begin(), column.begin() + deleted); });
    Changed();
    return deleted == k;
}

Value TVariable::GetValue(int index) const {
    CheckIndex(index);
    const size_t i = static_cast<size_t>(index);
    switch (KindAt(i)) {
        case Kind::Number:
            return NumberItems()[i];
        case Kind::Text:
            // The texts column is read from the shared columns, so the window offset fFirst is
            // added by hand.
            return Value::Text(Items().extras->texts[fFirst + i]);
        default:
            return kNull;
    }
}

Value TVariable::GetFirst() const {
    return Count() == 0 ? kNull : GetValue(0);
}

Value TVariable::GetLast() const {
    // A deferred variable whose window reaches the last deferred item answers from the stored
    // value without making the items.
    if (IsDeferred() && fFirst + static_cast<size_t>(Count()) == size_t(fColumns->deferred->count))
        return fColumns->deferred->last;
    return Count() == 0 ? kNull : GetValue(Count() - 1);
}

double TVariable::ConvertedNumber(int index) const {
    return GetValue(index).AsNumber();
}

std::string TVariable::GetValueText(int index, int digits) const {
    const Value v = GetValue(index);
    // The null text here is fixed and does not come from a TValueFormat.
    if (v.IsNull()) return "<null>";
    if (v.IsText()) return v.AsText();
    return FormatFixed(v.AsNumber(), digits);
}

bool TVariable::SetValue(int index, const Value& value) {
    if (!IndexExists(index)) return false;
    PutValue(static_cast<size_t>(index), value);
    Changed();
    return true;
}

// Matching uses operator==, so kinds must match: replacing 0 leaves nulls untouched. Changed runs
// even when nothing matched.
void TVariable::ReplaceValue(const Value& oldValue, const Value& newValue) {
    for (int i = 0; i < Count(); ++i)
        if (GetValue(i) == oldValue) PutValue(static_cast<size_t>(i), newValue);
    Changed();
}

int TVariable::IndexOfValue(const Value& value) const {
    // Number slots are compared first and the kind checked after, because nulls and texts also
    // hold 0 in their slot.
    if (value.IsNumber()) {
        const double x = value.AsNumber();
        const double* numbers = NumberItems();
        for (int i = 0; i < Count(); ++i)
            if (numbers[i] == x && IsNumberAt(i)) return i;
        return -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (GetValue(i) == value) return i;
    return -1;
}

Value TVariable::GetItemKey(int index) const {
    CheckIndex(index);
    // An item without a key, or a variable with no extra columns, gives an unset Value.
    return Items().extras ? ReadOr(Items().extras->keys, Item(index), Value()) : Value();
}

Value TVariable::GetItemKey2(int index) const {
    CheckIndex(index);
    return Items().extras ? ReadOr(Items().extras->keys2, Item(index), Value()) : Value();
}

bool TVariable::SetItemKey(int index, const Value& key) {
    if (!IndexExists(index)) return false;
    Filled(Extras().keys, Count())[static_cast<size_t>(index)] = key;
    return true;
}

bool TVariable::SetItemKey2(int index, const Value& key2) {
    if (!IndexExists(index)) return false;
    Filled(Extras().keys2, Count())[static_cast<size_t>(index)] = key2;
    return true;
}

int TVariable::IndexOfKey(const Value& key) const {
    for (int i = 0; i < Count(); ++i)
        if (GetItemKey(i) == key) return i;
    return -1;
}

double TVariable::GetRank(int index) const {
    CheckIndex(index);
    return Items().extras ? ReadOr(Items().extras->ranks, Item(index), 0.0) : 0.0;
}

void* TVariable::GetItemTag(int index) const {
    CheckIndex(index);
    return Items().extras ? ReadOr<void*>(Items().extras->tags, Item(index), nullptr) : nullptr;
}

void* TVariable::GetItemTag2(int index) const {
    CheckIndex(index);
    return Items().extras ? ReadOr<void*>(Items().extras->tags2, Item(index), nullptr) : nullptr;
}

bool TVariable::SetItemTag(int index, void* tag) {
    if (!IndexExists(index)) return false;
    Filled(Extras().tags, Count())[static_cast<size_t>(index)] = tag;
    return true;
}

bool TVariable::SetItemTag2(int index, void* tag2) {
    if (!IndexExists(index)) return false;
    Filled(Extras().tags2, Count())[static_cast<size_t>(index)] = tag2;
    return true;
}

// Fast path: a cleared target with no extras to copy simply shares this variable's columns and
// window. Otherwise only the values are appended; keys, tags and ranks are not carried over.
void TVariable::CopyTo(TVariable& target, bool clearFirst) const {
    if (clearFirst && !Items().extras) {
        // Only values to copy: the target shares them.
        target.fColumns = fColumns;
        target.fFirst = fFirst;
        target.fCount = fCount;
        target.Changed();
        return;
    }
    // A copy of the values first, so that copying onto itself works.
    const TVariable values(*this);
    if (clearFirst) target.Clear();
    // After a clear the target's Count is 0, so this reserves exactly the values to come.
    target.Reserve(target.Count() + Count());
    for (int i = 0; i < values.Count(); ++i) target.AppendRaw(values.GetValue(i));
    target.Changed();
}

TVariable TVariable::Window(int first, int count) const {
    // Both bounds are clamped: with 10 items, Window(8, 5) becomes first 8 and count 2. A window
    // of a window adds the offsets.
    first = std::clamp(first, 0, Count());
    count = std::clamp(count, 0, Count() - first);
    if (count == 0) return {};
    TVariable window;
    window.fColumns = fColumns;
    window.fFirst = fFirst + static_cast<size_t>(first);
    window.fCount = count;
    return window;
}

bool TVariable::HasSameNumbers(const TVariable& other) const {
    // Variables sharing the same items are equal without any comparison.
    if (SharesItemsWith(other)) return true;
    const size_t n = static_cast<size_t>(Count());
    // Bit for bit: 0 and -0 are written differently. A null's number slot
    // always holds 0, so equal columns mean equal items.
    if (Items().extras || other.Items().extras || other.Count() != Count()) return false;
    for (size_t i = 0; i < n; ++i)
        if (KindAt(i) != other.KindAt(i)) return false;
    return std::memcmp(NumberItems(), other.NumberItems(), n * sizeof(double)) == 0;
}

void TVariable::Sort(bool descending) {
    // Own also makes the variable whole, so fFirst is 0 and the column indexes equal the item
    // indexes that GetValue takes.
    Own();  // the indexes below are then those of the columns
    std::vector<size_t> order(Items().numbers.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Nulls before numbers before texts; texts by their characters.
    const auto less = [this](size_t a, size_t b) {
        if (KindAt(a) == Kind::Number && KindAt(b) == Kind::Number)
            return Items().numbers[a] < Items().numbers[b];
        return Value::Compare(GetValue(static_cast<int>(a)), GetValue(static_cast<int>(b))) < 0;
    };
    // Descending swaps the arguments, and with stable_sort equal items keep their original order
    // in both directions.
    if (descending)
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return less(b, a); });
    else
        std::stable_sort(order.begin(), order.end(), less);
    // The same index order is applied to every non-empty column, so keys, tags and texts move with
    // their values.
    ForEachColumn([&order](auto& column) {
        std::remove_reference_t<decltype(column)> sorted;
        sorted.reserve(column.size());
        for (size_t i : order) sorted.push_back(std::move(column[i]));
        column = std::move(sorted);
    });
    Changed();
}

void TVariable::CalcRanks(bool sortValues) {
    // GetNumber is called on every item before anything changes, so a non-number stops the ranking
    // with the variable intact.
    for (int i = 0; i < Count(); ++i) GetNumber(i);  // a null or text cannot be ranked
    Own();  // the indexes below are then those of the columns

    std::vector<size_t> order(Items().numbers.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return Items().numbers[a] < Items().numbers[b];
    });

    std::vector<double> ranks(order.size());
    for (size_t first = 0; first < order.size();) {
        size_t last = first;
        while (last + 1 < order.size() &&
               Items().numbers[order[last + 1]] == Items().numbers[order[first]])
            ++last;
        // Ties share the mean of the ranks first+1 … last+1 they occupy.
        const double meanRank =
            (static_cast<double>(first + 1) + static_cast<double>(last + 1)) / 2;
        // Example: 5, 3, 5 sorts to 3, 5, 5; the 3 gets rank 1 and both 5s get (2 + 3) / 2 = 2.5.
        for (size_t j = first; j <= last; ++j) ranks[order[j]] = meanRank;
        first = last + 1;
    }

    // Sorting rebuilds the variable from sorted numbers alone, so keys, tags and texts are
    // dropped, and the ranks are reordered to match.
    if (sortValues) {
        std::vector<double> sortedNumbers, sortedRanks;
        sortedNumbers.reserve(order.size());
        sortedRanks.reserve(order.size());
        for (size_t i : order) {
            sortedNumbers.push_back(Items().numbers[i]);
            sortedRanks.push_back(ranks[i]);
        }
        Clear();
        TColumns& c = Own();
        c.numbers = std::move(sortedNumbers);
        c.kinds.clear();
        ranks = std::move(sortedRanks);
    }
    // Ranks are stored only when there are items.
    if (!ranks.empty()) Extras().ranks = std::move(ranks);
    Changed();
}

// k ≥ 0 lags: k nulls, then the first n − k items; with n = 5 and k = 2 the result is null, null,
// x0, x1, x2. k < 0 leads: with k = −1 and n = 4 it is x1, x2, x3, null. A text item becomes a
// null.
void TVariable::ShiftFrom(const TVariable& source, int k) {
    // Held here, the source's items stay as they are while this variable (maybe the source)
    // changes.
    const TVariable items = source;
    const double* numbers = items.NumberItems();
    const int n = items.Count();
    Clear();
    Reserve(n);
    const auto appendSource = [&](int i) {
        AppendRaw(items.IsNumberAt(i) ? Value(numbers[static_cast<size_t>(i)]) : kNull);
    };
    if (k >= 0) {
        for (int i = 0; i < k; ++i) AppendRaw(kNull);
        for (int i = 0; i < n - k; ++i) appendSource(i);
    } else {
        const int m = -k;
        for (int i = m; i < n; ++i) appendSource(i);
        for (int i = 0; i < m; ++i) AppendRaw(kNull);
    }
    Changed();
}

// Gives lag nulls, then x[i] − x[i−k]; 1, 4, 9 with k = 1 gives null, 3, 5. A difference is null
// when either end is not a number. k < 1 returns false and leaves the variable unchanged.
bool TVariable::DifferenceFrom(const TVariable& source, int k) {
    if (k < 1) return false;
    // Held here, the source's items stay as they are while this variable (maybe the source)
    // changes.
    const TVariable items = source;
    const double* numbers = items.NumberItems();
    const size_t n = static_cast<size_t>(items.Count());
    const size_t lag = static_cast<size_t>(k);
    Clear();
    Reserve(static_cast<int>(std::max(n, lag)));
    for (size_t i = 0; i < lag; ++i) AppendRaw(kNull);
    for (size_t i = lag; i < n; ++i) {
        const bool present =
            items.KindAt(i) == Kind::Number && items.KindAt(i - lag) == Kind::Number;
        AppendRaw(present ? Value(numbers[i] - numbers[i - lag]) : kNull);
    }
    Changed();
    return true;
}

TXmlElement TVariable::SaveToXml(TXmlElement& parent, std::string_view name) const {
    // A non-number throws before the child element is added, so nothing partial is written.
    for (int i = 0; i < Count(); ++i) GetNumber(i);  // only numbers can be saved
    TXmlElement element = parent.AddChild(name);
    element.SetAttribute("Count", static_cast<long long>(Count()));
    // Children are named value_0, value_1, … and read back in that order by LoadFromXml.
    for (int i = 0; i < Count(); ++i) element.WriteFloat("value_" + FormatInt(i), NumberItems()[i]);
    return element;
}

void TVariable::LoadFromXml(const TXmlElement& parent, std::string_view name) {
    const TXmlElement element = parent.Find(name);
    // A missing element or a Count of 0 or less leaves the variable unchanged.
    if (!element) return;
    const auto count = element.AttributeInt("Count");
    if (!count || *count <= 0) return;

    // The Count is believed only as far as the children reach: a damaged file
    // cannot ask for more memory than it holds. A missing value reads as 0.
    const std::vector<TXmlElement> read = IndexedChildren(element, "value_", *count);
    Clear();
    Reserve(static_cast<int>(read.size()));
    for (const TXmlElement& value : read) AppendRaw(value.AsFloat(0.0));
    Changed();
}

// --- statistics -------------------------------------------------------------

namespace {

// Computes a slot only once and sets the any flag, so Changed knows there is something to reset.
template <class T, class F>
T Stored(bool& any, std::optional<T>& slot, F compute) {
    if (!slot) {
        slot = compute();
        any = true;
    }
    return *slot;
}

}  // namespace

int TVariable::GetNullCount() const {
    return Stored(fStats.any, fStats.nullCount, [&] {
        // An empty kinds column means every item is a number, so there are no nulls.
        if (Items().kinds.empty()) return 0;
        const auto first = Items().kinds.begin() + static_cast<std::ptrdiff_t>(fFirst);
        return static_cast<int>(std::count(first, first + Count(), Kind::Null));
    });
}

int TVariable::GetNotNullCount() const {
    return Stored(fStats.any, fStats.notNullCount, [&] { return Count() - GetNullCount(); });
}

int TVariable::GetPositiveCount() const {
    return Stored(fStats.any, fStats.positiveCount, [&] {
        int n = 0;
        const double* numbers = NumberItems();
        for (size_t i = 0; i < static_cast<size_t>(Count()); ++i) {
            // A text raises its conversion error as GetValueOrZero does.
            const Kind kind = KindAt(i);
            if (kind == Kind::Number
                    ? numbers[i] > 0
                    : kind != Kind::Null && GetValueOrZero(static_cast<int>(i)) > 0)
                ++n;
        }
        return n;
    });
}

int TVariable::GetZeroCount() const {
    return Stored(fStats.any, fStats.zeroCount, [&] {
        int n = 0;
        for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
            if (KindAt(i) == Kind::Number && NumberItems()[i] == 0) ++n;
        return n;
    });
}

int TVariable::GetNegativeCount() const {
    return Stored(fStats.any, fStats.negativeCount, [&] {
        int n = 0;
        const double* numbers = NumberItems();
        for (size_t i = 0; i < static_cast<size_t>(Count()); ++i) {
            // A text raises its conversion error as GetValueOrZero does.
            const Kind kind = KindAt(i);
            if (kind == Kind::Number
                    ? numbers[i] < 0
                    : kind != Kind::Null && GetValueOrZero(static_cast<int>(i)) < 0)
                ++n;
        }
        return n;
    });
}

// Unlike the counts above, this one is recomputed on every call.
int TVariable::GetNotNullNotZeroCount() const {
    int n = 0;
    for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
        if (KindAt(i) == Kind::Number && NumberItems()[i] != 0) ++n;
    return n;
}

double TVariable::GetSumRange(int from, int to) const {
    double sum = 0;
    // The range is clamped to the items; from > to, or an empty variable, gives 0.
    const int first = std::max(from, 0), last = std::min(to, Count() - 1);
    for (int i = first; i <= last; ++i)
        if (IsNumberAt(i)) sum += NumberItems()[i];
    return sum;
}

double TVariable::GetSum() const {
    return Stored(fStats.any, fStats.sum, [&] { return GetSumRange(0, Count() - 1); });
}

double TVariable::GetSumOfSquares() const {
    double sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
        if (KindAt(i) == Kind::Number) sum += NumberItems()[i] * NumberItems()[i];
    return sum;
}

// Only positive numbers are summed, and the same holds for both log sums below, so zeros and
// negatives are skipped, not errors.
double TVariable::GetPowerSum(double exponent) const {
    double sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
        if (KindAt(i) == Kind::Number && NumberItems()[i] > 0)
            sum += std::pow(NumberItems()[i], exponent);
    return sum;
}

double TVariable::GetLnSum() const {
    double sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
        if (KindAt(i) == Kind::Number && NumberItems()[i] > 0) sum += std::log(NumberItems()[i]);
    return sum;
}

double TVariable::GetLnSquareSum() const {
    double sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
        if (KindAt(i) == Kind::Number && NumberItems()[i] > 0) {
            const double l = std::log(NumberItems()[i]);
            sum += l * l;
        }
    return sum;
}

double TVariable::GetMean() const {
    if (fStats.mean) return *fStats.mean;
    const int present = GetNotNullCount();
    // With no present items the result is 0 and nothing is cached. For 2, null, 4 the mean is 6 /
    // 2 = 3.
    if (present == 0) return 0;
    fStats.mean = GetSum() / present;
    fStats.any = true;
    return *fStats.mean;
}

Value TVariable::GetMin() const {
    if (!fStats.min) {
        fStats.any = true;
        // any is set even when no number is found; then the slot stays empty and the scan repeats
        // on the next call.
        for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
            if (KindAt(i) == Kind::Number && (!fStats.min || NumberItems()[i] < *fStats.min))
                fStats.min = NumberItems()[i];
    }
    return fStats.min ? Value(*fStats.min) : kNull;
}

Value TVariable::GetMax() const {
    if (!fStats.max) {
        fStats.any = true;
        for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
            if (KindAt(i) == Kind::Number && (!fStats.max || NumberItems()[i] > *fStats.max))
                fStats.max = NumberItems()[i];
    }
    return fStats.max ? Value(*fStats.max) : kNull;
}

double TVariable::SquaredDeviations() const {
    const double mean = GetMean();
    double ss = 0;
    for (size_t i = 0; i < static_cast<size_t>(Count()); ++i)
        if (KindAt(i) == Kind::Number) ss += (NumberItems()[i] - mean) * (NumberItems()[i] - mean);
    return ss;
}

double TVariable::GetVariance() const {
    // Divides by the present count: for 2 and 4 the mean is 3, the sum of squared deviations 2 and
    // the variance 1.
    return Stored(fStats.any, fStats.variance, [&] {
        const int p = GetNotNullCount();
        return p == 0 ? 0.0 : SquaredDeviations() / p;
    });
}

double TVariable::GetUnbiasedVariance() const {
    // Divides by count − 1, so 2 and 4 give 2; fewer than two present items give 0.
    return Stored(fStats.any, fStats.unbiasedVariance, [&] {
        const int p = GetNotNullCount();
        return p < 2 ? 0.0 : SquaredDeviations() / (p - 1);
    });
}

double TVariable::GetStdDev() const {
    return std::sqrt(GetVariance());
}

double TVariable::GetUnbiasedStdDev() const {
    return std::sqrt(GetUnbiasedVariance());
}

// --- quartiles --------------------------------------------------------------

namespace {

// The item at ceil(n·q) − 1, or the mean of items k−1 and k when n·q = k is whole.
Value Quartile(const TVariable& v, int numerator) {
    // Example, n = 6: Q1 has 6/4 not whole and takes item (6 + 3) / 4 − 1 = 1; Q3 has 18/4, giving
    // item 4. For n = 8, Q1 has k = 2 and averages items 1 and 2.
    const int n = v.Count();
    if (n == 0) return kNull;
    const long long scaled = static_cast<long long>(n) * numerator;
    if (scaled % 4 != 0) return v.GetValue(static_cast<int>((scaled + 3) / 4) - 1);
    const int k = static_cast<int>(scaled / 4);
    // Propagating nulls makes a null in either item give a null quartile; a text item throws in
    // AsNumber.
    const Value sum = AddValues(v.GetValue(k - 1), v.GetValue(k), true);
    return sum.IsNull() ? sum : Value(sum.AsNumber() / 2);
}

}  // namespace

Value GetQuartile1(const TVariable& v) {
    return Quartile(v, 1);
}

Value GetQuartile3(const TVariable& v) {
    return Quartile(v, 3);
}

}  // namespace qv
