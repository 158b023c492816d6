"""What dirties a vehicle on its way, kept apart from the courses' other tables: the car drive's
mud puddles (their trigger tall enough to meet the car's "Stopper" outline) and the plane
flight's clouds of bugs, which drift by with the sky. A vehicle that meets one comes back dirty
(MuddyLook on its body) until its next wash."""

PUDDLES = [38.5, 51.5, 97.0]  # on the flat stretches between the hills, the river and the ramp


def puddles(surface, r2):
    objects = []
    for i, x in enumerate(PUDDLES):
        y = surface(x)
        objects.append({"name": f"Puddle{i}", "position": [x, r2(y + 0.1)], "components": [
            {"type": "SpriteRenderer", "sprite": "drive/puddle", "sortingOrder": 4},
            {"type": "BoxCollider2D", "size": [2.4, 2.2], "offset": [0, 0.9], "isTrigger": True},
            {"type": "MudPuddle", "splash": f"/Puddle{i}/Splash"}],
            "children": [{"name": "Splash", "position": [0, 0.3], "components": [
                {"type": "ParticleSystem", "playOnAwake": False, "duration": 0.3, "bursts": [{"time": 0, "count": 40}],
                 "direction": 90, "spreadAngle": 70, "startSpeed": [3, 6], "startLifetime": [0.5, 0.9],
                 "startSize": [0.12, 0.3], "startColor": [0.45, 0.28, 0.14, 1], "colorOverLifetime": True,
                 "endColor": [0.55, 0.36, 0.2, 0], "gravity": [0, -12]}]}]})
    return objects


def mud_on(name, order):
    """The car's mud picture (the wash's own) and what shows it while the car is muddy."""
    child = {"name": "Mud", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": f"wash/vehicles/{name}_mud", "sortingOrder": order}]}
    return child, {"type": "MuddyLook"}


BUG_CLOUDS = [(9.0, -2.9), (21.0, 1.9)]  # x, y: low where a plane left alone sinks, and high


def bug_clouds():
    objects = []
    for i, (x, y) in enumerate(BUG_CLOUDS):
        objects.append({"name": f"BugCloud{i}", "position": [x, y], "components": [
            {"type": "SpriteRenderer", "sprite": "plane/sky_dirt", "sortingOrder": 7},
            {"type": "CircleCollider2D", "radius": 0.7, "isTrigger": True},
            {"type": "SkyDrift", "speed": 2.2, "leftEdge": -13, "span": 26},
            {"type": "MudPuddle", "splash": f"/BugCloud{i}/Splash", "sound": "splash"}],
            "children": [{"name": "Splash", "components": [
                {"type": "ParticleSystem", "playOnAwake": False, "duration": 0.3, "bursts": [{"time": 0, "count": 30}],
                 "spreadAngle": 360, "startSpeed": [2, 4], "startLifetime": [0.4, 0.8], "startSize": [0.1, 0.22],
                 "startColor": [0.55, 0.6, 0.66, 1], "colorOverLifetime": True, "endColor": [0.55, 0.75, 0.3, 0],
                 "gravity": [0, -4]}]}]})
    return objects


def sky_dirt_on(w, h, order):
    """A plane's dirt from the sky (bugs and cloud smudges), spread over its body's middle."""
    return {"name": "Mud", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "garage/bug_splats", "sortingOrder": order,
         "size": [round(w * 0.7 / 100, 3), round(h * 0.6 / 100, 3)]}]}
