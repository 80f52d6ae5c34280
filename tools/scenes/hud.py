"""The main game's canvas: HUD, controls, dialogue bar, instruction and pause panels, mini-game panels."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (BACKSPACE_KEY, DIGIT_KEY_0, PAUSE_KEY, button, call, color, comp, group, label, node, obj, panel, rect, shape)  # noqa: E402,F401
from play_buttons import play_buttons  # noqa: E402

GM = "GameManager"
DIALOGUE = "GameManager"

# --- the canvas -----------------------------------------------------------------------------

PINK = "#ec407a"
GREEN = "#43a047"
BLUE = "#1e88e5"
CARD = "#fffaf3"


def shaking(entry):
    """A keypad's entry label that shakes when the PIN or the price typed on it is wrong."""
    entry["components"].append(comp("EntryShake"))
    return entry


def keypad(prefix, digit_target, on_clear, on_ok, pos=(0, -60)):
    keys = []
    layout = [1, 2, 3, 4, 5, 6, 7, 8, 9, None, 0, None]
    for i, d in enumerate(layout):
        col, row = i % 3, i // 3
        x, y = (col - 1) * 150, 150 - row * 120
        if d is None:
            continue
        # The number keys type, Backspace clears, and Return presses OK, where the keys start.
        keys.append(button(f"Key{d}", str(d), [call(digit_target, "atmbuttoncode", "gamemanager", d)],
                           size=(130, 100), pos=(x, y), col="#546e7a", font=48, radius=18, shortcut=DIGIT_KEY_0 + d))
    keys.append(button("Clear", "C", [call(digit_target, on_clear, "gamemanager")], size=(130, 100), pos=(-150, -210),
                       col="#e53935", font=48, radius=18, shortcut=BACKSPACE_KEY))
    keys.append(button("OK", "OK", [call(digit_target, on_ok, "gamemanager")], size=(130, 100), pos=(150, -210),
                       col=GREEN, font=44, radius=18, focus_first=True))
    return node(f"{prefix}Keypad", size=(450, 560), pos=pos, children=keys)


def hud():
    # The edge marker: drawn under every panel, catching no finger; its component on the HUD
    # shows it while the arrow's target is out of the view.
    edge = panel("EdgeMarker", size=(120, 120), col="#263238", alpha=0.75, radius=60, raycast=False,
                 sprite="pointer", active=False)
    return node("HUD", stretch=True, extra=[comp("EdgeMarker", marker="Canvas/HUD/EdgeMarker",
                                                  controls="Canvas/Controls")], children=[
        edge,
        panel("TimerBack", anchor=(0.5, 1), size=(260, 90), pos=(0, -60), col="#000000", alpha=0.45, radius=30,
              raycast=False),
        obj("Timer", layer=5, comps=[
            rect((0.5, 1), (260, 90), (0, -60)),
            comp("Text", text="--:--", fontSize=56, color=color("#ffffff"), bold=True),
            comp("CountdownWarning", plate="Canvas/HUD/TimerBack")]),
        # Start (or Esc) pauses, and Start (or Esc) again resumes (the card covers the pause button meanwhile).
        button("PauseButton", "II", [call(GM, "pausebtn", "gamemanager")], anchor=(1, 1), size=(110, 110),
               pos=(-80, -70), col="#ffffff", text_col="#333333", font=48, radius=55, shortcut=PAUSE_KEY, back=True),
    ])


def controls():
    """The on-screen controls: the touch pad over the right of the screen below the timer and the
    pause button, and the thumb stick's zone over the lower left, its base always in view. Both lie under everything the canvas lists after them."""
    pad = obj("TouchPad", layer=5, comps=[
        comp("LayoutRect", anchorMin=[0.5, 0], anchorMax=[1, 0.84], sizeDelta=[0, 0]),
        comp("Image", color=color("#000000", 0.0)),
        comp("TouchPad"),
    ])
    # The base waits, visible, where a left thumb rests (phone games show it so a player knows
    # where to press); it jumps to the finger and back home on release. A dark veil with a pale
    # rim reads on the light floors and on the sky alike.
    stick = obj("Joystick", layer=5, comps=[
        rect(anchor=(0, 0), size=(900, 700), pos=(450, 350)),
        comp("Image", color=color("#000000", 0.0)),
        comp("Joystick", kind="Floating", inertia=False, handle="Canvas/Controls/Joystick/Base/Thumb"),
    ], children=[
        panel("Base", size=(280, 280), pos=(-150, -80), col="#263238", alpha=0.3, radius=140, raycast=False, children=[
            panel("Rim", size=(250, 250), col="#ffffff", alpha=0.18, radius=125, raycast=False),
            panel("Thumb", size=(130, 130), col="#ffffff", alpha=0.9, radius=65, raycast=False),
        ]),
    ])
    return node("Controls", stretch=True, children=[pad, stick])


def instruction_panel():
    return panel("InstructionPanel", stretch=True, col="#000000", alpha=0.55, active=False, children=[
        panel("Card", size=(1200, 620), col=CARD, radius=40, children=[
            label("ins_heading", "TASK", anchor=(0.5, 1), size=(1100, 110), pos=(0, -80), font=72, col=PINK, bold=True),
            label("ins_message", "", size=(1080, 300), pos=(0, 20), font=48, col="#37474f"),
            button("ins_ok", "OK", [call(GM, "ins_ok", "gamemanager")], anchor=(0.5, 0), size=(320, 120), pos=(0, 100),
                   col=GREEN),
        ]),
    ])


def dialogue_bar():
    # Above the banner ad's strip along the bottom (150 reference pixels), so no word of a message
    # hides under it.
    return panel("DialogueBar", anchor=(0.5, 0), size=(1500, 240), pos=(0, 285), col=CARD, alpha=0.97, radius=36,
                 active=False, children=[
                     label("Message", "", size=(1180, 190), pos=(-130, 0), font=44, col="#37474f", align="MiddleLeft"),
                     button("OK", "OK", [call(DIALOGUE, "textbarok", "typingmanager")], anchor=(1, 0.5),
                            size=(220, 120), pos=(-150, 0), col=GREEN, interactable=False),
                     # Mum tells every chore: her face, painted by the game from the sprite's name.
                     panel("Portrait", anchor=(0, 0.5), size=(170, 170), pos=(-60, 60), col="#f8bbd0", radius=85,
                           raycast=False, sprite="mother"),
                 ])


def pause_panel():
    return panel("PausePanel", stretch=True, col="#000000", alpha=0.6, active=False, children=[
        panel("Card", size=(700, 720), col=CARD, radius=40, children=[
            label("Title", "PAUSED", anchor=(0.5, 1), size=(600, 120), pos=(0, -90), font=80, col=PINK, bold=True),
            button("Resume", "RESUME", [call(GM, "resumebtn", "gamemanager")], size=(460, 120), pos=(0, 110), col=GREEN,
                   shortcut=PAUSE_KEY, back=True, focus_first=True),
            button("Replay", "REPLAY", [call(GM, "replaybtn", "gamemanager")], size=(460, 120), pos=(0, -40), col=BLUE),
            button("Home", "HOME", [call(GM, "homebtn", "gamemanager")], size=(460, 120), pos=(0, -190), col="#fb8c00"),
        ]),
    ])


def atm_panel():
    return panel("ATMPanel", stretch=True, col="#000000", alpha=0.5, active=False, children=[
        # Below the countdown's plate, which is drawn over the panel.
        panel("Machine", size=(760, 920), pos=(0, -30), col="#263238", radius=40, children=[
            label("Title", "ENTER YOUR PIN", anchor=(0.5, 1), size=(700, 80), pos=(0, -60), font=44, col="#b2ebf2", bold=True),
            label("CodeHint", "Your code:", anchor=(0.5, 1), size=(300, 60), pos=(-150, -140), font=34, col="#90a4ae"),
            label("Code", "", anchor=(0.5, 1), size=(300, 60), pos=(120, -140), font=44, col="#ffee58", bold=True),
            panel("Screen", anchor=(0.5, 1), size=(600, 100), pos=(0, -240), col="#004d40", radius=14, raycast=False),
            shaking(label("Entry", "", anchor=(0.5, 1), size=(600, 100), pos=(0, -240), font=60, col="#a7ffeb", bold=True)),
            keypad("Atm", GM, "clearbtn", "atmcodeokbutton", pos=(0, -90)),
        ]),
    ])


def calculator_panel():
    lines = []
    for k in range(4):
        lines.append(node(f"Line{k}", size=(700, 110), active=False, children=[
            label("Name", "", size=(380, 100), pos=(-150, 0), font=52, col="#37474f", bold=True, align="MiddleLeft"),
            label("Price", "", size=(200, 100), pos=(220, 0), font=52, col=GREEN, bold=True),
        ]))
    return panel("CalculatorPanel", stretch=True, col="#000000", alpha=0.5, active=False, children=[
        panel("Till", size=(1300, 900), pos=(0, -20), col=CARD, radius=40, children=[
            label("Title", "TYPE THE PRICE", anchor=(0.5, 1), size=(700, 90), pos=(-280, -70), font=50, col=PINK, bold=True),
            node("ProductLines", size=(700, 110), pos=(-280, 170), children=lines),
            panel("Screen", size=(520, 110), pos=(-280, 20), col="#eceff1", radius=14, raycast=False),
            shaking(label("Entry", "", size=(520, 110), pos=(-280, 20), font=64, col="#263238", bold=True)),
            keypad("Till", GM, "clearbtn", "productsameCheck", pos=(330, -40)),
        ]),
    ])


GROCERIES = ["milk", "bread", "apple", "cheese", "tomato", "rice"]
# The store's shelf: the six listed products among six others, with their prices in coins.
STORE = [("milk", 60), ("chips", 30), ("bread", 40), ("soda", 25), ("apple", 35), ("candy", 20),
         ("cheese", 90), ("icecream", 55), ("tomato", 45), ("fish", 75), ("rice", 80), ("pizza", 65)]


# The store's screen below the strip the countdown and the pause button keep (reference pixels),
# its tiles above the strip a banner ad takes along the bottom (150, and a margin).
STORE_TOP_STRIP = 150
STORE_COLUMNS = 6
TILE_SIZE = (230, 290)
TILE_GAP = (20, 20)


def store_tile(i, name, price):
    """A product card: the price on top, the painted picture (the Image's sprite) in the middle,
    the name underneath."""
    col, row = i % STORE_COLUMNS, i // STORE_COLUMNS
    w, h = TILE_SIZE
    return obj(f"Tile{i}", layer=5, comps=[
        rect((0.5, 0.5), TILE_SIZE, ((col - (STORE_COLUMNS - 1) / 2) * (w + TILE_GAP[0]), (0.5 - row) * (h + TILE_GAP[1]))),
        comp("Image", color=color("#ffffff"), cornerRadius=24, sprite=name),
        comp("Button", onClick=[call(".", "clickproduct", "productsname")]),
        comp("productsname", price=price),
    ], children=[
        label("Price", f"{price} coins", anchor=(0.5, 1), size=(210, 50), pos=(0, -32), font=30, col="#f57c00",
              bold=True),
        label("Name", name.upper(), anchor=(0.5, 0), size=(210, 50), pos=(0, 36), font=30, col="#37474f", bold=True),
    ])


def shopping_panel():
    """The store over the play view, leaving the top strip free: the countdown keeps showing and
    the pause button can still be pressed (the panel's root catches no pointer)."""
    items = []
    for i, name in enumerate(GROCERIES):
        # Child 0 is the tick shown once bought; the name beside the picture helps a reader.
        items.append(panel(f"Item{i}", anchor=(0.5, 0.5), size=(100, 100), pos=(-80, 255 - i * 118), col="#ffffff",
                           radius=20, sprite=name, children=[
                               label("Tick", "✓", size=(110, 110), font=96, col=GREEN, bold=True, active=False),
                               label("Name", name.upper(), size=(160, 50), pos=(135, 0), font=30, col="#6d4c41",
                                     bold=True, align="MiddleLeft")]))
    strip = STORE_TOP_STRIP
    return obj("ShoppingPanel", layer=5, active=False, comps=[rect(stretch=True)], children=[
        obj("Backdrop", layer=5, comps=[
            comp("LayoutRect", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, -strip],
                 anchoredPosition=[0, -strip / 2]),
            comp("Image", color=color("#fce4ec"))]),
        label("Title", "ONLINE STORE", anchor=(0.5, 1), size=(900, 100), pos=(0, -strip - 65), font=64, col=PINK,
              bold=True),
        panel("CoinBadge", anchor=(1, 1), size=(300, 90), pos=(-200, -strip - 60), col="#ffca28", radius=45,
              raycast=False),
        label("Coins", "500", anchor=(1, 1), size=(300, 90), pos=(-200, -strip - 60), font=50, col="#5d4037", bold=True),
        label("CoinsCaption", "COINS", anchor=(1, 1), size=(300, 36), pos=(-200, -strip - 126), font=26, col="#5d4037",
              bold=True),
        panel("ShoppingList", anchor=(0, 0.5), size=(300, 800), pos=(175, -130), col="#ffffff", alpha=0.7, radius=30,
              children=items),
        label("ListTitle", "LIST", anchor=(0, 0.5), size=(300, 50), pos=(175, 228), font=34, col=PINK, bold=True),
        node("Tiles", size=(1480, 600), pos=(165, -70),
             children=[store_tile(i, n, p) for i, (n, p) in enumerate(STORE)]),
    ])


def canvas():
    return obj("Canvas", layer=5, comps=[comp("Canvas")], children=[
        # Later children draw on top: the countdown and the pause button over the mini-game panels (a
        # running clock can always be seen and paused), the dialogue bar over them (level 8 opens the
        # store and the bar at once), the instruction panel over the bar, the pause panel over everything.
        controls(), play_buttons(rows=GM), atm_panel(), calculator_panel(), shopping_panel(), hud(), dialogue_bar(),
        instruction_panel(), pause_panel(),
    ])


