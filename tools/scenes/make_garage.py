#!/usr/bin/env python3
"""Writes My Garage: content/scenes/garage.json (build index 11, "Garage") and its scenarios in
tests/scenarios/garage/.

The wall holds one frame per vehicle of the vehicle table, in its order (four to a row); the
showroom holds the same vehicles, one brought out at a time, and the sticker sheet. World units
are 100 art pixels; the camera keeps 19.2 units across, so a 19.5:9 phone shows y within
+-4.43 and a 4:3 tablet +-7.2: every frame, sticker and tab lies within +-4.2.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_menu_scenes import back_button, camera, canvas, click, image, rect  # noqa: E402
from make_polish_station import hand_picture, polish_and_fuel  # noqa: E402
import make_wash_station as wash  # noqa: E402
from scene_output import out_root, write_scene  # noqa: E402
import garage_parts  # noqa: E402
import sticker_spots  # noqa: E402
import vehicle_table  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PPU = 100.0
COLUMNS = 4
FRAME = (3.3, 2.4)                  # the frame picture's size, world units
PHOTO = (2.97, 1.98)                # the photo in its window (3:2)
FRAME_PITCH = (3.7, 2.75)
WALL_CENTRE = (0.9, 0.0)            # right of the back button in the top left corner
LIKENESS_BOX = (2.5, 1.5)           # a silhouette fits in here
STAGE = (-2.6, -0.2)                # the showroom's vehicle
SHOW_WIDTH = 7.0                    # the showroom vehicle's body is scaled to this width
SHEET = (6.6, 0.0)                  # the sticker sheet's centre
PLACES = [(5.55, 2.45), (7.65, 2.45), (5.55, 0.6), (7.65, 0.6), (5.55, -1.25), (7.65, -1.25)]
PLACE_SIZE = 1.5
TABS = [(5.3, -3.05), (6.6, -3.05), (7.9, -3.05)]
STICKER_SHEETS = [["star", "heart", "flower", "flame", "lightning", "rainbow"],
                  ["cat", "dog", "fish", "butterfly", "paw", "ladybug"],
                  ["one", "two", "three", "sun", "moon", "crown"]]  # as game/garage/sticker_book.cpp


def r3(v):
    return round(v, 3)


def sprite(name, order, layer="Default", size=None, color=None):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order, "sortingLayerName": layer}
    if size:
        c["size"] = [r3(size[0]), r3(size[1])]
    if color:
        c["color"] = color
    return c


SWITCH_CHOICE = {"type": "SwitchChoice"}  # one-switch play steps through it (the garage says when)


def touch(role, index, size, choice=True):
    return [{"type": "BoxCollider2D", "size": [r3(size[0]), r3(size[1])], "isTrigger": True},
            {"type": "GarageTouch", "role": role, "index": index}, {"type": "TouchArea"},
            *([SWITCH_CHOICE] if choice else [])]


def spots(v):
    """Where one-switch play offers the picked sticker: a few places on the body's paint, shown
    only while a switch child holds a sticker (the body is scaled, so these are art pixels/100)."""
    size = sticker_spots.STICKER / PPU
    return {"name": "Spots", "active": False, "children": [
        {"name": f"Spot{i}", "position": [r3(x / PPU), r3(y / PPU)], "components": [
            sprite("garage/spot", 40, size=(size, size)),
            {"type": "BoxCollider2D", "size": [r3(size), r3(size)], "isTrigger": True},
            {"type": "GarageTouch", "role": "spot", "index": i}, SWITCH_CHOICE]}
        for i, (x, y) in enumerate(sticker_spots.spots(v.name))]}


def vehicle_pieces(v, scale, order, body_extra=()):
    """The body at the object's place with its wheels or spinning part as its children."""
    children = []
    part = "wheel" if not v.is_plane else v.part
    names = ["wheel_Front", "wheel_Back"] if not v.is_plane else [v.part.capitalize()]
    for child, (x, y) in zip(names, v.parts):
        children.append({"name": child, "position": [r3(x / PPU), r3(y / PPU)],
                         "components": [sprite(f"wash/vehicles/{v.name}_{part}", order + 1)]})
    return {"name": "Body", "scale": [r3(scale), r3(scale)],
            "components": [sprite(f"wash/vehicles/{v.name}_body", order), *body_extra], "children": children}


def frame(i, v):
    col, row = i % COLUMNS, i // COLUMNS
    x = WALL_CENTRE[0] + (col - (COLUMNS - 1) / 2) * FRAME_PITCH[0]
    y = WALL_CENTRE[1] + FRAME_PITCH[1] - row * FRAME_PITCH[1]
    w, h = v.size
    fit = min(LIKENESS_BOX[0] / (w / PPU), LIKENESS_BOX[1] / (h / PPU))
    path = f"/Wall/Frame_{v.name}"
    twinkle = {"name": "twinkle", "loop": True, "length": 1.6,
               "tracks": [{"property": "scale", "ease": "InOutSine",
                           "keys": [{"time": 0, "value": [0.8, 0.8]}, {"time": 0.8, "value": [1.05, 1.05]},
                                    {"time": 1.6, "value": [0.8, 0.8]}]}]}
    return {"name": f"Frame_{v.name}", "position": [r3(x), r3(y)], "components": [
        sprite("garage/frame", 2, size=FRAME), *touch("frame", i, FRAME),
        {"type": "GarageFrame", "vehicle": v.name, "photo": f"{path}/Photo", "likeness": f"{path}/Likeness",
         "sparkle": f"{path}/Sparkle"}],
        "children": [
            {"name": "Photo", "active": False, "position": [0, -0.06],
             "components": [sprite("garage/photo_backdrop", 3, size=PHOTO)]},
            {"name": "Likeness", "position": [0, -0.06], "children": [vehicle_pieces(v, fit, 4)]},
            {"name": "Sparkle", "position": [1.25, 0.75], "components": [
                sprite("calendar/sparkle", 7, size=(0.7, 0.7)),
                {"type": "Animation", "clips": [twinkle], "playAutomatically": True}]}]}


def show_vehicle(v):
    w, h = v.size
    scale = SHOW_WIDTH / (w / PPU)
    body = vehicle_pieces(v, scale, 10, body_extra=[
        garage_parts.stickers(), *touch("vehicle", 0, (w / PPU, h / PPU), choice=False)])
    body["children"].append(spots(v))
    return {"name": f"Show_{v.name}", "active": False, "position": list(STAGE), "children": [body]}


def sheet():
    places = [{"name": f"Place{i}", "position": [x, y], "components": [
        sprite(f"stickers/{STICKER_SHEETS[0][i]}", 32, size=(PLACE_SIZE, PLACE_SIZE)),
        *touch("sticker", i, (PLACE_SIZE + 0.2, PLACE_SIZE + 0.2))]} for i, (x, y) in enumerate(PLACES)]
    tabs = []
    for s, (x, y) in enumerate(TABS):
        tabs.append({"name": f"Tab{s}", "position": [x, y], "components": [
            sprite("garage/tab", 31, size=(1.15, 1.15)), *touch("tab", s, (1.25, 1.25))],
            "children": [{"name": "Icon", "position": [0, 0.05],
                          "components": [sprite(f"stickers/{STICKER_SHEETS[s][0]}", 32, size=(0.75, 0.75))]},
                         {"name": "Lock", "active": s > 0, "position": [0, 0],
                          "components": [sprite("garage/lock", 33, size=(1.2, 1.2))]}]})
    return [{"name": "Sheet", "position": list(SHEET), "components": [sprite("garage/sheet_panel", 30)]},
            {"name": "Picked", "active": False, "components": [sprite("garage/picked", 31, size=(1.85, 1.85))]},
            *places, *tabs]


def garage(rows):
    frames = [frame(i, v) for i, v in enumerate(rows)]
    showroom = [{"name": "Stand", "position": [STAGE[0], r3(STAGE[1] - 2.2)],
                 "components": [sprite("garage/spotlight", 5)]}]
    showroom += [show_vehicle(v) for v in rows] + sheet()
    objects = [
        camera("#ffe0b0"),
        {"name": "Backdrop", "position": [0, 0, 5], "components": [sprite("garage/wall", 0, "Background")]},
        {"name": "Wall", "children": frames},
        {"name": "Showroom", "active": False, "children": showroom},
        {"name": "Carried", "active": False, "components": [sprite("stickers/star", 60, "Foreground", size=(1.4, 1.4))]},
        {"name": "GarageHand", "active": False, "children": [hand_picture("Hand")]},
        canvas([{**back_button(0), "components": [
            rect((110, -100), (150, 150), anchor=(0, 1)), image("menu/back_button"),
            {"type": "Button", "onClick": [click("/Garage", "GarageScene", "Back")]}, SWITCH_CHOICE]}]),
        {"name": "Garage", "components": [{
            "type": "GarageScene", "frames": [f"/Wall/Frame_{v.name}" for v in rows],
            "vehicles": [f"/Showroom/Show_{v.name}/Body" for v in rows], "wall": "/Wall", "showroom": "/Showroom",
            "stage": list(STAGE), "sheetStickers": [f"/Showroom/Place{i}" for i in range(len(PLACES))],
            "tabs": [f"/Showroom/Tab{s}" for s in range(len(TABS))], "carried": "/Carried",
            "picked": "/Showroom/Picked", "hand": "/GarageHand"}]},
        {"name": "Navigator", "components": [{"type": "NextSceneCalling"}]},
        {"prefab": "sound_manager"}, {"prefab": "bg_music"},
    ]
    return objects


# --- scenarios ---------------------------------------------------------------------------

GENERATED = "# Written by tools/scenes/make_garage.py: edit it and run it again."
SCREENS = {"16x9": "1280x720", "4x3": "1024x768", "19x9": "2340x1080"}
MIN_TOUCH = 0.09  # of the screen's height, on each side
RED = "0.95,0.35,0.4"  # simple_red's paint: a photo of it is at least a tenth this colour
TODAY = "2026-12-23"


def polish_lines(name, layers):
    return ["until-scene PolishStation 3", "wait 0.1", f"expect-field @PolishScene.SelctedVehicle.name {name}", "wait 1.9", *polish_and_fuel(layers),
            "until-field @PolishScene.FillingValue.fillAmount 1 5.5"]


def whole_loop(screen, size):
    """A round's end to the next wash, as a child plays it: the polish's photo, the garage, a
    sticker by a tap and one by a drag, one peeled off and put back, and the next wash shows them."""
    show = "@GarageScene.vehicles[0]"
    return [f"# args: --offline --category 0 --vehicle 0 --size {size} --date {TODAY}", GENERATED,
            f"# The whole loop of My Garage on a {screen} screen: simple_red's polish ends with its photo on",
            "# disk (checked by its pixels), the menu's garage house opens the garage, its frame shows the",
            "# photo, stickers go on by a tap and by a drag, and after a restart the next wash shows them.",
            f"set-pref DailyRewards.LastClaimDate {TODAY.replace('-', '')}",
            "wait 0.1", "open-scene PolishStation",
            *polish_lines("simple_red", 3),
            "until-log \"garage: photo of simple_red saved\" 1",
            "expect-pref Garage.Photo.simple_red 1",
            f"expect-photo simple_red {RED} 0.1",
            "expect-active #PhotoBooth/Print",
            "wait 0.2",
            f"screenshot garage_photo_{screen}.png",
            "until-field #PhotoBooth/Print.activeSelf false 3",
            "tap #FinishButton", "until-scene CarDrive 6",
            "open-scene 0.MainMenu", "wait 0.5",
            f"expect-touch #Canvas/Garage {MIN_TOUCH}",
            "tap #Canvas/Garage", "until-scene Loading 1", "until-scene Garage 6", "wait 0.2",
            "expect-field #Frame_simple_red.GarageFrame.hasPhoto true",
            "expect-field #Frame_simple_red.GarageFrame.finished true",
            "expect-field #Frame_simple_blue.GarageFrame.finished false",
            "expect-active #Wall/Frame_simple_blue/Sparkle",
            f"expect-touch #Frame_simple_red {MIN_TOUCH}",
            f"screenshot garage_wall_{screen}.png",
            "tap #Frame_simple_red", "wait 1",
            "expect-field @GarageScene.chosen 0",
            "expect-active #Showroom/Show_simple_red",
            *[f"expect-touch #Showroom/{o} {MIN_TOUCH}" for o in ("Place0", "Place5", "Tab0", "Tab2")],
            # a drag of the heart to the middle of the car
            f"drag #Showroom/Place1 {show} 0.5", "wait 0.1",
            "expect-log \"garage: sticker heart on simple_red\"",
            # a tap on the star, then a tap on the car's front wheel arch
            "tap #Showroom/Place0", "wait 0.1",
            "expect-field @GarageScene.pickedKind 0",
            # the spots on the car are one-switch play's; a finger puts the sticker anywhere
            "expect-inactive #Showroom/Show_simple_red/Body/Spots",
            "tap #Showroom/Show_simple_red/Body/wheel_Front", "wait 0.1",
            "expect-log \"garage: sticker star on simple_red\"",
            f"expect-field {show}.VehicleStickers.shown 2",
            # tapped again, the star comes off; a third tap puts it back
            "tap #Showroom/Show_simple_red/Body/wheel_Front", "wait 0.1",
            "expect-log \"garage: sticker star off simple_red\"",
            f"expect-field {show}.VehicleStickers.shown 1",
            "tap #Showroom/Show_simple_red/Body/wheel_Front", "wait 0.1",
            f"expect-field {show}.VehicleStickers.shown 2",
            "expect-pref Garage.Sticker.simple_red.2 0",
            f"screenshot garage_decorated_{screen}.png",
            "tap #Back", "wait 0.3", "expect-field @GarageScene.chosen -1", "expect-active #Wall",
            "# next-run: --start-scene 4",
            "wait 0.5",
            "expect-field @WashingScene.SelctedVehicle.VehicleStickers.shown 2",
            "expect-field @WashingScene.SelctedVehicle.Sticker0.SpriteRenderer.sprite stickers/heart",
            "expect-field @WashingScene.SelctedVehicle.Sticker1.SpriteRenderer.sprite stickers/star",
            "wait 3", f"screenshot garage_next_wash_{screen}.png"]



def refused_photo():
    """A disk that answers every write of the photo with "no space left": the photo is lost,
    nothing else; the round goes on to the drive and the garage knows the vehicle is finished."""
    return [f"# args: --offline --category 0 --vehicle 0 --date {TODAY}", GENERATED,
            "# A full disk while the photo is saved: only the photo is lost. The round goes on, the coins",
            "# and the vehicle's place in the garage are kept, and its frame shows the vehicle itself.",
            f"set-pref DailyRewards.LastClaimDate {TODAY.replace('-', '')}",
            "set-pref Total_Coin 120",
            "photos-disk full",
            "wait 0.1", "open-scene PolishStation",
            *polish_lines("simple_red", 3),
            "until-log \"garage: the photo of simple_red was not saved\" 1",
            "expect-log \"No space left on device\"",
            "expect-no-photo simple_red",
            "expect-pref Garage.Photo.simple_red 1",
            "expect-inactive #PhotoBooth/Print",
            "wait 0.7", "expect-active #FinishButton",
            "tap #FinishButton", "until-scene CarDrive 6",
            "expect-pref Total_Coin 120",
            "open-scene Garage", "wait 0.3",
            "expect-field #Frame_simple_red.GarageFrame.finished true",
            "expect-field #Frame_simple_red.GarageFrame.hasPhoto false",
            "expect-active #Wall/Frame_simple_red/Likeness",
            "expect-inactive #Wall/Frame_simple_red/Sparkle",
            "tap #Frame_simple_red", "wait 1", "expect-field @GarageScene.chosen 0"]


def muddy_drive():
    """A drive through a puddle leaves simple_red muddy on its card until its next wash is done."""
    v = next(v for v in vehicle_table.vehicles() if v.name == "simple_red")
    wash_by_taps = wash.tap_scenario(v.name, v.category, 0, v.stages)
    body = "#Canvas/SimpleCars/simple_red/Body"
    return ["# args: --offline --category 0 --vehicle 0", GENERATED,
            "# Mud from the drive: the first puddle splashes simple_red, which stays muddy for the rest",
            "# of the drive and on its vehicle card, until the wash after a restart is finished.",
            "wait 0.1", "open-scene CarDrive", "until-scene CarDrive 3", "wait 0.5",
            "expect-inactive #simple_red/Mud",
            "press #Race",
            "until-log \"garage: simple_red came back muddy\" 15",
            "expect-log-count \"garage: simple_red came back muddy\" 1",
            "expect-field #Puddle0.MudPuddle.splashed true",
            "expect-pref Garage.Muddy.simple_red 1",
            "expect-active #simple_red/Mud",
            "wait 0.4", "screenshot garage_muddy_drive.png",
            "wait 3", "release",
            "expect-active #simple_red/Mud",
            "open-scene Vehicles", "wait 1",
            f"expect-active {body}/Mud",
            "expect-inactive #Canvas/SimpleCars/simple_blue/Body/Mud",
            "screenshot garage_muddy_card.png",
            "# next-run: --start-scene WashStation",
            "wait 0.1",
            "expect-pref Garage.Muddy.simple_red 1",
            *[line for line in wash_by_taps[6:] if not line.startswith("tap #FinishButton")
              and not line.startswith("until-scene") and "sceneNumber" not in line],
            "expect-active #FinishButton",
            "expect-pref Garage.Muddy.simple_red 0",
            "open-scene Vehicles", "wait 1",
            f"expect-inactive {body}/Mud"]


def buggy_flight():
    """A plane left alone sinks to the hills and meets the low cloud of bugs: it comes back dirty,
    with bugs and cloud smudges, on the flight and on its card."""
    return ["# args: --offline --start-scene PlaneFlight --vehicle 1", GENERATED,
            "# Planes collect bugs and clouds instead of mud: plane_jet, left to sink, flies through the",
            "# low cloud of bugs and shows its dirt for the rest of the flight and on its vehicle card.",
            "wait 0.5",
            "expect-inactive @PlaneController.SelectedPlane.Picture.Mud",
            "until-log \"garage: plane_jet came back muddy\" 20",
            "expect-field #BugCloud0.MudPuddle.splashed true",
            "expect-pref Garage.Muddy.plane_jet 1",
            "expect-active @PlaneController.SelectedPlane.Picture.Mud",
            "wait 0.4", "screenshot garage_buggy_flight.png",
            "open-scene Vehicles", "wait 1",
            "expect-active #Canvas/Planes/plane_jet/Body/Mud",
            "expect-inactive #Canvas/Planes/plane_prop/Body/Mud",
            "screenshot garage_buggy_card.png"]


def write_scenarios(out):
    folder = os.path.join(out, "tests", "scenarios", "garage")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "buggy_flight.scenario"), "w") as f:
        f.write("\n".join(buggy_flight()) + "\n")
    with open(os.path.join(folder, "muddy_drive.scenario"), "w") as f:
        f.write("\n".join(muddy_drive()) + "\n")
    with open(os.path.join(folder, "photo_on_a_full_disk.scenario"), "w") as f:
        f.write("\n".join(refused_photo()) + "\n")
    for screen, size in SCREENS.items():
        with open(os.path.join(folder, f"whole_loop_{screen}.scenario"), "w") as f:
            f.write("\n".join(whole_loop(screen, size)) + "\n")


def main():
    out = out_root(ROOT, __doc__.splitlines()[0])
    rows = vehicle_table.vehicles()
    write_scene(out, "garage.json", garage(rows))
    write_scenarios(out)


if __name__ == "__main__":
    main()
