# Expected values of the seasonal decomposition tests, computed once with R
# (4.x, base and stats only) and pasted into tests/series/seasonal_reference.h.
# Run from the repository root: Rscript tests/series/reference/seasonal_reference.R
#
# Trends: the moving averages are decompose()$trend (centred 2x(s) average for
# an even s, the plain average of 3 for s = 3); the linear and quadratic trends
# are the fitted values of lm() on the positions 1 ... n. Factors: the mean of
# the detrended values (x - trend or x / trend) of each season over the points
# where the trend exists; the multiplicative factors are these means over
# their average, which is decompose()$figure; the additive factors are the
# means themselves, and decompose()$figure is kept beside them (it is the
# means minus their average). Adjusted, model and irregular values follow
# from the factors.
options(digits = 17)
num <- function(v) paste(ifelse(is.na(v), "N", sprintf("%.17g", v)), collapse = ", ")
out <- character()
emit <- function(...) out <<- c(out, paste0(...))

sales <- read.table("data/samples/monthly_sales.txt", sep = ";", header = TRUE)$Sales
quarterly <- c(41.2, 55.8, 63.1, 47.9, 44.0, 59.6, 67.4, 50.2, 47.5, 62.1, 71.8, 53.6,
               50.3, 66.0, 75.2, 56.9, 53.1, 69.7, 79.9, 60.4)

# One model of x (a ts of frequency s) around the trend.
model <- function(name, x, trend, type, figure) {
  s <- frequency(x)
  season <- cycle(x)
  detrended <- if (type == "additive") x - trend else x / trend
  m <- tapply(detrended, season, mean, na.rm = TRUE)
  factors <- if (type == "additive") m else m / mean(m)
  f <- factors[season]
  if (type == "additive") {
    adjusted <- x - f; modelValues <- trend + f; random <- x - trend - f
    stopifnot(is.null(figure) || isTRUE(all.equal(as.numeric(m - mean(m)), figure)))
  } else {
    adjusted <- x / f; modelValues <- trend * f; random <- x / modelValues
    stopifnot(is.null(figure) || isTRUE(all.equal(as.numeric(factors), figure)))
  }
  emit("inline const TSeasonalReference ", name, " = {")
  emit("    ", if (type == "additive") "true" else "false", ",")
  emit("    {", num(as.numeric(trend)), "},")
  emit("    {", num(as.numeric(detrended)), "},")
  emit("    {", num(as.numeric(factors)), "},")
  emit("    {", if (is.null(figure)) "" else num(figure), "},")
  emit("    {", num(as.numeric(adjusted)), "},")
  emit("    {", num(as.numeric(modelValues)), "},")
  emit("    {", num(as.numeric(random)), "}};")
}

decomposed <- function(name, x, type) {
  d <- decompose(x, type = type)
  model(name, x, d$trend, type, as.numeric(d$figure))
}

regression <- function(name, x, degree, type) {
  t <- seq_along(x)
  trend <- if (degree == 1) fitted(lm(x ~ t)) else fitted(lm(x ~ t + I(t^2)))
  model(name, x, ts(trend, frequency = frequency(x)), type, NULL)
}

emit("inline const std::vector<double> kSales = {", num(sales), "};")
emit("inline const std::vector<double> kQuarterly = {", num(quarterly), "};")
x12 <- ts(sales, frequency = 12)
decomposed("kSalesMovingAdditive", x12, "additive")
decomposed("kSalesMovingMultiplicative", x12, "multiplicative")
regression("kSalesLinearAdditive", x12, 1, "additive")
regression("kSalesLinearMultiplicative", x12, 1, "multiplicative")
regression("kSalesQuadraticAdditive", x12, 2, "additive")
regression("kSalesQuadraticMultiplicative", x12, 2, "multiplicative")
x4 <- ts(quarterly, frequency = 4)
decomposed("kQuarterlyMovingAdditive", x4, "additive")
decomposed("kQuarterlyMovingMultiplicative", x4, "multiplicative")
x3 <- ts(sales[1:24], frequency = 3)
decomposed("kMonthInQuarterMovingAdditive", x3, "additive")
decomposed("kMonthInQuarterMovingMultiplicative", x3, "multiplicative")
cat(out, sep = "\n")
