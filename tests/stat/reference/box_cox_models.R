# The estimated models fitted on the Box-Cox scale, for the Box-Cox test of
# tests/series/estimated_models_test.cpp: lambda by Guerrero's method, the
# automatic ETS (additive forms only on the transformed scale, as ets() does
# when given lambda) and the automatic ARIMA, forecast 6 steps with 95 %
# intervals taken back to the original scale (median forecasts, no bias
# adjustment). Run from the repository root:
#   Rscript tests/stat/reference/box_cox_models.R
suppressPackageStartupMessages(library(forecast))
y <- USAccDeaths
lambda <- BoxCox.lambda(y, method = "guerrero")
e <- ets(y, lambda = lambda)
a <- auto.arima(y, lambda = lambda)
show <- function(label, fit) {
  f <- forecast(fit, h = 6, level = 95)
  cat(sprintf("// %s\n", label))
  cat(sprintf("{%s},\n{%s},\n{%s},\n", paste(sprintf("%.10g", f$mean), collapse = ", "),
              paste(sprintf("%.10g", f$lower), collapse = ", "),
              paste(sprintf("%.10g", f$upper), collapse = ", ")))
}
cat(sprintf("// lambda %.12g\n", lambda))
cat(sprintf("// ets %s, arima %s\n", e$method, as.character(a)))
show("ets", e)
show("arima", a)
