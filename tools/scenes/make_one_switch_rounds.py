#!/usr/bin/env python3
"""Writes tests/scenarios/oneswitch/: a whole round in one-switch play, from the main menu to
the category screen of the next round, for a car and a plane at three screen shapes, and a
visit to My Garage that puts two stickers on a vehicle. The child only ever presses one
switch: each scenario sends nothing but the space key, or nothing but taps at one fixed point
of the screen. Between presses it waits, as a child does, for the highlight to come to what it
wants (a category, a vehicle, the throttle, "go on", a sticker, a spot on the vehicle).

Run this script again after changing a vehicle's stages in content/vehicles.json.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_wash_station import BY_NAME  # noqa: E402
from scene_output import out_root  # noqa: E402
import sticker_spots  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CATEGORIES = ["SimpleCars", "SportCars", "EmergencyVehicles", "Planes"]
# The tool each wash stage brings in; the washing machine (4) runs by itself.
WASH_TOOLS = {0: "Blower", 1: "Cutter", 2: "PaintPipe", 3: "SpongeTool", 5: "WaterPipe", 6: "BrushTool"}
POLISH_TOOLS = ["Cloth", "BufferTool", "Fuel"]
AD_CLOSE = "/AdsOverlay/AdFullScreen/AdCard/AdClose"
# (vehicle, screen size, how the switch is pressed, online with ads)
ROUNDS = [
    ("simple_red", (1280, 720), "space", True),
    ("simple_red", (1024, 768), "tap", False),
    ("simple_red", (2340, 1080), "tap", False),
    ("plane_jet", (1280, 720), "space", False),
    ("plane_jet", (1024, 768), "tap", False),
    ("plane_jet", (2340, 1080), "space", False),
]


def round_scenario(name, size, how, online):
    v = BY_NAME[name]
    category = v.category
    panel = CATEGORIES[category]
    w, h = size
    press = "key space" if how == "space" else f"tap {w // 2},{h // 2}"
    start = "" if online else " --offline --start-scene 0.MainMenu"
    lines = [
        f"# args: --date 2026-12-23 --size {w}x{h}{start}",
        f"# Written by tools/scenes/make_one_switch_rounds.py: edit its tables and run it again.",
        f"# {name} at {w}x{h}: a whole round in one-switch play, pressed only with "
        + ("the space key." if how == "space" else f"taps at one point, {w // 2},{h // 2}."),
        "# Where there is one thing to do the switch does it; where there is a choice the",
        "# highlight steps through it every 1.5 s and the round waits for the one it wants.",
        "set-pref DailyRewards.LastClaimDate 20261223",
        "set-pref GrownUps.OneSwitch 1",
    ]

    def choose(path, seconds=10):
        value = f'"{path}"' if " " in path else path
        lines.extend([f"until-field @OneSwitch.highlighted {value} {seconds}", press])

    if online:
        # No app-open ad: the splash goes on to the menu by itself, with the ad manager running.
        lines += ["ads consent not-required", "ads fill app-open off", "network on", "until-scene 0.MainMenu 12",
                  # No wait for the first interstitial (the game keeps three minutes): the round
                  # plays closing one with the switch.
                  "set-field @AdCalls.interstitialFirstSeconds 0"]
    choose("/Canvas/Play", 3)
    lines.append("until-scene Category 8")
    choose(f"/Canvas/Icons/{panel}", 12)
    lines.append("until-scene Vehicles 8")
    choose(f"/Canvas/{panel}/{name}", 12)
    lines.append("until-scene WashStation 8")
    if online:
        # The pass to the wash shows an interstitial: its close button is the one choice once it shows.
        lines.append("expect-active #AdFullScreen")
        choose(AD_CLOSE, 6)
        lines.append("wait 0.1")
        lines.append("expect-inactive #AdFullScreen")
    for i, stage in enumerate(v.stages):
        choose(f"/Canvas/StageButtons/Stage{stage}", 10)
        if stage in WASH_TOOLS:
            choose(f"/{WASH_TOOLS[stage]}", 4)
        lines.append(f"until-field @WashingScene.Scene_counter {i + 1} 20")
    choose("/Canvas/FinishButton", 6)
    lines.append("until-scene PolishStation 8")
    for stage, tool in enumerate(POLISH_TOOLS):
        choose(f"/Canvas/StageButtons/Stage{stage}", 10)
        choose(f"/{tool}", 4)
    choose("/Canvas/FinishButton", 20)
    if category == 3:
        lines.append("until-scene PlaneFlight 8")
        # One press opens the throttle and the plane climbs; the next closes it and it sinks.
        choose("/RaceBtn", 8)
        lines += ["expect-field @OneSwitch.holding /RaceBtn", "wait 1.5",
                  "expect-range @PlaneController.SelectedPlane.Rigidbody2D.velocity -0.01,0.5 0.01,3", press,
                  "expect-field @OneSwitch.holding null", "wait 1",
                  "expect-range @PlaneController.SelectedPlane.Rigidbody2D.velocity -0.01,-3 0.01,-0.5"]
        choose("/Canvas/GoOn", 8)
    else:
        lines.append("until-scene CarDrive 8")
        # One press holds the pedal down for the whole drive; the finish lets go of it.
        choose("/Main Camera/Race", 8)
        lines += ["expect-field @OneSwitch.holding \"/Main Camera/Race\"",
                  "until-field @MainScene.NExtBtn.active true 60", "wait 0.1",
                  "expect-field @OneSwitch.holding null"]
        choose("/Canvas/NExtBtn/Claim", 4)
        lines.append("expect-pref Total_Coin 20")
        choose("/Canvas/NextCard/GoOn", 6)
    lines += ["until-scene Category 10", "expect-no-log \"threw\""]
    return "\n".join(lines) + "\n"


# (screen size, how the switch is pressed, screenshots of the ring on each kind of choice)
GARAGE_VISITS = [((1280, 720), "space", True), ((2340, 1080), "tap", True)]
STICKERS = ["star", "heart"]  # the first sheet's first two, as game/garage/sticker_book.cpp


def packed_sticker(kind, at):
    """A placed sticker as the store keeps it (game/garage/sticker_book.cpp, packSticker)."""
    return (kind + 1) | ((at[0] + 1024) << 6) | ((at[1] + 1024) << 17)


def garage_scenario(size, how, shots):
    w, h = size
    press = "key space" if how == "space" else f"tap {w // 2},{h // 2}"
    name = "simple_red"
    spots = sticker_spots.spots(name)
    body = f"/Showroom/Show_{name}/Body"
    # Two spots apart from each other: the second and the last.
    chosen = [1, len(spots) - 1]
    # A flower a finger put on earlier, on none of the spots: the switch can peel it off too.
    flower = (110, -40)
    args = f"--date 2026-12-23 --size {w}x{h} --offline --start-scene 0.MainMenu"
    lines = [
        f"# args: {args}",
        "# Written by tools/scenes/make_one_switch_rounds.py: edit its tables and run it again.",
        f"# My Garage in one-switch play at {w}x{h}, pressed only with "
        + ("the space key." if how == "space" else f"taps at one point, {w // 2},{h // 2}.")
        + " From the menu to the",
        f"# garage, {name}'s frame, a flower a finger had put on peeled off, a star and a heart each",
        "# put on a spot of the vehicle, each put back on the sheet after; Back to the wall and to the",
        "# menu. After a restart the garage shows both stickers, saved just as a finger's are (the",
        "# same store values).",
        "set-pref DailyRewards.LastClaimDate 20261223",
        "set-pref GrownUps.OneSwitch 1",
        f"set-pref Garage.Photo.{name} 1",
        # Sparkles enough for the second sheet: its tab is a choice too.
        "set-pref DailyRewards.Sparkles 10",
        f"set-pref Garage.Sticker.{name}.0 {packed_sticker(2, flower)}",
    ]
    shot_count = [0]

    def choose(path, seconds=14, shot=None):
        lines.append(f"until-field @OneSwitch.highlighted {path} {seconds}")
        if shots and shot:
            lines.extend(["wait 0.05", f"screenshot oneswitch_garage_{shot}_{w}x{h}.png"])
        lines.append(press)

    def to_garage(first):
        choose("/Canvas/Garage", 5, "menu" if first else None)
        lines.extend(["until-scene Garage 8", "wait 0.1"])
        choose(f"/Wall/Frame_{name}", 6, "frame" if first else None)
        lines.extend(["wait 0.9", "expect-field @GarageScene.chosen 0"])

    to_garage(True)
    lines.append(f"expect-inactive #{body[1:]}/Spots")
    if shots:
        choose("/Showroom/Tab1", 14, "tab")
        lines.extend(["wait 0.1", "expect-field @GarageScene.sheet 1", "expect-pref DailyRewards.Sparkles 0"])
        choose("/Showroom/Tab0", 14)
        lines.extend(["wait 0.1", "expect-field @GarageScene.sheet 0"])
    for kind, spot in enumerate(chosen):
        sticker = STICKERS[kind]
        choose(f"/Showroom/Place{kind}", 14, "sticker" if kind == 0 else None)
        lines.extend(["wait 0.1", f"expect-field @GarageScene.pickedKind {kind}", f"expect-active #{body[1:]}/Spots"])
        if kind == 0:
            # The spots, the flower, the star itself and Back; the flower comes off first.
            lines.append(f"expect-field @OneSwitch.choiceCount {len(spots) + 3}")
            choose(f"{body}/Sticker0", 14, "placed")
            lines.extend(["wait 0.1", f'expect-log "garage: sticker flower off {name}"', f"expect-pref Garage.Sticker.{name}.0 0"])
        lines.append(f"expect-field @OneSwitch.choiceCount {len(spots) + 2}")
        choose(f"{body}/Spots/Spot{spot}", 12, "spot" if kind == 0 else None)
        lines.extend(["wait 0.1", f'expect-log "garage: sticker {sticker} on {name}"',
                      f"expect-pref Garage.Sticker.{name}.{kind} {packed_sticker(kind, spots[spot])}"])
        # The picked sticker is a choice too: pressed again it goes back on the sheet.
        choose(f"/Showroom/Place{kind}", 12, "put_back" if kind == 0 else None)
        lines.extend(["wait 0.1", "expect-field @GarageScene.pickedKind -1", f"expect-inactive #{body[1:]}/Spots"])
    # Long past the idle hand's 6 s: on one switch the ring is the help, no hand shows a drag.
    lines.extend([f"expect-field @GarageScene.vehicles[0].VehicleStickers.shown 2",
                  "wait 6.5", "expect-field @GarageScene.handShown false",
                  f"screenshot oneswitch_garage_decorated_{w}x{h}.png"])
    choose("/Canvas/Back", 14, "back_showroom")
    lines.extend(["wait 0.3", "expect-field @GarageScene.chosen -1"])
    choose("/Canvas/Back", 6, "back_wall")
    lines.extend(["until-scene 0.MainMenu 8",
                  "# next-run:",
                  "wait 0.1"])
    to_garage(False)
    lines.extend([f"expect-field @GarageScene.vehicles[0].VehicleStickers.shown 2",
                  f"expect-field #{body[1:]}/Sticker0.SpriteRenderer.sprite stickers/star",
                  f"expect-field #{body[1:]}/Sticker1.SpriteRenderer.sprite stickers/heart",
                  'expect-no-log "threw"'])
    return "\n".join(lines) + "\n"


def main():
    out = out_root(ROOT, __doc__)
    folder = os.path.join(out, "tests", "scenarios", "oneswitch")
    os.makedirs(folder, exist_ok=True)
    for name, size, how, online in ROUNDS:
        path = os.path.join(folder, f"round_{name}_{size[0]}x{size[1]}.scenario")
        with open(path, "w") as f:
            f.write(round_scenario(name, size, how, online))
        print("wrote", os.path.relpath(path, out))
    for size, how, shots in GARAGE_VISITS:
        path = os.path.join(folder, f"garage_stickers_{size[0]}x{size[1]}.scenario")
        with open(path, "w") as f:
            f.write(garage_scenario(size, how, shots))
        print("wrote", os.path.relpath(path, out))


if __name__ == "__main__":
    main()
