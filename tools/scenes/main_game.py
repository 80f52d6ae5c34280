#!/usr/bin/env python3
"""Writes assets/scenes/main_game.json, the scene all ten levels are played in.

The house (two floors joined by a staircase ramp) lies at x -36..-12, z 56..76; the shop at
x -34..-14, z 10..36. Fixed places the levels rely on: the child's bed at (-22.2, 3.7, 72.7), the
front door near (-19.8, 0, 70.8), the dining chair at (-26.9, 0.3, 68.6), the homework desk at
(-24.2, 4.3, 64.6), the ATM at (-27.3, 0, 23).

Run it after changing the layout:  python3 tools/scenes/main_game.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (button, call, color, comp, group, label, node, obj, panel, shape, write_scene)  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
GM = "GameManager"
DIALOGUE = "GameManager"

FLOOR_Y = 0.0
UPPER_Y = 3.6
WALL_H = 3.4
WALL_T = 0.2

WALL = "#f3e6cf"
WALL_UP = "#dfe9f3"
FLOOR = "#c89f73"
FLOOR_UP = "#b7c9a8"
WOOD = "#8d5a3b"
SHOP_FLOOR = "#d9d9d9"
SHOP_WALL = "#fff3e0"


def wall(name, x0, z0, x1, z1, y0=FLOOR_Y, h=WALL_H, col=WALL):
    """A straight wall from (x0, z0) to (x1, z1), axis-aligned."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx = abs(x1 - x0) or WALL_T
    sz = abs(z1 - z0) or WALL_T
    return shape(name, (cx, y0 + h / 2, cz), (sx, h, sz), col)


def slab(name, x0, z0, x1, z1, top, col, thick=0.2):
    return shape(name, ((x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2), (abs(x1 - x0), thick, abs(z1 - z0)), col)


def ramp(name, x0, x1, z0, z1, y0, y1, col):
    """A straight ramp rising along +z from (z0, y0) to (z1, y1), drawn as a tilted slab with steps on it."""
    import math
    run, rise = z1 - z0, y1 - y0
    length = math.hypot(run, rise)
    angle = math.degrees(math.atan2(rise, run))
    cx, cy, cz = (x0 + x1) / 2, (y0 + y1) / 2 - 0.1, (z0 + z1) / 2
    steps = []
    n = 12
    for i in range(n):
        t = (i + 0.5) / n
        steps.append(shape(f"Step{i}", (cx, y0 + rise * t - 0.05, z0 + run * t), (abs(x1 - x0), 0.12, run / n * 0.9),
                           WOOD, collider=False))
    return group(name, [shape("Ramp", (cx, cy, cz), (abs(x1 - x0), 0.2, length), "#a0785a", rot=(-angle, 0, 0)),
                        *steps])


# --- the house ------------------------------------------------------------------------------

def house():
    ground = [
        slab("Floor", -36, 56, -12, 71, FLOOR_Y, FLOOR),
        # Outer walls; the front door opening is in the north wall at x -21..-18.6.
        wall("WallSouth", -36, 56, -12, 56),
        wall("WallWest", -36, 56, -36, 71),
        wall("WallEast", -12, 56, -12, 71),
        wall("WallNorthWest", -36, 71, -21, 71),
        wall("WallNorthEast", -18.6, 71, -12, 71),
        shape("DoorLintel", (-19.8, 2.9, 71), (2.4, 1.0, WALL_T), WALL),
        # Kitchen / living room divider with an opening.
        wall("WallKitchen", -26, 56, -26, 62),
        wall("WallKitchen2", -26, 65.5, -26, 66.5),
        # Furniture to bump into.
        shape("KitchenCounter", (-34.8, 0.45, 60), (1.2, 0.9, 6), "#e0e0e0"),
        shape("Stove", (-34.8, 0.47, 63.8), (1.2, 0.94, 1.2), "#424242"),
        shape("DiningTable", (-28.5, 0.38, 68.5), (2.2, 0.76, 1.4), WOOD),
        shape("DiningChair", (-26.9, 0.23, 68.6), (0.5, 0.46, 0.5), "#a1887f"),
        shape("Sofa", (-16, 0.4, 60), (1, 0.8, 3.2), "#5c6bc0"),
        shape("CoffeeTable", (-18.5, 0.25, 60), (1, 0.5, 1.6), WOOD),
        shape("Tv", (-12.4, 1.2, 60), (0.15, 0.9, 1.6), "#212121", emission=0.2),
    ]
    upper = [
        slab("UpperFloor", -36, 64, -14.2, 76, UPPER_Y, FLOOR_UP),
        slab("UpperFloorStairEdge", -14.2, 64, -12, 76, UPPER_Y, FLOOR_UP) if False else None,
        wall("UpperWallWest", -36, 64, -36, 76, UPPER_Y, col=WALL_UP),
        wall("UpperWallNorth", -36, 76, -12, 76, UPPER_Y, col=WALL_UP),
        wall("UpperWallEast", -12, 64, -12, 76, UPPER_Y, col=WALL_UP),
        # Child's room (x -26..-18, z 68..76) and study (x -30..-20, z 64..68) share the landing.
        wall("ChildRoomWest", -26, 68, -26, 76, UPPER_Y, col=WALL_UP),
        wall("ChildRoomSouthA", -26, 68, -23.5, 68, UPPER_Y, col=WALL_UP),
        wall("ChildRoomSouthB", -21.5, 68, -18, 68, UPPER_Y, col=WALL_UP),
        shape("ChildBed", (-22.2, UPPER_Y + 0.25, 73.0), (1.2, 0.5, 2.2), "#4fc3f7"),
        shape("HomeworkDesk", (-25.0, UPPER_Y + 0.38, 64.6), (0.8, 0.76, 1.4), WOOD),
        shape("FatherBed", (-32, UPPER_Y + 0.25, 72), (2, 0.5, 2.2), "#9575cd"),
        shape("BabyBed", (-30, UPPER_Y + 0.35, 66.5), (1.0, 0.7, 1.4), "#f8bbd0"),
        # A rail along the stair well so nobody walks off the landing.
        shape("Rail", (-14.2, UPPER_Y + 0.5, 70), (0.1, 1.0, 12), WOOD),
    ]
    stairs = ramp("Stairs", -14.0, -12.2, 56.4, 64.0, FLOOR_Y, UPPER_Y, WOOD)
    toys = group("BabyToys", [shape(f"Toy{i}", (-20 + i * 0.7, 0.15, 63 + (i % 2) * 0.6), (0.3, 0.3, 0.3),
                                    ["#ef5350", "#66bb6a", "#ffca28"][i % 3], collider=False) for i in range(3)],
                 active=False)
    wrong = group("wrongplaceobjects", [
        group(f"Object{i}", [shape("Marker", (-24 + i, UPPER_Y + 0.2, 70 + i * 0.8), (0.3, 0.3, 0.3), "#ffb300",
                                    collider=False, active=False)]) for i in range(4)])
    return group("House", [group("GroundFloor", ground), group("UpperStorey", upper), stairs, toys, wrong])


# --- the shop -------------------------------------------------------------------------------

def shop():
    parts = [
        slab("Floor", -34, 10, -14, 36, FLOOR_Y, SHOP_FLOOR),
        wall("WallSouth", -34, 10, -14, 10, col=SHOP_WALL),
        wall("WallWest", -34, 10, -34, 36, col=SHOP_WALL),
        wall("WallEast", -14, 10, -14, 36, col=SHOP_WALL),
        wall("WallNorthWest", -34, 36, -25, 36, col=SHOP_WALL),
        wall("WallNorthEast", -22, 36, -14, 36, col=SHOP_WALL),
        shape("Atm", (-27.4, 1.0, 23), (0.6, 2.0, 1.0), "#37474f", emission=0.1),
        shape("Counter", (-18, 0.5, 14), (3, 1, 1), "#8d6e63"),
        *[shape(f"Shelf{i}", (-30 + i * 4, 0.9, 28), (1, 1.8, 5), "#ffcc80") for i in range(4)],
        obj("MarketPoint", pos=(-24, 0, 20)),
    ]
    return group("Shop", parts)


def surroundings():
    return [
        group("ShopSurroundings", [shape("Street", (-24, -0.05, 23), (40, 0.1, 40), "#9e9e9e", collider=False)]),
        group("HouseSurroundings", [shape("Garden", (-24, -0.06, 66), (44, 0.1, 34), "#81c784", collider=False)]),
    ]


# --- characters and markers -----------------------------------------------------------------

def figure(name, pos, rot=(0, 0, 0), body="#ef9a9a", height=1.7, active=True, comps=(), clips=()):
    """A person made of primitives: body and head, with idle clips on the body."""
    h = height
    kids = [
        shape("Body", (0, h * 0.3, 0), (0.5, h * 0.6, 0.35), body, kind="Capsule", collider=False),
        shape("Head", (0, h * 0.78, 0), (0.32, 0.32, 0.32), "#ffe0bd", kind="Sphere", collider=False),
    ]
    anim = None
    if clips:
        anim = comp("Animation", playAutomatically=False, clips=[
            {"name": c, "wrapMode": "Loop", "curves": [
                {"path": "Body", "property": "position",
                 "keys": [[0, 0, h * 0.3, 0], [0.5, 0, h * 0.3 + 0.03, 0], [1, 0, h * 0.3, 0]]}]} for c in clips])
    return obj(name, pos=pos, rot=rot, active=active, comps=[anim, *comps], children=kids)


def actor_animator():
    return comp("Animator", controller={
        "parameters": [{"name": "state", "type": "Int"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "loop": True}, {"name": "Talk", "loop": True}, {"name": "Wave", "loop": True}],
        "transitions": [
            {"from": "*", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "state", "mode": "Equals", "threshold": 0}]},
            {"from": "*", "to": "Talk", "duration": 0.2, "conditions": [{"parameter": "state", "mode": "Equals", "threshold": 1}]},
            {"from": "*", "to": "Wave", "duration": 0.2, "conditions": [{"parameter": "state", "mode": "Equals", "threshold": 2}]},
        ]})


ACTOR_CLIPS = ["Idle", "Writing", "Waking", "Talking", "Standing Idle"]


def characters():
    specs = [
        ("Baby", (-20, 0, 62), "#fff59d", 0.7),
        ("HarryInBed", (-22.2, UPPER_Y, 72.7), "#64b5f6", 1.2),
        ("Father", (-16, 0, 60.5), "#8d6e63", 1.8),
        ("Harry", (-27, 0, 66), "#42a5f5", 1.2),
        ("Mother", (-20, 0, 69), "#f06292", 1.65),
        ("Dad", (-17, 0, 64), "#795548", 1.8),
        ("Grandma", (-30, 0, 60), "#b0bec5", 1.6),
        ("Shopkeeper", (-18, 0, 12.8), "#4db6ac", 1.75),
        ("BabyInChair", (-29.5, 0, 68.5), "#fff176", 0.7),
    ]
    out = []
    for i, (name, pos, col, h) in enumerate(specs):
        out.append(figure(f"Actor{i}_{name}", pos, body=col, height=h, active=False,
                          comps=[actor_animator()], clips=ACTOR_CLIPS))
    return group("Characters", out)


# Where each marker stands: the zone its chain leads to next.
MARKERS = [
    (-26.2, 0, 23), (-24, 0, 30), (-18, 0, 15.5), (-22.2, UPPER_Y, 71.2), (-22.2, UPPER_Y, 70.5),
    (-28, 0, 67.2), (-33.6, 0, 62), (-30, UPPER_Y, 67.8), (-19.8, 0, 69.5), (-32, UPPER_Y, 70.5),
    (-20, 0, 61), (-30, 0, 68.5), (-24, UPPER_Y, 66), (-22, UPPER_Y, 74.5), (-24.2, UPPER_Y, 64.6),
    (-16, 0, 62.5), (-24, 0, 25), (-20, 0, 33),
]


def target_points():
    kids = []
    for i, p in enumerate(MARKERS):
        kids.append(obj(f"Marker{i}", pos=p, active=False, children=[
            shape("Ring", (0, 0.03, 0), (1.1, 0.05, 1.1), "#ffd54f", kind="Cylinder", collider=False, emission=0.9),
            shape("Beacon", (0, 1.2, 0), (0.25, 0.25, 0.25), "#ffca28", kind="Sphere", collider=False, emission=1.0),
        ]))
    return group("TargetPoints", kids)


def player(name, pos, rot, active):
    return obj(name, pos=pos, rot=rot, active=active, tag="Player", comps=[
        comp("vThirdPersonInput"),
        comp("vThirdPersonController"),
        comp("playercontroller"),
    ], children=[
        shape("Body", (0, 0.5, 0), (0.5, 1.0, 0.38), "#f06292", kind="Capsule", collider=False),
        shape("Head", (0, 1.45, 0), (0.32, 0.32, 0.32), "#ffe0bd", kind="Sphere", collider=False),
        shape("Hair", (0, 1.55, -0.03), (0.34, 0.2, 0.34), "#5d4037", kind="Sphere", collider=False),
    ])


def camera_rig():
    return obj("CameraRig", pos=(-20, 0, 66), comps=[comp("vThirdPersonCamera", target="Mother")], children=[
        obj("MainCamera", tag="MainCamera", pos=(0, 1.6, -2.5), comps=[comp("Camera", fieldOfView=60)]),
    ])


def cutscene_camera():
    def move(name, start, end, seconds=4.0):
        return {"name": name, "wrapMode": "ClampForever", "curves": [
            {"path": "", "property": "position", "keys": [[0, *start[0]], [seconds, *end[0]]]},
            {"path": "", "property": "rotation", "keys": [[0, *start[1]], [seconds, *end[1]]]}]}
    clips = [
        move("babybed", ((-28, 5.6, 63), (25, 30, 0)), ((-29, 5.2, 64.5), (30, 10, 0))),
        move("bedkid", ((-20, 5.4, 69.5), (25, -30, 0)), ((-21, 5.0, 70.5), (30, -20, 0))),
        move("fatherbed", ((-30, 5.6, 68.5), (25, -20, 0)), ((-31, 5.2, 69.5), (30, -10, 0)), 3.0),
        move("Ondoor", ((-21.5, 1.8, 66), (10, 30, 0)), ((-20.5, 1.7, 66.5), (8, 10, 0))),
        move("atm", ((-24, 1.9, 21), (15, -60, 0)), ((-24.5, 1.8, 22), (15, -80, 0)), 5.0),
        move("counter", ((-20, 2.2, 17), (20, 160, 0)), ((-19, 2.0, 16.5), (20, 180, 0)), 2.0),
        move("kitchenfood", ((-31, 2.2, 61), (25, -70, 0)), ((-32, 2.0, 62), (30, -90, 0))),
        move("diaper", ((-28.5, 5.4, 64.5), (35, -40, 0)), ((-29, 5.2, 65), (40, -30, 0))),
        move("camerababy", ((-28.5, 5.4, 64.5), (35, -40, 0)), ((-29.3, 5.0, 65.4), (45, -30, 0))),
    ]
    return obj("CutsceneCamera", active=False, comps=[
        comp("Camera", fieldOfView=55, depth=1),
        comp("Animation", clip="babybed", playAutomatically=False, clips=clips),
    ])


def homework_boards():
    return [obj(f"HomeworkBoard{i + 1}", active=False, children=[obj("Finished", active=False)]) for i in range(2)]


# --- the canvas -----------------------------------------------------------------------------

PINK = "#ec407a"
GREEN = "#43a047"
BLUE = "#1e88e5"
CARD = "#fffaf3"


def keypad(prefix, digit_target, on_clear, on_ok, pos=(0, -60)):
    keys = []
    layout = [1, 2, 3, 4, 5, 6, 7, 8, 9, None, 0, None]
    for i, d in enumerate(layout):
        col, row = i % 3, i // 3
        x, y = (col - 1) * 150, 150 - row * 120
        if d is None:
            continue
        keys.append(button(f"Key{d}", str(d), [call(digit_target, "atmbuttoncode", "gamemanager", d)],
                           size=(130, 100), pos=(x, y), col="#546e7a", font=48, radius=18))
    keys.append(button("Clear", "C", [call(digit_target, on_clear, "gamemanager")], size=(130, 100), pos=(-150, -210),
                       col="#e53935", font=48, radius=18))
    keys.append(button("OK", "OK", [call(digit_target, on_ok, "gamemanager")], size=(130, 100), pos=(150, -210),
                       col=GREEN, font=44, radius=18))
    return node(f"{prefix}Keypad", size=(450, 560), pos=pos, children=keys)


def hud():
    return node("HUD", stretch=True, children=[
        panel("TimerBack", anchor=(0.5, 1), size=(260, 90), pos=(0, -60), col="#000000", alpha=0.45, radius=30,
              raycast=False),
        label("Timer", "00:00", anchor=(0.5, 1), size=(260, 90), pos=(0, -60), font=56, col="#ffffff", bold=True),
        button("PauseButton", "II", [call(GM, "pausebtn", "gamemanager")], anchor=(1, 1), size=(110, 110),
               pos=(-80, -70), col="#ffffff", text_col="#333333", font=48, radius=55),
    ])


def controls():
    return node("Controls", stretch=True, children=[])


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
    return panel("DialogueBar", anchor=(0.5, 0), size=(1500, 260), pos=(0, 170), col=CARD, alpha=0.97, radius=36,
                 active=False, children=[
                     label("Message", "", size=(1180, 200), pos=(-130, 0), font=44, col="#37474f", align="MiddleLeft"),
                     button("OK", "OK", [call(DIALOGUE, "textbarok", "typingmanager")], anchor=(1, 0.5),
                            size=(220, 120), pos=(-150, 0), col=GREEN, interactable=False),
                     panel("Portrait", anchor=(0, 0.5), size=(150, 150), pos=(-60, 60), col=PINK, radius=75,
                           raycast=False),
                 ])


def pause_panel():
    return panel("PausePanel", stretch=True, col="#000000", alpha=0.6, active=False, children=[
        panel("Card", size=(700, 720), col=CARD, radius=40, children=[
            label("Title", "PAUSED", anchor=(0.5, 1), size=(600, 120), pos=(0, -90), font=80, col=PINK, bold=True),
            button("Resume", "RESUME", [call(GM, "resumebtn", "gamemanager")], size=(460, 120), pos=(0, 110), col=GREEN),
            button("Replay", "REPLAY", [call(GM, "replaybtn", "gamemanager")], size=(460, 120), pos=(0, -40), col=BLUE),
            button("Home", "HOME", [call(GM, "homebtn", "gamemanager")], size=(460, 120), pos=(0, -190), col="#fb8c00"),
        ]),
    ])


def atm_panel():
    return panel("ATMPanel", stretch=True, col="#000000", alpha=0.5, active=False, children=[
        panel("Machine", size=(760, 980), col="#263238", radius=40, children=[
            label("Title", "ENTER YOUR PIN", anchor=(0.5, 1), size=(700, 80), pos=(0, -60), font=44, col="#b2ebf2", bold=True),
            label("CodeHint", "Your code:", anchor=(0.5, 1), size=(300, 60), pos=(-150, -140), font=34, col="#90a4ae"),
            label("Code", "", anchor=(0.5, 1), size=(300, 60), pos=(120, -140), font=44, col="#ffee58", bold=True),
            panel("Screen", anchor=(0.5, 1), size=(600, 100), pos=(0, -240), col="#004d40", radius=14, raycast=False),
            label("Entry", "", anchor=(0.5, 1), size=(600, 100), pos=(0, -240), font=60, col="#a7ffeb", bold=True),
            keypad("Atm", GM, "clearbtn", "atmcodeokbutton", pos=(0, -120)),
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
        panel("Till", size=(1300, 900), col=CARD, radius=40, children=[
            label("Title", "TYPE THE PRICE", anchor=(0.5, 1), size=(700, 90), pos=(-280, -70), font=50, col=PINK, bold=True),
            node("ProductLines", size=(700, 110), pos=(-280, 170), children=lines),
            panel("Screen", size=(520, 110), pos=(-280, 20), col="#eceff1", radius=14, raycast=False),
            label("Entry", "", size=(520, 110), pos=(-280, 20), font=64, col="#263238", bold=True),
            keypad("Till", GM, "clearbtn", "productsameCheck", pos=(330, -40)),
        ]),
    ])


GROCERIES = ["milk", "bread", "apple", "cheese", "tomato", "rice"]


def shopping_panel():
    items = []
    for i, name in enumerate(GROCERIES):
        items.append(panel(f"Item{i}", size=(150, 150), pos=(0, 250 - i * 170), col="#ffffff", radius=20,
                           sprite=name, children=[label("Tick", "✓", size=(120, 120), font=100, col=GREEN, bold=True,
                                                       active=False)]))
    return panel("ShoppingPanel", stretch=True, col="#fce4ec", active=False, children=[
        label("Title", "ONLINE STORE", anchor=(0.5, 1), size=(900, 110), pos=(0, -70), font=72, col=PINK, bold=True),
        panel("CoinBadge", anchor=(1, 1), size=(330, 100), pos=(-200, -70), col="#ffca28", radius=50, raycast=False),
        label("Coins", "500", anchor=(1, 1), size=(330, 100), pos=(-200, -70), font=52, col="#5d4037", bold=True),
        panel("ShoppingList", anchor=(0, 0.5), size=(220, 1050), pos=(160, -20), col="#ffffff", alpha=0.7, radius=30,
              children=items),
        node("Tiles", size=(1300, 800), pos=(150, -60), children=[]),
    ])


def canvas():
    return obj("Canvas", layer=5, comps=[comp("Canvas")], children=[
        hud(), controls(), dialogue_bar(), instruction_panel(), atm_panel(), calculator_panel(), shopping_panel(),
        pause_panel(),
    ])


# --- the level manager and its references ----------------------------------------------------

def level_manager():
    cv = "Canvas"
    markers = "TargetPoints"
    actors = [f"Characters/{c['name']}" for c in characters()["children"]]
    return obj(GM, comps=[
        comp("gamemanager",
             playObjects=["House", "Shop"],
             animCam="CutsceneCamera",
             TPS=["CameraRig", "Mother", "ShopMother"],
             levelpoints=["Mother", "ShopMother"],
             pasuepanel=f"{cv}/PausePanel",
             instructionpanel=f"{cv}/InstructionPanel",
             ins_text=f"{cv}/InstructionPanel/Card/ins_message",
             shoppingpanel=f"{cv}/ShoppingPanel",
             babytoys="House/BabyToys",
             characters=actors,
             requriedproduct=f"{cv}/ShoppingPanel/ShoppingList",
             controls=f"{cv}/Controls",
             coinstext=f"{cv}/ShoppingPanel/Coins",
             target_points=markers,
             puzzlegame=["HomeworkBoard1", "HomeworkBoard2"],
             timer_txt=f"{cv}/HUD/Timer",
             atmpanel=f"{cv}/ATMPanel",
             productlines=f"{cv}/CalculatorPanel/Till/ProductLines",
             productcalculatorpanel=f"{cv}/CalculatorPanel",
             productsText=[f"{cv}/CalculatorPanel/Till/ProductLines/Line{k}/Name" for k in range(4)],
             productrates=[f"{cv}/CalculatorPanel/Till/ProductLines/Line{k}/Price" for k in range(4)],
             atmtxt=f"{cv}/ATMPanel/Machine/Entry",
             atmcode=f"{cv}/ATMPanel/Machine/Code",
             producttxt=f"{cv}/CalculatorPanel/Till/Entry",
             marketpoint="Shop/MarketPoint",
             environments=["ShopSurroundings", "HouseSurroundings"]),
        comp("typingmanager",
             messagetext=f"{cv}/DialogueBar/Message",
             textbar=f"{cv}/DialogueBar",
             messagestring=MESSAGES),
    ])


# The dialogue's messages, by index (the step table decides which index each step shows).
MESSAGES = [
    "Let's go shopping! First walk to the ATM and take out some cash.",                       # 0: level 1, step 1
    "Take a shopping cart and fill it with groceries from the shelves.",                      # 1: level 3, step 2
    "Now take the groceries to the counter and pay for them.",                                # 2: step 3
    "The baby is playing on the floor. Pick her up and carry her to her bed.",                # 3: steps 4 and 6
    "Harry's room is a mess! Put every toy back where it belongs.",                           # 4: level 2, step 5
    "Time to feed the baby. Find the feeding bottle and bring it to her.",                    # 5: steps 15 (levels 4, 8)
    "It is morning. Go upstairs to Harry's room and wake him up.",                            # 6: level 5, step 7
    "Harry is still asleep. Gently wake him up.",                                             # 7: step 8
    "Harry is awake! Now bring him his breakfast.",                                           # 8: step 9
    "Go to the kitchen and cook breakfast for Harry.",                                        # 9: level 6, step 10
    "Harry can't find his school bag. Let's look for it together.",                           # 10: level 7, step 11
    "Harry: Mum, I've looked everywhere and my bag is gone!",                                 # 11: step 12 (talking)
    "Mum: Don't worry Harry, I'll find it. Wait here.",                                       # 12: step 13
    "Lunch time! Go to the kitchen and cook lunch for Harry.",                                # 13: level 9, step 14
    "Dad is home. Say hello to him.",                                                         # 14: unused
    "Well done! Now take the food to the dining table.",                                      # 15
    "Take the plate to the dining table so Harry can eat.",                                   # 16
    "Dad left his briefcase upstairs. Bring it to him.",                                      # 17
    "Put the newspaper on the living-room table for Dad.",                                    # 18
    "Great work! Just one more thing to do.",                                                 # 19
]


def scene():
    return [
        level_manager(),
        house(),
        shop(),
        *surroundings(),
        characters(),
        target_points(),
        player("Mother", (-20, 0, 66), (0, 180, 0), True),
        player("ShopMother", (-24, 0, 33), (0, 180, 0), False),
        camera_rig(),
        cutscene_camera(),
        obj("GuidanceArrow", comps=[comp("Arrow")], children=[
            shape("Shaft", (0, 0, 0), (0.12, 0.12, 0.6), "#ffb300", collider=False, emission=0.8),
            shape("Head", (0, 0, 0.4), (0.3, 0.12, 0.25), "#ff6f00", kind="Cone", rot=(90, 0, 0), collider=False,
                  emission=0.8),
        ]),
        obj("Sun", rot=(50, -30, 0), comps=[comp("Light", intensity=1.0)]),
        *homework_boards(),
        canvas(),
    ]


if __name__ == "__main__":
    import scene_kit
    scene_kit.COLLIDERS = "--no-colliders" not in sys.argv
    out = os.path.join(ROOT, "assets", "scenes", "main_game.json")
    write_scene(out, scene())
    print("wrote", out)
