# Expected values of the forecast tests, computed once with R (4.x, stats
# only) and written to tests/series/prediction_reference.h.
# Run from the repository root:
#   Rscript tests/series/reference/prediction_reference.R > tests/series/prediction_reference.h
#
# Regression forecasts: predict() of lm() at the forecast X values (the
# exponential curve as exp of the log-linear fit).
num <- function(v) paste(ifelse(is.na(v), "N", sprintf("%.17g", v)), collapse = ", ")
vec <- function(name, v, comment = NULL) {
  if (!is.null(comment)) cat("// ", comment, "\n", sep = "")
  cat(paste0("inline const std::vector<double> ", name, " = {"), "\n", sep = "")
  cat(strwrap(num(v), width = 96, prefix = "    "), sep = "\n")
  cat("};\n")
}
cat("#pragma once\n\n// Expected values from R, written by reference/prediction_reference.R (see\n",
    "// there which R function gave which table).\n\n#include <vector>\n\n",
    "namespace qv::reference {\n\n// clang-format off\n", sep = "")

y12 <- c(20.4, 22.1, 21.7, 24.9, 26.3, 25.8, 28.6, 30.2, 29.7, 32.8, 34.1, 33.9)
x <- 1:12
f <- 13:25  # the forecast range of unit steps: one step per value, and one more
vec("kY12", y12)
vec("kLinearForecast", c(fitted(lm(y12 ~ x))[12], predict(lm(y12 ~ x), data.frame(x = f))),
    "The anchor (the fitted value at x = 12), then the curve at x = 13 ... 25.")
q <- lm(y12 ~ x + I(x^2))
vec("kQuadraticForecast", c(fitted(q)[12], predict(q, data.frame(x = f))))
e <- lm(log(y12) ~ x)
vec("kExponentialForecast", exp(c(fitted(e)[12], predict(e, data.frame(x = f)))))

cat("// clang-format on\n\n}  // namespace qv::reference\n")
