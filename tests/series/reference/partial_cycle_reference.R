# Expected values of the partial-cycle seasonal tests, computed once with R
# (4.x, base, stats and datasets only) and pasted into
# tests/series/partial_cycle_reference.h.
# Run from the repository root: Rscript tests/series/reference/partial_cycle_reference.R
#
# Two series whose first and last cycles are partial: the Nottingham monthly
# temperatures from June 1920 to April 1924 (47 months) and the UK quarterly
# gas consumption from the third quarter of 1960 to the second of 1965 (20
# quarters). decompose() gives the classical decomposition around the centred
# moving average: per point the trend, the seasonal component and the random
# part, additive and multiplicative. The constant model's index of a point is
# the mean of its season's values over the mean of all values.
options(digits = 17)
num <- function(v) paste(ifelse(is.na(v), "N", sprintf("%.17g", v)), collapse = ", ")
out <- character()
emit <- function(...) out <<- c(out, paste0(...))

series <- function(name, x) {
  a <- decompose(x, type = "additive")
  m <- decompose(x, type = "multiplicative")
  index <- (tapply(x, cycle(x), mean) / mean(x))[cycle(x)]
  emit("inline const TPartialCycleReference ", name, " = {")
  emit("    ", frequency(x), ", ", cycle(x)[1], ",")
  emit("    {", num(as.numeric(x)), "},")
  emit("    {", num(as.numeric(a$trend)), "},")
  emit("    {", num(as.numeric(a$seasonal)), "},")
  emit("    {", num(as.numeric(a$random)), "},")
  emit("    {", num(as.numeric(m$seasonal)), "},")
  emit("    {", num(as.numeric(m$random)), "},")
  emit("    {", num(as.numeric(index)), "}};")
}

series("kNottemFromJune", window(nottem, start = c(1920, 6), end = c(1924, 4)))
series("kGasFromThirdQuarter", window(UKgas, start = c(1960, 3), end = c(1965, 2)))
cat(out, sep = "\n")
