# The R side of bench/batch: forecast::ets fitted to every serie of a long
# panel (Id;Month;Period;Value, the rows of each serie together) and a
# forecast of H points, one serie after another as a plain R loop would.
# Usage: Rscript batch_ets.R PANEL H [N]  (N: only the first N series)
# Prints "series wall-seconds cpu-seconds" of the loop (reading excluded).
suppressPackageStartupMessages(library(forecast))
args <- commandArgs(trailingOnly = TRUE)
panel <- read.table(args[1], header = TRUE, sep = ";", colClasses = c("character", "numeric",
                                                                       "character", "numeric"))
h <- as.integer(args[2])
series <- split(panel$Value, factor(panel$Id, levels = unique(panel$Id)))
if (length(args) >= 3) series <- head(series, as.integer(args[3]))
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]
start <- proc.time()
for (values in series) {
  fit <- ets(ts(values, frequency = 12))
  f <- forecast(fit, h = h)
}
end <- proc.time()
cat(length(series), end[["elapsed"]] - start[["elapsed"]], cpu(end) - cpu(start), "\n")
