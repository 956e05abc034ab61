#!/usr/bin/env python3
"""Writes a generated panel of monthly series, the same for the same arguments.

Long form (default): Id;Month;Period;Value, the rows of each serie together,
Month counting from 1 and Period the "mm.yyyy" key. Wide form (--wide):
Month;Period;S00001;S00002;... Each serie has its own level, trend, seasonal
amplitude and noise, some of them a random walk, so that different models fit
best. --bad K makes every K-th serie too short to analyse (long form only).

Usage: make-panel.py SERIES VALUES [--wide] [--bad K] [--seed S] > panel.txt
"""
import argparse
import math
import sys


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def uniform(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return (self.state + 1) / 2147483649

    def normal(self):
        u1, u2 = self.uniform(), self.uniform()
        return math.sqrt(-2 * math.log(u1)) * math.cos(2 * math.pi * u2)


def serie_values(rng, count):
    level = 50 + 150 * rng.uniform()
    trend = (rng.uniform() - 0.3) * 0.8
    amplitude = 20 * rng.uniform()
    noise = 1 + 6 * rng.uniform()
    walk = rng.uniform() < 0.3
    values, drift = [], 0.0
    for i in range(count):
        drift = drift + rng.normal() * noise if walk else 0.0
        season = amplitude * math.sin(2 * math.pi * (i % 12 + 1) / 12)
        values.append(level + trend * i + season + drift + noise * rng.normal())
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("series", type=int)
    parser.add_argument("values", type=int)
    parser.add_argument("--wide", action="store_true")
    parser.add_argument("--bad", type=int, default=0)
    parser.add_argument("--seed", type=int, default=20240101)
    args = parser.parse_args()
    rng = Lcg(args.seed)
    out = sys.stdout
    keys = ["%02d.%d" % (i % 12 + 1, 2000 + i // 12) for i in range(args.values)]
    if args.wide:
        series = [serie_values(rng, args.values) for _ in range(args.series)]
        out.write("Month;Period;" + ";".join("S%05d" % (s + 1) for s in range(args.series)) + "\n")
        for i in range(args.values):
            out.write("%d;%s;%s\n" % (i + 1, keys[i], ";".join("%.4f" % s[i] for s in series)))
        return
    out.write("Id;Month;Period;Value\n")
    for s in range(args.series):
        count = 2 if args.bad and (s + 1) % args.bad == 0 else args.values
        values = serie_values(rng, args.values)
        for i in range(count):
            out.write("S%05d;%d;%s;%.4f\n" % (s + 1, i + 1, keys[i], values[i]))


if __name__ == "__main__":
    main()
