#!/usr/bin/python3
"""The Dask driver against the batch on one machine.

A scheduler and two workers (no nanny, so that a killed worker stays dead)
are started on 127.0.0.1 on free ports; the driver's output must be the
batch's byte for byte, as JSON lines and as CSV, and again when one worker
is killed while the driver runs. Every process started is stopped.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class Cluster:
    def __init__(self, work):
        self.work, self.processes = work, []

    def start(self, command, log):
        self.processes.append(subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                               stderr=open(os.path.join(self.work, log), "wb"),
                                               cwd=self.work, start_new_session=True))
        return self.processes[-1]

    def up(self, python):
        scheduler_file = os.path.join(self.work, "scheduler.json")
        if os.path.exists(scheduler_file):
            os.unlink(scheduler_file)
        self.start([python, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
                    "--port", "0", "--no-dashboard", "--scheduler-file", scheduler_file],
                   "scheduler.log")
        address = self.wait_for_address(scheduler_file)
        self.workers = [self.start([python, "-m", "distributed.cli.dask_worker", address,
                                    "--host", "127.0.0.1", "--nthreads", "1", "--no-nanny",
                                    "--no-dashboard", "--name", "w%d" % i,
                                    "--local-directory", self.work], "worker%d.log" % i)
                        for i in (1, 2)]
        self.wait_for_workers(python, address, 2)
        return address

    def wait_for_address(self, path, timeout=60):
        end = time.time() + timeout
        while time.time() < end:
            try:
                with open(path) as f:
                    return json.load(f)["address"]
            except (OSError, ValueError, KeyError):
                time.sleep(0.2)
        fail("the scheduler did not start")

    def wait_for_workers(self, python, address, count):
        code = ("import sys; from distributed import Client; c = Client(sys.argv[1], timeout=60); "
                "c.wait_for_workers(%d, timeout=60); c.close()" % count)
        if subprocess.run([python, "-c", code, address]).returncode != 0:
            fail("the workers did not join the scheduler")

    def stop(self):
        for process in self.processes:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
        for process in self.processes:
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()


def busy_worker(client, running, timeout=300):
    """The name of a worker that is running a part, while `running()`; None when none is."""
    end = time.time() + timeout
    while time.time() < end and running():
        names = {a: w.get("name") for a, w in client.scheduler_info()["workers"].items()}
        for at, keys in client.processing().items():
            if keys and at in names:
                return names[at]
        time.sleep(0.01)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--make-panel", required=True)
    args = parser.parse_args()
    python = sys.executable
    work = tempfile.mkdtemp(prefix="quorvane-dask-test-")
    panel = os.path.join(work, "panel.txt")
    with open(panel, "wb") as out:
        out.write(subprocess.run([python, args.make_panel, "120", "48", "--bad", "40"],
                                 capture_output=True, check=True).stdout)
    # No season: every family still fits each serie, in a fraction of the time.
    common = ["--id", "Id", "--x", "Month", "--y", "Value", "--horizon", "6"]

    def batch(*options):
        done = subprocess.run([args.cli, "batch", panel] + common + list(options),
                              capture_output=True)
        if done.returncode != 1:
            fail("batch exited %d: %s" % (done.returncode, done.stderr.decode()))
        return done.stdout

    def driver(address, output, *options, wait=True):
        command = [python, args.driver, panel, "--scheduler", address, "--cli", args.cli,
                   "--output", output] + common + list(options)
        process = subprocess.Popen(command, stderr=subprocess.PIPE)
        if not wait:
            return process
        _, errors = process.communicate(timeout=600)
        if process.returncode != 1:
            fail("the driver exited %d: %s" % (process.returncode, errors.decode()))
        with open(output, "rb") as f:
            return f.read()

    cluster = Cluster(work)
    try:
        address = cluster.up(python)
        for form in ["jsonl", "csv"]:
            expected = batch("--format", form)
            got = driver(address, os.path.join(work, "out." + form), "--format", form,
                         "--part-size", "7")
            if got != expected:
                fail("driver output (%s) differs from the batch's" % form)

        # The whole pipeline per serie in parts of 2 series keeps both workers
        # busy; a worker is killed while it runs a part (watched through a
        # client connected before the driver starts).
        from distributed import Client
        expected = batch("--full")
        output = os.path.join(work, "killed.jsonl")
        with Client(address, timeout=60) as watcher:
            process = driver(address, output, "--full", "--part-size", "2", wait=False)
            name = busy_worker(watcher, lambda: process.poll() is None)
        if name is None:
            fail("the driver ended before a worker running a part could be killed")
        victim = cluster.workers[int(name[1:]) - 1]
        os.kill(victim.pid, signal.SIGKILL)
        victim.wait()
        _, errors = process.communicate(timeout=600)
        if process.returncode != 1:
            fail("the driver exited %d after the kill: %s" % (process.returncode, errors.decode()))
        with open(output, "rb") as f:
            got = f.read()
        if got != expected:
            fail("after a worker was killed the output differs (%d lines, %d expected)" %
                 (got.count(b"\n"), expected.count(b"\n")))
    finally:
        cluster.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("dask driver: same bytes as the batch (JSON lines, CSV, a worker killed mid-run)")


if __name__ == "__main__":
    main()
