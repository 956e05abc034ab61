# Expected values of the derived-series and trend-regression tests, computed
# once with R (4.x, base and stats only) and pasted into
# tests/series/derived_series_reference.h. Run: Rscript derived_series_reference.R
#
# Moving averages: stats::filter with the window weights (a missing value read
# as 0); running medians: runmed(endrule = "keep") with the end values taken
# from the data; differences: diff(); cumulative sums: cumsum(); polynomial,
# exponential and power trends: the fitted values of lm(); the modified
# exponential, Gompertz and logistic trends: the method of three partial sums
# written out below, with t = 1 at the first value kept.
options(digits=17)
num <- function(v) paste(ifelse(is.na(v), "N", sprintf("%.17g", v)), collapse=", ")
out <- character()
emit <- function(...) out <<- c(out, paste0(...))
y <- c(12.1, 13.4, 11.8, 14.9, 16.2, 15.1, 17.8, 19.3, 18.6, 21.0, 22.4, 21.9, 24.7, 26.1, 25.3)
yn <- y; yn[4] <- NA; yn[9] <- NA
for (nm in c("y", "yn")) {
  v <- get(nm); z <- v; z[is.na(z)] <- 0; n <- length(v)
  emit("inline const TReferenceSet k", toupper(nm), "Smoothing = {")
  emit("    {", num(v), "},")
  emit("    {")
  for (m in c(3,5,7,9,11)) emit("        {19, ", m, ", {", num(stats::filter(z, rep(1,m)/m, sides=2)), "}},")
  for (m in c(4,6,8,10,12)) { h <- m/2; emit("        {57, ", m, ", {", num(stats::filter(z, c(1, rep(2, 2*h-1), 1)/(4*h), sides=2)), "}},") }
  for (m in c(3,5,7,9)) { h <- (m-1)/2; r <- runmed(z, m, endrule="keep"); r[1:h] <- v[1:h]; r[(n-h+1):n] <- v[(n-h+1):n]; emit("        {48, ", m, ", {", num(r), "}},") }
  emit("        {13, 0, {", num(c(NA, diff(v))), "}},")
  emit("        {14, 0, {", num(c(NA, NA, diff(v, differences=2))), "}},")
  emit("        {15, 0, {", num(c(NA, NA, NA, diff(v, differences=3))), "}},")
  emit("        {16, 0, {", num(c(NA, v[-1]/v[-n])), "}},")
  emit("        {17, 0, {", num(c(NA, (v[-1]/v[-n]-1)*100)), "}},")
  emit("        {12, 0, {", num(cumsum(z)), "}},")
  emit("    }};")
}
x <- 1990:2005
y <- c(6.2, 7.9, 9.1, 11.8, 14.0, 17.3, 20.1, 23.9, 27.2, 30.8, 33.1, 36.0, 37.9, 39.6, 40.8, 41.7)
n <- length(x)
threesums <- function(z) {
  r <- n %% 3; m <- (n - r) %/% 3; zz <- z[(r+1):n]
  s <- c(sum(zz[1:m]), sum(zz[(m+1):(2*m)]), sum(zz[(2*m+1):(3*m)]))
  b <- ((s[3]-s[2])/(s[2]-s[1]))^(1/m)
  a <- (b-1)*(s[2]-s[1])/(b*(b^m-1)^2)
  g <- (s[1] - a*b*(b^m-1)/(b-1))/m
  list(a=a, b=b, g=g, t=(1:n) - r)
}
emit("inline const TReferenceSet kTrends = {")
emit("    {", num(y), "},")
emit("    {")
for (d in 0:5) {
  f <- if (d == 0) fitted(lm(y ~ 1)) else fitted(lm(y ~ poly(x - 1997.5, d, raw=TRUE)))
  emit("        {38, ", d, ", {", num(f), "}},")
}
emit("        {22, 0, {", num(exp(fitted(lm(log(y) ~ x)))), "}},")
f <- threesums(y); emit("        {64, 0, {", num(f$g + f$a * f$b^f$t), "}},")
f <- threesums(log(y)); emit("        {31, 0, {", num(exp(f$g) * exp(f$a)^(f$b^f$t)), "}},")
f <- threesums(1/y); K <- 1/f$g; A <- f$a*K; emit("        {32, 0, {", num(K/(1 + A*f$b^f$t)), "}},")
emit("    }};")
# The power curve A * x^B on the years needs A = exp(-1959): it is tried on the
# positions 1 ... 16 instead.
i <- 1:n
emit("inline const TReferenceSet kPowerOnPositions = {")
emit("    {", num(y), "},")
emit("    {{27, 0, {", num(exp(fitted(lm(log(y) ~ log(i))))), "}}}};")
cat(out, sep = "\n")
