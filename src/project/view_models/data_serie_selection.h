#pragma once

// What the data serie selection lists: the time series of a project (root
// first) with the data series a user may pick from each.

#include <string>
#include <vector>

namespace qv {

class TTimeSerie;
class TDataSerie;

struct TDataSerieChoice {
    TTimeSerie* timeSerie = nullptr;
    // The time serie's name and its section's title; a leading blank when it
    // holds the original data, so that it sorts first.
    std::string caption;
    std::vector<TDataSerie*> series;
};

struct TDataSerieFilter {
    const TTimeSerie* only = nullptr;  // none: every time serie
    bool notNullOnly = false;          // leave out series with a null value
    bool unique = true;                // the original data, its copies and constants once each
};

// The time series with at least one listed data serie, in walking order.
std::vector<TDataSerieChoice> DataSerieChoices(TTimeSerie& root, const TDataSerieFilter& filter);

}  // namespace qv
