"""The coin-and-video parts of the way in, used by make_menu_scenes.py: the locks on the
vehicle screen with their buy and video buttons and the unlock panels one-switch play opens
over them, the wallet, the coin offer and the two notices, and the reward calendar on the
main menu.

The last vehicle of every category starts locked. Each lock is named "Lock_" + the vehicle's
name (its key in the store) and is entry i of both `rewardedBtn` lists, in category order.
"""

from scene_parts import click as _click, rect as _rect

PRICE = 500


def _image(sprite, raycast=True, **extra):
    c = {"type": "Image", "sprite": sprite, **extra}
    if not raycast:
        c["raycastTarget"] = False
    return c


def _label(value, size, color):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "wrap": False}


def lock_name(vehicle):
    return f"Lock_{vehicle}"


def panel_path(vehicle):
    return f"/Canvas/UnlockPanel_{vehicle}"


def _buy_button(path, index, size, scale):
    """The price button: too few coins shows the "not enough" sign on the first tap already;
    buying takes a second tap on the grown button within 3 s."""
    w, h = size
    return [
        {"type": "Button", "onClick": [_click("/Unlocks", "BuyingCar", "PriceTapped"),
                                       _click(path, "SecondTap", "Tap")]},
        {"type": "SecondTap", "seconds": 3, "grownScale": 1.25,
         "onConfirm": [_click("/Unlocks", "BuyingCar", "Sucess", index)]}], [
        {"name": "Coin", "components": [_rect((-52 * scale, 4 * scale), (62 * scale, 62 * scale)),
                                        _image("unlock/coin", raycast=False)]},
        {"name": "Price", "components": [_rect((28 * scale, 4 * scale), (120 * scale, 70 * scale)),
                                         _label(str(PRICE), round(46 * scale), (0.45, 0.25, 0, 1))]}]


def lock(vehicle, index, card, path):
    """The lock over a vehicle card (at `path`): a shade, a padlock, and the buy and video
    buttons. One-switch play picks the locked card as one choice and opens its unlock panel."""
    w, h = card
    buy, buy_children = _buy_button(f"{path}/Buy", index, (200, 96), 1)
    # A tap on the locked card answers: its padlock wiggles with a bump.
    return {"name": lock_name(vehicle), "components": [
                _rect(size=card), {"type": "Button", "onClick": [_click(path, "TapAnswer", "Answer")]},
                {"type": "TapAnswer", "wiggles": f"{path}/Padlock", "sound": "bump"},
                {"type": "SwitchChoice", "opens": panel_path(vehicle)}],
            "children": [
                {"name": "Shade", "components": [_rect(stretch=True),
                                                 _image("unlock/shade", raycast=False)]},
                {"name": "Padlock", "components": [_rect((w / 2 - 75, h / 2 - 85), (120, 136)),
                                                   _image("unlock/lock", raycast=False)]},
                {"name": "Buy", "components": [_rect((-105, -h / 2 + 62), (200, 96)), _image("unlock/buy_button"),
                                               *buy], "children": buy_children},
                {"name": "Video", "components": [
                    _rect((105, -h / 2 + 62), (200, 96)), _image("unlock/video_button"),
                    {"type": "Button", "onClick": [_click("/Unlocks", "RewardedVideo", "OnPressed", index)]}]}]}


PANEL_CARD = (820, 680)
PANEL_SCALE = 1.5  # the panel's buttons, against the card's own
PANEL_PICTURE_BOX = (500, 290)
PANEL_PICTURE_CENTRE = (-70, 60)  # clear of the padlock in the top right corner


def unlock_panel(vehicle, index, lock_path, picture):
    """The unlock panel one-switch play opens over a locked card: the card large with the
    vehicle (`picture`, UI pieces fitted into PANEL_PICTURE_BOX at PANEL_PICTURE_CENTRE), its
    padlock, the buy and video buttons and a close, each a switch choice. Inactive until the
    switch picks the card."""
    path = panel_path(vehicle)
    w, h = PANEL_CARD
    bw, bh = 200 * PANEL_SCALE, 96 * PANEL_SCALE
    row = -h / 2 + 110
    buy, buy_children = _buy_button(f"{path}/Buy", index, (bw, bh), PANEL_SCALE)
    close = _click(path, "UnlockPanel", "Close")
    return {"name": path.rsplit("/", 1)[1], "active": False, "components": [
        _rect(stretch=True), {"type": "UnlockPanel", "lock": lock_path}], "children": [
        {"name": "Veil", "components": [_rect(stretch=True), _image("menu/dimmer"),
                                        {"type": "Button", "onClick": [close]}]},
        {"name": "Card", "components": [_rect((0, 0), PANEL_CARD), _image("vehicle_select/card"),
                                        {"type": "Button", "onClick": []}]},
        *picture,
        {"name": "Padlock", "components": [_rect((w / 2 - 150, h / 2 - 100), (170, 193)),
                                           _image("unlock/lock", raycast=False)]},
        {"name": "Buy", "components": [_rect((-195, row), (bw, bh)), _image("unlock/buy_button"), *buy,
                                       {"type": "SwitchChoice"}], "children": buy_children},
        {"name": "Video", "components": [
            _rect((195, row), (bw, bh)), _image("unlock/video_button"),
            {"type": "Button", "onClick": [_click("/Unlocks", "RewardedVideo", "OnPressed", index)]},
            {"type": "SwitchChoice"}]},
        {"name": "Close", "components": [
            _rect((w / 2 - 10, h / 2 - 10), (130, 130)), _image("menu/close_button"),
            {"type": "Button", "onClick": [close, _click("/SoundManager", "SoundManager", "PlayEffect", "click")]},
            {"type": "SwitchChoice"}]}]}


def _notice(name, sprite):
    return {"name": name, "active": False, "components": [_rect((0, 0), (560, 360)), _image(sprite, raycast=False)]}


def vehicle_screen_objects(locks, panels):
    """Canvas children and scene objects for the vehicle screen; `locks` are the lock paths,
    `panels` their unlock panels (under the two notices, so those show over a panel)."""
    ui = [
        {"name": "Wallet", "components": [_rect((-210, -90), (340, 110), anchor=(1, 1)), _image("unlock/wallet", False)],
         "children": [
             {"name": "Coin", "components": [_rect((-120, 4), (84, 84)), _image("unlock/coin", raycast=False)]},
             {"name": "CoinsContainer", "components": [_rect((40, 2), (220, 80)),
                                                       _label("0", 56, (0.11, 0.25, 0.56, 1))]}]},
        {"name": "CoinShop", "components": [
            _rect((-110, -230), (150, 150), anchor=(1, 1)), _image("unlock/coin_shop_button"),
            {"type": "Button", "onClick": [_click("/Wallet", "CoinController", "CallingBtnToShowPopUp")]},
            {"type": "SwitchChoice"}]},
        {"name": "CoinOffer", "active": False, "components": [_rect(stretch=True)], "children": [
            {"name": "Veil", "components": [_rect(stretch=True), _image("menu/dimmer"),
                                            {"type": "Button", "onClick": [
                                                _click("/Wallet", "CoinController", "CallingCloseBtn")]}]},
            {"name": "Panel", "components": [_rect((0, 0), (900, 600)), _image("unlock/coin_offer"),
                                             {"type": "Button", "onClick": []}]},
            {"name": "Amount", "components": [_rect((0, -120), (300, 80)), _label(f"+{PRICE}", 64, (0.7, 0.4, 0, 1))]},
            {"name": "WatchForCoins", "components": [
                _rect((0, -220), (260, 124)), _image("unlock/video_button"),
                {"type": "Button", "onClick": [_click("/CoinOffer", "RewardedVideo1", "OnPressed")]},
                {"type": "SwitchChoice"}]},
            {"name": "CloseOffer", "components": [
                _rect((400, 250), (120, 120)), _image("menu/close_button"),
                {"type": "Button", "onClick": [_click("/Wallet", "CoinController", "CallingCloseBtn")]},
                {"type": "SwitchChoice"}]}]},
        *panels,
        _notice("NotEnoughCoins", "unlock/notice_no_coins"),
        _notice("NoVideo", "unlock/notice_no_video"),
    ]
    objects = [
        {"name": "Wallet", "components": [
            {"type": "MainCoinController", "CoinsContainer": "/Canvas/Wallet/CoinsContainer"},
            {"type": "CoinController", "PopUp": "/Canvas/CoinOffer"}]},
        {"name": "Unlocks", "components": [
            {"type": "BuyingCar", "rewardedBtn": locks, "noTEnoughCoins": "/Canvas/NotEnoughCoins"},
            {"type": "RewardedVideo", "rewardedBtn": locks, "nointernet": "/Canvas/NoVideo"}]},
        {"name": "CoinOffer", "components": [
            {"type": "RewardedVideo1", "PopUp": "/Canvas/CoinOffer", "nointernet": "/Canvas/NoVideo",
             "DoubleCoins": "", "RewadingExtra": "RewadingExtra"}]},
    ]
    return ui, objects


def main_menu_objects():
    """The reward calendar on the main menu: its window opens by itself while today's prize
    waits, a calendar button opens it at any time, and the game's listener keeps the total."""
    ui = [{"name": "CalendarButton", "components": [
        _rect((130, -120), (180, 180), anchor=(0, 1)), _image("calendar/calendar_button"),
        # Opens the calendar that runs: after the first visit that is the one kept from it.
        {"type": "DailyRewardsButton"},
        {"type": "Button", "onClick": [_click("/Canvas/CalendarButton", "DailyRewardsButton", "Open")]},
        # one-switch play opens it too, to see the days and the sparkles again
        {"type": "SwitchChoice"}]}]
    objects = [
        {"prefab": "daily_rewards", "components": [{"type": "DailyRewards", "opensByItself": True}]},
        {"name": "DailyRewardListener", "components": [{"type": "IntegrationDailyRewards"}]},
    ]
    return ui, objects
