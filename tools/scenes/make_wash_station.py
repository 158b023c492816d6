#!/usr/bin/env python3
"""Writes content/scenes/wash_station.json, the wash station with every vehicle.

The station is mostly repetition (every vehicle of the vehicle table, content/vehicles.json,
with its dirt set, and seven tools), so it is generated from the tables; edit them and run
this script again. World units are
100 art pixels (the sprites' pixels per unit). It also writes the whole-wash scenarios.
`--out DIR` writes under DIR instead of the repository (the generator test compares the two).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_output import out_root  # noqa: E402
import garage_parts  # noqa: E402
import vehicle_table  # noqa: E402
from scene_parts import rect, sprite  # noqa: E402,F401  (the stations' generators take them from here too)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PPU = 100.0
FLOOR_TOP = -2.15  # world y of the platform's deck
# The vehicles are the vehicle table's (content/vehicles.json, read by vehicle_table.py):
# name, category, body size in px, wheel centre offsets (x, y) in px from the body centre
# (cars) or the propeller's (planes), stage order, and how many items of each stage it has.
TABLE = vehicle_table.vehicles()
BY_NAME = {v.name: v for v in TABLE}
VEHICLES = [(v.name, v.category, v.size, v.parts, v.stages, v.items) for v in TABLE]
# How far below a body's centre its wheels (or a plane's lowest point) meet the ground, px.
GROUND = {v.name: v.ground for v in TABLE}
# Where the art leaves room for items, in px from the body centre (x right, y up).
SPOTS = {v.name: v.spots for v in TABLE}


def rest_of(name, category, h):
    # Planes land on the platform too: they sink out with it at the end.
    return (0.0, FLOOR_TOP + GROUND[name] / PPU)


# The scene's side of each tool stage. The stage itself (tool field, item list, counter, which
# contact object reports it) is the game's table, game/wash/wash_stages.h; the field names
# here must be the ones it names, which the contact-rule and generator tests check.
# stage: station field, tool object, sprite, contact object, its offset from the tool's
# centre (world), loop clip, held rotation, splash sprite, item list, seconds to hold the
# contact object on each item when a scenario plays it (fades take 52 physics steps)
TOOLS = {
    0: ("Blower", "Blower", "wash/tool_blower", "BlowerCollider", (-1.26, -0.81), "blower_loop", 10, "wash/spray_air",
        "ActiveLeaf", 0.3),
    1: ("Cutter", "Cutter", "wash/tool_cutter", "CutterCollider", (-1.16, -0.69), None, 10, None, "ActiveStick", 0.3),
    2: ("Paint_Pipe", "PaintPipe", "wash/tool_paint_pipe", "PaintCollider", (-1.34, -0.82), "water_spray_loop", 10,
        "wash/spray_paint", "ActivePaintColor", 1.4),
    3: ("Spounge", "SpongeTool", "wash/tool_sponge", "Sponge", (-0.98, -0.49), None, -10, "wash/foam", "ActiveBubbles",
        0.6),
    5: ("Water_Pipe", "WaterPipe", "wash/tool_water_pipe", "WaterCollider", (-1.37, -0.48), "water_spray_loop", 10,
        "wash/spray_water", "ActiveDirt", 1.4),
    6: ("Brush", "BrushTool", "wash/tool_brush", "Brush", (-1.23, -0.56), "brush_loop", -10, None, "ActiveMud", 1.4),
}
# Each kind of item: its list on the station and the vehicle's service, its tag, the
# collider it is switched off by.
ITEM_KINDS = {"ActiveLeaf": ("LeafsCollider", "CircleCollider2D"), "ActiveStick": ("SticksCollider", "BoxCollider2D"),
              "ActivePaintColor": ("PaintMask", "CircleCollider2D"), "ActiveBubbles": ("SoapCollider", "BoxCollider2D"),
              "ActiveDirt": ("Dirt", "BoxCollider2D"), "ActiveMud": ("Mud", "BoxCollider2D")}
TOOL_REST = (6.4, 1.6)
STAGE_ICONS = ["icon_leaf", "icon_stick", "icon_paint", "icon_sponge", "icon_washing_machine", "icon_water",
               "icon_brush"]
# The canvas matches the screen's width (1920 reference pixels across, like the camera's 19.2
# units) up to 16:9, so its height is 1080 on 16:9 and wider screens and 1440 on 4:3: the bar
# hangs from the top edge and the button row and finish button stand on the bottom edge.
TOP, BOTTOM = (0.5, 1), (0.5, 0)
# Wider screens than 16:9 see the bay as 16:9 does, height and all, and more wall at the
# sides (the backdrop's mirrored sides): on a 19.5:9 phone the stage row stays off the belt
# and the flower pots are whole. The canvas scales as the camera does.
WIDEST_SHAPE = 16 / 9
BUTTON_ROW = [[-760 + 190 * i, 110] for i in range(7)]  # from the bottom edge's middle
STAR_AT = [0.32, 0.57, 0.91]  # the fill fractions past which the stars are given


def mirrored_sides(name, order, layer, width, side=None, side_width=0.0):
    """A backdrop's picture going on at each side of it, so a screen wider than the scene sees
    the picture run on into its side margins, not end: the picture itself mirrored, or `side`
    (`side_width` units across), a plain piece of the same wall and floor."""
    if side:
        return [{"name": f"{name_}Side", "position": [dx * (width + side_width) / 2, 0],
                 "components": [sprite(side, order, layer)]} for name_, dx in (("Left", -1), ("Right", 1))]
    return [{"name": f"{name_}Side", "position": [dx * width, 0], "scale": [-1, 1],
             "components": [sprite(name, order, layer)]} for name_, dx in (("Left", -1), ("Right", 1))]


def item_spots(name, w, h, n, kind):
    if name in SPOTS and kind in SPOTS[name]:
        return [(x / PPU, y / PPU) for x, y in SPOTS[name][kind][:n]]
    spots = {
        "leaf": [(-0.25, 0.12), (0.05, 0.28), (0.3, 0.05)],
        "stick": [(-0.18, 0.36), (0.08, 0.4), (0.3, 0.28)],
        "paint": [(-0.3, -0.05), (0.0, 0.08), (0.27, -0.12)],
        "bubble": [(-0.24, 0.0), (0.02, 0.18), (0.26, -0.06)],
    }[kind]
    return [(fx * w / PPU, fy * h / PPU) for fx, fy in spots[:n]]


def vehicle_objects(name, category, size, parts, stages, n):
    w, h = size
    rest = rest_of(name, category, h)
    children = []
    if category == 3:
        part = BY_NAME[name].part
        px, py = parts[0]
        spin = {"name": "pulse" if part == "exhaust" else "spin", "loop": True, "length": 0.3 if part == "exhaust" else 0.2,
                "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.1, "value": [1, 0.3]},
                                                          {"time": 0.2, "value": [1, 1]}]}]}
        if part == "exhaust":
            spin["tracks"] = [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.15, "value": [1.25, 0.9]},
                                                             {"time": 0.3, "value": [1, 1]}]}]
        children.append({"name": part.capitalize(), "position": [px / PPU, py / PPU],
                         "components": [sprite(f"wash/vehicles/{name}_{part}", 6),
                                        {"type": "Animation", "clips": [spin], "playAutomatically": True}]})
    else:
        for wheel_name, (wx, wy) in zip(["wheel_Front", "wheel_Back"], parts):
            children.append({"name": wheel_name, "position": [wx / PPU, wy / PPU],
                             "components": [sprite(f"wash/vehicles/{name}_wheel", 6)]})
    vehicle = {"name": name, "active": False, "position": list(rest),
               "components": [sprite(f"wash/vehicles/{name}_body", 5), garage_parts.stickers()],
               "children": children}

    items, lists = [], {"ActiveLeaf": [], "ActiveStick": [], "ActivePaintColor": [], "ActiveBubbles": [],
                        "ActiveDirt": [], "ActiveMud": []}
    dirt_path = f"/{name}_dirt"

    def add(obj, list_name):
        items.append(obj)
        lists[list_name].append(f"{dirt_path}/{obj['name']}")

    if 5 in stages:
        add({"name": "Dirt", "tag": "Dirt", "components": [sprite(f"wash/vehicles/{name}_dirt", 7),
             {"type": "BoxCollider2D", "size": [w * 0.8 / PPU, h * 0.6 / PPU]}]}, "ActiveDirt")
    if 6 in stages:
        add({"name": "Mud", "tag": "Mud", "components": [sprite(f"wash/vehicles/{name}_mud", 8),
             {"type": "BoxCollider2D", "size": [w * 0.8 / PPU, h * 0.5 / PPU], "offset": [0, -h * 0.15 / PPU]}]},
            "ActiveMud")
    if 2 in stages:
        for i, (x, y) in enumerate(item_spots(name, w, h, n, "paint")):
            add({"name": f"PaintSpot{i}", "tag": "PaintMask", "position": [x, y],
                 "components": [sprite(f"wash/paint_spot_{['pink', 'blue', 'green'][i]}", 9),
                                {"type": "CircleCollider2D", "radius": 0.4}]}, "ActivePaintColor")
    if 3 in stages:
        for i, (x, y) in enumerate(item_spots(name, w, h, n, "bubble")):
            add({"name": f"Bubble{i}", "tag": "SoapCollider", "position": [x, y], "scale": [0.5, 0.5],
                 "components": [sprite("wash/soap_bubble", 10, color=[1, 1, 1, 0]),
                                {"type": "BoxCollider2D", "size": [1.0, 1.0]}]}, "ActiveBubbles")
    if 0 in stages:
        for i, (x, y) in enumerate(item_spots(name, w, h, n, "leaf")):
            add({"name": f"Leaf{i}", "tag": "LeafsCollider", "position": [x, y], "rotation": [0, 0, 25 * i - 20],
                 "components": [sprite(f"wash/leaf_{['green', 'orange', 'yellow'][i]}", 11),
                                {"type": "CircleCollider2D", "radius": 0.45},
                                {"type": "LeafsMov", "DestinationPoint": [LEAF_GONE_X - i, 0, 0]}]}, "ActiveLeaf")
    if 1 in stages:
        for i, (x, y) in enumerate(item_spots(name, w, h, n, "stick")):
            add({"name": f"Stick{i}", "tag": "SticksCollider", "position": [x, y], "rotation": [0, 0, 15 - 20 * i],
                 "components": [sprite(f"wash/stick_{1 + i % 2}", 11),
                                {"type": "BoxCollider2D", "size": [1.6, 0.4]}]}, "ActiveStick")
    service = {"type": "CarWashService", **lists, "AllBtns": [f"/Canvas/StageButtons/Stage{s}" for s in stages]}
    dirt = {"name": f"{name}_dirt", "active": False, "position": list(rest), "components": [service],
            "children": items}
    return vehicle, dirt


def tap_to_work(contact):
    """What lets a small finger use a tool by tapping: it works the items by itself, and its
    touch area is never smaller than a finger needs. One-switch play presses it the same way."""
    return [{"type": "WorkTheItems", "contact": contact}, {"type": "TouchArea"}, {"type": "SwitchChoice"}]


def idle_help(hand, tools):
    """The help that comes by itself when nothing is touched: the hint hand, then a soft wiggle."""
    return {"name": "IdleHelp", "components": [
        {"type": "IdleHelp", "hand": hand, "tools": tools, "softSound": "/IdleHelp", "buttonSound": "pop"},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.3}]}


def tool_object(stage):
    _, name, art, contact, (cx, cy), loop, turn, splash, _, _ = TOOLS[stage]
    drag = {"type": "ToolDrag1" if stage == 2 else "ToolDrag", "screenPoint": [0, 0, 10],
            "Targeted_Rotation": [0, 0, turn], "REqPArticle": f"/{name}/Sparkles"}
    if stage != 2:
        drag["otherTarget"] = "/Station/VehicleSpot"
    else:
        drag["otherTarget"] = []
    if loop:
        drag["ToolSound"] = loop
    # A spray works where it lands, at the far end of its picture, not at the nozzle.
    nozzle = 0.0 if splash in (None, "wash/foam") else (1.26 if splash == "wash/spray_water" else 1.16)
    lands = [cx - nozzle * 0.866, cy - nozzle * 0.5]
    children = [
        {"name": contact, "position": lands, "components": [
            {"type": "CircleCollider2D", "radius": 0.45, "isTrigger": True},
            {"type": "UniversalCollider"}]},
        {"name": "Sparkles", "position": [cx, cy], "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "duration": 1, "rateOverTime": 30,
             "direction": 200, "spreadAngle": 50, "startSpeed": [1.5, 3], "startLifetime": [0.4, 0.8],
             "startSize": [0.08, 0.18], "startColor": [0.75, 0.92, 1, 1], "colorOverLifetime": True,
             "endColor": [1, 1, 1, 0], "gravity": [0, -2]}]},
    ]
    if splash:
        children.append({"name": "Splash", "active": False, "rotation": [0, 0, 0 if nozzle == 0 else 30],
                         "position": [cx - nozzle * 0.866, cy - nozzle * 0.5 - (0.2 if nozzle == 0 else 0)],
                         "components": [sprite(splash, 21)]})
        drag["Splash"] = f"/{name}/Splash"
    return {"name": name, "active": False, "position": list(TOOL_REST),
            "components": [sprite(art, 20), {"type": "BoxCollider2D", "size": [2.6, 2.2]}, drag,
                           *tap_to_work(f"/{name}/{contact}")],
            "children": children}


MACHINE_Y = 0.4
BRUSH_TOP = 3.2  # the lower brush's local y when it rests under the beam
BRUSH_SIZE = (5.6, 0.5)
BUBBLE_SIZE = 1.0  # a bubble's collider once the sponge has grown it to full size
CLEARANCE = 0.1


def bubble_places():
    """World (x, y) of every bubble place of every vehicle, as it stands in the station."""
    for name, category, (w, h), parts, stages, n in VEHICLES:
        if 3 in stages:
            rx, ry = rest_of(name, category, h)
            for x, y in item_spots(name, w, h, n, "bubble"):
                yield name, rx + x, ry + y


def brush_sweep_low():
    """The lower brush's local y at the bottom of its sweep: it must leave every bubble below
    it, so that its way down and its way up each enter every bubble once (every second entry
    counts one). Turning inside the lowest bubble would enter it only once."""
    half_brush, half_bubble = BRUSH_SIZE[1] / 2, BUBBLE_SIZE / 2
    lowest = min(y for _, _, y in bubble_places())
    for name, x, y in bubble_places():
        assert abs(x) + half_bubble < BRUSH_SIZE[0] / 2, f"{name}: a bubble at x {x:.2f} is beyond the brush's ends"
        assert y + half_bubble < MACHINE_Y + BRUSH_TOP - half_brush, f"{name}: a bubble at y {y:.2f} is above the brush"
    return round(lowest - half_bubble - half_brush - CLEARANCE - MACHINE_Y, 2)


def washing_machine():
    low = brush_sweep_low()
    sweep = {"name": "wash", "loop": False, "length": 4.6,
             "tracks": [{"property": "localPosition", "path": "rolling brush Lower", "ease": "InOutSine",
                         "keys": [{"time": 0, "value": [0, BRUSH_TOP, 0]}, {"time": 2, "value": [0, low, 0]},
                                  {"time": 4, "value": [0, BRUSH_TOP, 0]}]},
                        {"property": "rotation", "path": "Left", "keys": [{"time": 0, "value": [0, 0, -4]},
                                                                          {"time": 2, "value": [0, 0, 4]},
                                                                          {"time": 4, "value": [0, 0, -4]}]}],
             "events": [{"time": 4.5, "operation": "StopingAnim", "component": "StopAnim"}]}
    return {"name": "WashingMachine", "active": False, "position": [0, MACHINE_Y],
            "components": [sprite("wash/washing_machine", 3),
                           {"type": "StopAnim", "Shower": "/WashingMachine/Shower", "ToolSound": "brush_loop"},
                           {"type": "Animation", "clips": [sweep], "playAutomatically": True}],
            "children": [
                {"name": "Left", "position": [-2.6, 0], "components": [sprite("wash/rolling_brush", 4)]},
                {"name": "Right", "position": [2.6, 0], "components": [sprite("wash/rolling_brush", 4)]},
                {"name": "rolling brush Lower", "position": [0, BRUSH_TOP], "components": [
                    sprite("wash/rolling_brush_lower", 12),
                    {"type": "BoxCollider2D", "size": list(BRUSH_SIZE), "isTrigger": True},
                    {"type": "UniversalCollider"}]},
                {"name": "Shower", "position": [0, 3.3], "components": [
                    {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "duration": 1,
                     "rateOverTime": 60, "direction": 270, "spreadAngle": 30, "radius": 2.2,
                     "startSpeed": [3, 5], "startLifetime": [0.8, 1.2], "startSize": [0.06, 0.12],
                     "startColor": [0.55, 0.85, 1, 0.9], "colorOverLifetime": True, "endColor": [0.8, 0.95, 1, 0],
                     "gravity": [0, -6]}]}]}


def star_burst(i):
    return {"name": f"StarBurst{i + 1}", "position": [-1.6 + 1.6 * i, 4.2], "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "duration": 0.4, "bursts": [{"time": 0, "count": 40}],
         "spreadAngle": 360, "startSpeed": [2, 5], "startLifetime": [0.6, 1.1], "startSize": [0.12, 0.26],
         "startRotation": [0, 360], "startColor": [1, 0.86, 0.2, 1], "colorOverLifetime": True,
         "endColor": [1, 1, 0.6, 0], "gravity": [0, -3]}]}


def ui():
    pulse = {"name": "pulse", "loop": True, "length": 0.9,
             "tracks": [{"property": "scale", "ease": "InOutSine",
                         "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.45, "value": [1.15, 1.15]},
                                  {"time": 0.9, "value": [1, 1]}]}]}
    buttons = []
    for stage in range(7):
        buttons.append({"name": f"Stage{stage}", "active": False, "components": [
            rect([0, 0], [180, 180], BOTTOM), {"type": "Image", "sprite": "wash/stage_button"},
            {"type": "Button", "enabled": False, "onClick": [
                {"target": "/Station", "component": "WashingScene", "operation": "CallingBtnsToPerFormActivity",
                 "argument": stage}]},
            {"type": "Animation", "clips": [pulse], "playAutomatically": True, "enabled": False},
            {"type": "TouchArea"}, {"type": "SwitchChoice"},
            {"type": "StageButtonLook", "images": [f"/Canvas/StageButtons/Stage{stage}",
                                                   f"/Canvas/StageButtons/Stage{stage}/Icon"],
             "Tick": f"/Canvas/StageButtons/Stage{stage}/Tick"}],
            "children": [{"name": "Icon", "components": [rect([0, 4], [110, 110]),
                                                         {"type": "Image", "sprite": f"wash/{STAGE_ICONS[stage]}",
                                                          "raycastTarget": False}]},
                         {"name": "Tick", "active": False, "components": [
                             rect([58, 58], [80, 80]), {"type": "Image", "sprite": "wash/tick", "raycastTarget": False}]}]})
    bob = {"name": "bob", "loop": True, "length": 1.0,
           "tracks": [{"property": "anchoredPosition", "ease": "InOutSine",
                       "keys": [{"time": 0, "value": [BUTTON_ROW[0][0] + 70, BUTTON_ROW[0][1] + 170]},
                                {"time": 0.5, "value": [BUTTON_ROW[0][0] + 70, BUTTON_ROW[0][1] + 130]},
                                {"time": 1.0, "value": [BUTTON_ROW[0][0] + 70, BUTTON_ROW[0][1] + 170]}]}]}
    return {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080],
                                              "matchWidthOrHeight": 0, "widestShape": WIDEST_SHAPE},
                                             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "sizeDelta": [0, 0]}],
            "children": [
                {"name": "StageButtons", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                         "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                 "children": buttons},
                {"name": "Bar", "components": [rect([-1400, -75], [700, 70], TOP), {"type": "Slider", "maxValue": 1},
                                               {"type": "ContentObjMove", "finalPos": 0},
                                               {"type": "BarStars", "stars": [f"/Canvas/Bar/Star{i + 1}"
                                                                              for i in range(3)]}],
                 "children": [
                     {"name": "Back", "components": [rect([0, 0], [700, 70]),
                                                     {"type": "Image", "sprite": "wash/progress_frame"}]},
                     {"name": "Fill", "components": [rect([0, 0], [680, 50]),
                                                     {"type": "Image", "sprite": "wash/progress_fill",
                                                      "filled": True, "fillAmount": 0}]}] +
                    # The stars sit on the bar where their thresholds are.
                    [{"name": f"Star{i + 1}", "components": [
                        rect([round(-340 + 680 * f), 0], [84, 84]),
                        {"type": "Image", "sprite": "wash/star_big", "color": [0.35, 0.35, 0.45, 0.55],
                         "raycastTarget": False}]} for i, f in enumerate(STAR_AT)]},
                {"name": "Indication", "active": False, "components": [
                    rect([BUTTON_ROW[0][0] + 70, BUTTON_ROW[0][1] + 170], [160, 160], BOTTOM),
                    {"type": "Image", "sprite": "wash/hint_hand", "raycastTarget": False},
                    {"type": "Animation", "clips": [bob], "playAutomatically": True}]},
                {"name": "FinishButton", "active": False, "components": [
                    rect([720, 130], [300, 140], BOTTOM), {"type": "Image", "sprite": "wash/finish_button"},
                    {"type": "Button", "onClick": [
                        {"target": "/Station", "component": "WashingScene", "operation": "CarMoveToNExtSCen"},
                        {"target": "/Navigator", "component": "NextSceneCalling", "operation": "WashingScene_NextBtn",
                         "argument": 5}]},
                    {"type": "SwitchChoice"}]}]}


def main(out):
    vehicles = {0: [], 1: [], 2: [], 3: []}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#9ad9ff"},
                        # the backdrop's width; wider screens see the 16:9 bay whole with more at the sides
                        {"type": "MatchWidth", "sceneWidth": 19.2, "widestShape": WIDEST_SHAPE}]},
        # The backdrop and the counter reach 1.8 units past the 16:9 screen's top and bottom, for 4:3.
        {"name": "Backdrop", "position": [0, 0, 5], "components": [sprite("wash/station_background", 0, "Background")],
         "children": mirrored_sides("wash/station_background", 0, "Background", 19.2)},
        {"name": "FloorPlatform", "position": [0, -2.7], "components": [sprite("wash/floor_platform", 2)]},
        {"name": "FrontBG", "position": [0, -4.9],  # its lip on the floor line
         "components": [sprite("wash/front_bg", 1)], "children": mirrored_sides("wash/front_bg", 1, "Default", 19.2)},
    ]
    for name, category, size, parts, stages, n in VEHICLES:
        vehicle, dirt = vehicle_objects(name, category, size, parts, stages, n)
        objects += [vehicle, dirt]
        vehicles[category].append(name)
    objects += [tool_object(s) for s in sorted(TOOLS)]
    objects += [washing_machine()] + [star_burst(i) for i in range(3)]
    objects += [
        ui(),
        idle_help("/Canvas/Indication", [f"/{TOOLS[s][1]}" for s in sorted(TOOLS)]),
        {"name": "Navigator", "components": [{"type": "NextSceneCalling"}]},
        {"prefab": "sound_manager"},
        {"prefab": "bg_music", "components": [{"type": "AudioSource", "clip": "music_stations"}]},  # the stations' own tune
    ]
    station = {"type": "WashingScene", "PositionOFBtns": BUTTON_ROW,
               **{TOOLS[s][0]: f"/{TOOLS[s][1]}" for s in sorted(TOOLS)}, "WashingMac": "/WashingMachine",
               "FillingBar": "/Canvas/Bar", "FinalBTn": "/Canvas/FinishButton", "FrontBG": "/FrontBG",
               "Car_FloorBg": "/FloorPlatform", "Indication": "/Canvas/Indication",
               "StarPars": ["/StarBurst1", "/StarBurst2", "/StarBurst3"],
               "SelctedVehicle": f"/{VEHICLES[0][0]}", "SelectiveDirtLayer": f"/{VEHICLES[0][0]}_dirt"}
    for key, category in [("CarsSimpleCollection", 0), ("CarsSportCollection", 1),
                          ("CarsEmergencyCollection", 2), ("PlaneCollection", 3)]:
        station[key] = [f"/{v}" for v in vehicles[category]]
        station[key + "_Dirt"] = [f"/{v}_dirt" for v in vehicles[category]]
    objects.append({"name": "Station", "components": [station], "children": [{"name": "VehicleSpot",
                                                                               "position": [0, 0]}]})
    path = os.path.join(out, "content", "scenes", "wash_station.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", path)
    write_scenarios(out)


# A blown leaf drifts to here and beyond: past the left edge of every screen (the camera shows
# 19.2 units across, so the edge is at -9.6) by more than a leaf's size, so none stays in view.
LEAF_GONE_X = -11.0
SCREEN_LEFT = -9.6
LIT, DIMMED, UNLIT = "1,1,1,1", "0.6,0.6,0.65,0.7", "0.35,0.35,0.45,0.55"  # button and star colours
GENERATED = "# Written by tools/scenes/make_wash_station.py: edit its tables and run it again."
# Whole washes played again on the screen shapes furthest from 16:9 (between them every
# stage), so every button, tool and item stays where a child can reach it there too.
SCREEN_SHAPES = {"sport_green": "1024x768", "emergency_fire": "2340x1080"}


# One vehicle of each body shape (a car, a truck, a plane), between them every stage, washed
# again by a child who only taps; each run must leave the same record as its drag run.
TAP_VEHICLES = ["simple_red", "emergency_fire", "plane_jet"]


def stage_record():
    """What a stage leaves behind, printed at its end by both the drag and the tap runs, and its stars."""
    fields = ["Scene_counter", "LeafCounter", "StickCounter", "PaintCounter", "BubbleCounter", "FillingBar.value",
              "FillingBar.maxValue", "FillingBar.Fill.Image.fillAmount", "BoolStar1", "BoolStar2", "BoolStar3"]
    # a finished stage always ends with all three stars lit, however few items it counted
    return [f"print @WashingScene.{f}" for f in fields] + [f"expect-field @WashingScene.BoolStar{n} true" for n in (1, 2, 3)]


# The screen shapes every tap run is played on: 16:9 (the default size), 4:3 and 19.5:9. Each
# run measures the touch area of every stage button and tool it meets.
TAP_SCREENS = {"": None, "_4x3": "1024x768", "_19x9": "2340x1080"}
MIN_TOUCH = 0.09  # of the screen's height, on each side


def touch_checks(ref):
    return [f"print-touch {ref}", f"expect-touch {ref} {MIN_TOUCH}"]


def tap_scenario(name, category, vehicle, stages, size=None):
    """A whole wash by taps alone: each stage button, then the tool, which works by itself."""
    lines = [f"# args: --start-scene WashStation --category {category} --vehicle {vehicle}" +
             (f" --size {size}" if size else ""),
             f"# same-as: wash/{name}.scenario", GENERATED,
             f"# {name}: the whole wash by a child who only taps{f' on a {size} screen' if size else ''}: each",
             "# tool, tapped once, works every item of its stage by itself, with the same counts, bar,",
             "# stars and log lines as dragging. Every button and tool is big enough for a small finger.",
             f"until-field @WashingScene.AllBtns[0].enabled true {6 if category != 3 else 4}"]
    for i in range(len(stages)):
        lines += touch_checks(f"@WashingScene.AllBtns[{i}]")
    for i, stage in enumerate(stages):
        lines += [f"# stage {stage}", f"tap @WashingScene.AllBtns[{i}]"]
        if stage != 4:
            tool = TOOLS[stage][0]
            lines += ["wait 0.6", *touch_checks(f"@WashingScene.{tool}"), f"tap @WashingScene.{tool}",
                      f"expect-field @WashingScene.{tool}.WorkTheItems.working true"]
        lines += [f"until-field @WashingScene.Scene_counter {i + 1} 15", "wait 0.1"] + stage_record()
        if i + 1 < len(stages):
            lines += touch_checks(f"@WashingScene.AllBtns[{i + 1}]")
    lines += ["tap #FinishButton", "until-scene Loading 3", "expect-field @GameManager.sceneNumber 5"]
    return lines


def write_scenarios(out):
    taps = os.path.join(out, "tests", "scenarios", "taps")
    os.makedirs(taps, exist_ok=True)
    index = {0: 0, 1: 0, 2: 0, 3: 0}
    for name, category, size, parts, stages, n in VEHICLES:
        if name in TAP_VEHICLES:
            for suffix, size in TAP_SCREENS.items():
                with open(os.path.join(taps, f"wash_{name}{suffix}.scenario"), "w") as f:
                    f.write("\n".join(tap_scenario(name, category, index[category], stages, size)) + "\n")
        index[category] += 1
    folder = os.path.join(out, "tests", "scenarios", "wash")
    os.makedirs(folder, exist_ok=True)
    index = {0: 0, 1: 0, 2: 0, 3: 0}
    for name, category, size, parts, stages, n in VEHICLES:
        vehicle = index[category]
        index[category] += 1
        ready = 3 if category == 3 else 5
        lines = [f"# args: --start-scene WashStation --category {category} --vehicle {vehicle}", GENERATED,
                 f"# {name}: a whole wash from arrival to the finish button, stage by stage, each tool",
                 "# held at its working end as a child holds it.",
                 "wait 0.1",
                 f"expect-field @WashingScene.SelctedVehicle /{name}",
                 f"expect-field @WashingScene.AllBtns.count {len(stages)}"]
        # What the loaded scene holds of each kind is what the station was handed.
        for items, (tag, _) in ITEM_KINDS.items():
            lines.append(f"expect-tag-count @WashingScene.SelectiveDirtLayer {tag} @WashingScene.{items}.count")
        if category != 3:
            lines += ['expect-log "Child found. Mame: wheel_Front"', 'expect-log "Child found. Mame: wheel_Back"']
        lines += [f"wait {ready - 0.3:.1f}", "expect-field @WashingScene.AllBtns[0].enabled false",
                  "wait 0.3", "expect-field @WashingScene.AllBtns[0].enabled true", "expect-active #Indication",
                  # the one to press stands out: the others wait dimmed
                  f"expect-field @WashingScene.AllBtns[0].Image.color {LIT}",
                  f"expect-field @WashingScene.AllBtns[{len(stages) - 1}].Image.color {DIMMED}"]
        arrived = 0
        for i, stage in enumerate(stages):
            lines.append(f"# stage {stage}")
            lines.append(f"tap @WashingScene.AllBtns[{i}]")
            lines += ["expect-inactive #Indication", f"expect-field @WashingScene.AllBtns[{i}].scale 1,1,1"]
            star = "@WashingScene.FillingBar.Star1.Image.color"
            if stage == 4:
                lines += ["expect-active #WashingMachine", f"until-field @WashingScene.Scene_counter {i + 1} 6",
                          "expect-field @WashingScene.FillingBar.Fill.Image.fillAmount 1"]
                lines += [f"expect-field @WashingScene.ActiveBubbles[{k}].SpriteRenderer.color 1,1,1,0"
                          for k in range(n)]
            else:
                tool, _, _, contact, _, _, _, _, items, hold = TOOLS[stage]
                lines += ["wait 0.6", f"expect-field {star} {UNLIT}",
                          f"sweep @WashingScene.{tool}.{contact} @WashingScene.{items} {hold}"]
                arrived += 1
                lines += [f"expect-log-count Arrived {arrived}",
                          f"expect-field @WashingScene.{tool}.active false",
                          "expect-field @WashingScene.FillingBar.Fill.Image.fillAmount 1"]
                collider = ITEM_KINDS[items][1]
                count = 1 if items in ("ActiveDirt", "ActiveMud") else n
                lines += [f"expect-field @WashingScene.{items}[{k}].{collider}.enabled false" for k in range(count)]
                lines.append(f"until-field @WashingScene.Scene_counter {i + 1} 1")
            # done: its button wears a tick, and the stars it gave stay lit until the next button
            lines += ["wait 0.1", f"expect-active @WashingScene.AllBtns[{i}].Tick", f"expect-field {star} {LIT}"]
            lines += stage_record()
        if 0 in stages:  # every blown leaf has left the screen, none stuck at its edge
            if stages[-1] == 0:
                lines.append("wait 3.5")  # the last leaves are still drifting off
            lines += [f"expect-range @WashingScene.ActiveLeaf[{k}].position -100,-3,-1 {SCREEN_LEFT - 0.8:g},3,1"
                      for k in range(n)]
        lines += ["expect-active #FinishButton", "tap #FinishButton", "until-scene Loading 3",
                  "expect-field @GameManager.sceneNumber 5"]
        with open(os.path.join(folder, f"{name}.scenario"), "w") as f:
            f.write("\n".join(lines) + "\n")
        if name in SCREEN_SHAPES:
            size = SCREEN_SHAPES[name]
            shaped = [f"{lines[0]} --size {size}"] + lines[1:4] + [f"# This time on a {size} screen."] + lines[4:]
            with open(os.path.join(folder, f"{name}_{size}.scenario"), "w") as f:
                f.write("\n".join(shaped) + "\n")


if __name__ == "__main__":
    main(out_root(ROOT, __doc__.splitlines()[0]))
