#!/usr/bin/env python3
"""Start-up of the program against a bare Qt window: launch to first paint, under X.

Usage: python3 bench/startup_probe.py BUILD [runs]
Runs BUILD/bin/velmora (with VELMORA_STARTUP_PROBE=1, which prints the wall clock at the
main window's first paint and quits) and BUILD/bin/startup_bare in turns, and prints
the medians, their ratio, and the peak memory of each. Uses $DISPLAY, else starts Xvfb.
"""
import os
import statistics
import subprocess
import sys
import time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
programs = {"velmora": os.path.join(build, "bin", "velmora"),
            "bare Qt window": os.path.join(build, "bin", "startup_bare")}

xvfb = None
env = dict(os.environ, VELMORA_STARTUP_PROBE="1", QT_QPA_PLATFORM="xcb")
if not env.get("DISPLAY"):
    env["DISPLAY"] = ":87"
    xvfb = subprocess.Popen(["Xvfb", ":87", "-screen", "0", "1600x1000x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)


def once(exe):
    start = time.time_ns()
    child = subprocess.Popen([exe], env=env, cwd=os.path.dirname(exe), stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    painted = None
    for line in child.stdout:
        if line.startswith("first-paint "):
            painted = int(line.split()[1])
            break
    # The measurement ends at the first paint; how the program then leaves is not part of it.
    child.terminate()
    child.stdout.close()
    _, status, usage = os.wait4(child.pid, 0)
    if painted is None:
        raise SystemExit(f"{exe} never painted (status {status})")
    return (painted - start) / 1e6, usage.ru_maxrss / 1024


try:
    results = {name: [] for name in programs}
    for name, exe in programs.items():
        once(exe)  # warm the page cache
    for _ in range(runs):
        for name, exe in programs.items():
            results[name].append(once(exe))
    medians = {}
    for name, samples in results.items():
        ms = statistics.median(s[0] for s in samples)
        rss = statistics.median(s[1] for s in samples)
        medians[name] = (ms, rss)
        print(f"{name:15} launch to first paint {ms:7.1f} ms (median of {runs}), peak memory {rss:6.1f} MB")
    (a, am), (b, bm) = medians["velmora"], medians["bare Qt window"]
    print(f"ratio: start-up {a / b:.2f}x, memory {am / bm:.2f}x")
finally:
    if xvfb:
        xvfb.terminate()
        xvfb.wait()
