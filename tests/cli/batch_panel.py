#!/usr/bin/env python3
"""The batch command on a generated 200-serie panel.

- every result line in input order, failures on their own line with the
  reason, exit status 1 because some failed;
- --jobs 1 and --jobs 2 write the same bytes (JSON lines and CSV);
- the wide form of the same panel gives the same lines as the long form, and
  the whole pipeline (--full) the same as the forecast stages alone;
- a few series analysed alone with `analyze`: the model batch names is the
  one with the smallest AICc among the charts with a forecast, with the same
  criteria and the same first forecast values.
"""
import argparse
import json
import os
import subprocess
import sys

SERIES, VALUES, BAD, HORIZON = 200, 48, 50, 6
SEASON = ["--season-key", "Period", "--season-mask", "m.y", "--period", "month-year"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(command, expect=0):
    done = subprocess.run(command, capture_output=True)
    if done.returncode != expect:
        fail("%s exited %d (expected %d): %s" % (" ".join(command), done.returncode, expect,
                                                  done.stderr.decode(errors="replace")))
    return done


def batch(cli, panel, *options, expect=0):
    return run([cli, "batch", panel, "--x", "Month", "--horizon", str(HORIZON)] + SEASON +
               list(options), expect).stdout


# Sections of the smoothing families and of the estimated models, which the
# batch does not choose from yet.
SMOOTHING_AND_ESTIMATED = {6, 15, 42, 43, 44, 82, 83}


def best_forecast_chart(result):
    """The chart with the smallest AICc among those with a forecast and no problem,
    outside the smoothing and estimated-model sections."""
    best = None
    for chart in result["charts"]:
        model = chart["model"]
        if chart["problem"] or not model or not model["forecast"]:
            continue
        if any(s["code"] in SMOOTHING_AND_ESTIMATED for s in chart["sections"]):
            continue
        aicc = model["criteria"]["AICc"]
        if aicc is not None and (best is None or aicc < best["model"]["criteria"]["AICc"]):
            best = chart
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--make-panel", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    long_panel = os.path.join(args.work, "batch_panel.txt")
    wide_panel = os.path.join(args.work, "batch_panel_wide.txt")
    with open(long_panel, "w") as out:
        out.write(run([sys.executable, args.make_panel, str(SERIES), str(VALUES), "--bad",
                       str(BAD)]).stdout.decode())

    one = batch(args.cli, long_panel, "--id", "Id", "--y", "Value", "--jobs", "1", expect=1)
    two = batch(args.cli, long_panel, "--id", "Id", "--y", "Value", "--jobs", "2", expect=1)
    if one != two:
        fail("--jobs 1 and --jobs 2 differ (JSON lines)")
    csv1 = batch(args.cli, long_panel, "--id", "Id", "--y", "Value", "--format", "csv", "--jobs",
                 "1", expect=1)
    csv2 = batch(args.cli, long_panel, "--id", "Id", "--y", "Value", "--format", "csv", "--jobs",
                 "2", expect=1)
    if csv1 != csv2:
        fail("--jobs 1 and --jobs 2 differ (CSV)")

    lines = [json.loads(line) for line in one.decode().splitlines()]
    ids = [line["id"] for line in lines]
    if ids != ["S%05d" % (s + 1) for s in range(SERIES)]:
        fail("the lines are not one per serie in input order")
    for line in lines:
        bad = int(line["id"][1:]) % BAD == 0
        if bad != ("error" in line):
            fail("serie %s: failure expected %s, line %s" % (line["id"], bad, line))
        if bad and "Too few values (2)" not in line["error"]:
            fail("serie %s: reason %r" % (line["id"], line["error"]))
        if not bad and (len(line["forecast"]["values"]) != HORIZON or line["valueCount"] != VALUES):
            fail("serie %s: %d values, forecast %s" % (line["id"], line["valueCount"],
                                                       line["forecast"]["values"]))
    csv_rows = csv1.decode().splitlines()
    if csv_rows[0] != "id,x,forecast,lower,upper,model,error" or \
            len(csv_rows) != 1 + (SERIES - SERIES // BAD) * HORIZON + SERIES // BAD:
        fail("CSV: header %r, %d rows" % (csv_rows[0], len(csv_rows)))
    if "S00050,,,,,,Too few values (2)" not in csv1.decode():
        fail("CSV: no failure row for S00050")

    # The wide form of the panel (no short series there) against the long form.
    with open(wide_panel, "w") as out:
        out.write(run([sys.executable, args.make_panel, "12", str(VALUES), "--wide"]).stdout.decode())
    twelve = os.path.join(args.work, "batch_panel_12.txt")
    with open(twelve, "w") as out:
        out.write(run([sys.executable, args.make_panel, "12", str(VALUES)]).stdout.decode())
    wide = batch(args.cli, wide_panel, "--wide")
    long = batch(args.cli, twelve, "--id", "Id", "--y", "Value")
    if wide != long or len(wide.splitlines()) != 12:
        fail("the wide form gives other lines than the long form")
    # The stages the forecast needs give what the whole pipeline gives.
    if batch(args.cli, twelve, "--id", "Id", "--y", "Value", "--full") != long:
        fail("--full gives other lines than the forecast stages alone")

    # A few series alone, through analyze.
    with open(long_panel) as f:
        rows = f.read().splitlines()
    by_id = {line["id"]: line for line in lines}
    for serie in ["S00001", "S00037", "S00123", "S00199"]:
        alone = os.path.join(args.work, "batch_alone.txt")
        with open(alone, "w") as out:
            out.write("\n".join([rows[0]] + [r for r in rows if r.startswith(serie + ";")]) + "\n")
        result = json.loads(run([args.cli, "analyze", alone, "--x", "Month", "--y", "Value",
                                 "--format", "json"] + SEASON).stdout)
        chart = best_forecast_chart(result)
        got = by_id[serie]
        if chart is None or chart["key"] != got["model"]["key"]:
            fail("%s: analyze's best chart %s, batch %s" % (serie, chart and chart["key"],
                                                            got["model"]))
        criteria = chart["model"]["criteria"]
        for name in ["R2", "MAPE", "Theil", "AIC", "AICc", "BIC"]:
            if criteria[name] != got["criteria"][name]:
                fail("%s: %s %r != %r" % (serie, name, criteria[name], got["criteria"][name]))
        forecast = chart["model"]["forecast"]
        if forecast["values"][1:HORIZON + 1] != got["forecast"]["values"] or \
                forecast["x"][1:HORIZON + 1] != got["forecast"]["x"]:
            fail("%s: forecasts differ" % serie)
    print("batch panel: %d series, jobs 1 = jobs 2, wide = long, 4 series = analyze" % SERIES)


if __name__ == "__main__":
    main()
