# Expected values of the exponential smoothing and Box-Jenkins tests, computed
# once with R (4.x, stats only) and copied into the test tables.
# Run: Rscript smoothing_reference.R
out <- function(name, v) cat(name, "= {", paste(sprintf("%.17g", v), collapse = ", "), "}\n")

# --- the test series ---
trend20 <- c(12.0, 13.5, 12.8, 14.9, 15.6, 15.1, 17.2, 18.0, 17.4, 19.3,
             20.1, 19.6, 21.8, 22.5, 21.9, 23.7, 24.8, 24.1, 26.0, 27.2)
quarters20 <- c(30, 42, 55, 36, 33, 46, 60, 39, 35, 50, 66, 42, 38, 54, 71, 45, 41, 58, 77, 49)
months30 <- c(112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118,
              115, 126, 141, 135, 125, 149, 170, 170, 158, 133, 114, 140,
              145, 150, 178, 163, 172, 178)
n20 <- length(trend20)

# --- simple smoothing: S_t = a*y_t + (1-a)*S_(t-1); R's level after each step ---
# HoltWinters without trend and season starts at t = 2 from l.start = S_1, so
# its level column at t + 1 is S_t and coefficient a is S_n.
simple_levels <- function(y, a, s1) {
  f <- HoltWinters(y, alpha = a, beta = FALSE, gamma = FALSE, l.start = s1)
  c(s1, as.numeric(f$fitted[, "level"])[-1], f$coefficients[["a"]])
}
out("simple_y1_a03", simple_levels(trend20, 0.3, trend20[1]))
out("simple_mean_a07", simple_levels(trend20, 0.7, mean(trend20)))
out("simple_null_a05", simple_levels(trend20, 0.5, 0))   # S_1 = 0 stands for the null

# --- Brown's smoothing: S_t = a*y_(t-1) + (1-a)*S_(t-1), the one-step forecast ---
# One leading value that the filter never reads makes R's first forecast the S_1 given.
brown <- function(y, a, s1) {
  f <- HoltWinters(c(y[1], y), alpha = a, beta = FALSE, gamma = FALSE, l.start = s1)
  as.numeric(f$fitted[, "xhat"])[seq_along(y)]
}
out("brown_y1_a03", brown(trend20, 0.3, trend20[1]))
out("brown_mean_a06", brown(trend20, 0.6, mean(trend20)))

# --- double smoothing: S1 and S2 are simple smoothings with weight 1-a on the new value ---
double_smoothing <- function(y, a) {
  s1 <- simple_levels(y, 1 - a, y[1])
  s2 <- simple_levels(s1, 1 - a, y[1])
  c <- (1 - a) / a
  list(fitted = (2 + c) * s1 - (1 + c) * s2, level = 2 * s1[length(y)] - s2[length(y)],
       trend = c * (s1[length(y)] - s2[length(y)]))
}
d <- double_smoothing(trend20, 0.4)
out("double_a04", d$fitted); out("double_a04_level_trend", c(d$level, d$trend))

# --- Holt: level y_1, trend 0 at t = 1, first forecast for t = 2 ---
# HoltWinters with a trend starts at its third value: one leading value that
# is never read puts y_2 there, with l.start = y_1 and b.start = 0.
holt <- function(y, a, b) {
  f <- HoltWinters(c(y[1], y), alpha = a, beta = b, gamma = FALSE, l.start = y[1], b.start = 0)
  list(fitted = c(y[1], as.numeric(f$fitted[, "xhat"])),
       final = c(f$coefficients[["a"]], f$coefficients[["b"]]))
}
h <- holt(trend20, 0.5, 0.3)
out("holt_a05_b03", h$fitted); out("holt_a05_b03_level_trend", h$final)

# --- Holt-Winters, multiplicative: level y_1, trend 0, every starting index 1 ---
# R's seasonal filter starts at value s + 1 of its input: s - 1 leading values
# that are never read put y_2 there.
holt_winters <- function(y, s, a, b, g) {
  x <- ts(c(rep(y[1], s - 1), y), frequency = s)
  f <- HoltWinters(x, alpha = a, beta = b, gamma = g, seasonal = "multiplicative",
                   l.start = y[1], b.start = 0, s.start = rep(1, s))
  cf <- f$coefficients
  list(fitted = c(y[1], as.numeric(f$fitted[, "xhat"])),
       final = c(cf[["a"]], cf[["b"]]), factors = as.numeric(cf[-(1:2)]))
}
hw <- holt_winters(quarters20, 4, 0.3, 0.1, 0.5)
out("hw4_fitted", hw$fitted); out("hw4_level_trend", hw$final); out("hw4_factors", hw$factors)
hw <- holt_winters(months30, 12, 0.5, 0.3, 0.7)
out("hw12_fitted", hw$fitted); out("hw12_level_trend", hw$final); out("hw12_factors", hw$factors)

# --- Box-Jenkins ---
set.seed(20240610)
ar48 <- round(50 + arima.sim(list(ar = c(0.6, -0.3)), n = 48, sd = 2), 2)
out("ar48", ar48)
n <- length(ar48)

# Least squares with a constant over t = p+1 ... n (ar.ols without demeaning),
# checked against lm().
ar_coef <- function(y, p) {
  f <- ar.ols(y, aic = FALSE, order.max = p, demean = FALSE, intercept = TRUE)
  cf <- c(f$x.intercept, as.numeric(f$ar))
  X <- embed(y, p + 1)
  stopifnot(all.equal(cf, as.numeric(coef(lm(X[, 1] ~ X[, -1, drop = FALSE]))), tolerance = 1e-10))
  cf
}
ar_fitted <- function(y, cf) {
  p <- length(cf) - 1
  sapply(seq_along(y), function(t) if (t <= p) NA else cf[1] + sum(cf[-1] * y[t - (1:p)]))
}
for (p in 1:5) out(sprintf("ar%d_coef", p), ar_coef(ar48, p))
cf2 <- ar_coef(ar48, 2)
fit2 <- ar_fitted(ar48, cf2)
out("ar2_fitted", fit2)
e2 <- ar48 - fit2
sse <- sum(e2^2, na.rm = TRUE); k <- 3
out("ar2_criteria_sse_aic_bic", c(sse, n * log(sse / n) + 2 * k, n * log(sse / n) + k * log(n)))

# MA(q): the least squares of the differences u (u_1 = 0) on their past,
# coefficients taken as magnitudes, the mean as constant and start value.
u <- c(0, diff(ar48))
ma_coef <- function(q) { cf <- abs(ar_coef(u, q)); cf[1] <- mean(ar48); cf }
ma_fitted <- function(cf) {
  q <- length(cf) - 1
  sapply(seq_along(u), function(t) if (t <= q) NA else mean(ar48) + sum(cf[-1] * u[t - (1:q)]))
}
for (q in 1:5) out(sprintf("ma%d_coef", q), ma_coef(q))
out("ma3_fitted", ma_fitted(ma_coef(3)))

# ARMA(2,3): the AR(2) value plus the MA(3) coefficients on the AR(2) residuals (null as 0).
e2z <- ifelse(is.na(e2), 0, e2)
d3 <- ma_coef(3)
arma23 <- sapply(seq_along(ar48), function(t) if (t <= 3) NA else fit2[t] + sum(d3[-1] * e2z[t - (1:3)]))
out("arma23_fitted", arma23)

# Lagged correlations: Pearson's r of (y_(t-k), y_t); partial autocorrelations
# from them by acf2AR (its k-th row ends with the partial autocorrelation of lag k).
lagged <- function(y, K) sapply(1:K, function(k) cor(y[1:(length(y) - k)], y[(k + 1):length(y)]))
pacf_of <- function(r) { m <- acf2AR(c(1, r)); diag(m) }
r <- lagged(ar48, 10)
out("ar48_r", r); out("ar48_pacf", pacf_of(r))
# Bartlett's limits as R's plot.acf(ci.type = "ma") draws them, with 1.96 and N = 48.
out("ar48_acf_limits", pmin(1, 1.96 * sqrt(cumsum(c(1, 2 * r[-10]^2)) / n)))
# The residual ACF of AR(2): its residuals start at t = 3.
er <- e2[3:n]
out("ar2_residual_r", lagged(er, 10))
out("ar2_residual_pacf", pacf_of(lagged(er, 10)))
