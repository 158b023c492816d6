#!/usr/bin/env python3
"""Writes content/scenes/polish_station.json, the polish and fuel station with every vehicle,
the wax layers of each vehicle (content/art/polish/layers/) and one whole-polish scenario per
vehicle (tests/scenarios/polish/). `--out DIR` writes under DIR instead of the repository
(the generator test compares the two).

The vehicles, their art and their sizes come from the vehicle table, content/vehicles.json,
as the wash station's do (the same vehicles, same indices); edit it and run this script again. World units are 100 art pixels.
"""
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # the wash generator is imported, not installed

import make_wash_station as wash

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_output import content_root, out_root  # noqa: E402
import vehicle_table  # noqa: E402
import garage_parts  # noqa: E402

ROOT = wash.ROOT
PPU = wash.PPU
sprite, rect = wash.sprite, wash.rect

# name: how many polish layers (two or three, so both star patterns occur) and where the fuel
# filler sits, in px from the body centre (x right, y up), on the rear of the body: the
# vehicle table's polish and filler columns.
POLISH = {v.name: (v.polish, v.filler) for v in wash.TABLE}
SCENE_WIDTH = 19.2  # the bay's width in world units, shown whole on every screen
LIFT_DECK = 4.5  # the lift picture's deck top lies this far below its centre
TOOL_REST = {"Cloth": (6.4, 1.4), "BufferTool": (6.4, 1.4), "Fuel": (-5.9, -0.3)}
BUTTON_ROW = wash.BUTTON_ROW[:3]  # on the wash canvas's bottom edge, like its row
STAGE_ICONS = ["polish/icon_cloth", "polish/icon_buffer", "polish/icon_fuel"]
GENERATOR = "tools/scenes/make_polish_station.py"
GENERATED = f"# Written by {GENERATOR}: edit its tables and run it again."
LIT, DIMMED, UNLIT = wash.LIT, wash.DIMMED, wash.UNLIT  # the wash's button and star colours
STAR1 = "@PolishScene.FillingBar.Star1.Image.color"


# --- wax layers --------------------------------------------------------------------------

def body_outline(name):
    """The defs and opening groups that keep a drawing inside the body's outline, taken from
    the wash dirt picture that lies exactly over the body, and how many groups they open."""
    with open(vehicle_table.art_path(content_root(ROOT), name, "dirt")) as f:
        svg = f.read()
    defs = re.search(r"<defs>.*?</defs>", svg, re.S).group(0)
    after = svg[svg.index("</defs>") + len("</defs>"):]
    opening = after[:after.index('<g filter="url(#soft)">')]
    return defs, opening.strip(), opening.count("<g")


def wax_svg(name, size, index, bands):
    """One band of wax: a creamy haze with swirl marks and glints, cut to the body's outline."""
    w, h = size
    bw = w / bands
    x0 = bw * index
    defs, opening, groups = body_outline(name)
    swirls = []
    for k in range(3):
        cx, cy = x0 + bw * (0.3 + 0.2 * k), h * (0.35 + 0.18 * ((k + index) % 3))
        r = min(bw, h) * 0.16
        swirls.append(f'<path d="M{cx - r:.1f} {cy:.1f} a{r:.1f} {r * 0.7:.1f} 0 1 1 {r * 1.6:.1f} {r * 0.3:.1f}" '
                      f'fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.95"/>')
    glints = []
    for k, (fx, fy) in enumerate([(0.25, 0.3), (0.7, 0.55), (0.45, 0.8)]):
        gx, gy, r = x0 + bw * fx, h * fy, 11 + 4 * (k % 2)
        q = r * 0.3
        glints.append(f'<path d="M{gx:.1f} {gy - r:.1f} L{gx + q:.1f} {gy - q:.1f} L{gx + r:.1f} {gy:.1f} L{gx + q:.1f} '
                      f'{gy + q:.1f} L{gx:.1f} {gy + r:.1f} L{gx - q:.1f} {gy + q:.1f} L{gx - r:.1f} {gy:.1f} '
                      f'L{gx - q:.1f} {gy - q:.1f} Z" fill="#fffbd0"/>')
    return "\n".join([
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{bw:.0f}" height="{h}" viewBox="{x0:.1f} 0 {bw:.1f} {h}">',
        f"<!-- Written by {GENERATOR}. Polish wax on {name}, band {index + 1} of {bands}: lies over "
        f"that part of {name}_body, inside its outline. The cloth fades it in, the buffer fades it out. -->",
        defs.replace("</defs>", '<linearGradient id="wax" x1="0" y1="0" x2="0.3" y2="1">'
                     '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e3f1ff"/>'
                     "</linearGradient></defs>"),
        opening,
        f'<rect x="{x0 - 10:.1f}" y="-10" width="{bw + 20:.1f}" height="{h + 20}" fill="url(#wax)" opacity="0.78"/>',
        *swirls, *glints,
        "</g>" * groups,
        "</svg>", ""])


def write_wax(out, name, size, bands):
    folder = os.path.join(out, "content", "art", "polish", "layers")
    os.makedirs(folder, exist_ok=True)
    for i in range(bands):
        with open(os.path.join(folder, f"{name}_wax{i}.svg"), "w") as f:
            f.write(wax_svg(name, size, i, bands))


# --- scene -------------------------------------------------------------------------------

def vehicle_and_layers(entry):
    name, category, size, parts, stages, n = entry
    vehicle, _ = wash.vehicle_objects(name, category, size, parts, stages, n)
    w, h = size
    bands, (fx, fy) = POLISH[name]
    rest = vehicle["position"]
    path = f"/{name}_polish"
    layers = []
    for i in range(bands):
        bw = w / bands
        layers.append({"name": f"Polish{i}", "tag": "PolishLayerCollider",
                       "position": [(bw * (i + 0.5) - w / 2) / PPU, 0],
                       "components": [sprite(f"polish/layers/{name}_wax{i}", 7, color=[1, 1, 1, 0]),
                                      {"type": "BoxCollider2D", "size": [bw * 0.9 / PPU, h * 0.6 / PPU]}]})
    glow = {"name": "glow", "loop": True, "length": 1.0,
            "tracks": [{"property": "scale", "ease": "InOutSine",
                        "keys": [{"time": 0, "value": [0.8, 0.8]}, {"time": 0.5, "value": [1.15, 1.15]},
                                 {"time": 1.0, "value": [0.8, 0.8]}]}]}
    filler = {"name": "FuelCollider", "active": False, "position": [fx / PPU, fy / PPU],
              "components": [sprite("polish/fuel_filler", 9),
                             {"type": "BoxCollider2D", "size": [1.0, 1.0], "isTrigger": True}],
              "children": [
                  # The filler glows where the nozzle goes; the hand points at the nozzle, which is what works.
                  {"name": "Glow", "components": [sprite("polish/filler_glow", 8),
                                                  {"type": "Animation", "clips": [glow], "playAutomatically": True}]}]}
    service = {"type": "CarPolishService", "ActivePolish": [f"{path}/Polish{i}" for i in range(bands)],
               "FuelPlacer": f"{path}/FuelCollider"}
    layer_set = {"name": f"{name}_polish", "active": False, "position": list(rest), "components": [service],
                 "children": layers + [filler]}
    return vehicle, layer_set


def sparkles(colour):
    return {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "duration": 1, "rateOverTime": 30,
            "direction": 200, "spreadAngle": 60, "startSpeed": [1.5, 3], "startLifetime": [0.4, 0.8],
            "startSize": [0.08, 0.18], "startColor": colour, "colorOverLifetime": True, "endColor": [1, 1, 1, 0],
            "gravity": [0, -2]}


def hand_picture(name):
    """A bobbing hint hand that points up at its parent's place from below right, out of the
    way of the tool that comes there."""
    bob = {"name": "bob", "loop": True, "length": 1.0,
           "tracks": [{"property": "localPosition", "ease": "InOutSine",
                       "keys": [{"time": 0, "value": [0.35, -0.75, 0]}, {"time": 0.5, "value": [0.55, -1.05, 0]},
                                {"time": 1.0, "value": [0.35, -0.75, 0]}]}]}
    return {"name": name, "position": [0.35, -0.75], "rotation": [0, 0, 20], "scale": [0.8, 0.8],
            "components": [{"type": "SpriteRenderer", "sprite": "wash/hint_hand", "sortingOrder": 30,
                            "sortingLayerName": "Drag_Layer"},
                           {"type": "Animation", "clips": [bob], "playAutomatically": True}]}


def hint_hand(tool):
    """The tool's hint hand: the tool moves it onto itself while it rests and onto the vehicle
    while it is held (the picture bobs on a child, so the tool can move the hand itself)."""
    return {"name": f"{tool}Hint", "active": False, "position": list(TOOL_REST[tool]),
            "children": [hand_picture("Hand")]}


def cloth_or_buffer(name, art, contact, offset, loop, turn, colour):
    cx, cy = offset
    return {"name": name, "active": False, "position": list(TOOL_REST[name]),
            "components": [sprite(art, 20), {"type": "BoxCollider2D", "size": [2.4, 2.0]},
                           {"type": "ToolDrag", "screenPoint": [0, 0, 10], "Targeted_Rotation": [0, 0, turn],
                            "REqPArticle": f"/{name}/Sparkles", "ToolSound": loop,
                            "otherTarget": "/Station/VehicleSpot", "Indication": f"/{name}Hint"},
                           *wash.tap_to_work(f"/{name}/{contact}")],
            "children": [
                {"name": contact, "position": [cx, cy], "components": [
                    {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": True}, {"type": "UniversalCollider"}]},
                {"name": "Sparkles", "position": [cx, cy], "components": [sparkles(colour)]}]}


def nozzle():
    # The nozzle itself is the contact object: its box is both what the finger presses and
    # what meets the filler. It has no loop of its own, so letting go never stops the fuel loop.
    return {"name": "Fuel", "active": False, "position": list(TOOL_REST["Fuel"]),
            "components": [sprite("polish/tool_nozzle", 20),
                           {"type": "BoxCollider2D", "size": [3.4, 1.8], "offset": [0.3, 0]},
                           {"type": "ToolDrag", "screenPoint": [0, 0, 10], "Targeted_Rotation": [0, 0, 0],
                            "Indication": "/FuelHint"},
                           {"type": "UniversalCollider"}, *wash.tap_to_work("/Fuel")]}


def burst(name, position, count, colours, speed, size=(0.12, 0.26)):
    return {"name": name, "position": position, "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "duration": 0.4, "bursts": [{"time": 0, "count": count}],
         "spreadAngle": 360, "startSpeed": speed, "startLifetime": [0.6, 1.2], "startSize": list(size),
         "startRotation": [0, 360], "startColor": colours[0], "colorOverLifetime": True, "endColor": colours[1],
         "gravity": [0, -2]}]}


def wash_ui_part(name):
    """A piece of the wash station's interface that the polish station shows just the same."""
    return next(child for child in wash.ui()["children"] if child["name"] == name)


def ui():
    # The same hint pulse and tick as the wash's stage buttons, and the same bar and star lamps.
    wash_button = wash_ui_part("StageButtons")["children"][0]
    pulse = next(c for c in wash_button["components"] if c["type"] == "Animation")["clips"][0]
    tick = next(c for c in wash_button["children"] if c["name"] == "Tick")
    buttons = []
    for stage in range(3):
        live = stage == 0  # only the cloth can be chosen at first
        buttons.append({"name": f"Stage{stage}", "components": [
            rect(BUTTON_ROW[stage], [180, 180], wash.BOTTOM), {"type": "Image", "sprite": "wash/stage_button"},
            {"type": "Button", "enabled": live, "onClick": [
                {"target": "/Station", "component": "PolishScene", "operation": "CallingBtns", "argument": stage}]},
            {"type": "Animation", "clips": [pulse], "playAutomatically": True, "enabled": live},
            {"type": "TouchArea"}, {"type": "SwitchChoice"},
            # the wash's look: dimmed until its turn, ticked once done
            {"type": "StageButtonLook", "images": [f"/Canvas/StageButtons/Stage{stage}",
                                                   f"/Canvas/StageButtons/Stage{stage}/Icon"],
             "Tick": f"/Canvas/StageButtons/Stage{stage}/Tick"}],
            "children": [{"name": "Icon", "components": [rect([0, 4], [110, 110]),
                                                         {"type": "Image", "sprite": STAGE_ICONS[stage],
                                                          "raycastTarget": False}]},
                         tick]})
    return {"name": "Canvas", "components": wash.ui()["components"],
            "children": [
                {**wash_ui_part("StageButtons"), "children": buttons},
                wash_ui_part("Bar"),
                {"name": "FuelGauge", "components": [rect([-640, -75], [520, 120], wash.TOP),
                                                      {"type": "Image", "sprite": "polish/gauge_frame",
                                                       "raycastTarget": False}],
                 "children": [{"name": "Fill", "components": [
                     rect([40, -2], [400, 56]),
                     {"type": "Image", "sprite": "polish/gauge_fill", "filled": True, "fillAmount": 0,
                      "raycastTarget": False}]}]},
                {"name": "FinishButton", "active": False, "components": [
                    rect([720, 130], [300, 140], wash.BOTTOM), {"type": "Image", "sprite": "wash/finish_button"},
                    {"type": "Button"}, {"type": "SwitchChoice"}]},
                # The wash's hint hand for the stage buttons, shown only by the help that comes by itself.
                wash_ui_part("Indication")]}


def main(out):
    vehicles = {0: [], 1: [], 2: [], 3: []}
    # The finished vehicle's photo for My Garage; the album waits in the top right corner.
    booth, album = garage_parts.photo_booth()
    objects = [
        # The whole bay fits across every screen; taller screens see more ceiling and floor.
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#f3dcff"},
                        {"type": "MatchWidth", "sceneWidth": SCENE_WIDTH, "widestShape": wash.WIDEST_SHAPE}],
         "children": [album]},
        {"name": "Backdrop", "position": [0, 0, 5], "components": [sprite("polish/station_background", 0, "Background")],
         # the pump and the door would look doubled in a mirror: plain wall goes on instead
         "children": wash.mirrored_sides("polish/station_background", 0, "Background", SCENE_WIDTH,
                                         side="polish/station_side", side_width=4.8)},
        # For a plane the poster shows a plane and the way out opens onto the sky, not a road.
        *[{"name": name, "position": [(x - 960) / PPU, (540 - y) / PPU, 5],
           "components": [sprite(art, 1, "Background"), {"type": "CategoryOnly", "category": "Planes"}]}
          for name, art, (x, y) in [("PlanePoster", "polish/poster_plane", (950, 245)),
                                    ("PlaneDoorView", "polish/door_sky", (1760, 645))]],
        {"name": "BgBlack", "position": [0, wash.FLOOR_TOP + LIFT_DECK], "components": [sprite("polish/lift", 2)]},
    ]
    for entry in wash.VEHICLES:
        name, category, size = entry[0], entry[1], entry[2]
        write_wax(out, name, size, POLISH[name][0])
        vehicle, layer_set = vehicle_and_layers(entry)
        objects += [vehicle, layer_set]
        vehicles[category].append(name)
    objects += [
        cloth_or_buffer("Cloth", "polish/tool_cloth", "PolishCloth", (-0.76, -0.6), "cloth_rub_loop", 15,
                        [1, 0.75, 0.9, 1]),
        cloth_or_buffer("BufferTool", "polish/tool_buffer", "Buffer", (-0.63, -0.52), "buffer_loop", -10,
                        [0.8, 0.95, 1, 1]),
        hint_hand("Cloth"), hint_hand("BufferTool"), hint_hand("Fuel"),
        nozzle(),
        burst("ShineBurst", [0, -0.4], 90, ([1, 1, 0.85, 1], [0.75, 0.9, 1, 0]), [3, 7], (0.15, 0.35)),
    ]
    objects += [burst(f"StarBurst{i + 1}", [-1.6 + 1.6 * i, 4.2], 40, ([1, 0.86, 0.2, 1], [1, 1, 0.6, 0]), [2, 5])
                for i in range(3)]
    objects += [
        ui(),
        {"prefab": "sound_manager", "components": [{"type": "SoundManager", "LoopSound": ["fuel_loop", "motor_loop"]}]},
        {"prefab": "bg_music", "components": [{"type": "AudioSource", "clip": "music_stations"}]},
        wash.idle_help("/Canvas/Indication", ["/Cloth", "/BufferTool", "/Fuel"]),
        booth,
    ]
    first = wash.VEHICLES[0][0]
    station = {"type": "PolishScene", "CollecitonOfTools": ["/Cloth", "/BufferTool", "/Fuel"],
               "PolishCloth": "/Cloth", "Buffer": "/BufferTool", "Fuel": "/Fuel",
               "SelctedVehicle": f"/{first}", "SelectiveDirtLayer": f"/{first}_polish",
               "FillingBar": "/Canvas/Bar", "FillingValue": "/Canvas/FuelGauge/Fill", "BgBlack": "/BgBlack",
               "CollectionBtn": [f"/Canvas/StageButtons/Stage{i}" for i in range(3)],
               "ShineyPars": "/ShineBurst", "FinalBtnCar": "/Canvas/FinishButton",
               "StarPars": ["/StarBurst1", "/StarBurst2", "/StarBurst3"], "Photo": "/PhotoBooth"}
    for key, category in [("CarsSimpleCollection", 0), ("CarsSportCollection", 1),
                          ("CarsEmergencyCollection", 2), ("PlaneCollection", 3)]:
        station[key] = [f"/{v}" for v in vehicles[category]]
        station[key + "_Dirt"] = [f"/{v}_polish" for v in vehicles[category]]
    objects.append({"name": "Station", "components": [station],
                    "children": [{"name": "VehicleSpot", "position": [0, 0]}]})
    path = os.path.join(out, "content", "scenes", "polish_station.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", path)
    write_scenarios(out)


# --- scenarios ---------------------------------------------------------------------------

def polish_and_fuel(layers):
    """The three stages as a child plays them, from a settled vehicle to the tank filling."""
    return ["tap @PolishScene.CollectionBtn[0]", "wait 0.6",
            "sweep @PolishScene.PolishCloth @PolishScene.ActivePolish 0.6 via @PolishScene.PolishCloth.PolishCloth",
            f"expect-field @PolishScene.PolishCounter {layers}",
            "until-field @PolishScene.CollectionBtn[1].enabled true 1",
            "tap @PolishScene.CollectionBtn[1]", "wait 0.6",
            "sweep @PolishScene.Buffer @PolishScene.ActivePolish 0.6 via @PolishScene.Buffer.Buffer",
            f"expect-field @PolishScene.BufferCounter {layers}",
            "until-field @PolishScene.CollectionBtn[2].enabled true 1",
            "tap @PolishScene.CollectionBtn[2]", "wait 0.6",
            "drag @PolishScene.Fuel @PolishScene.ActiveCollider 0.5"]


def write_special_scenarios(folder):
    # The finish button during the drive-out: the scene is left at once, and the car's tweens
    # and the pending drive-out end with it quietly.
    lines = ["# args: --start-scene 5 --category 0 --vehicle 1", GENERATED,
             "# The finish button pressed while the car drives out leaves at once, and nothing that",
             "# ends with the scene (the car's move, its spinning wheels) complains.",
             "wait 2.1", *polish_and_fuel(POLISH["simple_blue"][0]),
             "until-field @PolishScene.FinalBtnCar.active true 7",
             "wait 3.0",
             "expect-log \"Child found. Mame: wheel_Front\"",
             "tap #FinishButton",
             "until-scene Loading 0.1",
             "expect-field @GameManager.sceneNumber 6",
             "wait 2.0",
             "expect-no-log \"exception in\""]
    with open(os.path.join(folder, "leave_during_drive_out.scenario"), "w") as f:
        f.write("\n".join(lines) + "\n")
    # The cloth's hint hand: on the cloth while it rests, on the vehicle while it is held.
    hand = "@PolishScene.PolishCloth.ToolDrag.Indication"
    cloth = TOOL_REST["Cloth"]
    lines = ["# args: --start-scene 5 --category 0 --vehicle 0", GENERATED,
             "# The cloth's hint hand comes in with the cloth, points at the car while the cloth is",
             "# held, goes back onto the cloth when it is let go, and leaves once the waxing is done.",
             "wait 2.1", f"expect-inactive {hand}",
             "tap @PolishScene.CollectionBtn[0]", "wait 0.1", f"expect-active {hand}",
             "wait 0.5", f"expect-field {hand}.position {cloth[0]:g},{cloth[1]:g},0",
             "press @PolishScene.PolishCloth", "wait 0.1", f"expect-field {hand}.position 0,0,0",
             "wait 0.3", "release",  # held past a tap's time: let go, not set to work
             "wait 0.1", f"expect-field {hand}.position {cloth[0]:g},{cloth[1]:g},0",
             "sweep @PolishScene.PolishCloth @PolishScene.ActivePolish 0.6 via @PolishScene.PolishCloth.PolishCloth",
             f"expect-inactive {hand}"]
    with open(os.path.join(folder, "cloth_hint_hand.scenario"), "w") as f:
        f.write("\n".join(lines) + "\n")


def stage_record():
    """What a stage leaves behind, printed at its end by both the drag and the tap runs, and its stars."""
    fields = ["PolishCounter", "BufferCounter", "FillingBar.value", "FillingBar.maxValue",
              "FillingBar.Fill.Image.fillAmount", "BoolStar1", "BoolStar2", "BoolStar3", "FillingValue.fillAmount"]
    # a finished stage always ends with all three stars lit, however few items it counted
    return [f"print @PolishScene.{f}" for f in fields] + [f"expect-field @PolishScene.BoolStar{n} true" for n in (1, 2, 3)]


def tap_scenario(name, category, vehicle, layers, size=None):
    """A whole polish and fill-up by taps alone; the nozzle, tapped, finds the filler itself."""
    touch = wash.touch_checks
    lines = [f"# args: --start-scene 5 --category {category} --vehicle {vehicle}" + (f" --size {size}" if size else ""),
             f"# same-as: polish/{name}.scenario", GENERATED,
             f"# {name}: the whole polish and fill-up by a child who only taps{f' on a {size} screen' if size else ''}:",
             "# the cloth, the buffer and the nozzle each work by themselves once tapped, with the same",
             "# counts, bar, stars and log lines as dragging. Every button and tool is big enough to hit.",
             "until-field @PolishScene.SelctedVehicle.parent null 3"]
    for i in range(3):
        lines += touch(f"@PolishScene.CollectionBtn[{i}]")
    for i, (tool, counter) in enumerate([("PolishCloth", "PolishCounter"), ("Buffer", "BufferCounter")]):
        lines += [f"until-field @PolishScene.CollectionBtn[{i}].enabled true 1", f"tap @PolishScene.CollectionBtn[{i}]",
                  "wait 0.6", *touch(f"@PolishScene.{tool}"), f"tap @PolishScene.{tool}",
                  f"expect-field @PolishScene.{tool}.WorkTheItems.working true",
                  f"until-field @PolishScene.{counter} {layers} 10", *stage_record()]
    lines += ["until-field @PolishScene.CollectionBtn[2].enabled true 1", "tap @PolishScene.CollectionBtn[2]", "wait 0.6",
              *touch("@PolishScene.Fuel"), "tap @PolishScene.Fuel",
              "until-field @PolishScene.Fuel.ToolDrag.AllowToDrag false 3",
              f"expect-field @PolishScene.Fuel.parent /{name}/{name}_polish/FuelCollider",
              "until-field @PolishScene.FinalBtnCar.active true 7", *stage_record()]
    if category != 3:
        lines.append('until-log "Child found. Mame: wheel_Back" 3')
    lines += ["tap #FinishButton", "until-scene Loading 0.2",
              f"expect-field @GameManager.sceneNumber {7 if category == 3 else 6}"]
    return lines


def write_scenarios(out):
    """A whole polish of each vehicle as a child plays it: wax on, buff off, fill up, away."""
    folder = os.path.join(out, "tests", "scenarios", "polish")
    os.makedirs(folder, exist_ok=True)
    write_special_scenarios(folder)
    taps = os.path.join(out, "tests", "scenarios", "taps")
    os.makedirs(taps, exist_ok=True)
    index = {0: 0, 1: 0, 2: 0, 3: 0}
    for name, category, size, *_ in wash.VEHICLES:
        if name in wash.TAP_VEHICLES:
            for suffix, screen in wash.TAP_SCREENS.items():
                with open(os.path.join(taps, f"polish_{name}{suffix}.scenario"), "w") as f:
                    f.write("\n".join(tap_scenario(name, category, index[category], POLISH[name][0], screen)) + "\n")
        rest_y = wash.rest_of(name, category, size[1])[1]
        vehicle = index[category]
        index[category] += 1
        layers = POLISH[name][0]
        plane = category == 3
        lines = [f"# args: --start-scene 5 --category {category} --vehicle {vehicle}",
                 GENERATED,
                 f"# {name}: a whole polish and fill-up from arrival to the loading screen.",
                 "wait 0.1",
                 f"expect-field @PolishScene.SelctedVehicle.name {name}",
                 f"expect-field @PolishScene.ActivePolish.count {layers}",
                 "expect-field @PolishScene.SelctedVehicle.parent /BgBlack",
                 f"expect-field @PolishScene.ActiveCollider.parent /BgBlack/{name}/{name}_polish",
                 "expect-field @PolishScene.CollectionBtn[0].enabled true",
                 "expect-field @PolishScene.CollectionBtn[1].enabled false",
                 "expect-inactive #FinishButton",
                 # a plane's bay shows a plane on its poster and sky through its way out
                 f"expect-{'active' if plane else 'inactive'} #PlanePoster",
                 f"expect-{'active' if plane else 'inactive'} #PlaneDoorView",
                 # the one to press stands out: the others wait dimmed, as at the wash
                 f"expect-field @PolishScene.CollectionBtn[0].Image.color {LIT}",
                 f"expect-field @PolishScene.CollectionBtn[1].Image.color {DIMMED}",
                 f"expect-field @PolishScene.CollectionBtn[2].Image.color {DIMMED}",
                 "wait 2.0",
                 "expect-field @PolishScene.SelctedVehicle.parent null",
                 "# wax on",
                 "tap @PolishScene.CollectionBtn[0]",
                 "wait 0.6",
                 "expect-field @PolishScene.CollectionBtn[0].scale 1,1,1",
                 "expect-active @PolishScene.PolishCloth.ToolDrag.Indication",
                 f"expect-field {STAR1} {UNLIT}",
                 "sweep @PolishScene.PolishCloth @PolishScene.ActivePolish 0.6 via @PolishScene.PolishCloth.PolishCloth",
                 f"expect-field @PolishScene.PolishCounter {layers}",
                 "expect-log-count Arrived 1",
                 *stage_record(),
                 "expect-inactive @PolishScene.PolishCloth.ToolDrag.Indication",
                 "until-field @PolishScene.CollectionBtn[1].enabled true 1",
                 # done: a tick, its stars still lit, the next one live and the last still dimmed
                 "wait 0.1",
                 "expect-active @PolishScene.CollectionBtn[0].Tick",
                 f"expect-field {STAR1} {LIT}",
                 f"expect-field @PolishScene.CollectionBtn[1].Image.color {LIT}",
                 f"expect-field @PolishScene.CollectionBtn[2].Image.color {DIMMED}",
                 "# buff off",
                 "tap @PolishScene.CollectionBtn[1]",
                 "wait 0.6",
                 "expect-field @PolishScene.CollectionBtn[1].scale 1,1,1",
                 f"expect-field {STAR1} {UNLIT}",
                 "sweep @PolishScene.Buffer @PolishScene.ActivePolish 0.6 via @PolishScene.Buffer.Buffer",
                 f"expect-field @PolishScene.BufferCounter {layers}",
                 "expect-log-count Arrived 2",
                 *stage_record(),
                 "until-field @PolishScene.CollectionBtn[2].enabled true 1",
                 "expect-active @PolishScene.ActiveCollider",
                 "wait 0.1",
                 "expect-active @PolishScene.CollectionBtn[1].Tick",
                 "expect-inactive @PolishScene.CollectionBtn[2].Tick",
                 "# fill up",
                 "tap @PolishScene.CollectionBtn[2]",
                 "wait 0.6",
                 "drag @PolishScene.Fuel @PolishScene.ActiveCollider 0.5",
                 f"expect-field @PolishScene.Fuel.parent /{name}/{name}_polish/FuelCollider",
                 "expect-field @PolishScene.Fuel.ToolDrag.AllowToDrag false",
                 "wait 4.8",
                 "expect-inactive #FinishButton",
                 "until-field @PolishScene.FillingValue.fillAmount 1 0.5",
                 "wait 0.7",
                 "expect-active #FinishButton",
                 *stage_record(),
                 "expect-inactive @PolishScene.ActiveCollider",
                 "expect-active @PolishScene.CollectionBtn[2].Tick",
                 "expect-field @PolishScene.CollectionBtn[2].scale 1,1,1"]
        if plane:
            lines += ["wait 2.6", "expect-no-log \"Child found. Mame:\"",
                      f"expect-field @PolishScene.SelctedVehicle.position 20,{rest_y + 2:g},0"]
        else:
            lines += ["wait 2.1", 'expect-log "Child found. Mame: wheel_Front"',
                      'expect-log "Child found. Mame: wheel_Back"', "wait 5.0",
                      f"expect-field @PolishScene.SelctedVehicle.position 20,{rest_y:g},0"]
        lines += ["tap #FinishButton", "until-scene Loading 0.2",
                  f"expect-field @GameManager.sceneNumber {7 if plane else 6}"]
        with open(os.path.join(folder, f"{name}.scenario"), "w") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(out_root(ROOT, __doc__.splitlines()[0]))
