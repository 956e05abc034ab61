# The hold-out benchmark's series and R's side of it.
#
# Writes each series of R's datasets package (R Core Team, "datasets", the
# data sets shipped with R; wineind and woolyrnq come with the forecast
# package) as bench/forecast/data/<name>.txt, one value per
# line after a "Value" title, and bench/forecast/r_results.csv: for each
# series, the last h values held out (12 monthly, 8 quarterly, 10 yearly or
# non-seasonal), forecast::ets and forecast::auto.arima fitted on the rest
# with their defaults, the MASE of their forecasts (scaled by the in-sample
# naive forecast, seasonal for monthly and quarterly data, as
# forecast::accuracy does) and the share of held-out values inside their
# 95 % prediction intervals.
#
# Run from the repository root: Rscript bench/forecast/reference.R
suppressPackageStartupMessages(library(forecast))
series <- list(
  AirPassengers = AirPassengers, nottem = nottem, USAccDeaths = USAccDeaths,
  ldeaths = ldeaths, fdeaths = fdeaths, UKDriverDeaths = UKDriverDeaths, co2 = co2,
  JohnsonJohnson = JohnsonJohnson, UKgas = UKgas, austres = austres,
  Nile = Nile, lynx = lynx, LakeHuron = LakeHuron, sunspot.year = sunspot.year,
  discoveries = discoveries, WWWusage = WWWusage,
  mdeaths = mdeaths, SeatbeltsFront = Seatbelts[, "front"], SeatbeltsRear = Seatbelts[, "rear"],
  DriversKilled = Seatbelts[, "DriversKilled"], wineind = wineind, woolyrnq = woolyrnq,
  freeny.y = freeny.y, BJsales = BJsales, nhtemp = nhtemp, lh = lh)
horizon <- function(x) if (frequency(x) == 12) 12 else if (frequency(x) == 4) 8 else 10

rows <- list()
for (name in names(series)) {
  x <- series[[name]]
  writeLines(c("Value", format(as.numeric(x), digits = 15, trim = TRUE)),
             file.path("bench/forecast/data", paste0(name, ".txt")))
  h <- horizon(x)
  n <- length(x)
  train <- subset(x, end = n - h)
  test <- as.numeric(subset(x, start = n - h + 1))
  m <- frequency(x)
  scale <- mean(abs(diff(as.numeric(train), lag = if (m > 1) m else 1)))
  measure <- function(fc) {
    c(mase = mean(abs(test - fc$mean)) / scale,
      coverage = mean(test >= fc$lower[, "95%"] & test <= fc$upper[, "95%"]))
  }
  e <- measure(forecast(ets(train), h = h, level = 95))
  a <- measure(forecast(auto.arima(train), h = h, level = 95))
  rows[[name]] <- data.frame(series = name, frequency = m, start = start(x)[2], n = n, h = h,
                             ets_mase = e[["mase"]], ets_coverage = e[["coverage"]],
                             arima_mase = a[["mase"]], arima_coverage = a[["coverage"]])
}
result <- do.call(rbind, rows)
write.csv(result, "bench/forecast/r_results.csv", row.names = FALSE)
print(result, digits = 4)
cat(sprintf("mean MASE: ets %.4f, auto.arima %.4f; mean 95%% coverage: ets %.3f, auto.arima %.3f\n",
            mean(result$ets_mase), mean(result$arima_mase),
            mean(result$ets_coverage), mean(result$arima_coverage)))
