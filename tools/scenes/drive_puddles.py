"""The car drive's mud puddles, kept apart from the course's other tables: where they lie, the
puddle art and its trigger (tall enough to meet the car's "Stopper" outline), and the splash of
drops. A car that drives through one comes back muddy (MuddyLook on its body)."""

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
