/*
 * Lets a forecast's values and limits be dropped and remade when read. Every deferred part calls
 * one shared maker. When asked for a part that is not waiting, it remakes the whole forecast,
 * returns that part and keeps the other two until they are read.
 */
#include "series/deferred_forecast.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "series/data_serie.h"

namespace qv {
namespace {

constexpr std::array<TVariable TDataSerie::*, 3> kParts = {&TDataSerie::Values, &TDataSerie::Lower,
                                                           &TDataSerie::Upper};

class TDeferredForecast {
  public:
    explicit TDeferredForecast(TForecastMaking make) : fMake(std::move(make)) {}

    TVariable Take(TVariable TDataSerie::*part) const {
        const std::lock_guard lock(fMutex);
        // A part kept from an earlier making is handed over once and cleared, so a later read of
        // it makes the forecast again.
        std::optional<TVariable>& waiting = fWaiting[Index(part)];
        if (waiting) {
            TVariable taken = std::move(*waiting);
            waiting.reset();
            return taken;
        }
        // An ownerless serie, used only as the holder the making fills.
        TDataSerie made(nullptr);
        fMake(made);
        for (size_t i = 0; i < kParts.size(); ++i)
            if (kParts[i] != part) fWaiting[i] = std::move(made.*kParts[i]);
        return std::move(made.*part);
    }

  private:
    // Here part is always one of kParts.
    static size_t Index(TVariable TDataSerie::*part) {
        size_t i = 0;
        while (kParts[i] != part) ++i;
        return i;
    }

    TForecastMaking fMake;
    mutable std::mutex fMutex;
    mutable std::array<std::optional<TVariable>, 3> fWaiting;  // made, not yet read
};

}  // namespace

void DeferForecast(TDataSerie& forecast, TForecastMaking make) {
    const auto made = std::make_shared<const TDeferredForecast>(std::move(make));
    // Lower and Upper are deferred only when the forecast has limits at the time of the call.
    const bool limits = forecast.Lower.Count() > 0;
    for (TVariable TDataSerie::*part : kParts)
        if (part == &TDataSerie::Values || limits)
            (forecast.*part).Defer([made, part] { return made->Take(part); });
}

}  // namespace qv
