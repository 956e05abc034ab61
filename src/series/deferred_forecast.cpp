#include "series/deferred_forecast.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "series/data_serie.h"

namespace qv {
namespace {

class TDeferredForecast {
  public:
    explicit TDeferredForecast(TForecastMaking make) : fMake(std::move(make)) {}

    TVariable Values() const {
        TDataSerie made(nullptr);
        fMake(made, false);
        return std::move(made.Values);
    }

    TVariable Limit(TVariable TDataSerie::*limit) const {
        const bool lower = limit == &TDataSerie::Lower;
        const std::lock_guard lock(fMutex);
        std::optional<TVariable>& waiting = lower ? fLower : fUpper;
        if (waiting) {
            TVariable taken = std::move(*waiting);
            waiting.reset();
            return taken;
        }
        TDataSerie made(nullptr);
        fMake(made, true);
        (lower ? fUpper : fLower) = std::move(lower ? made.Upper : made.Lower);
        return std::move(made.*limit);
    }

  private:
    TForecastMaking fMake;
    mutable std::mutex fMutex;
    mutable std::optional<TVariable> fLower, fUpper;  // made, not yet read
};

}  // namespace

void DeferForecast(TDataSerie& forecast, TForecastMaking make) {
    const auto made = std::make_shared<const TDeferredForecast>(std::move(make));
    forecast.Values.Defer([made] { return made->Values(); });
    if (forecast.Lower.Count() == 0) return;
    forecast.Lower.Defer([made] { return made->Limit(&TDataSerie::Lower); });
    forecast.Upper.Defer([made] { return made->Limit(&TDataSerie::Upper); });
}

}  // namespace qv
