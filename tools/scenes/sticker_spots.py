"""Where one-switch play offers to put a sticker on a vehicle: a few spots well inside the
body's picture, found from the picture itself. Each vehicle's body SVG is rasterised at its own
size (rsvg-convert, as the build does) and a spot is kept only where a whole sticker lies on
paint: not over a wheel arch, a window's edge or the air round a wing. Spots are art pixels
from the body's centre, y up, the way stickers are saved (game/garage/sticker_book.h)."""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from colour_filters import read_png  # noqa: E402
from scene_output import content_root  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
STICKER = 96        # a sticker's side in the body's art pixels (VehicleStickers.stickerSize)
HEART = 72          # the sticker's picture itself: its corners are see-through
STEP = 8            # candidate spots lie on this grid
COVERS = [0.95, 0.85, 0.75, 0.65]  # share of the heart that must lie on paint, strictest first
APART = 100         # spots stay this far apart, so stickers on them barely overlap
COUNT = 4
AT_LEAST = 3        # a slim body takes stickers that reach a little past its paint
FACE = 0.22         # every vehicle faces right, its face on its front: no spot beyond this share
                    # of the width right of the middle


def _alpha(name):
    svg = os.path.join(content_root(ROOT), "art", "wash", "vehicles", f"{name}_body.svg")
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "body.png")
        subprocess.run(["rsvg-convert", "-z", "1", "-f", "png", "-o", png, svg], check=True)
        width, height, channels, rows = read_png(png)
    if channels != 4:
        raise ValueError(f"{svg}: its picture has no alpha to find the paint by")
    return width, height, [[row[x * channels + 3] > 200 for x in range(width)] for row in rows]


def _spread(candidates):
    """The candidate nearest the middle first, then each next the farthest from those already
    taken, while it stays APART from them: spots spread over the body."""
    taken = [min(candidates, key=lambda p: math.hypot(*p))]
    while len(taken) < COUNT:
        def gap(p):
            return min(math.hypot(p[0] - q[0], p[1] - q[1]) for q in taken)
        far = max(candidates, key=gap)
        if gap(far) < APART:
            break
        taken.append(far)
    return taken


def spots(name):
    """Up to COUNT spots (at least AT_LEAST where the body has room), left to right."""
    width, height, paint = _alpha(name)
    half = HEART // 2
    probe = range(-half, half + 1, 6)
    best = []
    for cover in COVERS:
        candidates = [(cx - width / 2, height / 2 - cy)
                      for cy in range(half, height - half, STEP) for cx in range(half, width - half, STEP)
                      if cx - width / 2 <= FACE * width
                      and sum(paint[cy + dy][cx + dx] for dy in probe for dx in probe) >= cover * len(probe) ** 2]
        if candidates:
            best = _spread(candidates)
        if len(best) >= AT_LEAST:
            break
    if not best:
        raise ValueError(f"{name}: no place on its body holds a sticker")
    return sorted((round(x), round(y)) for x, y in best)


if __name__ == "__main__":
    for vehicle in sys.argv[1:]:
        print(vehicle, spots(vehicle))
