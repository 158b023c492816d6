#!/usr/bin/env python3
"""Adds a vehicle as a new contributor would, in a scratch copy of the content: its art (a teal
hatchback drawn from the red one's pictures) and one row in vehicles.json, then every scene
generator once. The table check must pass, the new car must stand last and locked on its
vehicle screen, and its wash, polish and drive must play through the real game. A row that
lacks a station's column, and a station left without the car, must both be refused.

    new_vehicle.py --game build/sparkle-garage --build build --work DIR
"""
import argparse
import concurrent.futures
import glob
import json
import os
import shlex
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOLS = os.path.join(ROOT, "tools", "scenes")
NEW, MODEL = "simple_teal", "simple_red"
# The red car's paint, and the teal that replaces it.
RECOLOUR = {"#ff7a86": "#7ae0d6", "#e63946": "#1fa89a", "#b81f34": "#157a70", "#ff9fb2": "#a8f0e8"}


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def run(command, **kw):
    return subprocess.run(command, capture_output=True, text=True, **kw)


def draw_art(content):
    folder = os.path.join(content, "art", "wash", "vehicles")
    for part in ("body", "dirt", "mud", "wheel"):
        with open(os.path.join(folder, f"{MODEL}_{part}.svg")) as f:
            svg = f.read().replace(MODEL, NEW)
        for old, new in RECOLOUR.items():
            svg = svg.replace(old, new)
        with open(os.path.join(folder, f"{NEW}_{part}.svg"), "w") as f:
            f.write(svg)


def add_row(content, change=None):
    path = os.path.join(content, "vehicles.json")
    with open(path) as f:
        table = json.load(f)
    rows = table["vehicles"]
    row = dict(next(r for r in rows if r["name"] == MODEL), name=NEW)
    if change:
        change(row)
    last_simple = max(i for i, r in enumerate(rows) if r["category"] == "SimpleCars")
    rows.insert(last_simple + 1, row)
    with open(path, "w") as f:
        json.dump(table, f, indent=1)


def check_table(content):
    return run([sys.executable, os.path.join(TOOLS, "vehicle_table.py"), "--check", "--content", content])


def generate(scratch):
    for generator in sorted(glob.glob(os.path.join(TOOLS, "make_*.py"))):
        done = run([sys.executable, generator, "--out", scratch, "--content", os.path.join(scratch, "content")])
        if done.returncode != 0:
            fail(f"{os.path.basename(generator)} failed on the new row: {done.stderr.strip()}")


def rasterise_new_art(content, build):
    """Pictures for the SVGs the build has not drawn: the new car's and its wax layers."""
    art = os.path.join(content, "art")
    drawn = []
    for svg in glob.glob(os.path.join(art, "**", "*.svg"), recursive=True):
        rel = os.path.splitext(os.path.relpath(svg, art))[0]
        if os.path.exists(os.path.join(build, "content", "art", rel + ".png")):
            continue
        done = run(["rsvg-convert", "-z", "1", "-f", "png", "-o", os.path.join(art, rel + ".png"), svg])
        if done.returncode != 0:
            fail(f"{svg} is not drawable: {done.stderr.strip()}")
        drawn.append("art/" + rel.replace(os.sep, "/") + ".png")
    # The build lists what it draws in the content folder's index; the game finds pictures there.
    with open(os.path.join(content, "content.index"), "w") as f:
        f.write("# sparkle-garage content index 1\n" + "".join(name + "\n" for name in sorted(drawn)))


def play(game, scratch, scenario, work):
    """Plays one generated scenario on the scratch content; returns a failure or None."""
    with open(scenario) as f:
        header = f.readline()
    args = shlex.split(header[len("# args:"):]) if header.startswith("# args:") else []
    data = os.path.join(work, "runs", os.path.basename(os.path.dirname(scenario)))
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    done = run([game, "--headless", "--mute", "--script", scenario, "--data-dir", data, "--log-file",
                os.path.join(data, "game.log"), "--content-dir", os.path.join(scratch, "content"), *args], timeout=280)
    if done.returncode != 0:
        return f"{os.path.relpath(scenario, scratch)}: exit {done.returncode}\n{done.stdout}{done.stderr}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    a = parser.parse_args()
    scratch = os.path.join(a.work, "scratch")
    content = os.path.join(scratch, "content")
    shutil.rmtree(a.work, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "content"), content)
    draw_art(content)

    # A station that has not been generated again since the row was added is refused.
    add_row(content)
    refused = check_table(content)
    if refused.returncode == 0 or f"{NEW} is in vehicles.json but not in the wash station" not in refused.stderr:
        fail(f"a row no station has yet was not refused: {refused.stderr.strip()}")

    # A row without the car drive's column is refused, naming the row and the column.
    shutil.copy(os.path.join(ROOT, "content", "vehicles.json"), content)
    add_row(content, lambda row: row.pop("tyre"))
    refused = check_table(content)
    if refused.returncode == 0 or f"({NEW}): no `tyre`" not in refused.stderr:
        fail(f"a row without `tyre` was not refused: {refused.stderr.strip()}")

    # The art and one whole row: every generator takes the car in.
    shutil.copy(os.path.join(ROOT, "content", "vehicles.json"), content)
    add_row(content)
    generate(scratch)
    checked = check_table(content)
    if checked.returncode != 0:
        fail(f"the table check refused the new car: {checked.stderr.strip()}")

    with open(os.path.join(content, "scenes", "vehicles.json")) as f:
        screen = f.read()
    if f'"Lock_{NEW}"' not in screen or f'"Lock_{MODEL.replace("red", "yellow")}"' in screen:
        fail(f"the lock is not on the last simple car, {NEW}, alone")

    rasterise_new_art(content, a.build)
    scenarios = [os.path.join(scratch, "tests", "scenarios", folder, f"{NEW}.scenario")
                 for folder in ("wash", "polish", "drive")]
    scenarios.append(os.path.join(scratch, "tests", "scenarios", "menus", "vehicle_screen_SimpleCars.scenario"))
    for s in scenarios:
        if not os.path.exists(s):
            fail(f"no generated scenario {os.path.relpath(s, scratch)}")
    with concurrent.futures.ThreadPoolExecutor(len(scenarios)) as pool:
        failures = [f for f in pool.map(lambda s: play(a.game, scratch, s, a.work), scenarios) if f]
    for f in failures:
        print(f"FAIL: {f}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{NEW} added by its art and one row: washed, polished, driven and chosen on its screen")


if __name__ == "__main__":
    main()
