/*
 * Keeps an ordered list of owned time series sharing one setup and message sink, either a
 * project's top list or the children of a root. Items are held by unique_ptr, so Release and
 * Insert move an item to another position or list without freeing it, while Remove and Clear free
 * it. Key lookups start at Root (the owner when the list belongs to a root, else the first item)
 * and then visit only that root's direct children.
 */
#include "series/time_series.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>

#include "settings/setup.h"

namespace qv {

TTimeSeries::TTimeSeries(const TSetup& setup, IMessageSink& messages, TTimeSerie* owner)
    : fSetup(&setup), fMessages(&messages), fOwner(owner) {}

TTimeSerie& TTimeSeries::Add() {
    // The mutex is static, so one lock covers Add on every list at once; push_back may reallocate
    // the vector, so parallel adds would otherwise race, while references handed out earlier stay
    // valid because each item lives on the heap.
    static std::mutex adding;
    const std::lock_guard lock(adding);
    fItems.push_back(std::make_unique<TTimeSerie>(this, fSetup->SeasonalPeriodLength));
    return *fItems.back();
}

void TTimeSeries::StableSortFrom(int first, const std::function<int(const TTimeSerie&)>& rank) {
    // A negative first index, or one at or past Count, leaves the order untouched.
    if (first < 0 || first >= Count()) return;
    std::stable_sort(fItems.begin() + first, fItems.end(),
                     [&rank](const auto& a, const auto& b) { return rank(*a) < rank(*b); });
}

bool TTimeSeries::Remove(const TTimeSerie& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    fItems.erase(fItems.begin() + index);
    return true;
}

std::unique_ptr<TTimeSerie> TTimeSeries::Release(const TTimeSerie& item) {
    const int index = IndexOf(item);
    if (index < 0) return nullptr;
    // The pointer is moved out before erase, otherwise erasing the slot would destroy the item.
    std::unique_ptr<TTimeSerie> taken = std::move(fItems[static_cast<size_t>(index)]);
    fItems.erase(fItems.begin() + index);
    return taken;
}

void TTimeSeries::Insert(int index, std::unique_ptr<TTimeSerie> item) {
    // An index of −3 inserts at the front; 10 on a list of 4 appends.
    const auto at = static_cast<size_t>(std::clamp(index, 0, Count()));
    fItems.insert(fItems.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
}

int TTimeSeries::IndexOf(const TTimeSerie& item) const {
    // Addresses are compared, so only that very object matches.
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == &item) return static_cast<int>(i);
    return -1;
}

TTimeSerie* TTimeSeries::Root() const {
    if (fOwner) return fOwner;
    return fItems.empty() ? nullptr : fItems.front().get();
}

void TTimeSeries::ForEachTimeSerie(TTimeSerie& start,
                                   const std::function<bool(TTimeSerie&)>& visitor) {
    // Grandchildren are never visited; returning true stops the walk at once, so FindTimeSerie
    // keeps the first match.
    if (visitor(start)) return;
    for (const auto& child : *start.Children)
        if (visitor(*child)) return;
}

TTimeSerie* TTimeSeries::FindTimeSerie(const std::string& key) const {
    TTimeSerie* root = Root();
    if (!root) return nullptr;
    TTimeSerie* found = nullptr;
    ForEachTimeSerie(*root, [&](TTimeSerie& t) {
        if (t.GetKey() == key) found = &t;
        return found != nullptr;
    });
    return found;
}

// A serie's key is its chart's key, " + " and its kind (a chart's key lists
// the kinds of its series, so every chart of that key holds the same kinds).
TDataSerie* TTimeSeries::FindDataSerie(const std::string& key) const {
    // The last " + " splits the key: "A + B + 3" looks for chart "A + B" and kind "3".
    const size_t plus = key.rfind(" + ");
    if (plus == std::string::npos) return nullptr;
    const TTimeSerie* chart = FindTimeSerie(key.substr(0, plus));
    if (!chart) return nullptr;
    const std::string_view kind = std::string_view(key).substr(plus + 3);
    for (const auto& serie : chart->DataSeries)
        if (std::to_string(serie->Kind) == kind) return serie.get();
    return nullptr;
}

void TTimeSeries::ResetKeys() {
    TTimeSerie* root = Root();
    if (!root) return;
    root->ResetKey();
    // Only the root and its direct children get fresh keys.
    for (const auto& child : *root->Children) child->ResetKey();
}

}  // namespace qv
