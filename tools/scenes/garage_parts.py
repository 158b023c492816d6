"""The pieces of My Garage that other scenes carry: a vehicle's stickers (on the object that
draws its body, in every scene that shows a vehicle) and the polish station's photo booth.
The garage scene itself is make_garage.py."""

GARAGE_SCENE = 11  # its build index: content/scenes/build.json
PHOTO_SIZE = (3.6, 2.4)  # world units of the print that flies into the album (3:2 like the photo)


def stickers():
    """Shows the vehicle's saved stickers on its body (the vehicle is read off the body's picture)."""
    return {"type": "VehicleStickers"}


def photo_booth(album_corner=(1, 1), inset=(1.2, 1.05)):
    """The polish station's photo: a studio backdrop put behind the vehicle for the photo, the
    flash over the view, the print and the album icon it flies into (kept in a corner of the
    view). Returns the objects and the booth's path for PolishScene.Photo."""
    pw, ph = PHOTO_SIZE
    booth = {"name": "PhotoBooth", "components": [
        {"type": "PhotoBooth", "backdrop": "/PhotoBooth/Backdrop", "flash": "/PhotoBooth/Flash",
         "print": "/PhotoBooth/Print", "album": "/Main Camera/Album"}],
        "children": [
            {"name": "Backdrop", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "garage/photo_backdrop", "sortingOrder": -50}]},
            {"name": "Flash", "components": [
                {"type": "SpriteRenderer", "sprite": "garage/flash", "sortingLayerName": "Foreground",
                 "sortingOrder": 90, "size": [60, 40], "color": [1, 1, 1, 0]}]},
            {"name": "Print", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "garage/print_frame", "sortingLayerName": "Foreground",
                 "sortingOrder": 80, "size": [round(pw * 400 / 348, 3), round(ph * 300 / 232, 3)]}],
             "children": [{"name": "Photo", "position": [0, round(ph * 0.04, 3)], "components": [
                 {"type": "SpriteRenderer", "sprite": "garage/photo_backdrop", "sortingLayerName": "Foreground",
                  "sortingOrder": 81, "size": [pw, ph]}]}]},
        ]}
    album = {"name": "Album", "position": [0, 0, 10], "components": [
        {"type": "SpriteRenderer", "sprite": "garage/album_icon", "sortingLayerName": "Foreground", "sortingOrder": 70},
        {"type": "ViewCorner", "corner": list(album_corner), "inset": list(inset)}]}
    return booth, album
