#!/usr/bin/env python3
"""Reruns every scene generator in tools/scenes/ into a temporary folder and compares what
it writes with the committed files, so a hand edit of a generated scene or scenario, or a
file left stale after its generator changed, fails the tests.

Each generator takes `--out DIR` and writes its files under DIR at the paths they have in
the repository. A generated text file whose first lines say "Written by <generator>" and
that the generator no longer writes is stale.
"""
import filecmp
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def first_difference(a, b):
    with open(a, errors="replace") as fa, open(b, errors="replace") as fb:
        for number, (la, lb) in enumerate(zip(fa, fb), 1):
            if la != lb:
                return f"line {number}: committed {la.rstrip()!r}, generated {lb.rstrip()!r}"
    return "one file is longer"


def says_written_by(path, generator):
    try:
        with open(path, errors="replace") as f:
            return any(f"Written by {generator}" in f.readline() for _ in range(3))
    except OSError:
        return False


def check(generator):
    rel = os.path.relpath(generator, ROOT)
    problems = []
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, generator, "--out", out], capture_output=True, text=True)
        if run.returncode != 0:
            return [f"{rel} failed with exit {run.returncode}: {run.stderr.strip()}"]
        written = sorted(os.path.relpath(os.path.join(d, f), out) for d, _, files in os.walk(out) for f in files)
        if not written:
            return [f"{rel} wrote nothing under --out {out}: a generator writes under the folder --out names"]
        for path in written:
            committed = os.path.join(ROOT, path)
            if not os.path.exists(committed):
                problems.append(f"{path}: {rel} writes it, but it is not committed (run {rel})")
            elif not filecmp.cmp(committed, os.path.join(out, path), shallow=False):
                problems.append(f"{path} is not what {rel} writes ({first_difference(committed, os.path.join(out, path))});"
                                f" edit the generator rather than the file, and run it")
        for folder in sorted({os.path.dirname(p) for p in written}):
            for name in sorted(os.listdir(os.path.join(ROOT, folder))):
                path = os.path.join(folder, name)
                if path not in written and says_written_by(os.path.join(ROOT, path), rel):
                    problems.append(f"{path} says {rel} writes it, but it no longer does: remove it")
    return problems


def main():
    generators = sorted(glob.glob(os.path.join(ROOT, "tools", "scenes", "*.py")))
    if not generators:
        print("no scene generators in tools/scenes/", file=sys.stderr)
        return 1
    problems = [p for g in generators for p in check(g)]
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(generators)} generators checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
