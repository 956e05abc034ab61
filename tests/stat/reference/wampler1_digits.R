# Significant digits of lm()'s fitted values on y = 1 + t + ... + t^5 exactly
# (NIST Wampler1), t = 0..20, with x = t and x = 1990 + t, degrees 5 and 7.
# Output (R 4.x):
#   5 0    min digits 9.958753
#   7 0    min digits 10.73824
#   5 1990 min digits -4.886322   (raw powers of the years: columns dropped)
#   7 1990 min digits -4.886322
x <- 0:20; y <- 1+x+x^2+x^3+x^4+x^5
for (xx in list(x, 1990:2010)) for (deg in c(5,7)) {
  f <- fitted(lm(y ~ poly(xx, deg, raw=TRUE)))
  cat(deg, min(xx), "min digits", -log10(max(abs(f-y)/abs(y))), "\n")
}
