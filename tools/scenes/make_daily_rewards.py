#!/usr/bin/env python3
"""Writes content/prefabs/daily_rewards.json, the reward calendar's window.

Seven day tiles in a row are easier to keep in step as a loop than by hand; edit the layout
below and run this script again. The prefab is an overlay canvas drawn above every scene.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_output import out_root  # noqa: E402
from scene_parts import rect  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DAYS = 7
TILE = (180, 250)
TILE_GAP = 190
TILE_Y = 40


def full():
    return rect(stretch=True)


def image(sprite, raycast=False, **extra):
    return {"type": "Image", "sprite": sprite, "raycastTarget": raycast, **extra}


def text(value, size, color, pos, box):
    return [rect(pos, box), {"type": "Text", "text": value, "fontSize": size, "color": color, "wrap": False}]


def tile(day):
    pulse = {"name": "pulse", "loop": True, "length": 0.8,
             "tracks": [{"property": "scale", "ease": "InOutSine",
                         "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.4, "value": [1.12, 1.12]},
                                  {"time": 0.8, "value": [1, 1]}]}]}
    x = (day - (DAYS + 1) / 2) * TILE_GAP
    card = "calendar/tile_last" if day == DAYS else "calendar/tile"
    return {"name": f"Day{day}", "components": [
        rect([x, TILE_Y], TILE), image(card),
        {"type": "Animation", "clips": [pulse], "playAutomatically": True, "enabled": False}],
        "children": [
            {"name": "Number", "components": text(str(day), 52, "#ffffff", [0, 86], [160, 60])},
            {"name": "Icon", "components": [rect([0, 0], [100, 100]), image("calendar/sparkle")]},
            {"name": "Amount", "components": text("", 50, "#1d3f8f", [0, -84], [160, 60])},
            {"name": "Tick", "active": False, "components": [rect([0, 0], [104, 104]), image("calendar/tick")]}]}


def close_pulse():
    return {"name": "pulse", "loop": True, "length": 0.8,
            "tracks": [{"property": "scale", "ease": "InOutSine",
                        "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.4, "value": [1.18, 1.18]},
                                 {"time": 0.8, "value": [1, 1]}]}]}


def prefab():
    board = {"name": "Board", "components": [rect([0, 0], [1500, 820]), image("calendar/board")],
             "children": [
                 {"name": "Title", "components": [rect([0, 330], [520, 110]), image("calendar/title")]},
                 *[tile(d) for d in range(1, DAYS + 1)],
                 {"name": "ClaimToday", "components": [
                     rect([0, -250], [460, 170]), image("calendar/claim_button", True),
                     {"type": "Button", "onClick": [{"target": "/DailyRewardsCalendar", "component": "DailyRewards",
                                                     "operation": "ClaimToday"}]},
                     # One-switch play claims and closes too.
                     {"type": "SwitchChoice"}]},
                 {"name": "SparkleTotal", "components": [rect([-560, -250], [280, 110])], "children": [
                     {"name": "Icon", "components": [rect([-80, 0], [100, 100]), image("calendar/sparkle")]},
                     {"name": "Count", "components": text("0", 60, "#b0560c", [50, 0], [170, 80])}]},
                 {"name": "CloseDailyRewards", "components": [
                     rect([680, 340], [130, 130]), image("calendar/close_button", True),
                     {"type": "Button", "onClick": [{"target": "/DailyRewardsCalendar", "component": "DailyRewards",
                                                     "operation": "Close"}]},
                     {"type": "SwitchChoice"},
                     # pulses once today is claimed: closing is all there is left to do
                     {"type": "Animation", "clips": [close_pulse()], "playAutomatically": True, "enabled": False}]}]}
    window = {"name": "DailyRewards", "active": False, "components": [full()], "children": [
        # Takes every touch while the window is up, so nothing behind it reacts.
        {"name": "Blocker", "components": [full(), image("calendar/dim", True, color=[1, 1, 1, 0.55]),
                                           {"type": "Button"}]},
        board]}
    return {"name": "DailyRewardsCalendar", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 900,
         "keepOnScreen": True},
        full(),
        {"type": "DailyRewards", "window": "DailyRewards",
         "tiles": [f"DailyRewards/Board/Day{d}" for d in range(1, DAYS + 1)],
         "claimButton": "DailyRewards/Board/ClaimToday", "closeButton": "DailyRewards/Board/CloseDailyRewards", "totalText": "DailyRewards/Board/SparkleTotal/Count"},
        {"type": "AudioSource", "clip": "sparkle", "playOnAwake": False}],
        "children": [window]}


def main():
    out = os.path.join(out_root(ROOT), "content", "prefabs", "daily_rewards.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump(prefab(), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
