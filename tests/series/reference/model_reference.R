# Expected values of the model quality, forecast and report tests, computed
# once with R (4.x, stats only) and written to tests/series/model_reference.h.
# Run from the repository root:
#   Rscript tests/series/reference/model_reference.R > tests/series/model_reference.h
#
# Criteria of the straight line and the parabola: lm(), with AIC and BIC from
# extractAIC() (n·log(SSE/n) + k·edf), SEE from summary()$sigma, R² from
# summary()$r.squared. Regression forecasts: predict() of lm() at the forecast
# X values (the exponential curve as exp of the log-linear fit). Smoothing
# forecasts: predict() of HoltWinters() started as the smoothing stage starts
# (first level y_1, first trend 0, first seasonal indices 1). AR forecast:
# predict() of ar.ols() (with a constant, not demeaned) continued from the data.
num <- function(v) paste(ifelse(is.na(v), "kModelN", sprintf("%.17g", v)), collapse = ", ")
vec <- function(name, v, comment = NULL) {
  if (!is.null(comment)) cat("// ", comment, "\n", sep = "")
  cat(paste0("inline const std::vector<double> ", name, " = {"), "\n", sep = "")
  cat(strwrap(num(v), width = 96, prefix = "    "), sep = "\n")
  cat("};\n")
}
cat("#pragma once\n\n// Expected values from R, written by reference/model_reference.R (see\n",
    "// there which R function gave which table). kModelN marks a missing value.\n\n",
    "#include <limits>\n#include <vector>\n\n",
    "namespace qv::reference {\n\n",
    "inline constexpr double kModelN = std::numeric_limits<double>::quiet_NaN();\n\n",
    "// clang-format off\n", sep = "")

y12 <- c(20.4, 22.1, 21.7, 24.9, 26.3, 25.8, 28.6, 30.2, 29.7, 32.8, 34.1, 33.9)
x <- 1:12
n <- length(y12)
vec("kY12", y12)

# --- criteria -----------------------------------------------------------------
criteria <- function(fit, k) {
  e <- resid(fit); f <- fitted(fit); sse <- sum(e^2)
  aic <- extractAIC(fit)
  stopifnot(aic[1] == k)
  aic <- aic[2]
  bic <- extractAIC(fit, k = log(n))[2]
  theil <- sqrt(sse / n) / (sqrt(sum(y12^2) / n) + sqrt(sum(f^2) / n))
  c(sse, mean(e), sse / n, sqrt(sse / n), mean(abs(e)), mean(e / y12), mean(abs(e / y12)),
    if (k == 2) summary(fit)$sigma else NA, summary(fit)$r.squared, theil, aic,
    aic + 2 * k * (k + 1) / (n - k - 1), bic, sum(diff(e)^2) / sse)
}
line <- lm(y12 ~ x)
parabola <- lm(y12 ~ x + I(x^2))
vec("kLinearCriteria", criteria(line, 2),
    "SSE, ME, MSE, RMSE, MAE, MPE, MAPE, SEE, R2, Theil, AIC, AICc, BIC, Durbin-Watson.")
vec("kQuadraticCriteria", criteria(parabola, 3))
vec("kLinearCoefficients", rev(coef(line)), "Slope, intercept.")

# --- regression forecasts -----------------------------------------------------
f <- 13:25  # the forecast range of unit steps: one step per value, and one more
vec("kLinearForecast", c(fitted(line)[12], predict(line, data.frame(x = f))),
    "The anchor (the fitted value at x = 12), then the curve at x = 13 ... 25.")
vec("kQuadraticForecast", c(fitted(parabola)[12], predict(parabola, data.frame(x = f))))
e <- lm(log(y12) ~ x)
vec("kExponentialForecast", exp(c(fitted(e)[12], predict(e, data.frame(x = f)))))

# --- smoothing forecasts ------------------------------------------------------
trend20 <- c(12.0, 13.5, 12.8, 14.9, 15.6, 15.1, 17.2, 18.0, 17.4, 19.3,
             20.1, 19.6, 21.8, 22.5, 21.9, 23.7, 24.8, 24.1, 26.0, 27.2)
quarters20 <- c(30, 42, 55, 36, 33, 46, 60, 39, 35, 50, 66, 42, 38, 54, 71, 45, 41, 58, 77, 49)
vec("kTrend20", trend20)
vec("kQuarters20", quarters20)
# Simple smoothing from S_1 = y_1, alpha 0.3: its forecast is the last level.
s <- HoltWinters(trend20, alpha = 0.3, beta = FALSE, gamma = FALSE, l.start = trend20[1])
vec("kSimpleForecast", predict(s, n.ahead = 1), "Simple smoothing, alpha 0.3: the forecast.")
# Holt from level y_1 and trend 0 (one leading value that is never read puts
# y_2 at the first step), alpha 0.5, beta 0.3; 21 steps.
h <- HoltWinters(c(trend20[1], trend20), alpha = 0.5, beta = 0.3, gamma = FALSE,
                 l.start = trend20[1], b.start = 0)
vec("kHoltForecast", predict(h, n.ahead = 21), "Holt, alpha 0.5, beta 0.3: 21 steps.")
# Holt-Winters, multiplicative, s = 4, alpha 0.3, beta 0.1, gamma 0.5 (s - 1
# leading values that are never read put y_2 at the first step); one period.
xq <- ts(c(rep(quarters20[1], 3), quarters20), frequency = 4)
hw <- HoltWinters(xq, alpha = 0.3, beta = 0.1, gamma = 0.5, seasonal = "multiplicative",
                  l.start = quarters20[1], b.start = 0, s.start = rep(1, 4))
vec("kHoltWintersForecast", predict(hw, n.ahead = 4),
    "Holt-Winters, alpha 0.3, beta 0.1, gamma 0.5: one period of 4 steps.")

# --- AR forecast --------------------------------------------------------------
set.seed(20240610)
ar48 <- round(50 + arima.sim(list(ar = c(0.6, -0.3)), n = 48, sd = 2), 2)
a <- ar.ols(ar48, aic = FALSE, order.max = 2, demean = FALSE, intercept = TRUE)
p <- predict(a, newdata = ar48, n.ahead = 49)$pred
# The same recursion written out: each forecast continues the data and the
# forecasts before it.
h <- as.numeric(ar48)
for (j in 1:49) h <- c(h, a$x.intercept + sum(a$ar * h[length(h) - (1:2) + 1]))
stopifnot(isTRUE(all.equal(as.numeric(p), h[-(1:48)])))
vec("kAr2Forecast", p, "AR(2) of kAr48: 49 steps.")

cat("// clang-format on\n\n}  // namespace qv::reference\n")
