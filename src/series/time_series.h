#pragma once

// A list of time series: the project's top list (the root first) or the
// children of a root. Every time serie in it uses the list's settings.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "series/time_serie.h"

namespace qv {

class TSetup;
class IMessageSink;

class TTimeSeries {
  public:
    TTimeSeries(const TSetup& setup, IMessageSink& messages, TTimeSerie* owner = nullptr);

    const TSetup& Setup() const { return *fSetup; }
    IMessageSink& Messages() const { return *fMessages; }
    TTimeSerie* Owner() const { return fOwner; }

    int Count() const { return static_cast<int>(fItems.size()); }
    bool Empty() const { return fItems.empty(); }
    TTimeSerie& operator[](int index) const { return *fItems[static_cast<size_t>(index)]; }
    // Safe to call from tasks running side by side (each adding its own items).
    TTimeSerie& Add();
    // Frees the item; false when it is not in this list.
    bool Remove(const TTimeSerie& item);
    // Takes the item out without freeing it; none when it is not in this list.
    std::unique_ptr<TTimeSerie> Release(const TTimeSerie& item);
    // Puts a released item back at the index (at the end when past it).
    void Insert(int index, std::unique_ptr<TTimeSerie> item);
    void Clear() { fItems.clear(); }
    int IndexOf(const TTimeSerie& item) const;
    // Puts the items from `first` on in the order of their rank, keeping the
    // order of items of equal rank.
    void StableSortFrom(int first, const std::function<int(const TTimeSerie&)>& rank);

    // The owner when there is one, else the first item; none when empty.
    TTimeSerie* Root() const;
    // Visits `start`, then its children in order, until the visitor says found.
    static void ForEachTimeSerie(TTimeSerie& start,
                                 const std::function<bool(TTimeSerie&)>& visitor);
    TTimeSerie* FindTimeSerie(const std::string& key) const;
    TDataSerie* FindDataSerie(const std::string& key) const;
    void ResetKeys();

    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

  private:
    const TSetup* fSetup;
    IMessageSink* fMessages;
    TTimeSerie* fOwner;
    std::vector<std::unique_ptr<TTimeSerie>> fItems;
};

}  // namespace qv
