"""The pieces every scene generator builds with: UI rectangles, sprites, button bindings and
the rounding of generated numbers. A generator imports what it needs from here rather than
writing its own copy."""


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), stretch=False):
    """A RectTransform: `size` at `pos` from `anchor` (fractions of the parent), or, with
    `stretch`, the parent's whole rectangle."""
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def sprite(name, order, layer="Default", color=None):
    """A world SpriteRenderer drawing art `name` at `order` in sorting layer `layer`."""
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order, "sortingLayerName": layer}
    if color:
        c["color"] = color
    return c


def click(target, component, operation, argument=None):
    """One button binding: call `operation` of `component` on `target`, with its argument."""
    b = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def r2(v):
    """A generated coordinate, rounded so the scenes stay readable and stable."""
    return round(v, 3)
