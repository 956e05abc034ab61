# Standard errors of ARIMA coefficients from R's arima (stats), for the
# numerical-Hessian standard errors of the ARIMA report.
# Run from the repository root: Rscript tests/stat/reference/arima_inference.R
# and paste the coefficients and standard errors into
# tests/stat/arima_inference_test.cpp (the series are those of
# tests/stat/forecast_reference.h).
cases <- list(
  list(name = "LakeHuron", y = LakeHuron, order = c(1, 0, 1), seasonal = c(0, 0, 0), mean = TRUE),
  list(name = "USAccDeaths", y = USAccDeaths, order = c(0, 1, 1), seasonal = c(0, 1, 1), mean = FALSE),
  list(name = "WWWusage", y = WWWusage, order = c(1, 1, 1), seasonal = c(0, 0, 0), mean = FALSE))
for (c in cases) {
  fit <- arima(c$y, order = c$order, seasonal = list(order = c$seasonal, period = frequency(c$y)),
               include.mean = c$mean, method = "ML")
  cat(sprintf("// %s: ARIMA(%s)(%s)[%d]\n", c$name, paste(c$order, collapse = ","),
              paste(c$seasonal, collapse = ","), frequency(c$y)))
  cat(sprintf("{\"%s\", ..., {%s}, {%s}},\n", c$name,
              paste(sprintf("%.17g", coef(fit)), collapse = ", "),
              paste(sprintf("%.17g", sqrt(diag(fit$var.coef))), collapse = ", ")))
}
