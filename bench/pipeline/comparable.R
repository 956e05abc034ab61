# The comparable analysis in R, run by bench/pipeline/run beside the program on the
# same generated file: descriptive statistics, normality tests, differences and
# transforms, moving averages and running medians, HoltWinters (simple, Holt,
# additive and multiplicative), polynomial, exponential and power trends,
# ACF/PACF, AR(1-5), MA(1-5) and ARMA(1,1) by conditional sum of squares, the
# additive and the multiplicative classical decomposition, accuracy measures and
# forecasts of every model. Optional: nothing is built or tested with R.
# Usage: Rscript comparable.R FILE   (the bench's "Index;Period;Value" file)
args <- commandArgs(trailingOnly = TRUE)
started <- proc.time()[["elapsed"]]
d <- read.table(args[1], sep = ";", header = TRUE, colClasses = c("integer", "character", "numeric"))
y <- ts(d$Value, frequency = 12)
n <- length(y)
h <- 12
accuracy_of <- function(fitted) {
  e <- y - fitted
  c(me = mean(e, na.rm = TRUE), mae = mean(abs(e), na.rm = TRUE),
    mse = mean(e^2, na.rm = TRUE), mape = mean(abs(e / y), na.rm = TRUE) * 100)
}
results <- list()
# Descriptive statistics and normality.
results$describe <- c(mean(y), median(y), var(y), sd(y), min(y), max(y), quantile(y, c(.25, .75)),
                      mean((y - mean(y))^3) / sd(y)^3, mean((y - mean(y))^4) / sd(y)^4 - 3)
results$shapiro <- shapiro.test(y[seq_len(min(n, 5000))])$p.value
results$ks <- suppressWarnings(ks.test(as.numeric(y), "pnorm", mean(y), sd(y)))$p.value
# Differences and transforms.
results$diffs <- list(diff(y), diff(y, 2), diff(y, lag = 12), diff(diff(y, lag = 12)))
results$transforms <- list(log(y), sqrt(y), 1 / y, cumsum(y))
# Moving averages and running medians.
results$moving <- lapply(c(3, 5, 7, 9, 12), function(k) stats::filter(y, rep(1 / k, k)))
results$medians <- lapply(c(3, 5, 7, 9), function(k) runmed(y, k))
# Exponential smoothing.
hw <- list(simple = HoltWinters(y, beta = FALSE, gamma = FALSE),
           holt = suppressWarnings(HoltWinters(y, gamma = FALSE)),
           additive = HoltWinters(y),
           multiplicative = HoltWinters(y, seasonal = "multiplicative"))
results$hw <- lapply(hw, function(m) list(predict(m, h), accuracy_of(c(rep(NA, n - nrow(m$fitted)), m$fitted[, 1]))))
# Trends.
t <- seq_len(n)
trends <- list(lm(y ~ t), lm(y ~ t + I(t^2)), lm(y ~ t + I(t^2) + I(t^3)),
               lm(log(y) ~ t), lm(log(y) ~ log(t)))
results$trends <- lapply(trends, function(m) list(summary(m)$r.squared, predict(m, data.frame(t = n + 1:h))))
# Autocorrelation and Box-Jenkins models.
results$acf <- acf(y, lag.max = 48, plot = FALSE)$acf
results$pacf <- pacf(y, lag.max = 48, plot = FALSE)$acf
models <- c(lapply(1:5, function(p) c(p, 0, 0)), lapply(1:5, function(q) c(0, 0, q)), list(c(1, 0, 1)))
# A model whose Hessian is singular at the optimum is reported and left out.
results$arima <- lapply(models, function(o) tryCatch({
  m <- arima(y, order = o, method = "CSS")
  list(coef(m), predict(m, h)$pred, accuracy_of(y - residuals(m)))
}, error = function(e) conditionMessage(e)))
# Classical decompositions and the seasonally adjusted series.
dec <- list(decompose(y, "additive"), decompose(y, "multiplicative"))
results$adjusted <- list(y - dec[[1]]$seasonal, y / dec[[2]]$seasonal)
elapsed <- proc.time()[["elapsed"]] - started
cat(sprintf("R comparable analysis of %d values: %.3f s\n", n, elapsed))
