#!/usr/bin/env python3
"""The vehicle table, content/vehicles.json: every vehicle of the game, one row each. Every
scene generator reads its vehicles here (the wash, the polish, the drive, the flight and the
vehicle screen), the game reads it for its --vehicle limits, and the build runs
`vehicle_table.py --check`, so a row that lacks what a station needs, art that is missing, or
a generated scene that was not rerun after a row was added stops the build.

`--content DIR` reads the table and the art from DIR instead of the repository's content/
(the new-vehicle test adds a vehicle in a scratch copy of the content).
"""
import json
import os
import re
import sys
from dataclasses import dataclass

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_output import content_root  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLE = "vehicles.json"
CATEGORIES = ["SimpleCars", "SportCars", "EmergencyVehicles", "Planes"]
PLANES = CATEGORIES.index("Planes")
STAGES = range(7)  # the wash's tool stages: game/wash/wash_stages.h
MAX_ITEMS = 3      # the item pictures come in three colours
SPINNING_PARTS = ("propeller", "exhaust")
COMMON = {"name", "category", "ground", "stages", "items", "leaves", "paint", "bubbles", "polish", "filler"}
ROAD = {"wheels", "tyre"}
PLANE = {"part", "partAt", "sound"}


@dataclass(frozen=True)
class Vehicle:
    name: str
    category: int
    size: tuple          # the body picture's width and height, px
    parts: list          # wheel centres (front, back), or the spinning part's centre
    part: str            # "wheel", "propeller" or "exhaust"
    tyre: float          # road vehicles: the tyre's radius, px
    sound: str           # planes: the engine loop of the flight
    ground: float
    stages: list
    items: int
    spots: dict          # "leaf", "paint", "bubble": where the items lie
    polish: int
    filler: tuple

    @property
    def is_plane(self):
        return self.category == PLANES


class TableError(Exception):
    pass


def _point(value):
    return (isinstance(value, list) and len(value) == 2
            and all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value))


def svg_size(path):
    with open(path) as f:
        head = f.read(600)
    w = re.search(r'<svg[^>]*\swidth="([\d.]+)"', head, re.S)
    h = re.search(r'<svg[^>]*\sheight="([\d.]+)"', head, re.S)
    if not (w and h):
        raise TableError(f"{path}: its <svg> has no width and height in pixels")
    return int(float(w.group(1))), int(float(h.group(1)))


def art_path(content, name, part):
    return os.path.join(content, "art", "wash", "vehicles", f"{name}_{part}.svg")


def _row(content, number, row, seen):
    where = f"{os.path.join(content, TABLE)}: vehicle {number}"
    if not isinstance(row, dict):
        raise TableError(f"{where}: a row is an object with the columns named in \"about\"")
    name = row.get("name")
    if not isinstance(name, str) or not re.fullmatch(r"[a-z][a-z0-9_]*", name):
        raise TableError(f"{where}: `name` must be lower-case letters, digits and _ (the art's file prefix), got {name!r}")
    where += f" ({name})"
    if name in seen:
        raise TableError(f"{where}: the name is already the name of vehicle {seen[name]}")
    category = row.get("category")
    if category not in CATEGORIES:
        raise TableError(f"{where}: `category` must be one of {', '.join(CATEGORIES)}, got {category!r}")
    category = CATEGORIES.index(category)
    plane = category == PLANES
    needed = COMMON | (PLANE if plane else ROAD)
    missing = sorted(needed - row.keys())
    if missing:
        station = "the flight" if plane else "the car drive"
        raise TableError(f"{where}: no {', '.join(f'`{m}`' for m in missing)}: every station needs its row whole"
                         f" (the wash, the polish and {station})")
    unknown = sorted(row.keys() - needed)
    if unknown:
        raise TableError(f"{where}: {', '.join(f'`{u}`' for u in unknown)} is not a column of a"
                         f" {'plane' if plane else 'road vehicle'}'s row (its columns: {', '.join(sorted(needed))})")

    stages, items = row["stages"], row["items"]
    if (not isinstance(stages, list) or not stages or len(set(map(str, stages))) != len(stages)
            or not all(isinstance(s, int) and not isinstance(s, bool) and s in STAGES for s in stages)):
        raise TableError(f"{where}: `stages` must list different wash stages 0-6 in play order, got {stages!r}")
    if not isinstance(items, int) or isinstance(items, bool) or not 1 <= items <= MAX_ITEMS:
        raise TableError(f"{where}: `items` must be 1-{MAX_ITEMS}, got {items!r}")
    spots = {}
    for column, kind in (("leaves", "leaf"), ("paint", "paint"), ("bubbles", "bubble")):
        places = row[column]
        if not isinstance(places, list) or len(places) < items or not all(_point(p) for p in places):
            raise TableError(f"{where}: `{column}` must hold at least {items} [x, y] places (items), got {places!r}")
        spots[kind] = [tuple(p) for p in places]
    for column in ("ground",) + (() if plane else ("tyre",)):
        if not isinstance(row[column], (int, float)) or isinstance(row[column], bool) or row[column] <= 0:
            raise TableError(f"{where}: `{column}` must be a length in pixels, got {row[column]!r}")
    if row["polish"] not in (2, 3):
        raise TableError(f"{where}: `polish` must be 2 or 3 wax layers, got {row['polish']!r}")
    if not _point(row["filler"]):
        raise TableError(f"{where}: `filler` must be an [x, y] place, got {row['filler']!r}")

    if plane:
        if row["part"] not in SPINNING_PARTS:
            raise TableError(f"{where}: `part` must be {' or '.join(SPINNING_PARTS)}, got {row['part']!r}")
        if not _point(row["partAt"]):
            raise TableError(f"{where}: `partAt` must be an [x, y] place, got {row['partAt']!r}")
        if not isinstance(row["sound"], str) or not row["sound"]:
            raise TableError(f"{where}: `sound` must name the engine loop, got {row['sound']!r}")
        part, parts = row["part"], [tuple(row["partAt"])]
    else:
        wheels = row["wheels"]
        if not isinstance(wheels, list) or len(wheels) != 2 or not all(_point(p) for p in wheels):
            raise TableError(f"{where}: `wheels` must be the front and back wheel centres, [[x, y], [x, y]]")
        part, parts = "wheel", [tuple(p) for p in wheels]

    for piece in ("body", "dirt", "mud", part):
        if not os.path.exists(art_path(content, name, piece)):
            raise TableError(f"{where}: its art {os.path.relpath(art_path(content, name, piece), content)} is missing")
    return Vehicle(name=name, category=category, size=svg_size(art_path(content, name, "body")), parts=parts, part=part,
                   tyre=row.get("tyre", 0), sound=row.get("sound", ""), ground=row["ground"], stages=list(stages),
                   items=items, spots=spots, polish=row["polish"], filler=tuple(row["filler"]))


def read(content):
    """The rows of CONTENT/vehicles.json, checked; a TableError names the row and what is wrong."""
    path = os.path.join(content, TABLE)
    try:
        with open(path) as f:
            table = json.load(f)
    except OSError as e:
        raise TableError(f"{path}: cannot be read: {e.strerror}")
    except json.JSONDecodeError as e:
        raise TableError(f"{path}: line {e.lineno}: not JSON: {e.msg}")
    if not isinstance(table, dict) or not isinstance(table.get("vehicles"), list):
        raise TableError(f"{path}: holds no \"vehicles\" list")
    seen, rows = {}, []
    for number, row in enumerate(table["vehicles"], 1):
        vehicle = _row(content, number, row, seen)
        seen[vehicle.name] = number
        rows.append(vehicle)
    for index, category in enumerate(CATEGORIES):
        if not any(v.category == index for v in rows):
            raise TableError(f"{path}: no vehicle of {category}: every category's screen needs one")
    return rows


def vehicles():
    """The table the generators build from: the one under --content, or the repository's."""
    try:
        return read(content_root(ROOT))
    except TableError as e:
        sys.exit(f"vehicle table: {e}")


def in_category(rows, category):
    return [v for v in rows if v.category == category]


# ---- the build's check ----------------------------------------------------------------------

def _object_names(scene):
    names = set()

    def walk(objects):
        for o in objects:
            names.add(o.get("name"))
            walk(o.get("children", []))
    walk(scene.get("objects", []))
    return names


# The scenes every vehicle must be in: which categories each holds, and where the vehicle is.
STATIONS = [
    ("wash_station.json", range(len(CATEGORIES)), "the wash station", "make_wash_station.py"),
    ("polish_station.json", range(len(CATEGORIES)), "the polish station", "make_polish_station.py"),
    ("car_drive.json", range(PLANES), "the car drive", "make_car_drive.py"),
    ("plane_flight.json", [PLANES], "the plane flight", "make_plane_flight.py"),
    ("vehicles.json", range(len(CATEGORIES)), "the vehicle screen", "make_menu_scenes.py"),
]


def check(content):
    """Every row is whole and every station's scene holds every vehicle of its categories."""
    rows = read(content)
    problems = []
    for file, categories, station, generator in STATIONS:
        path = os.path.join(content, "scenes", file)
        try:
            with open(path) as f:
                names = _object_names(json.load(f))
        except (OSError, json.JSONDecodeError) as e:
            problems.append(f"{path}: cannot be read: {e}")
            continue
        for v in rows:
            if v.category in categories and v.name not in names:
                problems.append(f"{v.name} is in {TABLE} but not in {station} ({file}):"
                                f" run tools/scenes/{generator}")
    return problems


if __name__ == "__main__":
    import argparse
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="check the table and that every station has each vehicle")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--stamp", help="written when the check passes (the build's record of it)")
    args = parser.parse_args()
    try:
        found = check(args.content)
    except TableError as e:
        found = [str(e)]
    for p in found:
        print(f"vehicle table: {p}", file=sys.stderr)
    if not found and args.stamp:
        with open(args.stamp, "w") as f:
            f.write("the vehicle table and the stations agree\n")
    sys.exit(1 if found else 0)
