# Reference values for the prediction interval and normal quantile tests
# (Rscript tests/data/reference/prediction_intervals.R); printed with 17 digits.
options(digits = 17)
y <- c(112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118,
       115, 126, 141, 135, 125, 149, 170, 170, 158, 133, 114, 140)
n <- length(y)
z <- qnorm(0.975)

# AR(1) by least squares of y_t on y_(t-1) with a constant; ψ_j = φ^j.
ar <- lm(y[2:n] ~ y[1:(n - 1)])
phi <- unname(coef(ar))
s <- summary(ar)$sigma
f <- numeric(3); last <- y[n]
for (h in 1:3) { last <- phi[1] + phi[2] * last; f[h] <- last }
se <- s * sqrt(cumsum((phi[2]^(0:2))^2))
cat("AR(1) forecast", f, "\n")
cat("AR(1) lower", f - z * se, "\n")
cat("AR(1) upper", f + z * se, "\n")

# Straight line on x = 1 … n: the least-squares prediction interval with a normal quantile.
x <- 1:n
line <- lm(y ~ x)
p <- predict(line, data.frame(x = n + 1:3), se.fit = TRUE)
half <- z * sqrt(p$se.fit^2 + p$residual.scale^2)
cat("line forecast", p$fit, "\n")
cat("line lower", p$fit - half, "\n")
cat("line upper", p$fit + half, "\n")

cat("qnorm", qnorm(c(1e-10, 0.025, 0.3, 0.5, 0.9, 0.975, 1 - 1e-6)), "\n")

# Quadratic trend, likewise.
quad <- lm(y ~ x + I(x^2))
p <- predict(quad, data.frame(x = n + 1:3), se.fit = TRUE)
half <- z * sqrt(p$se.fit^2 + p$residual.scale^2)
cat("quadratic forecast", p$fit, "\n")
cat("quadratic lower", p$fit - half, "\n")
cat("quadratic upper", p$fit + half, "\n")
