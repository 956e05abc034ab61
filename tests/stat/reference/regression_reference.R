# Expected values of the matrix, regression, fit-measure and partial
# autocorrelation tests, computed once with R (4.x, base and stats only) and
# copied into the test tables. Run: Rscript regression_reference.R
out <- function(name, v) cat(name, "=", paste(sprintf("%.17g", v), collapse = ", "), "\n")

# --- matrices: det() and solve() ---
m3 <- matrix(c(2, -1, 0.5, 1.5, 3, -2, 0.25, 4, 1), 3, byrow = TRUE)
m4 <- matrix(c(4, 1, 2, 0.5, 1, 5, -1, 2, 2, -1, 6, 1, 0.5, 2, 1, 3), 4, byrow = TRUE)
m5 <- matrix(c(3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4, 6, 2, 6, 4, 3), 5, byrow = TRUE)
out("det3", det(m3)); out("inv3", t(solve(m3)))
out("det4", det(m4)); out("inv4", t(solve(m4)))
out("det5", det(m5)); out("inv5", t(solve(m5)))
out("solve4", solve(m4, c(1, 2, 3, 4)))

# --- multiple regression: lm() ---
x1 <- c(1.2, 2.3, 3.1, 4.8, 5.0, 6.7, 7.1, 8.4, 9.9, 10.2, 11.5, 12.3)
x2 <- c(5.5, 3.1, 4.4, 2.0, 6.6, 1.7, 3.9, 5.2, 2.8, 4.1, 6.0, 0.9)
x3 <- c(-1.0, 0.4, 2.2, -0.7, 1.5, 3.3, -2.1, 0.0, 1.1, -0.5, 2.7, 1.9)
ym <- c(10.3, 8.9, 14.1, 9.6, 21.0, 12.2, 11.7, 20.4, 16.9, 17.3, 29.1, 15.8)
out("mreg", coef(lm(ym ~ x1 + x2 + x3)))

# --- straight line on years: lm() ---
years20 <- 1990:2009
yl <- c(12.1, 13.4, 13.0, 14.8, 15.9, 15.2, 17.3, 18.1, 17.7, 19.6,
        20.2, 21.9, 21.1, 23.0, 24.4, 24.0, 25.8, 26.9, 26.1, 28.3)
out("lin_years", coef(lm(yl ~ years20)))
out("lin_index", coef(lm(yl ~ I(0:19))))

# --- polynomials: lm() (orthogonal basis for the fitted values on years) ---
years31 <- 1990:2020
yp <- c(50.2, 51.8, 52.1, 54.9, 55.0, 57.7, 58.1, 60.6, 60.2, 62.9, 63.1, 63.8, 65.9, 66.0,
        66.4, 68.8, 68.1, 69.9, 71.2, 70.5, 72.8, 72.2, 74.9, 75.1, 77.6, 77.0, 79.9, 81.8,
        82.2, 85.1, 86.9)
out("cubic_years_fitted", fitted(lm(yp ~ poly(years31, 3))))
out("quintic_years_fitted", fitted(lm(yp ~ poly(years31, 5))))
xq <- 1:12
yq <- c(3.1, 4.9, 9.2, 15.8, 24.1, 35.5, 48.0, 62.9, 81.2, 100.7, 122.1, 146.0)
out("quad_coef", rev(coef(lm(yq ~ xq + I(xq^2)))))
xn <- c(-3, -2.5, -1, -0.5, 0, 0.5, 1, 2, 2.5, 3)
yn <- c(-20.1, -11.2, -1.9, 0.8, 1.1, 1.3, 2.2, 9.8, 16.5, 28.0)
out("cubic_neg_coef", rev(coef(lm(yn ~ xn + I(xn^2) + I(xn^3)))))

# --- exponential and power: lm() of the logarithms over the usable points ---
xe <- 1:10
ye <- c(2.9, 4.1, -1.0, 8.7, 0.0, 17.9, 26.2, 37.5, 55.1, 80.3)
ok <- ye > 0
ce <- coef(lm(log(ye[ok]) ~ xe[ok]))
out("exp_AB", exp(ce))
xw <- c(0, 1, 2, 3, 4, 5, 6, 7, 8, 9)
yw <- c(0.5, 3.2, 8.7, 16.1, 24.9, 36.8, 49.0, 64.5, 80.2, 99.6)
ok <- xw > 0 & yw > 0
cw <- coef(lm(log(yw[ok]) ~ log(xw[ok])))
out("power_AB", c(exp(cw[1]), cw[2]))

# --- Pearson's correlation: cor() ---
xc <- c(1.5, 2.7, 3.1, 4.9, 5.2, 6.8, 7.3, 8.1)
yc <- c(2.1, 2.9, 4.4, 4.2, 6.1, 6.0, 8.3, 7.7)
out("cor", cor(xc, yc))

# --- fit measures, written out from their definitions ---
y <- c(3.2, 4.1, 0.0, 5.6, 6.3, 5.9, 7.4, 8.8, 8.1, 9.5, 10.2, 9.9)
f <- c(3.0, 4.5, 0.4, 5.1, 6.0, 6.4, 7.0, 8.5, 8.9, 9.1, 10.0, 10.6)
e <- y - f
n <- length(y)
nz <- y != 0
out("r2", 1 - sum(e^2) / sum((y - mean(y))^2))
out("me", mean(e)); out("mse", mean(e^2)); out("rmse", sqrt(mean(e^2))); out("mae", mean(abs(e)))
out("mpe", sum(e[nz] / y[nz]) / sum(nz)); out("mape", sum(abs(e[nz] / y[nz])) / sum(nz))
out("sse", sum(e^2))
out("theil", sqrt(sum(e^2) / n) / (sqrt(sum(y^2) / n) + sqrt(sum(f^2) / n)))
out("dw", sum(diff(e)^2) / sum(e^2))

# --- partial autocorrelation: acf() and pacf() of one serie ---
s <- c(0.52, 1.31, 1.86, 1.02, 0.11, -0.64, -1.52, -1.17, -0.26, 0.85, 1.74, 1.42,
       0.38, -0.71, -1.28, -1.63, -0.54, 0.47, 1.21, 1.95, 0.98, -0.12, -0.93, -1.81,
       -1.06, 0.21, 1.18, 1.54, 0.72, -0.33, -1.35, -1.49, -0.58, 0.66, 1.48, 1.27,
       0.15, -0.88, -1.71, -1.02, 0.05, 0.93, 1.69, 1.11, -0.02, -1.16, -1.58, -0.67)
out("acf", acf(s, lag.max = 12, plot = FALSE)$acf[-1])
out("pacf", pacf(s, lag.max = 12, plot = FALSE)$acf)

# --- three partial sums (modified exponential, Gompertz, logistic) on years ---
# z = g + a*b^t, t = 1 at the first value kept; 14 values: the first two are dropped.
three <- function(z) {
  r <- length(z) %% 3; z <- z[(r + 1):length(z)]; m <- length(z) / 3
  s <- c(sum(z[1:m]), sum(z[(m + 1):(2 * m)]), sum(z[(2 * m + 1):(3 * m)]))
  b <- ((s[3] - s[2]) / (s[2] - s[1]))^(1 / m)
  a <- (b - 1) * (s[2] - s[1]) / (b * (b^m - 1)^2)
  g <- (s[1] - a * b * (b^m - 1) / (b - 1)) / m
  c(g, a, b)
}
years14 <- 2001:2014
t14 <- years14 - 2003 + 1
ys <- c(12.0, 17.5, 22.1, 30.8, 38.0, 47.9, 55.6, 63.1, 70.2, 75.3, 79.8, 83.0, 85.9, 87.7)
p <- three(ys); out("modexp_gab", p); out("modexp_fitted", p[1] + p[2] * p[3]^t14)
p <- three(log(ys)); out("gompertz_kab", c(exp(p[1]), exp(p[2]), p[3]))
out("gompertz_fitted", exp(p[1]) * exp(p[2])^(p[3]^t14))
p <- three(1 / ys); out("logistic_kab", c(1 / p[1], p[2] / p[1], p[3]))
out("logistic_fitted", (1 / p[1]) / (1 + (p[2] / p[1]) * p[3]^t14))
