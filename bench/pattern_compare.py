#!/usr/bin/env python3
"""The extractors' patterns, this program against node's RegExp, side by side.

Usage: python3 bench/pattern_compare.py BUILD/bench/pattern_bench
Prints, per page size, each pattern's time on both sides with the ratio (ours / node),
then the median of the per-pattern ratios (the target: at most 1.00) and, for reference
only, the ratio of the totals. Times are CPU
time per run (on a busy machine the wall clock also counts the other processes);
"--wall" compares wall-clock medians instead.
"""
import json
import os
import statistics
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
ours_exe = sys.argv[1]
field = "real_time" if "--wall" in sys.argv else "cpu_time"
raw = subprocess.run([ours_exe, "--benchmark_filter=BM_Page/", "--benchmark_repetitions=5",
                      "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                     check=True, capture_output=True, text=True).stdout
ours = {}
for b in json.loads(raw)["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    ms = b[field] if b["time_unit"] == "ms" else b[field] / 1e6
    ours[(b["label"], int(b["run_name"].split("/")[2]))] = (ms, int(b["matches"]))

node = {}
out = subprocess.run(["node", os.path.join(here, "pattern_bench.js"), "--json"],
                     check=True, capture_output=True, text=True).stdout
for line in out.splitlines():
    r = json.loads(line)
    node[(r["name"], r["megabytes"])] = (r["ms"] if field == "real_time" else r["cpuMs"], r["matches"])

for mb in (1, 5):
    print(f"page {mb} MB          ours ms   node ms   ratio  matches")
    ratios, total_ours, total_node = [], 0.0, 0.0
    for (name, size), (ms, count) in ours.items():
        if size != mb:
            continue
        nms, ncount = node[(name, size)]
        ratios.append(ms / nms)
        total_ours += ms
        total_node += nms
        same = "" if count == ncount else f"  (node {ncount})"
        print(f"  {name:15} {ms:8.2f}  {nms:8.2f}  {ms / nms:6.2f}  {count}{same}")
    median = statistics.median(ratios)
    print(f"  median ratio {median:.2f} ({'within' if median <= 1.0 else 'OVER'} the target of 1.00); "
          f"total {total_ours:.1f} / {total_node:.1f} ms = {total_ours / total_node:.2f} (not a target)")
