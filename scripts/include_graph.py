#!/usr/bin/env python3
"""The project's include graph: circles, and includes that run back up the floors.

Floors, top first: app and cli, then tools, then core/ui, then history, then core.
A file may include its own floor or a lower one. Units are a file stem (x.h and x.cpp
are one unit), so a circle is one between units, as the linker and a reader see them.
Exit status 1 when a circle or an upward include is found.

  scripts/include_graph.py            # check
  scripts/include_graph.py --edges    # also print the floor-to-floor include counts
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["app", "cli", "tools", "history", "core"]
FLOORS = {"app": 0, "cli": 0, "tools": 1, "core/ui": 2, "history": 3, "core": 4}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def floor_of(path):
    if path.startswith("core/ui/"):
        return "core/ui"
    return path.split("/", 1)[0]


def unit_of(path):
    stem, _ = os.path.splitext(path)
    return stem


def sources():
    for folder in FOLDERS:
        for dirpath, _, names in os.walk(os.path.join(ROOT, folder)):
            for n in names:
                if n.endswith((".h", ".cpp")):
                    full = os.path.join(dirpath, n)
                    yield os.path.relpath(full, ROOT)


def main():
    files = set(sources())
    graph = defaultdict(set)
    upward = []
    edges = defaultdict(int)
    for f in sorted(files):
        with open(os.path.join(ROOT, f), encoding="utf-8") as fh:
            text = fh.read()
        for inc in INCLUDE.findall(text):
            if inc not in files:
                continue  # generated ui_*.h, moc files, system headers
            a, b = floor_of(f), floor_of(inc)
            edges[(a, b)] += 1
            if FLOORS[b] < FLOORS[a] or (a != b and FLOORS[a] == FLOORS[b]):
                upward.append(f"{f} -> {inc}")
            if unit_of(f) != unit_of(inc):
                graph[unit_of(f)].add(unit_of(inc))

    # Circles: strongly connected components of more than one unit (Tarjan).
    index, low, on_stack, stack, circles = {}, {}, set(), [], []
    counter = [0]
    sys.setrecursionlimit(10000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                circles.append(sorted(comp))

    for v in list(graph):
        if v not in index:
            visit(v)

    if "--edges" in sys.argv:
        for (a, b), n in sorted(edges.items()):
            print(f"{a:8} -> {b:8} {n}")
    for c in circles:
        print("circle: " + " -> ".join(c))
    for u in upward:
        print("upward: " + u)
    print(f"{len(files)} files, {sum(edges.values())} includes, {len(circles)} circles, {len(upward)} upward")
    return 1 if circles or upward else 0


if __name__ == "__main__":
    sys.exit(main())
