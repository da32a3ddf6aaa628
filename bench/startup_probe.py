#!/usr/bin/env python3
"""Start-up of the program against bare Qt windows, under X: launch to first map (the
window on the display) and launch to first paint (its content drawn).

Usage: python3 bench/startup_probe.py BUILD [runs]
Runs BUILD/bin/velmora (with VELMORA_STARTUP_PROBE=1, which prints the wall clock at the
main window's first paint and quits), BUILD/bin/startup_bare (an empty window) and
BUILD/bin/startup_bare --chinese (one line of Chinese text in the program's font) in
turns, each while BUILD/bin/startup_map_watch waits for the first window to be mapped,
and prints the medians, the program's ratios to each reference, and the peak memory of
each. Uses $DISPLAY, else starts an Xvfb of its own (on a free display, told not to
reset, and held open by a connection of the probe's for the whole run, so no launch
ever meets a display that is starting over). The programs start from Python, which adds
the same few milliseconds to every side.
"""
import os
import select
import statistics
import subprocess
import sys
import time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
bare = os.path.join(build, "bin", "startup_bare")
programs = {"velmora": [os.path.join(build, "bin", "velmora")],
            "bare Qt window": [bare],
            "bare + Chinese": [bare, "--chinese"]}
watcher = os.path.join(build, "bin", "startup_map_watch")
env = dict(os.environ, VELMORA_STARTUP_PROBE="1", QT_QPA_PLATFORM="xcb")


def start_xvfb():
    """An Xvfb on the first free display, returned once it accepts clients."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                             "-screen", "0", "1600x1000x24"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            xvfb.kill()
            xvfb.wait()
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def spawn(argv, cwd=None):
    """A child whose exit only this script collects (os.wait4 below): not a Popen, whose
    bookkeeping may reap a pid on its own."""
    read_end, write_end = os.pipe()
    actions = [(os.POSIX_SPAWN_DUP2, write_end, 1), (os.POSIX_SPAWN_CLOSE, read_end),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    old = os.getcwd()
    if cwd:
        os.chdir(cwd)
    try:
        pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
    finally:
        os.chdir(old)
    os.close(write_end)
    return pid, os.fdopen(read_end, "r")


def reap(pid):
    while True:
        try:
            return os.wait4(pid, 0)
        except InterruptedError:
            continue


def once(argv):
    watch_pid, watch_out = spawn([watcher])
    if watch_out.readline().strip() != "ready":
        reap(watch_pid)
        raise SystemExit("the map watcher could not open the display")
    start = time.time_ns()
    pid, out = spawn(argv, cwd=os.path.dirname(argv[0]))
    painted = None
    for line in out:
        if line.startswith("first-paint "):
            painted = int(line.split()[1])
            break
    # The measurement ends at the first paint; how the program then leaves is not part of it.
    try:
        os.kill(pid, 15)
    except ProcessLookupError:
        pass
    out.close()
    _, status, usage = reap(pid)
    mapped = watch_out.readline().split()
    if len(mapped) != 2:
        os.kill(watch_pid, 15)
    reap(watch_pid)
    watch_out.close()
    if painted is None or len(mapped) != 2:
        raise SystemExit(f"{' '.join(argv)} never mapped or never painted (status {status})")
    return (int(mapped[1]) - start) / 1e6, (painted - start) / 1e6, usage.ru_maxrss / 1024


xvfb = None
keeper = None
try:
    if not env.get("DISPLAY"):
        xvfb, env["DISPLAY"] = start_xvfb()
    # A client that stays connected for the whole run: the server never sees its last
    # client leave between two launches.
    keeper = subprocess.Popen([watcher, "--hold"], env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    if keeper.stdout.readline().strip() != "ready":
        raise SystemExit("cannot open the display")
    results = {name: [] for name in programs}
    for argv in programs.values():
        once(argv)  # warm the page cache
    for _ in range(runs):
        for name, argv in programs.items():
            results[name].append(once(argv))
    medians = {}
    for name, samples in results.items():
        medians[name] = [statistics.median(s[k] for s in samples) for k in range(3)]
        mapped, painted, rss = medians[name]
        print(f"{name:15} launch to first map {mapped:6.1f} ms, to first paint {painted:6.1f} ms "
              f"(medians of {runs}), peak memory {rss:6.1f} MB")
    a = medians["velmora"]
    for reference in ("bare Qt window", "bare + Chinese"):
        b = medians[reference]
        print(f"ratio to {reference:15}: first map {a[0] / b[0]:.2f}x, first paint {a[1] / b[1]:.2f}x, "
              f"memory {a[2] / b[2]:.2f}x")
finally:
    if keeper:
        keeper.kill()
        keeper.wait()
    if xvfb:
        xvfb.terminate()
        xvfb.wait()
