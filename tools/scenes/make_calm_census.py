#!/usr/bin/env python3
"""Writes tests/scenarios/calm/: a census of motion in every scene, played twice in one run,
first as it always plays and then in calm mode. Each census counts the most particles alive
at once, the largest bounce, spin and hop that tweens, clips and code played, the fastest
flashing of any sprite or picture, and apart from those the lean of what play itself turns (a
car following the ground, a plane nosing up as it climbs) (the `motion-census` lines). In calm
mode nothing may bounce, spin or hop, at most half the particles may fly, nothing may flash
three times a second or more and play still leans as it did; the music plays softer. A car
put on its roof shows the put-back (a flip as ever, a fade in calm mode); the category
screen's car and a sleeping car are tapped, so their wiggles play.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_output import out_root  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

WASH_STAGE_0 = ["until-field @WashingScene.AllBtns[0].enabled true 6", "tap @WashingScene.AllBtns[0]", "wait 0.6",
                "tap @WashingScene.Blower", "until-field @WashingScene.Scene_counter 1 15", "wait 2"]
# sport_orange starts with the paint pipe, whose spots flash while it is held.
WASH_PAINT = ["until-field @WashingScene.AllBtns[0].enabled true 6", "tap @WashingScene.AllBtns[0]", "wait 0.6",
              "press @WashingScene.Paint_Pipe", "wait 2", "release", "wait 0.5"]
POLISH_STAGE_0 = ["until-field @PolishScene.SelctedVehicle.parent null 6", "tap @PolishScene.CollectionBtn[0]",
                  "wait 0.6", "tap @PolishScene.PolishCloth", "until-field @PolishScene.PolishCounter 3 15", "wait 2"]
DRIVE = ["wait 0.5", "press #Race", "wait 8", "release", "wait 1"]
# The car put on its roof at the start, until the put-back sets it on its wheels again (and,
# in calm mode, it has faded in whole).
RESCUE = ["wait 0.5", "set-field @MainScene.SelctedCar.rotation 0,0,180", "until-log \"put back on its wheels\" 4",
          "wait 1", "expect-field @MainScene.SelctedCar.SpriteRenderer.color 1,1,1,1"]
CATEGORY = ["wait 3", "tap #Car/Body", "wait 1"]
GOOD_NIGHT = ["wait 1", "tap #CarAsleep", "wait 3"]
FLIGHT = ["until-field @PlaneController.Allow true 3", "press @PlaneController.RaceBtn", "wait 3", "release", "wait 2"]

# (file, scene, flags, lines that play it, the music source to check softer, if the scene has one)
CENSUSES = [
    ("main_menu", "0.MainMenu", "", ["wait 4"], "@BgSoundController.AudioSource"),
    ("category", "Category", "", CATEGORY, None),
    ("vehicles", "Vehicles", " --category 0", ["wait 4"], None),
    ("wash_simple_red", "WashStation", " --category 0 --vehicle 0", WASH_STAGE_0, None),
    ("wash_paint_sport_orange", "WashStation", " --category 1 --vehicle 0", WASH_PAINT, None),
    ("polish_simple_red", "PolishStation", " --category 0 --vehicle 0", POLISH_STAGE_0, None),
    ("car_drive", "CarDrive", " --category 0 --vehicle 0", DRIVE, None),
    ("car_rescue", "CarDrive", " --category 0 --vehicle 0", RESCUE, None),
    ("plane_flight", "PlaneFlight", " --vehicle 1", FLIGHT, None),
    ("loading", "Loading", "", ["wait 3"], None),
    ("grown_ups", "GrownUps", "", ["wait 2"], None),
    ("good_night", "GoodNight", "", GOOD_NIGHT, None),
    ("garage", "Garage", "", ["wait 4"], None),
]


def census(name, scene, flags, play, music):
    lines = [
        f"# args: --date 2026-12-23 --offline --start-scene {scene}{flags}",
        "# Written by tools/scenes/make_calm_census.py: edit its tables and run it again.",
        f"# {scene}: the motion census as it always plays, then in calm mode, which must be calm.",
        "set-pref DailyRewards.LastClaimDate 20261223",
        "wait 0.1",
        "motion-census start",
    ] + play + [
        "motion-census print",
        "motion-census keep",
        "expect-log-count \"calm mode plays on\" 0",
        "set-pref GrownUps.Calm 1",
        f"open-scene {scene}",
        "wait 0.1",
        "expect-log \"calm mode plays on\"",
        "motion-census start",
    ] + play + ["motion-census print", "motion-census expect-calm"]
    if music:
        lines.append(f"expect-field {music}.calmSoftened true")
    return "\n".join(lines) + "\n"


def main():
    out = out_root(ROOT, __doc__)
    folder = os.path.join(out, "tests", "scenarios", "calm")
    os.makedirs(folder, exist_ok=True)
    for name, scene, flags, play, music in CENSUSES:
        path = os.path.join(folder, f"census_{name}.scenario")
        with open(path, "w") as f:
            f.write(census(name, scene, flags, play, music))
        print("wrote", os.path.relpath(path, out))


if __name__ == "__main__":
    main()
