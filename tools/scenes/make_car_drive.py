#!/usr/bin/env python3
"""Writes content/scenes/car_drive.json, the car drive with every car of the vehicle table, the
ground tiles' art (content/art/drive/ground_*.svg, drawn from the same height profile as the
colliders) and the drive-through scenarios of tests/scenarios/drive/.

The course is mostly numbers (the ground's shape, where coins and boxes lie), so it is
generated from the tables below; edit them and run this script again. World units are
100 art pixels, as everywhere in the game.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_wash_station import TABLE, rect, sprite  # noqa: E402  (the scene parts both stations are made of)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_output import out_root, write_scene  # noqa: E402
from scene_parts import r2  # noqa: E402
import drive_puddles  # noqa: E402
import garage_parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PPU = 100.0
CAMERA_SIZE = 7.0          # half the view height; the view is 24.9 units wide at 16:9
GROUND_BOTTOM = -9.0       # lowest y of the ground tiles
TILE = 10.0                # ground tile width
COURSE = (-14.0, 126.0)    # where the ground starts and ends
WALL = 1.0                 # thickness of the end walls, standing on the course's ends
FINISH_X = 107.0
CAR_SPEED = 6.5            # world units per second a car rolls at with a pedal held
GENERATED = "# Written by tools/scenes/make_car_drive.py: edit its tables and run it again."

# The course's height: a flat start, two gentle hills, a river under a bridge, a ramp, two
# smaller hills, a pit for the coin jar and a flat run-out past the finish.
RIVER = (41.0, 50.0)       # the bridge spans this, a little wider at each end
JAR = (113.0, 114.6)        # the pit the coin jar sits in, past the finish: the balls roll on into it
RAMP = (62.0, 66.0, 68.0, 72.0, 1.1)  # up from, top from, top to, down to, height


def height(x):
    if 6 <= x <= 36:
        return 1.6 * (1 - math.cos(2 * math.pi * (x - 6) / 15)) / 2
    if RIVER[0] < x < RIVER[1]:
        edge = min(x - RIVER[0], RIVER[1] - x)
        return -min(2.6, edge * 3.0)
    if 74 <= x <= 94:
        return 1.0 * (1 - math.cos(2 * math.pi * (x - 74) / 10)) / 2
    if JAR[0] < x < JAR[1]:
        return -2.0
    if 109 <= x <= JAR[0]:
        return -0.4 * (x - 109) / (JAR[0] - 109)
    return 0.0  # the far side of the pit stands higher, so that a ball rolling in stays


def ramp_height(x):
    up, top, top_end, down, h = RAMP
    if up <= x <= top:
        return h * (x - up) / (top - up)
    if top <= x <= top_end:
        return h
    if top_end <= x <= down:
        return h * (down - x) / (down - top_end)
    return 0.0


def surface(x):
    """Where a car's wheels roll: the ground, the bridge deck or the ramp."""
    if RIVER[0] - 1 <= x <= RIVER[1] + 1:
        return 0.0
    return max(height(x), ramp_height(x))


# Every road vehicle of the vehicle table (content/vehicles.json), as the wash station has it:
# name, category, body size px, front and back wheel centres px from the body centre, tyre
# radius px, how far below the body centre the tyres meet the ground px.
CARS = [(v.name, v.category, v.size, v.parts[0], v.parts[1], v.tyre, v.ground) for v in TABLE if not v.is_plane]

COINS = [3.5, 7.0, 10.0, 13.5, 17.0, 24.0, 28.0, 31.5, 38.0, 43.0, 46.5, 53.0, 58.0, 64.0, 67.0, 76.0,
         79.5, 83.0, 87.0, 91.0]
CRATES = [21.0, 84.5]         # solid boxes: the car bumps them and they pop after a second
TOWER = 56.0                  # two crates stacked
GIFTS = [35.0, 60.0, 89.0]    # boxes the car drives through
# Toy balls tagged "Car" that the car's bumper pushes into the jar. They lie just before the
# finish and are slippery, so a bumper shoves them on ahead instead of riding over them, and
# they roll on into the jar when the car stops at the line (all three, in every one of the
# cars' drives, at 1/60 s, 1/30 s and 1/20 s frames).
BALLS = [100.0, 101.7, 103.4]
BALL_FRICTION = 0.05
COIN_LIFT = 1.5               # coins float at the height of a car's body


# ---- ground ----

def ground_points(x0, x1):
    xs = [x0 + i * 0.5 for i in range(int((x1 - x0) / 0.5) + 1)]
    for a, b in (RIVER, JAR):  # sharp edges where the pits begin
        for x in (a, b):
            if x0 < x < x1:
                xs += [x - 0.001, x + 0.001]
    xs = sorted(set(xs))
    return [(x, height(x)) for x in xs]


def ground_svg(x0, x1, pts, top):
    scale = 50.0  # px per unit: the tiles are drawn at half size and shown at twice that
    # A sliver more on each side, so that no seam shows between neighbouring tiles.
    pad = 0.04
    pts = [(x0 - pad, pts[0][1])] + pts + [(x1 + pad, pts[-1][1])]
    x0, x1 = x0 - pad, x1 + pad
    w = (x1 - x0) * scale
    h = (top - GROUND_BOTTOM) * scale

    def p(x, y):
        return f"{(x - x0) * scale:.1f} {(top - y) * scale:.1f}"
    outline = "M" + " L".join(p(x, y) for x, y in pts) + f" L{p(x1, GROUND_BOTTOM)} L{p(x0, GROUND_BOTTOM)} Z"
    grass = "M" + " L".join(p(x, y) for x, y in pts)
    pebbles = []
    for i in range(int(x1 - x0)):
        x = x0 + i + 0.5
        y = height(x) - 1.2 - (i * 37 % 5) * 0.6
        if y > GROUND_BOTTOM + 0.5:
            pebbles.append(f'<ellipse cx="{(x - x0) * scale:.0f}" cy="{(top - y) * scale:.0f}" rx="9" ry="6"/>')
    flowers = []
    for i in range(0, int(x1 - x0), 3):
        x = x0 + i + 1.3
        if abs(height(x + 0.1) - height(x)) < 0.05 and height(x) >= 0 and not (JAR[0] - 1 < x < JAR[1] + 1):
            fx, fy = (x - x0) * scale, (top - height(x)) * scale - 12
            color = ["#ffe66d", "#ff8fab", "#ffffff"][i % 3]
            flowers.append(f'<circle cx="{fx:.0f}" cy="{fy:.0f}" r="6" fill="{color}"/>')
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" viewBox="0 0 {w:.0f} {h:.0f}">
  <!-- Ground of the car drive from x {x0:g} to {x1:g}; written by tools/scenes/make_car_drive.py from the course's height profile. -->
  <defs><linearGradient id="earth" gradientUnits="userSpaceOnUse" x1="0" y1="{(top - 1.6) * scale:.1f}" x2="0" y2="{(top - GROUND_BOTTOM) * scale:.1f}"><stop offset="0" stop-color="#c48a52"/><stop offset="1" stop-color="#8a5a33"/></linearGradient></defs>
  <path d="{outline}" fill="url(#earth)"/>
  <g fill="#a9743f" opacity="0.7">{''.join(pebbles)}</g>
  <path d="{grass}" fill="none" stroke="#4caf50" stroke-width="22" stroke-linejoin="round" stroke-linecap="round"/>
  <path d="{grass}" fill="none" stroke="#7ed957" stroke-width="8" stroke-linejoin="round" stroke-linecap="round" transform="translate(0 -5)"/>
  {''.join(flowers)}
</svg>
"""


def ground_tiles():
    objects = []
    art = os.path.join(out_root(ROOT), "content", "art", "drive")
    os.makedirs(art, exist_ok=True)
    x = COURSE[0]
    i = 0
    while x < COURSE[1]:
        x1 = x + TILE
        pts = ground_points(x, x1)
        top = max(y for _, y in pts) + 0.3
        with open(os.path.join(art, f"ground_{i}.svg"), "w") as f:
            f.write(ground_svg(x, x1, pts, top))
        cx, cy = (x + x1) / 2, (top + GROUND_BOTTOM) / 2
        outline = [[r2(px - cx), r2(py - cy)] for px, py in pts] + [[r2(x1 - cx), r2(GROUND_BOTTOM - cy)],
                                                                    [r2(x - cx), r2(GROUND_BOTTOM - cy)]]
        objects.append({"name": f"Ground{i}", "position": [cx, cy], "components": [
            # One ground: the tiles are merged into a smooth chain the wheels roll over.
            {"type": "PolygonCollider2D", "points": outline, "friction": 1.0, "groundChain": True}],
            "children": [{"name": "Art", "scale": [2, 2], "components": [sprite(f"drive/ground_{i}", 0)]}]})
        if i == 0:
            # Before the start the first tile's picture runs on, mirrored (no collider: the wall
            # stops the car), so a wide screen's margin at the start shows ground, not its end.
            objects[-1]["children"].append({"name": "Apron", "position": [-TILE, 0], "scale": [-2, 2],
                                            "components": [sprite("drive/ground_0", 0)]})
        x = x1
        i += 1
    return objects


def river_and_bridge():
    a, b = RIVER
    mid = (a + b) / 2
    deck_w = b - a + 2.0
    return [
        {"name": "River", "position": [mid, -1.6], "scale": [1.1, 1.0], "components": [sprite("drive/water", -1)]},
        {"name": "Bridge", "position": [mid, -0.3], "scale": [deck_w / 10.0, 1.0], "components": [
            sprite("drive/bridge", 2),
            {"type": "BoxCollider2D", "size": [10.0, 0.4], "offset": [0, 0.1], "friction": 1.0}]},
    ]


def ramp():
    up, top, top_end, down, h = RAMP
    cx = (up + down) / 2
    pts = [(up, 0), (top, h), (top_end, h), (down, 0)]
    local = [[r2(x - cx), r2(y - h / 2)] for x, y in pts]
    scale = 100.0
    w, hh = (down - up) * scale, h * scale + 20
    path = " L".join(f"{(x - up) * scale:.0f} {(h - y) * scale + 10:.0f}" for x, y in pts)
    planks = "".join(f'<path d="M{(top - up) * scale + 30 + 60 * k:.0f} 14 v{h * scale - 10:.0f}"/>' for k in range(3))
    os.makedirs(os.path.join(out_root(ROOT), "content", "art", "drive"), exist_ok=True)
    with open(os.path.join(out_root(ROOT), "content", "art", "drive", "ramp.svg"), "w") as f:
        f.write(f"""<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{hh:.0f}" viewBox="0 0 {w:.0f} {hh:.0f}">
  <!-- A wooden ramp; written by tools/scenes/make_car_drive.py with the ramp's collider. -->
  <path d="M{path} Z" fill="#e0a458" stroke="#7a4a1e" stroke-width="10" stroke-linejoin="round"/>
  <g stroke="#a86a30" stroke-width="8" stroke-linecap="round">{planks}</g>
  <path d="M{path}" fill="none" stroke="#ffd23f" stroke-width="6" stroke-dasharray="30 24" transform="translate(0 8)"/>
</svg>
""")
    return [{"name": "Ramp", "position": [cx, h / 2], "components": [
        sprite("drive/ramp", 1), {"type": "PolygonCollider2D", "points": local, "friction": 1.0}]}]


def background():
    layers = [{"name": "Sky", "position": [0, 1.4, 20], "scale": [2.7, 2.7], "components": [
        sprite("drive/sky", 0, "Background"), {"type": "ParallaxLayer", "follow": [1, 1]}]}]
    for name, art, follow, y, count, order in [("HillsFar", "drive/hills_far", (0.85, 0.9), 1.2, 3, 1),
                                               ("HillsNear", "drive/hills_near", (0.6, 0.8), 0.0, 5, 2)]:
        for k in range(count):
            layers.append({"name": f"{name}{k}", "position": [-12 + 20 * k, y - 3.0, 10], "components": [
                sprite(art, order, "Background"), {"type": "ParallaxLayer", "follow": list(follow)}]})
    return layers


def pickups():
    objects = []
    for i, x in enumerate(COINS):
        spin = {"name": "shine", "loop": True, "length": 1.2,
                "tracks": [{"property": "scale", "ease": "InOutSine",
                            "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.6, "value": [0.7, 1, 1]},
                                     {"time": 1.2, "value": [1, 1, 1]}]}]}
        objects.append({"name": "Coincollider", "position": [x, r2(surface(x) + COIN_LIFT)], "components": [
            sprite("drive/coin", 8), {"type": "CircleCollider2D", "radius": 0.45, "isTrigger": True},
            {"type": "Animation", "clips": [spin], "playAutomatically": True}]})
    # Crates are loose: the car shoves them, and once a crate's collider goes it drops away while it pops.
    burst = {"name": "burst", "loop": False, "length": 1.0,
             "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.15, "value": [1.2, 0.8, 1]},
                                                       {"time": 0.3, "value": [0.85, 1.15, 1]}, {"time": 0.6, "value": [1, 1, 1]},
                                                       {"time": 1.0, "value": [1.5, 1.5, 1]}]},
                        {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.7, "value": 1}, {"time": 1.0, "value": 0}]}]}

    def crate(holder, x, y):
        return {"name": holder, "children": [{"name": "Boxes", "position": [x, r2(y)], "components": [
            sprite("drive/crate", 7), {"type": "Rigidbody2D", "mass": 0.6, "angularDrag": 0.2},
            {"type": "BoxCollider2D", "size": [1.25, 1.25], "friction": 0.4},
            {"type": "Animation", "clips": [burst], "playAutomatically": True, "enabled": False}]}]}
    for i, x in enumerate(CRATES):
        objects.append(crate(f"Crate{i}", x, surface(x) + 0.63))
    # Two crates on top of each other: the car meets both within a second.
    objects.append(crate("TowerLow", TOWER, surface(TOWER) + 0.63))
    objects.append(crate("TowerHigh", TOWER - 0.35, surface(TOWER) + 1.89))
    for i, x in enumerate(GIFTS):
        y = surface(x) + 0.7
        pop = {"name": "pop", "loop": False, "length": 0.9,
               "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                                 {"time": 0.9, "value": [1.5, 3.5, 0]}]},
                          {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.9, "value": [0, 0, -200]}]},
                          {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 1},
                                                         {"time": 0.9, "value": 0}]}]}
        objects.append({"name": f"Gift{i}", "position": [x, r2(y)], "children": [{"name": "Boxes", "components": [
            sprite("drive/gift", 9), {"type": "BoxCollider2D", "size": [1.1, 1.2], "isTrigger": True},
            {"type": "Animation", "clips": [pop], "playAutomatically": True, "enabled": False}]}]})
    return objects


def finish():
    jar_x = (JAR[0] + JAR[1]) / 2
    objects = [
        {"name": "EndCollider", "position": [FINISH_X, 3.0], "components": [
            {"type": "BoxCollider2D", "size": [0.6, 12.0], "isTrigger": True}]},
        {"name": "FinishArch", "position": [FINISH_X, 3.1], "components": [sprite("drive/finish_arch", 3)]},
        {"name": "Flag", "position": [FINISH_X + 4.0, 2.1], "components": [sprite("drive/flag", 3)]},
        {"name": "CoinJar", "position": [jar_x, -1.2], "scale": [0.72, 0.64], "components": [
            sprite("drive/coin_jar", 12)]},
        {"name": "JarCounter", "position": [jar_x, -1.5], "components": [
            {"type": "BoxCollider2D", "size": [1.3, 0.8], "isTrigger": True},
            {"type": "CoinCounter", "CoinSound": "/JarCounter/Plink", "TextDisplay": "/Canvas/BallsBadge/BallsText"}],
         "children": [{"name": "Plink", "components": [{"type": "AudioSource", "clip": "pop", "playOnAwake": False}]}]},
        # End walls at both ends of the ground, rough so that a bumper pushed against one stays put
        # (on a slippery wall the tail rides up as the wheels push); the start's
        # is a barrier a child can see the car stop at when reversing.
        {"name": "WallStart", "position": [COURSE[0] + WALL / 2, 5], "components": [
            {"type": "BoxCollider2D", "size": [WALL, 20], "friction": 1.0}],
         "children": [{"name": "Barrier", "position": [0.1, -3.4], "components": [sprite("drive/end_barrier", 4)]}]},
        {"name": "WallEnd", "position": [COURSE[1] - WALL / 2, 5], "components": [
            {"type": "BoxCollider2D", "size": [WALL, 20], "friction": 1.0}]},
    ]
    for i, x in enumerate(BALLS):
        objects.append({"name": f"ToyBall{i}", "tag": "Car", "position": [x, 0.65], "scale": [2.3, 2.3],
                        "components": [sprite("drive/toy_ball", 9, color=[[1, 1, 1, 1], [0.6, 0.8, 1, 1],
                                                                           [1, 1, 0.5, 1]][i % 3]),
                                       {"type": "Rigidbody2D", "mass": 0.15, "angularDrag": 0.2},
                                       {"type": "CircleCollider2D", "radius": 0.28, "friction": BALL_FRICTION}]})
    return objects


def car(name, size, front, back, tyre, ground):
    w, h = size
    x0 = 0.0
    y0 = surface(x0) + ground / PPU + 0.05
    # The body's touch outline: from the wheel centres' height to below the roof, corners cut.
    bottom, top = front[1] / PPU + 0.05, h / 2 / PPU - 0.2
    half = w / 2 / PPU - 0.08
    cut = 0.35
    outline = [[-half, bottom + cut], [-half + cut, bottom], [half - cut, bottom], [half, bottom + cut],
               [half, top - cut], [half - cut * 1.5, top], [-half + cut * 1.5, top], [-half, top - cut]]
    radius = tyre / PPU
    speed = round(CAR_SPEED / radius * 180 / math.pi)
    mud, mud_look = drive_puddles.mud_on(name, 7)  # over the stickers, as the wash's dirt is
    children = [mud, {"name": "Stopper", "components": [
        {"type": "PolygonCollider2D", "points": [[r2(a), r2(b)] for a, b in outline], "friction": 0.3},
        {"type": "Stopper"}]}]
    for wheel, (wx, wy) in (("wheel_Back", back), ("wheel_Front", front)):
        children.append({"name": wheel, "position": [wx / PPU, wy / PPU], "components": [
            sprite(f"wash/vehicles/{name}_wheel", 6),
            {"type": "Rigidbody2D", "mass": 2.5, "angularDrag": 0.05},
            {"type": "CircleCollider2D", "radius": radius, "friction": 0.8}]})
        axle = "BackAxle" if wheel == "wheel_Back" else "FrontAxle"
        children.append({"name": axle, "position": [wx / PPU, wy / PPU], "components": [
            {"type": "WheelJoint2D", "connectedBody": f"/{name}/{wheel}", "useMotor": True,
             "motor": {"motorSpeed": 0, "maxMotorTorque": 1000000},
             "suspension": {"dampingRatio": 0.8, "frequency": 4.5, "angle": 90}}]})
    return {"name": name, "active": False, "position": [x0, r2(y0)], "components": [
        sprite(f"wash/vehicles/{name}_body", 5), garage_parts.stickers(), mud_look,
        {"type": "Rigidbody2D", "mass": 6.0, "angularDrag": 3.0},
        {"type": "CarController", "BackWheel": f"/{name}/BackAxle", "FrontWheel": f"/{name}/FrontAxle",
         "Speed": speed, "Race": "/Main Camera/Race", "Reverse": "/Main Camera/Reverse", "ToolSound": "motor_loop"},
        {"type": "CarRescue", "courseFrom": COURSE[0] + WALL, "courseTo": COURSE[1] - WALL,
         "halfLength": r2(w / 2 / PPU)}], "children": children}


def camera(collections):
    half_w = CAMERA_SIZE * 16 / 9
    pedal = 2.6
    drive = {"type": "MainScene", "SelctedCar": f"/{CARS[0][0]}", "NExtBtn": "/Canvas/NExtBtn",
             "finishDressing": ["/FinishArch", "/Flag"],
             "CoinsText": "/Canvas/CoinsBadge/CoinsText", **collections}
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.5, -10], "components": [
        {"type": "Camera", "orthographicSize": CAMERA_SIZE, "backgroundColor": "#bfeaff"},
        {"type": "MatchWidth", "sceneWidth": r2(half_w * 2)},
        drive], "children": [
        {"name": "Race", "position": [r2(half_w - 0.6 - pedal / 2), r2(-CAMERA_SIZE + 0.5 + pedal / 2), 10], "components": [
            sprite("drive/pedal_race", 50, "Foreground"), {"type": "BoxCollider2D", "size": [pedal, pedal], "isTrigger": True},
            {"type": "ViewCorner", "corner": [1, -1], "inset": [0.6 + pedal / 2, 0.5 + pedal / 2]},
            # One-switch play: one press holds the pedal down, the next lets go.
            {"type": "SwitchChoice", "hold": True}]},
        {"name": "Reverse", "position": [r2(-half_w + 0.6 + pedal / 2), r2(-CAMERA_SIZE + 0.5 + pedal / 2), 10], "components": [
            sprite("drive/pedal_reverse", 50, "Foreground"), {"type": "BoxCollider2D", "size": [pedal, pedal], "isTrigger": True},
            {"type": "ViewCorner", "corner": [-1, -1], "inset": [0.6 + pedal / 2, 0.5 + pedal / 2]}]},
        {"name": "CoinBurst", "position": [0, 0, 10], "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "duration": 0.5, "bursts": [{"time": 0, "count": 60}],
             "spreadAngle": 360, "startSpeed": [4, 9], "startLifetime": [0.8, 1.4], "startSize": [0.2, 0.4],
             "startColor": [1, 0.84, 0.2, 1], "colorOverLifetime": True, "endColor": [1, 1, 0.6, 0],
             "gravity": [0, -8]},
            {"type": "ParticleRenderer", "sprite": "drive/coin", "sortingLayerName": "Foreground", "sortingOrder": 60}]}]}


def badge(name, art, pos, anchor, text_name, *extra):
    return {"name": name, "components": [rect(pos, [300, 110], anchor), {"type": "Image", "sprite": art,
                                                                         "raycastTarget": False}],
            "children": [{"name": text_name, "components": [
                rect([45, 2], [190, 90]), {"type": "Text", "text": "0", "fontSize": 64, "color": "#3d2c00"},
                *extra]}]}


def sticker_card():
    sheets = [("Sheet0", "drive/sticker_sheet_0", ["star", "heart", "sun"]),
              ("Sheet1", "drive/sticker_sheet_1", ["rainbow", "balloon"])]
    groups, children = [], []
    for sheet, art, stickers in sheets:
        kids = []
        for k, s in enumerate(stickers):
            kids.append({"name": f"Sticker_{s}", "active": False, "components": [
                rect([-180 + 180 * k, 0], [170, 170]), {"type": "Image", "sprite": f"drive/sticker_{s}",
                                                          "raycastTarget": False}]})
        children.append({"name": sheet, "active": False, "components": [
            rect([90, -30], [600, 300]), {"type": "Image", "sprite": art, "raycastTarget": False}], "children": kids})
        groups.append({"Level1_Container": f"/Canvas/NextCard/{sheet}",
                       "Child_Container": [f"/Canvas/NextCard/{sheet}/Sticker_{s}" for s in stickers]})
    children += [
        {"name": "TaskNumber", "components": [rect([-290, 170], [120, 110]),
                                              {"type": "Text", "text": "1", "fontSize": 72, "color": "#7a4a00"}]},
        {"name": "GoOn", "components": [
            rect([320, -230], [200, 200]), {"type": "Image", "sprite": "drive/button_next"},
            {"type": "Button", "onClick": [
                {"target": "/Canvas/NextCard", "component": "SceneController", "operation": "CallingForSelection"},
                {"target": "/Navigator", "component": "NextSceneCalling", "operation": "SelectAscene", "argument": 2}]},
            {"type": "SwitchChoice"}]},
    ]
    return {"name": "NextCard", "active": False, "components": [
        rect([0, -20], [820, 560]), {"type": "Image", "sprite": "drive/sticker_card"},
        {"type": "SceneController", "SelectedContainer": groups, "NextBtn": "/Canvas/NextCard",
         "LevelNumber_text": "/Canvas/NextCard/TaskNumber"}], "children": children}


def canvas():
    panel = {"name": "NExtBtn", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "sprite": "drive/dim", "color": [0, 0, 0, 0.35]}], "children": [
        {"name": "Card", "components": [rect([0, -10], [1000, 720]), {"type": "Image", "sprite": "drive/panel",
                                                                       "raycastTarget": False}],
         "children": [
             {"name": "BigCoin", "components": [rect([-230, 20], [200, 200]),
                                                {"type": "Image", "sprite": "drive/coin", "raycastTarget": False}]},
             {"name": "Prize", "components": [rect([0, 20], [260, 160]),
                                              {"type": "Text", "text": "0", "fontSize": 120, "color": "#b86e00"},
                                              {"type": "TextMirror", "source": "/Canvas/CoinsBadge/CoinsText"}]},
             {"name": "BigStar", "components": [rect([230, 20], [200, 200]),
                                                {"type": "Image", "sprite": "drive/sticker_star", "raycastTarget": False}]}]},
        {"name": "Claim", "components": [
            rect([-190, -230], [320, 150]), {"type": "Image", "sprite": "drive/button_claim"},
            {"type": "Button", "onClick": [{"target": "/Wallet", "component": "MainCoinController", "operation": "Claim_"}]},
            {"type": "SwitchChoice"}]},
        # A watched video pays the drive's coins four times over.
        {"name": "Double", "components": [
            rect([190, -230], [320, 150]), {"type": "Image", "sprite": "drive/button_double"},
            {"type": "Button", "onClick": [{"target": "/DoubleVideo", "component": "RewardedVideo1",
                                            "operation": "OnPressed"}]},
            # a choice only where it shows: without videos it leaves the panel
            {"type": "SwitchChoice"}]},
    ]}
    no_video = {"name": "NoVideo", "active": False, "components": [
        rect([0, 0], [560, 360]), {"type": "Image", "sprite": "unlock/notice_no_video", "raycastTarget": False}]}
    return {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 0.5},
                                             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "sizeDelta": [0, 0]}],
            "children": [
                # the drive's coins count up to the multiplied prize (the finish panel mirrors them)
                badge("CoinsBadge", "drive/hud_coins", [190, -80], [0, 1], "CoinsText",
                      {"type": "RisingCount", "seconds": 1.0}),
                badge("BallsBadge", "drive/hud_balls", [0, -80], [0.5, 1], "BallsText"),
                badge("WalletBadge", "drive/hud_wallet", [-190, -80], [1, 1], "CoinsContainer"),
                panel, sticker_card(), no_video]}


def main():
    collections = {"CarsSimpleCollection": [], "CarsSportCollection": [], "CarsEmergencyCollection": []}
    keys = list(collections)
    objects = [
        # Before the camera on purpose: the follow must find the car the controller chose, whatever the order.
        {"name": "CameraRig", "components": [{"type": "VehicleMovement"}]},
    ]
    objects += background() + ground_tiles() + river_and_bridge() + ramp() + pickups() + finish()
    objects += drive_puddles.puddles(surface, r2)
    for name, category, size, front, back, tyre, ground in CARS:
        objects.append(car(name, size, front, back, tyre, ground))
        collections[keys[category]].append(f"/{name}")
    objects.insert(1, camera(collections))
    objects += [
        canvas(),
        {"name": "Wallet", "components": [{"type": "MainCoinController", "CoinsContainer": "/Canvas/WalletBadge/CoinsContainer",
                                           "NextBtn": "/Canvas/NextCard", "ClaimBtn": "/Canvas/NExtBtn/Claim",
                                           "DOubleBTn": "/Canvas/NExtBtn/Double", "CoinsParticles": "/Main Camera/CoinBurst"}]},
        {"name": "DoubleVideo", "components": [{"type": "RewardedVideo1", "ClainBtn": "/Canvas/NExtBtn/Claim",
                                                "DoubleCoinbtn": "/Canvas/NExtBtn/Double", "NextBtn": "/Canvas/NextCard",
                                                "nointernet": "/Canvas/NoVideo", "DoubleCoins": "DoubleCoins"}]},
        {"name": "Navigator", "components": [{"type": "NextSceneCalling"}]},
        {"prefab": "sound_manager"},
        {"prefab": "bg_music", "components": [{"type": "AudioSource", "clip": "music_drive"}]},
    ]
    write_scene(ROOT, "car_drive.json", objects)
    write_scenarios()


def write_scenarios():
    folder = os.path.join(out_root(ROOT), "tests", "scenarios", "drive")
    os.makedirs(folder, exist_ok=True)
    index = {0: 0, 1: 0, 2: 0}
    for name, category, *_ in CARS:
        vehicle = index[category]
        index[category] += 1
        lines = [f"# args: --start-scene CarDrive --category {category} --vehicle {vehicle} --fixed-dt 0.05",
                 GENERATED,
                 f"# {name}: held on the forward pedal from the start to the finish line; its coins reach the balance",
                 "# and the toy balls it pushed along roll into the jar.",
                 "# Frames of 0.05 s: the physics still steps every 0.02 s, the run just draws less often.",
                 "wait 0.1",
                 f"expect-field @MainScene.SelctedCar /{name}",
                 f"expect-active #{name}",
                 "expect-field @MainCoinController.CoinsContainer.Text.text 0",
                 "press #Race",
                 "until-field @MainScene.NExtBtn.active true 60",
                 "release",
                 f"expect-field @MainScene.coinsCounter {len(COINS)}",
                 f"expect-pref Total_Coin {len(COINS)}",
                 f"expect-field @MainCoinController.CoinsContainer.Text.text {len(COINS)}",
                 "expect-inactive #Race",
                 "expect-inactive #Reverse",
                 f"until-field @CoinCounter.counter {len(BALLS)} 5",
                 f"expect-field #Canvas/BallsBadge/BallsText.Text.text {len(BALLS)}",
                 "expect-no-log CarRescue"]
        with open(os.path.join(folder, f"{name}.scenario"), "w") as f:
            f.write("\n".join(lines) + "\n")
    # Reversing all the way back: the car stops level at the start's wall, and the put-back
    # (for cars stuck in a ditch) leaves it alone there.
    for name, category, vehicle in [("simple_red", 0, 0), ("sport_orange", 1, 0), ("emergency_fire", 2, 0)]:
        lines = [f"# args: --start-scene CarDrive --category {category} --vehicle {vehicle}",
                 GENERATED,
                 f"# {name} held on the reverse pedal for 12 s: it stops level at the start's wall and stays.",
                 "wait 0.1", "press #Reverse", "wait 12",
                 "expect-range @MainScene.SelctedCar.rotation 0,0,-5 0,0,5",
                 f"expect-range @MainScene.SelctedCar.position {COURSE[0] + WALL:g},0,0 0,3,0",
                 "expect-no-log CarRescue", "release", "wait 1",
                 "expect-range @MainScene.SelctedCar.rotation 0,0,-5 0,0,5"]
        with open(os.path.join(folder, f"reverse_to_the_start_{name}.scenario"), "w") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
