#!/usr/bin/env python3
"""Start-up of the program against a bare Qt window, under X: launch to first map (the
window on the display) and launch to first paint (its content drawn).

Usage: python3 bench/startup_probe.py BUILD [runs]
Runs BUILD/bin/velmora (with VELMORA_STARTUP_PROBE=1, which prints the wall clock at the
main window's first paint and quits) and BUILD/bin/startup_bare in turns, each while
BUILD/bin/startup_map_watch waits for the first window to be mapped, and prints the
medians, their ratios, and the peak memory of each. Uses $DISPLAY, else starts Xvfb.
The programs start from Python, which adds the same few milliseconds to both sides.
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


watcher = os.path.join(build, "bin", "startup_map_watch")


def once(exe):
    watch = subprocess.Popen([watcher], env=env, stdout=subprocess.PIPE, text=True)
    if watch.stdout.readline().strip() != "ready":
        raise SystemExit("the map watcher could not listen on the display")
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
    mapped = watch.stdout.readline().split()
    watch.wait()
    if painted is None or len(mapped) != 2:
        raise SystemExit(f"{exe} never mapped or never painted (status {status})")
    return (int(mapped[1]) - start) / 1e6, (painted - start) / 1e6, usage.ru_maxrss / 1024


try:
    results = {name: [] for name in programs}
    for name, exe in programs.items():
        once(exe)  # warm the page cache
    for _ in range(runs):
        for name, exe in programs.items():
            results[name].append(once(exe))
    medians = {}
    for name, samples in results.items():
        medians[name] = [statistics.median(s[k] for s in samples) for k in range(3)]
        mapped, painted, rss = medians[name]
        print(f"{name:15} launch to first map {mapped:6.1f} ms, to first paint {painted:6.1f} ms "
              f"(medians of {runs}), peak memory {rss:6.1f} MB")
    a, b = medians["velmora"], medians["bare Qt window"]
    print(f"ratio: first map {a[0] / b[0]:.2f}x, first paint {a[1] / b[1]:.2f}x, memory {a[2] / b[2]:.2f}x")
finally:
    if xvfb:
        xvfb.terminate()
        xvfb.wait()
