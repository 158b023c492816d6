#!/usr/bin/env python3
"""Writes the grown-ups' corner and the sleeping garage: content/scenes/grown_ups.json and good_night.json.

The corner (build index 9, "GrownUps") is reached from the main menu's small GrownUps button
through the grown-ups' gate: a daily play limit, the music and effects switches, the ad choices,
the privacy notice and start again. The sleeping garage (build index 10, "GoodNight") is what
the game opens instead of the next scene once the day's play time is up; only the gate wakes
it. UI positions are reference pixels of a 1920x1080 canvas that matches the screen's width.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_menu_scenes import (PRIVACY_NOTICE, backdrop, button, camera, canvas, click, image,  # noqa: E402
                              rect, text, veil, world_vehicle)
from scene_output import out_root  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
INK = (0.27, 0.29, 0.38, 1)
TIMER_CHOICES = ["Off", "10 min", "20 min", "30 min"]


def services(own_tune=True):
    # GoodNight fades out whatever tune was playing rather than starting the menu's.
    music = {"prefab": "bg_music"} if own_tune else {
        "prefab": "bg_music", "components": [{"type": "BgSoundController", "ownTune": False}]}
    return [{"prefab": "sound_manager"}, music]


def label(name, value, pos, size, font, color=INK, align="MiddleCenter"):
    return {"name": name, "components": [rect(pos, size), text(value, font, color, align)]}


def worded_button(name, caption, sprite, pos, size, *bindings, font=40):
    return {"name": name, "components": [rect(pos, size), image(sprite), button(*bindings)],
            "children": [{"name": "Caption", "components": [rect(stretch=True), text(caption, font)]}]}


# ---------------------------------------------------------------- the corner (build index 9)

def grown_ups():
    corner = "/Corner"
    choices = []
    for i, caption in enumerate(TIMER_CHOICES):
        choices.append({"name": f"Timer{i}", "components": [
            rect((-250 + 220 * i, 190), (200, 110)), image("grownups/choice"),
            button(click(corner, "GrownUpsCorner", "SetTimer", i))],
            "children": [{"name": "Caption", "components": [rect(stretch=True), text(caption, 40)]},
                         {"name": "Chosen", "active": False, "components": [rect((0, 0), (220, 128)),
                                                                            image("grownups/chosen", raycast=False)]}]})

    def caption(name, words, x):
        return label(name, words, (x, -163), (240, 44), 28)

    def switch(name, sprite, operation, x):
        return {"name": name, "components": [rect((x, -60), (140, 140)), image(sprite),
                                             button(click(corner, "GrownUpsCorner", operation))],
                "children": [{"name": "Off", "active": False,
                              "components": [rect(stretch=True), image("grownups/switched_off", raycast=False)]}]}

    ui = [
        {"name": "Card", "components": [rect((0, -30), (1500, 820)), image("grownups/card", raycast=False)]},
        label("Heading", "Grown-ups' corner", (0, 320), (1200, 100), 64, (0.85, 0.3, 0.5, 1)),
        {"name": "Back", "components": [rect((110, -100), (150, 150), anchor=(0, 1)), image("menu/back_button"),
                                        button(click(corner, "GrownUpsCorner", "Back"))]},
        label("TimerLabel", "Play time a day", (-520, 190), (360, 80), 40, align="MiddleLeft"),
        {"name": "TimerChoices", "components": [rect(stretch=True)], "children": choices},
        label("PlayedToday", "", (80, 95), (720, 60), 34, (0.45, 0.47, 0.55, 1)),
        # Two small groups, each switch with its own plain caption under it: the sound, and ways
        # to play (one switch for the whole game; calm mode: less motion, softer music).
        label("SoundLabel", "Sound", (-445, 45), (400, 50), 34, (0.45, 0.47, 0.55, 1)),
        switch("Music", "grownups/music_switch", "ToggleMusic", -560),
        caption("MusicCaption", "Music", -560),
        switch("Effects", "grownups/effects_switch", "ToggleEffects", -330),
        caption("EffectsCaption", "Sound effects", -330),
        label("WaysToPlayLabel", "Ways to play", (58, 45), (400, 50), 34, (0.45, 0.47, 0.55, 1)),
        switch("OneSwitch", "grownups/one_switch_switch", "ToggleOneSwitch", -75),
        caption("OneSwitchCaption", "One-switch play", -75),
        switch("Calm", "grownups/calm_switch", "ToggleCalm", 192),
        caption("CalmCaption", "Less motion", 192),
        {"name": "AdChoices", "components": [rect((500, -20), (380, 110)), image("ads/ad_choices_button"),
                                             button(click(corner, "GrownUpsCorner", "AdChoices"))],
         "children": [{"name": "Caption", "components": [rect((40, 0), (320, 100)), text("Ad choices", 40)]},
                      # over the badge's tick: a cross while ads are declined
                      {"name": "Declined", "active": False, "components": [
                          rect((-132, 0), (60, 60)), image("ads/ad_choices_declined", raycast=False)]}]},
        worded_button("Privacy", "Privacy", "grownups/wide_button", (500, -150), (380, 110),
                      click(corner, "GrownUpsCorner", "ShowNotice")),
        worded_button("StartAgain", "Start again", "grownups/wide_button_red", (-200, -265), (400, 110),
                      click(corner, "GrownUpsCorner", "AskStartAgain")),
        # Whether videos are offered for rewards at all: the grown-ups' choice, on at first.
        {"name": "RewardVideos", "components": [rect((250, -265), (130, 130)), image("grownups/video_switch"),
                                                button(click(corner, "GrownUpsCorner", "ToggleRewardVideos"))],
         "children": [{"name": "Off", "active": False,
                       "components": [rect(stretch=True), image("grownups/switched_off", raycast=False)]}]},
        label("RewardVideosCaption", "Reward videos", (460, -265), (260, 50), 32, align="MiddleLeft"),
        label("Status", "", (0, -360), (1200, 60), 34, (0.3, 0.6, 0.35, 1)),
        {"name": "Notice", "active": False, "components": [rect(stretch=True)], "children": [
            veil("Veil", click(corner, "GrownUpsCorner", "HideNotice")),
            {"name": "Panel", "components": [rect((0, 0), (1500, 800)), image("menu/notice_panel")]},
            label("Heading", "Privacy, for grown-ups", (0, 320), (1200, 90), 58, (0.85, 0.3, 0.5, 1)),
            {"name": "Text", "components": [rect((0, -40), (1340, 600)),
                                            text(PRIVACY_NOTICE, 34, (0.2, 0.22, 0.3, 1), "UpperLeft")]},
            {"name": "Close", "components": [rect((690, 340), (130, 130)), image("menu/close_button"),
                                             button(click(corner, "GrownUpsCorner", "HideNotice"))]}]},
        {"name": "Confirm", "active": False, "components": [rect(stretch=True)], "children": [
            veil("Veil", click(corner, "GrownUpsCorner", "KeepProgress")),
            {"name": "Panel", "components": [rect((0, 0), (1200, 640)), image("grownups/card")]},
            label("Question", "Start again?", (0, 220), (1000, 90), 60, (0.85, 0.3, 0.3, 1)),
            label("Explain", "This clears all coins, bought vehicles, stickers, the reward calendar and "
                  "today's play time. It cannot be undone.", (0, 60), (1000, 200), 38),
            # The friendly choice is the big green one; clearing is the smaller red one.
            worded_button("Keep", "Keep everything", "grownups/wide_button_green", (-230, -170), (440, 140),
                          click(corner, "GrownUpsCorner", "KeepProgress"), font=36),
            worded_button("ClearAll", "Clear all", "grownups/wide_button_red", (260, -170), (320, 100),
                          click(corner, "GrownUpsCorner", "StartAgain"), font=36)]},
    ]
    objects = [
        camera("#efe6d6"),
        backdrop("grownups/corner_backdrop"),
        canvas(ui),
        {"name": "Corner", "components": [
            {"type": "GrownUpsCorner",
             "timerMarks": [f"/Canvas/TimerChoices/Timer{i}/Chosen" for i in range(len(TIMER_CHOICES))],
             "playedToday": "/Canvas/PlayedToday", "musicOff": "/Canvas/Music/Off",
             "effectsOff": "/Canvas/Effects/Off", "videosOff": "/Canvas/RewardVideos/Off", "oneSwitchOff": "/Canvas/OneSwitch/Off",
             "calmOff": "/Canvas/Calm/Off", "adsDeclined": "/Canvas/AdChoices/Declined", "notice": "/Canvas/Notice", "confirm": "/Canvas/Confirm",
             "status": "/Canvas/Status"},
            {"type": "AdFreeScreen"}]},
    ] + services()
    return {"objects": objects}


# ---------------------------------------------------------------- the sleeping garage (build index 10)

NIGHT_TINT = [0.55, 0.6, 0.85, 1]


def twinkle(length, delay):
    return {"name": "twinkle", "loop": True, "length": length,
            "tracks": [{"property": "scale", "ease": "InOutSine",
                        "keys": [{"time": 0, "value": [1, 1]}, {"time": delay, "value": [1, 1]},
                                 {"time": delay + length / 4, "value": [0.55, 0.55]},
                                 {"time": length, "value": [1, 1]}]}]}


def rising_zzz(length):
    return {"name": "rise", "loop": True, "length": length,
            "tracks": [{"property": "localPosition", "ease": "Linear",
                        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": length, "value": [0.5, 1.1, 0]}]},
                       {"property": "color", "ease": "Linear",
                        "keys": [{"time": 0, "value": [1, 1, 1, 0]}, {"time": length * 0.25, "value": [1, 1, 1, 1]},
                                 {"time": length, "value": [1, 1, 1, 0]}]}]}


def sleeping(name, vehicle, scale, position, flip=False, zzz_length=3.0):
    body = world_vehicle(vehicle, scale, (0, 0))
    # Asleep means engines off: no jet flame.
    body["children"] = [c for c in body["children"] if c["name"] != "Exhaust"]
    if flip:
        body["scale"] = [-scale, scale]

    def tint(o):
        for c in o.get("components", []):
            if c["type"] == "SpriteRenderer":
                c["color"] = NIGHT_TINT
        for child in o.get("children", []):
            tint(child)
    tint(body)
    return {"name": name, "position": list(position),
            # a tap on a sleeper answers: it stirs with a sleepy sound, and sleeps on
            "components": [{"type": "BoxCollider2D", "size": [3.2 * scale / 0.6, 1.8 * scale / 0.6]},
                           {"type": "TapAnswer", "sound": "snooze", "degrees": 4, "seconds": 0.8,
                            "beatsPerSecond": 2}],
            "children": [
        body,
        # Tucked in up to the windows: the blanket covers the lower body, above the wheels.
        {"name": "Blanket", "position": [0, -0.55], "scale": [scale * 1.05, scale * 0.8],
         "components": [{"type": "SpriteRenderer", "sprite": "goodnight/blanket", "sortingOrder": 6,
                         "color": NIGHT_TINT}]},
        {"name": "Zzz", "position": [0.9, 0.7], "children": [
            {"name": "Letters", "components": [
                {"type": "SpriteRenderer", "sprite": "goodnight/zzz", "sortingOrder": 7},
                {"type": "Animation", "clips": [rising_zzz(zzz_length)], "playAutomatically": True}]}]}]}


def good_night():
    night = "/Night"
    gate = "/Canvas/ParentGate"
    stars = []
    for i, (x, y, length) in enumerate([(-7.5, 3.6, 2.6), (-4.2, 4.2, 3.1), (-1.3, 3.3, 2.2), (2.0, 4.3, 3.4),
                                        (4.6, 2.7, 2.8), (-6.0, 1.8, 3.7), (1.0, 2.2, 2.4)]):
        stars.append({"name": f"Star{i}", "position": [x, y], "scale": [0.6, 0.6], "components": [
            {"type": "SpriteRenderer", "sprite": "goodnight/star", "sortingOrder": 1},
            {"type": "Animation", "clips": [twinkle(length, 0.3 + 0.15 * i)], "playAutomatically": True}]})
    ui = [
        # The night's one button is for grown-ups: small, dim and in the corner, behind the gate.
        {"name": "Wake", "components": [rect((-90, -90), (120, 120), anchor=(1, 1)),
                                        image("goodnight/gate_moon_button"),
                                        button(click(gate, "ParentGate", "Open"), sound=False)]},
        {"name": "WakeChoices", "active": False, "components": [rect(stretch=True)], "children": [
            veil("Veil", click(night, "GoodNight", "HideWakeChoices")),
            {"name": "Panel", "components": [rect((0, 0), (1100, 560)), image("grownups/card")]},
            label("Heading", "Wake the garage?", (0, 170), (900, 90), 56, (0.36, 0.25, 0.6, 1)),
            worded_button("TenMore", "10 more minutes", "grownups/wide_button_green", (-230, -60), (420, 130),
                          click(night, "GoodNight", "TenMoreMinutes"), font=34),
            worded_button("Corner", "Grown-ups' corner", "grownups/wide_button", (230, -60), (420, 130),
                          click(night, "GoodNight", "OpenCorner"), font=34),
            {"name": "Close", "components": [rect((500, 230), (110, 110)), image("menu/close_button"),
                                             button(click(night, "GoodNight", "HideWakeChoices"))]}]},
        {"prefab": "parent_gate", "components": [
            {"type": "ParentGate", "onPass": [click(night, "GoodNight", "ShowWakeChoices")]}]},
    ]
    objects = [
        camera("#0f1845"),
        backdrop("goodnight/night_sky"),
        {"name": "Moon", "position": [6.6, 3.0], "components": [
            {"type": "SpriteRenderer", "sprite": "goodnight/moon", "sortingOrder": 2},
            {"type": "Animation", "playAutomatically": True, "clips": [
                {"name": "bob", "loop": True, "length": 6,
                 "tracks": [{"property": "localPosition", "ease": "InOutSine",
                             "keys": [{"time": 0, "value": [6.6, 3.0, 0]}, {"time": 3, "value": [6.6, 3.25, 0]},
                                      {"time": 6, "value": [6.6, 3.0, 0]}]}]}]}]},
        {"name": "Stars", "children": stars},
        sleeping("CarAsleep", "simple_red", 0.7, (-5.2, -2.9), zzz_length=3.2),
        sleeping("PlaneAsleep", "plane_jet", 0.55, (0.2, -2.8), zzz_length=3.8),
        sleeping("TruckAsleep", "emergency_fire", 0.62, (5.4, -2.9), flip=True, zzz_length=3.5),
        canvas(ui),
        {"name": "Night", "components": [
            {"type": "GoodNight", "wakeChoices": "/Canvas/WakeChoices"},
            {"type": "AdFreeScreen"},
            {"type": "AudioSource", "clip": "lullaby", "playOnAwake": True, "volume": 0.8}]},
    ] + services(own_tune=False)
    return {"objects": objects}


def main(out):
    os.makedirs(os.path.join(out, "content", "scenes"), exist_ok=True)
    for file, scene in [("grown_ups.json", grown_ups()), ("good_night.json", good_night())]:
        path = os.path.join(out, "content", "scenes", file)
        with open(path, "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main(out_root(ROOT, __doc__.splitlines()[0]))
