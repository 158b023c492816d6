#!/usr/bin/env python3
"""Writes the way into the game: content/scenes/main_menu.json, category.json and vehicles.json,
and the grown-ups' gate, content/prefabs/parent_gate.json.

The vehicle screen shows every vehicle of the vehicle table (content/vehicles.json), named and
ordered as the wash station has them, one row of cards per category, the last of each locked.
Run this script again after changing the table. UI positions are reference pixels of a 1920x1080
canvas that matches the screen's width; every camera keeps 19.2 world units (1920 art pixels)
across, so a 19.5:9 phone shows 886 reference pixels of height and a 4:3 tablet 1440.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_wash_station import BY_NAME, GROUND, VEHICLES  # noqa: E402
import menu_unlocks  # noqa: E402
from scene_parts import click, r2, rect  # noqa: E402,F401  (the grown-ups' generator takes them from here too)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_output import content_root, out_root  # noqa: E402
import garage_parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE_WIDTH = 19.2
CATEGORIES = ["SimpleCars", "SportCars", "EmergencyVehicles", "Planes"]
CATEGORY_ICONS = ["category/icon_simple_cars", "category/icon_sport_cars", "category/icon_emergency",
                  "category/icon_planes"]
LOADING, MAIN_MENU, CATEGORY, VEHICLE_SCREEN, WASH_STATION = 8, 1, 2, 3, 4

PRIVACY_NOTICE = (
    "Sparkle Garage keeps your child's progress, coins, vehicles and settings on this device, and nowhere "
    "else. The few play events it counts (play was pressed, a screen was opened, the game was closed) stay "
    "here too: nothing is sent anywhere.\n\n"
    "It shows a few adverts to stay free, always marked as directed at children: non-personalised and "
    "child-safe. Where the law asks for consent, no advert is requested until a grown-up has said yes, and "
    "none after a no; where it does not, adverts are requested from the first start; offline, none are. No "
    "full-screen advert comes in the first three minutes of play, and none shows in the grown-ups' corner.\n\n"
    "In the grown-ups' corner (the grey button at the top right of the main menu) you can change the advert "
    "consent, switch reward videos off, set a daily play limit, switch sounds off or start again.")


# What one-switch play may press: the way in, each category and each vehicle (a locked card
# opens its unlock panel), the exit box's stay and leave.
SWITCH_CHOICE = {"type": "SwitchChoice"}


def svg_size(sprite):
    with open(os.path.join(content_root(ROOT), "art", sprite + ".svg")) as f:
        head = f.read(400)
    w = re.search(r'width="([\d.]+)"', head).group(1)
    h = re.search(r'height="([\d.]+)"', head).group(1)
    return float(w), float(h)


def image(sprite, raycast=True):
    c = {"type": "Image", "sprite": sprite}
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=(1, 1, 1, 1), align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "alignment": align}


def button(*bindings, sound=True):
    # Buttons that do not leave the scene click by themselves; scene changes click in NextSceneCalling.
    extra = [click("/SoundManager", "SoundManager", "PlayEffect", "click")] if sound else []
    return {"type": "Button", "onClick": list(bindings) + extra}


def pulse(name="pulse", grow=1.08, length=1.2):
    return {"name": name, "loop": True, "length": length,
            "tracks": [{"property": "scale", "ease": "InOutSine",
                        "keys": [{"time": 0, "value": [1, 1]}, {"time": length / 2, "value": [grow, grow]},
                                 {"time": length, "value": [1, 1]}]}]}


def camera(background):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": background},
                           {"type": "MatchWidth", "sceneWidth": SCENE_WIDTH}]}


def backdrop(sprite):
    return {"name": "Backdrop", "position": [0, 0, 5],
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 0}]}


def canvas(children):
    return {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080],
                                              "matchWidthOrHeight": 0}, rect(stretch=True)],
            "children": children}


def back_key(windows=()):
    """The Back key presses the screen's back button, once no window over the screen holds it."""
    return {"name": "BackKey", "components": [{"type": "BackKeyButton", "button": "/Canvas/Back",
                                               "windows": list(windows)}]}


def services():
    return [{"name": "Navigator", "components": [{"type": "NextSceneCalling"}]},
            {"prefab": "sound_manager"}, {"prefab": "bg_music"}]


def world_vehicle(name, scale, position, order=3):
    """A wash-station vehicle as a world sprite with its wheels or propeller, for decoration."""
    vehicle = next(v for v in VEHICLES if v[0] == name)
    _, category, _, parts, _, _ = vehicle
    children = []
    if category == 3:
        part = BY_NAME[name].part
        children.append({"name": part.capitalize(), "position": [parts[0][0] / 100, parts[0][1] / 100],
                         "components": [{"type": "SpriteRenderer", "sprite": f"wash/vehicles/{name}_{part}",
                                         "sortingOrder": order + 1}]})
    else:
        for wheel, (wx, wy) in zip(["wheel_Front", "wheel_Back"], parts):
            children.append({"name": wheel, "position": [wx / 100, wy / 100],
                             "components": [{"type": "SpriteRenderer", "sprite": f"wash/vehicles/{name}_wheel",
                                             "sortingOrder": order + 1}]})
    return {"name": "Body", "position": list(position), "scale": [scale, scale],
            "components": [{"type": "SpriteRenderer", "sprite": f"wash/vehicles/{name}_body", "sortingOrder": order},
                           garage_parts.stickers()],
            "children": children}


def ui_vehicle(name, box_w, box_h, centre):
    """A vehicle drawn in UI images, fitted into a box: the body with its wheels or propeller."""
    vehicle = next(v for v in VEHICLES if v[0] == name)
    _, category, (w, h), parts, _, _ = vehicle
    s = min(box_w / w, box_h / h)
    cx, cy = centre
    pieces = [{"name": "Body", "components": [rect((cx, cy), (w * s, h * s)),
                                              image(f"wash/vehicles/{name}_body", raycast=False),
                                              garage_parts.stickers(), {"type": "MuddyLook"}],
               # back from a muddy drive it shows so on its card until the next wash
               "children": [{"name": "Mud", "active": False, "components": [
                   rect(stretch=True) if category != 3 else rect((0, 0), (w * s * 0.7, h * s * 0.6)),
                   image(f"wash/vehicles/{name}_mud" if category != 3 else "garage/bug_splats", raycast=False)]}]}]
    extra = [(BY_NAME[name].part, parts[0])] if category == 3 else \
        [("wheel", p) for p in parts]
    for i, (part, (px, py)) in enumerate(extra):
        sprite = f"wash/vehicles/{name}_{part}"
        pw, ph = svg_size(sprite)
        pieces.append({"name": f"{part.capitalize()}{i}", "components": [
            rect((cx + px * s, cy + py * s), (pw * s, ph * s)), image(sprite, raycast=False)]})
    return pieces


def back_button(to_scene):
    """The way back, in the top left corner, through the loading screen."""
    return {"name": "Back", "components": [rect((110, -100), (150, 150), anchor=(0, 1)), image("menu/back_button"),
                                           button(click("/Navigator", "NextSceneCalling", "SelectAscene", to_scene),
                                                  sound=False)]}


def veil(name, *bindings):
    """A see-through veil over the whole screen; a tap on it (beside the panel) runs `bindings`."""
    return {"name": name, "components": [rect(stretch=True), image("menu/dimmer"),
                                         {"type": "Button", "onClick": list(bindings)}]}


# ---------------------------------------------------------------- the grown-ups' gate (prefab)

GATE_INK = (0.36, 0.25, 0.6, 1)


def parent_gate():
    """The grown-ups' gate: one prefab for the menu's links and the ad consent form. Its root is
    the panel `ParentGate`, stretched over its canvas; paths inside it start at that root, so
    it names nothing outside itself and can be put over any canvas."""
    keys = []
    for i, digit in enumerate([1, 2, 3, 4, 5, 6, 7, 8, 9, 0]):
        x, y = -340 + 170 * (i % 5), -40 - 170 * (i // 5)
        keys.append({"name": f"Key{digit}", "components": [
            rect((x, y), (150, 130)), image("menu/gate_key"), button(click(".", "ParentGate", "Press", digit), sound=False)],
            "children": [{"name": "Digit", "components": [rect(stretch=True), text(str(digit), 80, GATE_INK)]}]})
    return {"name": "ParentGate", "active": False, "components": [
        rect(stretch=True),
        {"type": "ParentGate", "panel": ".", "quiz": "Quiz", "rest": "Rest", "question": "Quiz/Question",
         "answer": "Quiz/Answer"}],
        "children": [
            veil("Veil", click(".", "ParentGate", "Close")),
            {"name": "Panel", "components": [rect((0, 10), (1000, 720)), image("menu/gate_panel"),
                                             {"type": "Button", "onClick": []}]},
            {"name": "Quiz", "components": [rect(stretch=True)], "children": [
                {"name": "Ask", "components": [rect((0, 292), (900, 50)),
                                               text("For grown-ups: type the three answers", 34, GATE_INK)]},
                {"name": "Question", "components": [rect((0, 205), (940, 120)), text("", 44, GATE_INK)]},
                {"name": "Answer", "components": [rect((0, 105), (500, 80)),
                                                  text("", 72, (0.95, 0.45, 0.2, 1))]},
                {"name": "Keys", "components": [rect(stretch=True)], "children": keys}]},
            # While the gate rests: a picture of a child fetching a grown-up, no words.
            {"name": "Rest", "active": False, "components": [rect((0, 10), (720, 560)),
                                                             image("menu/gate_ask_grown_up", raycast=False)]},
        ]}


# ---------------------------------------------------------------- main menu (build index 1)

def main_menu():
    menu = "/Menu"
    gate = "/Canvas/ParentGate"
    ui = [
        {"name": "Title", "components": [rect((0, 300), (1100, 250)), image("menu/title_banner", raycast=False)],
         "children": [{"name": "Name", "components": [rect((0, 6), (1000, 200)),
                                                      text("Sparkle Garage", 112)]}]},
        {"name": "Play", "components": [rect((0, -40), (340, 340)), image("menu/play_button"),
                                        button(click(menu, "MainMenu", "loadedscene")), SWITCH_CHOICE,
                                        {"type": "Animation", "clips": [pulse(grow=1.1, length=1.0)],
                                         "playAutomatically": True}]},
        {"name": "Rate", "components": [rect((-420, -330), (170, 170)), image("menu/rate_button"),
                                        button(click(menu, "PrivacyOptionsLink", "ForRate"),
                                               click(gate, "ParentGate", "Open"))]},
        {"name": "PrivacyButton", "components": [rect((420, -330), (170, 170)), image("menu/privacy_button"),
                                                 button(click(menu, "MainMenu", "PrivacyPolicy"),
                                                        click(menu, "PrivacyPolicy", "PrivacyPolicyCalling"))]},
        # For a parent: small and out of the way; the gate stops a child who finds it.
        {"name": "GrownUps", "components": [rect((-90, -90), (120, 120), anchor=(1, 1)),
                                            image("grownups/grownup_button"),
                                            button(click(menu, "PrivacyOptionsLink", "ForGrownUps"),
                                                   click(gate, "ParentGate", "Open")),
                                            # one-switch play lets a touch on it through, to the gate
                                            {"type": "GrownUpsDoor"}]},
        {"name": "Box", "active": False, "children": [
            veil("Veil"),
            {"name": "Card", "components": [rect((0, 0), (900, 520)), image("menu/exit_box", raycast=False)]},
            {"name": "Door", "components": [rect((0, 110), (260, 200)), image("menu/exit_door", raycast=False)]},
            # Staying is the big friendly button; leaving is the small quiet one. Staying comes
            # first, so it is the one the switch's ring shows first.
            {"name": "No", "components": [rect((110, -115), (250, 250)), image("menu/no_button"),
                                          button(click(menu, "MainMenu", "Noo")), SWITCH_CHOICE,
                                          {"type": "Animation", "clips": [pulse(grow=1.08, length=1.0)],
                                           "playAutomatically": True}]},
            {"name": "Yes", "components": [rect((-280, -150), (150, 150)), image("menu/yes_button"),
                                           button(click(menu, "MainMenu", "Yess")), SWITCH_CHOICE]}],
         "components": [rect(stretch=True)]},
        {"name": "Policy", "active": False, "components": [rect(stretch=True)], "children": [
            veil("Veil"),
            {"name": "Panel", "components": [rect((0, 0), (1500, 800)), image("menu/notice_panel", raycast=False)]},
            {"name": "Heading", "components": [rect((0, 320), (1200, 90)),
                                               text("Privacy, for grown-ups", 58, (0.85, 0.3, 0.5, 1))]},
            {"name": "Notice", "components": [rect((0, -40), (1340, 600)),
                                              text(PRIVACY_NOTICE, 34, (0.2, 0.22, 0.3, 1), "UpperLeft")]}]},
        {"name": "CloseBtns", "active": False, "components": [
            rect((690, 340), (130, 130)), image("menu/close_button"),
            button(click(menu, "MainMenu", "CloseBtn"), click(menu, "PrivacyPolicy", "CloseBtn"))]},
        # The grown-ups' gate, in front of the rate link and the ad choices.
        {"prefab": "parent_gate", "components": [
            {"type": "ParentGate", "onPass": [click(menu, "PrivacyOptionsLink", "Pass")]}]},
    ]
    # The calendar button is one of the menu's own buttons: every window of the menu (the exit
    # box, the notice, the gate) dims and blocks it like the rest.
    calendar_ui, calendar_objects = menu_unlocks.main_menu_objects()
    ui[4:4] = calendar_ui
    # The little wash garage on the left is the way into My Garage, with the red car parked in front.
    # After play in the list, so one-switch play's ring starts on play.
    ui.insert(2, {"name": "Garage", "components": [
        rect((-700, -150), (380, 345)), image("menu/garage_house"),
        button(click("/Navigator", "NextSceneCalling", "SelectAscene", garage_parts.GARAGE_SCENE), sound=False),
        SWITCH_CHOICE],
        "children": ui_vehicle("simple_red", 305, 164, (30, -75))})  # clear of the rate button's touch area
    objects = [
        camera("#9fdcff"),
        backdrop("menu/backdrop"),
        {"name": "MenuTruck", "position": [6.6, -2.0], "scale": [-1, 1],
         "children": [world_vehicle("emergency_fire", 0.7, (0, 0))]},
        canvas(ui),
        {"name": "Menu", "components": [
            {"type": "MainMenu", "box": "/Canvas/Box", "play": "/Canvas/Play", "rate": "/Canvas/Rate",
             "Policy": "/Canvas/Policy", "CloseBtns": "/Canvas/CloseBtns", "Privacybtn": "/Canvas/PrivacyButton",
             "Gate": gate},
            {"type": "PrivacyOptionsLink"},
            {"type": "PrivacyPolicy", "PrivacyImage": "/Canvas/Policy", "CloseBtns": "/Canvas/CloseBtns",
             "arrayOfButtonsToHide": ["/Canvas/Title", "/Canvas/Garage", "/MenuTruck"]}]},
    ] + calendar_objects + services()
    return {"objects": objects}


# ---------------------------------------------------------------- category screen (build index 2)

ICON_START_X = 1300  # off the right edge; the opening move slides them to the stack
CAR_SCALE, CAR_BODY_Y = 0.6, 1.9  # the hopping car's size and its body's height above where it lands
STAND_TOP = 0.26  # the turntable's wheel line lies this far above its picture's centre


def category():
    icons = []
    for c, (name, sprite) in enumerate(zip(CATEGORIES, CATEGORY_ICONS)):
        icons.append({"name": name, "components": [
            rect((ICON_START_X, -170), (360, 300)), image(sprite),
            button(click("/Selection", "SelectionScene", "CallingSelection_Vehicle", c),
                   click("/Navigator", "NextSceneCalling", "SelectAscene", VEHICLE_SCREEN), sound=False),
            SWITCH_CHOICE,
            {"type": "Animation", "clips": [pulse("wiggle", 1.06, 1.4)], "playAutomatically": True,
             "enabled": False}]})
    ui = [
        {"name": "Icons", "components": [rect(stretch=True)], "children": icons},
        back_button(MAIN_MENU),
    ]
    objects = [
        camera("#ffd9ef"),
        backdrop("category/backdrop"),
        # Hops in from the left to the middle, where it lands on a turntable above the icon row.
        {"name": "CarStand", "position": [0, r2(CAR_BODY_Y - GROUND["simple_yellow"] * CAR_SCALE / 100 - STAND_TOP)],
         "components": [{"type": "SpriteRenderer", "sprite": "category/car_stand", "sortingOrder": 2}]},
        {"name": "Car", "position": [-12, 0, 0], "children": [world_vehicle("simple_yellow", CAR_SCALE, (0, CAR_BODY_Y))],
         "components": [{"type": "AudioSource", "clip": "hop", "playOnAwake": True},
                        # a tap on it answers: it wiggles on its stand with a hop
                        {"type": "BoxCollider2D", "size": [3.4, 2.0], "offset": [0, CAR_BODY_Y]},
                        {"type": "TapAnswer", "wiggles": "/Car/Body", "sound": "hop"}]},
        # The backdrop's sun answers a tap with a sparkle.
        {"name": "Sun", "position": [7.0, 3.3], "components": [
            {"type": "CircleCollider2D", "radius": 1.2, "isTrigger": True},
            {"type": "TapAnswer", "sound": "sparkle"}]},
        canvas(ui),
        {"name": "Selection", "components": [
            {"type": "SelectionScene", "AllCars": [f"/Canvas/Icons/{n}" for n in CATEGORIES], "Car": "/Car"}]},
        back_key(),
    ] + services()
    return {"objects": objects}


# ---------------------------------------------------------------- vehicle screen (build index 3)

CARD = (460, 380)
CARD_PITCH = 560  # from one card's centre to the next's
ROW_WIDTH = 1840  # what a row of cards may span on the 1920-pixel-wide canvas
CARD_Y = -40
# Inside a card: the vehicle sits in the upper part; the top right corner (a lock) and the
# bottom strip (two small buttons, buy and watch a video) stay free for the unlocking work.
PICTURE_BOX = (330, 190)
PICTURE_CENTRE = (-10, 40)


def card_row(count):
    """Where each of `count` cards stands, and their size: three at full size; more are made
    smaller to keep the row on the screen."""
    pitch = min(CARD_PITCH, ROW_WIDTH // count)
    xs = [(2 * i - (count - 1)) * pitch / 2 for i in range(count)]
    xs = [int(x) if x == int(x) else x for x in xs]
    if pitch == CARD_PITCH:
        return xs, CARD
    return xs, (CARD[0] * pitch // CARD_PITCH, CARD[1] * pitch // CARD_PITCH)


def vehicles():
    panels = []
    locks = []
    unlock_panels = []
    per_category = {0: [], 1: [], 2: [], 3: []}
    for v in VEHICLES:
        per_category[v[1]].append(v[0])
    for c, name in enumerate(CATEGORIES):
        buttons = []
        xs, card = card_row(len(per_category[c]))
        for i, vehicle in enumerate(per_category[c]):
            locked = i == len(per_category[c]) - 1
            press = button(click("/Selection", "SelectionScene2", "CallingSelection_Vehicle", i),
                           click("/Navigator", "NextSceneCalling", "SelectAscene", WASH_STATION), sound=False)
            box, centre = PICTURE_BOX, PICTURE_CENTRE
            if card != CARD:
                box = tuple(v * card[0] // CARD[0] for v in box)
                centre = tuple(v * card[0] // CARD[0] for v in centre)
            children = ui_vehicle(vehicle, *box, centre)
            if locked:
                press["enabled"] = False  # until its lock is bought or watched away
                path = f"/Canvas/{name}/{vehicle}/{menu_unlocks.lock_name(vehicle)}"
                children.append(menu_unlocks.lock(vehicle, len(locks), card, path))
                unlock_panels.append(menu_unlocks.unlock_panel(
                    vehicle, len(locks), path,
                    ui_vehicle(vehicle, *menu_unlocks.PANEL_PICTURE_BOX, menu_unlocks.PANEL_PICTURE_CENTRE)))
                locks.append(path)
            buttons.append({"name": vehicle, "components": [rect((xs[i], CARD_Y), card),
                                                            image("vehicle_select/card"), press,
                                                            SWITCH_CHOICE],
                            "children": children})
        badge = {"name": "Badge", "components": [rect((0, 330), (216, 180)), image(CATEGORY_ICONS[c], raycast=False)]}
        panels.append({"name": name, "active": False, "components": [rect(stretch=True)],
                       "children": [badge] + buttons})
    unlock_ui, unlock_objects = menu_unlocks.vehicle_screen_objects(locks, unlock_panels)
    ui = panels + [
        back_button(CATEGORY),
    ] + unlock_ui
    objects = [
        camera("#b5c9ff"),
        backdrop("vehicle_select/backdrop"),
        canvas(ui),
        {"name": "Selection", "components": [
            {"type": "SelectionScene2", "CollectionBtn": [f"/Canvas/{n}" for n in CATEGORIES]}]},
        back_key(["/Canvas/CoinOffer"] + [f"/Canvas/{p['name']}" for p in unlock_panels]),
    ] + unlock_objects + services()
    return {"objects": objects}


def write_vehicle_scenarios(out):
    """One scenario per category: each vehicle button leads to the wash station with that vehicle."""
    folder = os.path.join(out, "tests", "scenarios", "menus")
    os.makedirs(folder, exist_ok=True)
    per_category = {0: [], 1: [], 2: [], 3: []}
    for v in VEHICLES:
        per_category[v[1]].append(v[0])
    for c, name in enumerate(CATEGORIES):
        lines = [f"# args: --start-scene Vehicles --category {c} --vehicle 2",
                 f"# Generated by tools/scenes/make_menu_scenes.py. The vehicle screen of {name}: only its",
                 "# panel shows, each vehicle button chooses its vehicle and heads for the wash station,",
                 "# and the last one is followed through the loading screen into the wash. The last",
                 "# starts locked, so this save has bought it already."]
        last = len(per_category[c]) - 1
        lines += [f"set-pref {menu_unlocks.lock_name(per_category[c][last])} 1"]
        for i, vehicle in enumerate(per_category[c]):
            if i:
                lines += ["open-scene Vehicles"]
            lines += ["wait 0.1", f"expect-active #{name}"]
            lines += [f"expect-inactive #Canvas/{other}" for other in CATEGORIES if other != name]
            lines += [f"tap #{vehicle}", f"expect-field @GameManager.carSelection {i}",
                      f"expect-field @GameManager.sceneNumber {WASH_STATION}"]
        lines += ["until-scene Loading 0.6", "until-scene WashStation 4.2", "wait 0.1",
                  f"expect-field @GameManager.CarMoodselection {c}",
                  f"expect-field @WashingScene.SelctedVehicle /{per_category[c][last]}",
                  f"expect-active #{per_category[c][last]}"]
        path = os.path.join(folder, f"vehicle_screen_{name}.scenario")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        print("wrote", path)


def main(out):
    os.makedirs(os.path.join(out, "content", "scenes"), exist_ok=True)
    for file, scene in [("main_menu.json", main_menu()), ("category.json", category()),
                        ("vehicles.json", vehicles())]:
        path = os.path.join(out, "content", "scenes", file)
        with open(path, "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
        print("wrote", path)
    write_vehicle_scenarios(out)
    path = os.path.join(out, "content", "prefabs", "parent_gate.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(parent_gate(), f, indent=1)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    main(out_root(ROOT, __doc__.splitlines()[0]))
