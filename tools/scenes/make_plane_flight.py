#!/usr/bin/env python3
"""Writes content/scenes/plane_flight.json, the plane flight, and its whole-flight scenarios.

The planes share one sky, so the scene is generated from the tables below; edit it and run
this script again. World units are 100 art pixels (the sprites' pixels per unit).
"""
import json
import os
import sys

from make_wash_station import TABLE, mirrored_sides, rect, sprite  # the stations' scene pieces

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_output import out_root, write_scene  # noqa: E402
import drive_puddles  # noqa: E402
import garage_parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PPU = 100.0
# The world width every screen shows side to side: a 16:9 screen's at orthographic size 5.
SCENE_WIDTH = 17.78
PLANE_X, PLANE_Y, PLANE_SCALE = -4.6, 0.4, 0.55
# Holding the throttle at 60 frames a second pushes 24 N on average; with this mass, gravity
# and damping that climbs about 2 units a second and sinks about 1.5 when let go.
BODY = {"mass": 2, "gravityScale": 0.52, "linearDrag": 3.4, "freezeRotation": True}
FLOOR_TOP, CEILING_BOTTOM = -3.55, 3.3
COIN_START = (10.5, -0.95)
THROTTLE = (7.2, -2.65)
GAUGE = (4.05, -2.95)

# Every plane of the vehicle table (content/vehicles.json): name, body size in px, spinning
# part, its centre offset (px), engine sound
PLANES = [(v.name, v.size, v.part, v.parts[0], v.sound) for v in TABLE if v.is_plane]
CLOUDS = [  # sprite, x, y, scale, speed, order
    ("plane/cloud_long", -3.0, 3.6, 1.0, 1.2, 1),
    ("plane/cloud_big", 5.5, 2.4, 0.9, 2.0, 3),
    ("plane/cloud_small", -8.0, 0.9, 1.0, 2.6, 3),
    ("plane/cloud_small", 1.5, -0.4, 0.8, 1.6, 1),
    ("plane/cloud_big", 11.0, 0.2, 0.7, 3.2, 6),
]


GENERATED = "# Written by tools/scenes/make_plane_flight.py: edit its tables and run it again."
GO_ON = [-215, -105]  # the go-on button, from the canvas's top right corner
GO_ON_GROWN = 1.2     # how big it grows when the flight shows its end, still inside the screen


def loop_clip(name, length, prop, keys, ease=None):
    track = {"property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}
    if ease:
        track["ease"] = ease
    return {"name": name, "loop": True, "length": length, "tracks": [track]}


def plane(name, size, part, offset, _sound):
    w, h = size
    if part == "propeller":
        spin = loop_clip("spin", 0.16, "scale", [(0, [1, 1]), (0.08, [1, 0.25]), (0.16, [1, 1])])
    else:
        spin = loop_clip("pulse", 0.24, "scale", [(0, [1, 1]), (0.12, [1.3, 0.85]), (0.24, [1, 1])])
    # The body and collider stay level; only the picture child tilts with the climb.
    return {"name": name, "tag": "Plane", "active": False, "position": [PLANE_X, PLANE_Y],
            "scale": [PLANE_SCALE, PLANE_SCALE],
            "components": [{"type": "Rigidbody2D", **BODY},
                           {"type": "BoxCollider2D", "size": [w * 0.82 / PPU, h * 0.62 / PPU]},
                           {"type": "PlaneTilt", "picture": f"/{name}/Picture"}],
            "children": [{"name": "Picture", "components": [sprite(f"wash/vehicles/{name}_body", 10),
                                                               garage_parts.stickers(), {"type": "MuddyLook"}],
                          "children": [drive_puddles.sky_dirt_on(w, h, 12), {"name": part.capitalize(), "position": [offset[0] / PPU, offset[1] / PPU],
                                        "components": [sprite(f"wash/vehicles/{name}_{part}", 11),
                                                       {"type": "Animation", "clips": [spin],
                                                        "playAutomatically": True}]}]}]}


def scenery():
    objects = [{"name": "Sky", "position": [0, 0, 5], "components": [sprite("plane/sky", 0, "Background")],
                "children": mirrored_sides("plane/sky", 0, "Background", 19.2)}]
    for i, (art, x, y, s, speed, order) in enumerate(CLOUDS):
        objects.append({"name": f"Cloud{i}", "position": [x, y], "scale": [s, s],
                        "components": [sprite(art, order), {"type": "SkyDrift", "speed": speed, "leftEdge": -13,
                                                            "span": 26}]})
    for i in range(2):
        objects.append({"name": f"Hills{i}", "position": [20.0 * i, -4.9],
                        "components": [sprite("plane/hills", 5), {"type": "SkyDrift", "speed": 1.2,
                                                                  "leftEdge": -20, "span": 40}]})
    objects += drive_puddles.bug_clouds()
    # Keep the plane between the hills and the top bar.
    objects.append({"name": "Floor", "position": [0, FLOOR_TOP - 0.5],
                    "components": [{"type": "BoxCollider2D", "size": [40, 1]}]})
    objects.append({"name": "Ceiling", "position": [0, CEILING_BOTTOM + 0.5],
                    "components": [{"type": "BoxCollider2D", "size": [40, 1]}]})
    return objects


def controls():
    pulse = loop_clip("pulse", 1.0, "scale", [(0, [1, 1]), (0.5, [1.08, 1.08]), (1.0, [1, 1])], "InOutSine")
    hx, hy = THROTTLE[0] + 0.35, THROTTLE[1] + 1.1
    bob = loop_clip("bob", 1.0, "localPosition", [(0, [hx, hy, 0]), (0.5, [hx - 0.25, hy - 0.3, 0]),
                                                 (1.0, [hx, hy, 0])], "InOutSine")
    return [
        {"name": "CoinLane", "children": [
            {"name": "Coin", "active": False, "position": list(COIN_START), "components": [
                sprite("plane/coin", 8), {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": True},
                {"type": "CoinGenerator"}]}]},
        {"name": "RaceBtn", "position": list(THROTTLE), "components": [
            sprite("plane/throttle", 30), {"type": "Animation", "clips": [pulse], "playAutomatically": True},
            # One-switch play: one press opens the throttle, the next closes it.
            {"type": "SwitchChoice", "hold": True}]},
        {"name": "Gauge", "position": list(GAUGE), "components": [sprite("plane/gauge", 30)],
         "children": [{"name": "Needle", "position": [0, -0.6], "rotation": [0, 0, 109.53],
                       "components": [sprite("plane/needle", 31)]}]},
        {"name": "ThrottleHint", "active": False, "position": [hx, hy], "components": [
            sprite("wash/hint_hand", 32), {"type": "Animation", "clips": [bob], "playAutomatically": True}]},
    ]


def ui():
    hand = [GO_ON[0] - 175, GO_ON[1] - 125]
    return {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 0.5},
                                             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "sizeDelta": [0, 0]}],
            "children": [
                {"name": "CoinPanel", "components": [rect([200, -90], [300, 120], (0, 1)),
                                                     {"type": "Image", "sprite": "plane/coin_panel",
                                                      "raycastTarget": False}],
                 "children": [
                     {"name": "CoinIcon", "components": [rect([-90, 2], [90, 90]),
                                                         {"type": "Image", "sprite": "plane/coin",
                                                          "raycastTarget": False}]},
                     {"name": "CoinsText", "components": [rect([45, 0], [170, 100]),
                                                          {"type": "Text", "text": "0", "fontSize": 76,
                                                           "alignment": "MiddleCenter",
                                                           "color": [0.95, 0.55, 0.0, 1]}]}]},
                # The wallet, as on the drive: it shows what the child has, and takes the flight's coins.
                {"name": "WalletBadge", "components": [rect([0, -90], [300, 120], (0.5, 1)),
                                                       {"type": "Image", "sprite": "drive/hud_wallet",
                                                        "raycastTarget": False}],
                 "children": [{"name": "CoinsContainer", "components": [
                     rect([45, 2], [190, 90]), {"type": "Text", "text": "0", "fontSize": 64, "color": "#3d2c00"}]}]},
                {"name": "GoOn", "components": [
                    rect(GO_ON, [300, 140], (1, 1)), {"type": "Image", "sprite": "wash/finish_button"},
                    # The coins counted are the child's: into the wallet first, then on.
                    {"type": "Button", "onClick": [
                        {"target": "/Flight", "component": "PlaneController", "operation": "PayCoins"},
                        {"target": "/Navigator", "component": "NextSceneCalling", "operation": "SelectAscene",
                         "argument": 2}]},
                    {"type": "SwitchChoice"},
                    # Beats about the size it grows to when the flight shows its end.
                    {"type": "Animation", "playAutomatically": True, "enabled": False, "clips": [
                        loop_clip("pulse", 0.9, "scale", [(0, [GO_ON_GROWN] * 2),
                                                          (0.45, [GO_ON_GROWN * 1.08] * 2),
                                                          (0.9, [GO_ON_GROWN] * 2)], "InOutSine")]}]},
                # Below left of the go-on button, turned so that its finger points up at it.
                {"name": "GoOnHint", "active": False, "rotation": [0, 0, 180], "components": [
                    rect(hand, [160, 160], (1, 1)), {"type": "Image", "sprite": "wash/hint_hand",
                                                     "raycastTarget": False},
                    {"type": "Animation", "playAutomatically": True, "clips": [
                        loop_clip("bob", 1.0, "anchoredPosition",
                                  [(0, hand), (0.5, [hand[0] + 25, hand[1] + 25]), (1.0, hand)], "InOutSine")]}]}]}


def main():
    objects = [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#8fd6ff"},
                               {"type": "MatchWidth", "sceneWidth": SCENE_WIDTH}]}]
    objects += scenery()
    objects += [plane(*p) for p in PLANES]
    objects += controls()
    objects += [
        ui(),
        {"name": "Flight", "components": [
            {"type": "PlaneController", "CollectionPLane": [f"/{p[0]}" for p in PLANES],
             "SelectedPlane": f"/{PLANES[0][0]}", "RaceBtn": "/RaceBtn", "Coin": "/CoinLane/Coin",
             "needle": "/Gauge/Needle", "AdditonForce": 20, "Allow": False, "CoinsText": "/Canvas/CoinPanel/CoinsText",
             "ToolSound": [p[4] for p in PLANES]},
            {"type": "FlightOpening", "controller": "/Flight", "hint": "/ThrottleHint", "introSeconds": 1.2},
            # The flight has no finish line: after a while, or once the child stops pressing, the
            # go-on button shows itself.
            {"type": "FlightEndHint", "controller": "/Flight", "button": "/Canvas/GoOn",
             "hand": "/Canvas/GoOnHint", "throttleHint": "/ThrottleHint", "flightSeconds": 45, "idleSeconds": 8, "grownScale": GO_ON_GROWN}]},
        {"name": "Wallet", "components": [{"type": "MainCoinController",
                                           "CoinsContainer": "/Canvas/WalletBadge/CoinsContainer"}]},
        {"name": "Navigator", "components": [{"type": "NextSceneCalling"}]},
        {"prefab": "sound_manager"},
        {"prefab": "bg_music", "components": [{"type": "AudioSource", "clip": "music_flight"}]},
    ]
    write_scene(ROOT, "plane_flight.json", objects)
    write_scenarios()


def write_scenarios():
    folder = os.path.join(out_root(ROOT), "tests", "scenarios", "plane")
    os.makedirs(folder, exist_ok=True)
    for vehicle, (name, *_rest) in enumerate(PLANES):
        sound = PLANES[vehicle][4]
        lines = [f"# args: --start-scene PlaneFlight --vehicle {vehicle} --seed 5 --size 320x180",
                 f"# {name}: a flight as a child plays it: climb, sink, pick up coins, go on; the coins",
                 "# counted go into the wallet as the child goes on, once however often the button is tapped.",
                 "set-pref Total_Coin 100",
                 "wait 0.1",
                 "expect-field @MainCoinController.CoinsContainer.Text.text 100",
                 "expect-field @GameManager.CarMoodselection 3",
                 f"expect-field @PlaneController.SelectedPlane /{name}",
                 f"expect-active #{name}",
                 f"expect-field @PlaneController.CollectionPLane[{(vehicle + 1) % len(PLANES)}].activeSelf false",
                 "expect-field #CoinsText.Text.text 0",
                 "until-field @PlaneController.Allow true 2",
                 "expect-active #ThrottleHint",
                 "press @PlaneController.RaceBtn",
                 "wait 0.1",
                 "expect-inactive #ThrottleHint",
                 f"expect-field #LoopSource.AudioSource.clip {sound}",
                 "wait 1.2",
                 "expect-range @PlaneController.SelectedPlane.Rigidbody2D.velocity -0.01,1.5 0.01,2.5",
                 "release",
                 "wait 1.0",
                 "expect-range @PlaneController.SelectedPlane.Rigidbody2D.velocity -0.01,-1.6 0.01,-1.2",
                 "until-field @PlaneController.coinsCounter 2 30",
                 "expect-field #CoinsText.Text.text 2",
                 "expect-pref Total_Coin 100",
                 "tap #GoOn",
                 "expect-pref Total_Coin 102",
                 "expect-field @MainCoinController.CoinsContainer.Text.text 102",
                 "tap #GoOn",
                 "expect-pref Total_Coin 102",
                 "until-scene Loading 2",
                 "expect-field @GameManager.sceneNumber 2",
                 "until-scene Category 6"]
        with open(os.path.join(folder, f"fly_{name}.scenario"), "w") as f:
            f.write("\n".join(lines) + "\n")

    # The flight's end: after 8 s without pressing, or after 45 s of flying however the child
    # presses, the go-on button grows, pulses and the hand points at it.
    idle = ["# args: --start-scene PlaneFlight --vehicle 0 --seed 5 --size 320x180", GENERATED,
            "# The child does not press: 8 s after the throttle opens the go-on button grows, pulses",
            "# and a hand shows it instead of the throttle's.",
            "until-field @PlaneController.Allow true 2", "expect-active #ThrottleHint",
            "wait 7.8", "expect-field @FlightEndHint.shown false", "expect-inactive #GoOnHint",
            "expect-field #GoOn.scale 1,1,1",
            "wait 0.4", "expect-field @FlightEndHint.shown true", "expect-active #GoOnHint",
            "expect-inactive #ThrottleHint",
            "wait 0.6", f"expect-range #GoOn.scale {GO_ON_GROWN:g},{GO_ON_GROWN:g},1 {GO_ON_GROWN * 1.08:g},{GO_ON_GROWN * 1.08:g},1",
            "expect-field #GoOn.Animation.enabled true",
            "tap #GoOn", "until-scene Loading 2"]
    with open(os.path.join(folder, "end_shown_when_idle.scenario"), "w") as f:
        f.write("\n".join(idle) + "\n")
    busy = ["# args: --start-scene PlaneFlight --vehicle 2 --seed 5 --size 320x180", GENERATED,
            "# The child keeps flying: after 45 s of flight the go-on button shows itself all the same.",
            "until-field @PlaneController.Allow true 2"]
    for _ in range(17):  # 2.5 s a beat, never 8 s without a press
        busy += ["press @PlaneController.RaceBtn", "wait 0.9", "release", "wait 1.6"]
    busy += ["expect-field @FlightEndHint.shown false", "press @PlaneController.RaceBtn", "wait 0.9", "release",
             "wait 2.0", "expect-field @FlightEndHint.shown true", "expect-active #GoOnHint"]
    with open(os.path.join(folder, "end_shown_after_a_flight.scenario"), "w") as f:
        f.write("\n".join(busy) + "\n")

    # Ten minutes of play: the throttle pulsed the whole time, coins coming and going, and
    # nothing left behind. Drawn small, since only the flight is measured.
    lines = ["# args: --start-scene PlaneFlight --vehicle 1 --seed 9 --size 64x36",
             "# Ten minutes of flying: objects, scheduled routines and the heap stay flat.",
             "until-field @PlaneController.Allow true 2"]
    seconds = 1.2
    for cycle in range(int((600 - seconds) / 2.5)):
        if cycle == 12:
            lines.append("resources-mark")
        if cycle == 120:
            lines.append("expect-resources-flat 12 256")
        lines += ["press @PlaneController.RaceBtn", "wait 0.9", "release", "wait 1.6"]
        seconds += 2.5
    lines += ["expect-resources-flat 12 256", "expect-range @PlaneController.coinsCounter 100 400"]
    with open(os.path.join(folder, "ten_minute_flight.scenario"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
