# Reference values of the inference tests: written by R (stats, tseries,
# forecast) into ../inference_reference.h. Run from this folder:
#   Rscript inference_reference.R
suppressMessages({library(tseries); library(forecast)})
out <- file("../inference_reference.h", "w")
w <- function(...) cat(..., file = out, sep = "")
num <- function(v) paste(sprintf("%.17g", v), collapse = ", ")
vec <- function(name, v) w("inline const std::vector<double> ", name, " = {", num(v), "};\n")
val <- function(name, v) w("inline constexpr double ", name, " = ", sprintf("%.17g", v), ";\n")

w("#pragma once\n\n// Written by reference/inference_reference.R; do not edit.\n\n",
  "#include <vector>\n\nnamespace qv::reference {\n\n")

# The series: Nile (100 yearly values), AirPassengers (144 monthly), lh (48),
# and 60 values of white noise.
set.seed(20261213); noise <- round(rnorm(60, 10, 2), 3)
vec("kNile", as.numeric(Nile)); vec("kAirPassengers", as.numeric(AirPassengers))
vec("kLh", as.numeric(lh)); vec("kNoise60", noise)

# Distribution functions.
w("\n// qnorm(p), pchisq(x, df, lower = FALSE), 2 * pt(-|t|, df)\n")
p <- c(1e-10, 0.001, 0.02425, 0.3, 0.5, 0.8, 0.975, 0.999999)
vec("kQuantileP", p); vec("kQuantile", qnorm(p))
cx <- c(0.5, 3, 12.7, 40, 85.2); cdf <- c(1, 4, 10, 23, 60)
vec("kChiX", cx); vec("kChiDf", cdf); vec("kChiTail", pchisq(cx, cdf, lower.tail = FALSE))
tt <- c(0.1, 1.5, -2.2, 4, 12); tdf <- c(3, 10, 27, 5, 100)
vec("kTT", tt); vec("kTDf", tdf); vec("kTTail", 2 * pt(-abs(tt), tdf))

# Ljung-Box: Box.test(x, lag, type = "Ljung-Box", fitdf).
w("\n// Box.test(..., type = \"Ljung-Box\"): Q, p-value\n")
lb <- function(name, x, lag, fitdf) {
  b <- Box.test(x, lag = lag, type = "Ljung-Box", fitdf = fitdf)
  vec(name, c(b$statistic, b$p.value))
}
lb("kLjungBoxNile10", Nile, 10, 0)
lb("kLjungBoxNoise12Fit2", noise, 12, 2)
lb("kLjungBoxAirResid24Fit1", residuals(lm(AirPassengers ~ time(AirPassengers))), 24, 1)

# ADF (tseries::adf.test, default k) and KPSS (tseries::kpss.test, lshort).
w("\n// adf.test / kpss.test: statistic, lag order, p-value\n")
unit <- function(name, t) vec(name, c(t$statistic, t$parameter, t$p.value))
suppressWarnings({
  unit("kAdfNile", adf.test(Nile)); unit("kAdfAir", adf.test(AirPassengers))
  unit("kAdfNoise", adf.test(noise)); unit("kAdfLh", adf.test(lh))
  unit("kKpssLevelNile", kpss.test(Nile, null = "Level"))
  unit("kKpssTrendNile", kpss.test(Nile, null = "Trend"))
  unit("kKpssLevelAir", kpss.test(AirPassengers, null = "Level"))
  unit("kKpssTrendLh", kpss.test(lh, null = "Trend"))
  unit("kKpssLevelNoise", kpss.test(noise, null = "Level"))
})

# Shapiro-Wilk (Royston): W, p-value.
w("\n// shapiro.test: W, p-value\n")
sw <- function(name, x) { s <- shapiro.test(x); vec(name, c(s$statistic, s$p.value)) }
sw("kShapiroNile", Nile); sw("kShapiroAir", AirPassengers); sw("kShapiroNoise", noise)
sw("kShapiroLh", lh); sw("kShapiroAir7", AirPassengers[1:7])

# Raw periodogram of the plain values: no taper, no detrending, no padding.
w("\n// R's raw periodogram of the plain values: no taper, no detrending, no padding\n")
# |DFT|² / n at the harmonics 1 … n/2 (equal to stats' raw estimate to 1e-15).
pg <- function(x) {
    x <- as.numeric(x)
    n <- length(x)
    (Mod(fft(x))^2 / n)[2:(floor(n / 2) + 1)]
}
vec("kPeriodogramLh", pg(lh)); vec("kPeriodogramNoise", pg(noise))

# Box-Cox with Guerrero's lambda.
w("\n// BoxCox.lambda(x, method = \"guerrero\"), BoxCox\n")
val("kLambdaAir", BoxCox.lambda(AirPassengers, method = "guerrero"))
val("kLambdaNile", BoxCox.lambda(Nile, method = "guerrero"))
val("kLambdaLhQuarterly", BoxCox.lambda(ts(lh, frequency = 4), method = "guerrero"))
val("kLambdaNoise", BoxCox.lambda(noise, method = "guerrero"))
vec("kBoxCoxAirFirst3", BoxCox(AirPassengers[1:3], BoxCox.lambda(AirPassengers, method = "guerrero")))

# The standard estimator's ACF and PACF (acf, pacf) of a trending serie, 10 lags.
w("\n// acf(x, 10)$acf[-1], pacf(x, 10)$acf of x_t = t + ((7t) mod 5) / 2, t = 1..30\n")
tr <- (1:30) + ((7 * (1:30)) %% 5) / 2
vec("kTrend30", tr)
vec("kTrend30Acf", acf(tr, lag.max = 10, plot = FALSE)$acf[-1])
vec("kTrend30Pacf", pacf(tr, lag.max = 10, plot = FALSE)$acf)

w("\n}  // namespace qv::reference\n")
close(out)
