# The comparison figure for smoothing_bench.cpp: R's HoltWinters() fitting the
# simple, Holt's and the multiplicative Holt-Winters model (parameters
# optimised, as a user would call it) on the same 100,000 values.
# Optional; R is not needed to build or test. Run: Rscript holtwinters_reference.R
n <- 100000
u <- numeric(n); x <- 1
for (i in 1:n) { x <- (48271 * x) %% 2147483647; u[i] <- x / 2147483647 }
t <- 1:n
y <- ts(100 + 0.0005 * t + 10 * sin(2 * pi * t / 12) + 6 * (u - 0.5), frequency = 12)
runs <- t(sapply(1:5, function(r) {
  s <- system.time({
    HoltWinters(y, beta = FALSE, gamma = FALSE)
    suppressWarnings(HoltWinters(y, gamma = FALSE))
    HoltWinters(y, seasonal = "multiplicative")
  })
  c(elapsed = s[["elapsed"]], cpu = s[["user.self"]] + s[["sys.self"]])
}))
print(runs)
cat("median elapsed", median(runs[, "elapsed"]), "s, median cpu", median(runs[, "cpu"]), "s\n")
