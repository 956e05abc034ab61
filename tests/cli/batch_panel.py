#!/usr/bin/env python3
"""The batch command on generated panels.

- a 200-serie panel (no season: every family fits it quickly): every result
  line in input order, failures on their own line with the reason, exit
  status 1 because some failed; --jobs 1 and --jobs 2 write the same bytes;
  its CSV holds the same forecasts, limits and accuracy as its JSON lines;
- a seasonal panel of 6 series: the wide form gives the same lines as the
  long form, and the whole pipeline (--full) the same as the forecast stages
  alone, --jobs 1 as --jobs 2, and without its X column (the rows numbered)
  the same again;
- a few series of both analysed alone with `analyze`: the batch gives its
  recommended model (every family, the estimated ones included), with the
  same criteria, hold-out accuracy and first forecast values and limits.
"""
import argparse
import csv as csv_module
import io
import json
import os
import subprocess
import sys

SERIES, VALUES, BAD, HORIZON, SEASONAL = 200, 36, 50, 6, 6
CSV_HEADER = ("id,x,forecast,lower,upper,level,model,AICc,holdOutMAE,holdOutRMSE,holdOutMAPE,"
              "holdOutMASE,error")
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
    return run([cli, "batch", panel, "--x", "Month", "--horizon", str(HORIZON)] + list(options),
               expect).stdout


def write_panel(args, name, *options):
    path = os.path.join(args.work, name)
    with open(path, "w") as out:
        out.write(run([sys.executable, args.make_panel] + list(options)).stdout.decode())
    return path


def csv_rows_of(line):
    """The CSV rows a JSON line stands for, as cells: numbers as floats, None when empty."""
    if "error" in line:
        return [[line["id"]] + [None] * 11 + [line["error"]]]
    accuracy = line["accuracy"] or {}
    serie = [line["forecast"]["level"], line["model"]["name"], line["criteria"]["AICc"]] + \
        [accuracy.get(name) for name in ["MAE", "RMSE", "MAPE", "MASE"]] + [None]
    forecast = line["forecast"]
    return [[line["id"], x, forecast["values"][i]] +
            [forecast[name][i] if forecast[name] else None for name in ["lower", "upper"]] + serie
            for i, x in enumerate(forecast["x"])]


def csv_cells(row):
    """A CSV row read back: the numeric columns as floats, empty cells None."""
    cells = [cell if cell else None for cell in row]
    for i in [1, 2, 3, 4, 5, 7, 8, 9, 10, 11]:
        if i < len(cells) and cells[i] is not None:
            cells[i] = float(cells[i])
    return cells


def compare_alone(args, panel, series, lines, season):
    """The series of a long panel analysed alone against their batch lines;
    the families of the models recommended and how many have limits."""
    with open(panel) as f:
        rows = f.read().splitlines()
    by_id = {line["id"]: line for line in lines}
    families, limits = set(), 0
    for serie in series:
        alone = os.path.join(args.work, "batch_alone.txt")
        with open(alone, "w") as out:
            out.write("\n".join([rows[0]] + [r for r in rows if r.startswith(serie + ";")]) + "\n")
        result = json.loads(run([args.cli, "analyze", alone, "--x", "Month", "--y", "Value",
                                 "--format", "json"] + season).stdout)
        check_recommended(serie, result["recommended"], by_id[serie])
        families.add(by_id[serie]["model"]["family"])
        limits += by_id[serie]["forecast"]["lower"] is not None
    return families, limits


def check_recommended(serie, recommended, got):
    """The batch line of a serie against analyze's recommended model of it alone."""
    if recommended is None or "error" in got:
        fail("%s: analyze recommends %s, batch gives %s" % (serie, recommended, got))
    model = got["model"]
    for name, want in [("key", recommended["key"]), ("name", recommended["name"]),
                       ("family", recommended["family"]),
                       ("confirmed", recommended["confirmed"])]:
        if model[name] != want:
            fail("%s: model %s %r != analyze's %r" % (serie, name, model[name], want))
    criteria = recommended["criteria"]
    for name in ["R2", "MAPE", "Theil", "AIC", "AICc", "BIC"]:
        if criteria[name] != got["criteria"][name]:
            fail("%s: %s %r != %r" % (serie, name, criteria[name], got["criteria"][name]))
    accuracy = got["accuracy"]
    if recommended["holdOut"] == 0:
        if accuracy is not None:
            fail("%s: accuracy without a hold-out" % serie)
    else:
        want = dict(criteria["holdOut"], holdOut=recommended["holdOut"],
                    origins=recommended["origins"], rollingMASE=criteria["rollingMASE"])
        if accuracy != want:
            fail("%s: accuracy %r != analyze's %r" % (serie, accuracy, want))
    forecast, mine = recommended["forecast"], got["forecast"]
    for name in ["x", "values", "lower", "upper"]:
        want = forecast[name][1:HORIZON + 1] or None
        if mine[name] != want:
            fail("%s: forecast %s %r != analyze's %r" % (serie, name, mine[name], want))
    if mine["level"] != forecast["level"]:
        fail("%s: level %r != %r" % (serie, mine["level"], forecast["level"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--make-panel", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    panel = write_panel(args, "batch_panel.txt", str(SERIES), str(VALUES), "--bad", str(BAD))
    ids = ["--id", "Id", "--y", "Value"]
    one = batch(args.cli, panel, *ids, "--jobs", "1", expect=1)
    two = batch(args.cli, panel, *ids, "--jobs", "2", expect=1)
    if one != two:
        fail("--jobs 1 and --jobs 2 differ (JSON lines)")
    lines = [json.loads(line) for line in one.decode().splitlines()]
    if [line["id"] for line in lines] != ["S%05d" % (s + 1) for s in range(SERIES)]:
        fail("the lines are not one per serie in input order")
    for line in lines:
        bad = int(line["id"][1:]) % BAD == 0
        if bad != ("error" in line):
            fail("serie %s: failure expected %s, line %s" % (line["id"], bad, line))
        if bad and "Too few values (2)" not in line["error"]:
            fail("serie %s: reason %r" % (line["id"], line["error"]))
        if not bad and (len(line["forecast"]["values"]) != HORIZON or line["valueCount"] != VALUES
                        or line["accuracy"] is None):
            fail("serie %s: %d values, forecast %s, accuracy %s" % (
                line["id"], line["valueCount"], line["forecast"]["values"], line["accuracy"]))
    csv = batch(args.cli, panel, *ids, "--format", "csv", "--jobs", "2", expect=1)
    rows = list(csv_module.reader(io.StringIO(csv.decode())))
    if ",".join(rows[0]) != CSV_HEADER:
        fail("CSV header %r" % rows[0])
    if [csv_cells(row) for row in rows[1:]] != [r for line in lines for r in csv_rows_of(line)]:
        fail("the CSV rows are not the JSON lines' forecasts")

    # A seasonal panel: long and wide forms, the forecast stages and the whole pipeline.
    seasonal = write_panel(args, "batch_panel_seasonal.txt", str(SEASONAL), str(VALUES))
    wide_panel = write_panel(args, "batch_panel_wide.txt", str(SEASONAL), str(VALUES), "--wide")
    long = batch(args.cli, seasonal, *ids, *SEASON, "--jobs", "1")
    if batch(args.cli, wide_panel, "--wide", *SEASON) != long or \
            len(long.splitlines()) != SEASONAL:
        fail("the wide form gives other lines than the long form")
    if batch(args.cli, seasonal, *ids, *SEASON, "--full", "--jobs", "2") != long:
        fail("--full gives other lines than the forecast stages alone")
    # Without an X column (the id or the keys first) each serie's rows are
    # numbered 1, 2, 3…, as the panels' Month column numbers them.
    for name, source, keep, options in [("long", seasonal, lambda c: c[:1] + c[2:], ids),
                                        ("wide", wide_panel, lambda c: c[1:], ["--wide"])]:
        with open(source) as f:
            cells = [line.split(";") for line in f.read().splitlines()]
        bare = os.path.join(args.work, "batch_panel_no_x_%s.txt" % name)
        with open(bare, "w") as out:
            out.write("\n".join(";".join(keep(c)) for c in cells) + "\n")
        numbered = run([args.cli, "batch", bare, "--horizon", str(HORIZON)] + options +
                       SEASON).stdout
        if numbered != long:
            fail("the %s panel without an X column gives other lines" % name)

    # A few series alone, through analyze; they must exercise several
    # families, the estimated ones among them, and forecast limits.
    families, limits = compare_alone(args, panel, ["S00001", "S00005", "S00123"], lines, [])
    more, more_limits = compare_alone(args, seasonal, ["S00001", "S00002", "S00004", "S00006"],
                                      [json.loads(line) for line in long.decode().splitlines()],
                                      SEASON)
    families |= more
    if len(families) < 3 or "Other forecasting models" not in families or \
            limits + more_limits < 2:
        fail("the series checked against analyze give families %s, %d with limits" %
             (sorted(families), limits + more_limits))
    print("batch panel: %d series, jobs 1 = jobs 2, CSV = JSON, wide = long = full, "
          "7 series = analyze" % SERIES)


if __name__ == "__main__":
    main()
