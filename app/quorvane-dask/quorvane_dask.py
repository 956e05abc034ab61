#!/usr/bin/python3
"""quorvane-dask: the batch forecast of a panel on a Dask cluster.

The panel is read once here (`quorvane-cli batch FILE --emit-series`, with the
reading options given), cut into parts of whole series in input order, and
each part is analysed on a worker by `quorvane-cli batch PART --series-input`
(the program installed on every worker). The parts' results are written in
input order as they come back: the same lines, in the same order, as
`quorvane-cli batch FILE` on one machine. A part whose worker dies is run
again by the scheduler on another worker; its result is taken once.

Usage: quorvane_dask.py FILE [batch options] [--scheduler ADDRESS | --workers N]
                        [--part-size S] [--cli PATH] [--worker-cli PATH] [--output FILE]
Every option of `quorvane-cli batch` is passed on (--id, --x, --y, --wide,
--season-key, --period, --horizon, --full, --format, --set, ...). Exit status
as for batch: 0 all series analysed, 1 some could not be, 2 usage error.
"""
import argparse
import collections
import logging
import os
import re
import shutil
import subprocess
import sys
import tempfile
import uuid

CSV_HEADER = (b"id,x,forecast,lower,upper,level,model,AICc,holdOutMAE,holdOutRMSE,holdOutMAPE,"
              b"holdOutMASE,error\n")
FAILED = re.compile(rb"^(\d+) of (\d+) series could not be analysed\.$")


def run_part(lines, cli, options):
    """On a worker: the analysis of one part's serie lines; (exit status, output, messages)."""
    handle, path = tempfile.mkstemp(suffix=".jsonl", prefix="quorvane-part-")
    try:
        with os.fdopen(handle, "wb") as part:
            part.write(lines)
        done = subprocess.run([cli, "batch", path, "--series-input"] + options,
                              capture_output=True, check=False)
    finally:
        os.unlink(path)
    return done.returncode, done.stdout, done.stderr


def parts(stream, size):
    """The layout line joined to each group of `size` serie lines, in input order."""
    header = stream.readline()
    group = []
    for line in stream:
        group.append(line)
        if len(group) == size:
            yield header + b"".join(group)
            group = []
    if group:
        yield header + b"".join(group)


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        description="Forecast every serie of a panel on a Dask cluster; the output is the one "
                    "of quorvane-cli batch.", allow_abbrev=False)
    parser.add_argument("file", metavar="FILE", help="the panel file (read on this machine)")
    parser.add_argument("--scheduler", help="address of a running scheduler (tcp://HOST:PORT); "
                                            "none: a local cluster")
    parser.add_argument("--workers", type=int, default=os.cpu_count() or 1,
                        help="worker processes of the local cluster (default: every core)")
    parser.add_argument("--part-size", type=int, default=100,
                        help="series per part sent to a worker (default 100)")
    parser.add_argument("--cli", default=shutil.which("quorvane-cli") or "quorvane-cli",
                        help="quorvane-cli on this machine")
    parser.add_argument("--worker-cli", help="quorvane-cli on the workers (default: --cli)")
    parser.add_argument("--output", help="write the results to this file")
    parser.add_argument("--format", default="jsonl", choices=["jsonl", "csv"])
    args, batch_options = parser.parse_known_args(argv)
    if args.part_size < 1 or args.workers < 1:
        parser.error("--part-size and --workers take a number from 1")
    # A program found here is given to the workers of a local cluster by its full path.
    if os.path.exists(args.cli):
        args.cli = os.path.abspath(args.cli)
    return args, batch_options


def connect(args):
    from distributed import Client, LocalCluster
    if args.scheduler:
        return Client(args.scheduler), None
    cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                           dashboard_address=None, silence_logs=logging.ERROR)
    return Client(cluster), cluster


class OrderedWriter:
    """Writes the parts' outputs in part order; CSV keeps only the first header."""

    def __init__(self, out, csv):
        self.out, self.csv, self.first = out, csv, True
        self.failed = self.series = 0

    def write(self, result):
        code, output, messages = result
        if code not in (0, 1):
            sys.stderr.buffer.write(messages)
            raise SystemExit("quorvane-dask: a part could not be analysed (exit status %d)" % code)
        for line in messages.splitlines():
            counts = FAILED.match(line)
            if counts:
                self.failed += int(counts.group(1))
            else:
                sys.stderr.buffer.write(line + b"\n")
        if self.csv and not self.first and output.startswith(CSV_HEADER):
            output = output[len(CSV_HEADER):]
        self.first = False
        self.out.write(output)
        self.out.flush()

    def finish(self, series):
        if self.csv and self.first:
            self.out.write(CSV_HEADER)
        if self.failed:
            sys.stderr.write("%d of %d series could not be analysed.\n" % (self.failed, series))
        return 1 if self.failed else 0


def main(argv):
    args, batch_options = parse_arguments(argv)
    options = batch_options + ["--format", args.format]
    if "--jobs" not in batch_options:
        options += ["--jobs", "1"]  # each worker thread runs one part at a time
    emit = subprocess.Popen([args.cli, "batch", args.file, "--emit-series"] + batch_options,
                            stdout=subprocess.PIPE)
    client, cluster = connect(args)
    out = open(args.output, "wb") if args.output else sys.stdout.buffer
    try:
        threads = max(1, sum(client.nthreads().values()))
        in_flight = collections.deque()
        writer = OrderedWriter(out, args.format == "csv")
        run = uuid.uuid4().hex
        worker_cli = args.worker_cli or args.cli
        series = 0
        for index, lines in enumerate(parts(emit.stdout, args.part_size)):
            series += lines.count(b"\n") - 1
            in_flight.append(client.submit(run_part, lines, worker_cli, options,
                                           key="quorvane-part-%s-%d" % (run, index), retries=2))
            while len(in_flight) > 2 * threads:
                writer.write(in_flight.popleft().result())
        while in_flight:
            writer.write(in_flight.popleft().result())
        if emit.wait() != 0:
            return 2 if emit.returncode == 2 else 1
        return writer.finish(series)
    finally:
        if args.output:
            out.close()
        emit.kill()
        client.close()
        if cluster:
            cluster.close()


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except Exception as error:  # the cluster's or a worker's failure, told in one line
        sys.exit("quorvane-dask: %s: %s" % (type(error).__name__, error))
