#!/usr/bin/env python3
"""Writes main_game.json with an eleventh level made of data alone: the main game as the scene
generator builds it, plus level 11's set-up row, its zones, its dialogue message, the button's
words for its two actions and its chore rows. No code knows the level; the step runner plays it.

Level 11: water the plant. The dialogue says so; the watering can waits at marker 5 in the hall;
carried to the plant by the stairs (marker 11), it waters it and the level is complete.

    python3 tests/scenes/eleventh_level.py --out-dir DIR   (KEL_SCENEWRITER names the scene writer)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "scenes"))
import main_game  # noqa: E402
from cast import MARKERS  # noqa: E402
from scene_kit import obj, write_scene  # noqa: E402
from zones import zone  # noqa: E402

LEVEL = 11
CAN, PLANT = 5, 11  # markers no chain of the ten levels shows
MESSAGE = "The plant by the stairs is thirsty. Fetch the watering can from the hall."
FIRST_STEP = 21


def find(roots, path):
    names = path.split("/")
    level = roots
    for name in names:
        node = next(o for o in level if o["name"] == name)
        level = node.get("children", [])
    return node


def component(node, type_name):
    return next(c for c in node["components"] if c["type"] == type_name)


def marker(n):
    return f"TargetPoints/Marker{n}"


def add_level(roots):
    gm_object = find(roots, main_game.GM)
    manager = component(gm_object, "gamemanager")
    manager["levelsetups"].append(dict(instruction="Water the plant", show=[marker(CAN)], arrow=marker(CAN),
                                       firstStep=FIRST_STEP, zones=f"Zones/Level{LEVEL}", firstRunLimit=120))

    dialogue = component(gm_object, "typingmanager")
    dialogue["messagestring"].append(MESSAGE)
    dialogue["stepmessages"].append(len(dialogue["messagestring"]) - 1)
    assert len(dialogue["stepmessages"]) == FIRST_STEP + 1

    find(roots, "Zones")["children"].append(obj(f"Level{LEVEL}", active=False, children=[
        obj(f"Marker{CAN}", pos=MARKERS[CAN], children=[zone("watering can")]),
        obj(f"Marker{PLANT}", pos=MARKERS[PLANT], active=False, children=[zone("thirsty plant")]),
    ]))

    words = component(find(roots, "Canvas/PlayButtons/babypickbtn"), "ActionWords")["words"]
    words += [{"action": "take can", "word": "TAKE CAN"}, {"action": "water plant", "word": "WATER PLANT"}]

    component(gm_object, "choresteps")["steps"] += [
        dict(on="instruction ok", level=LEVEL, dialogue=True),
        dict(on="zone", zone="watering can", offer="take can"),
        dict(on="zone", zone="thirsty plant", offer="water plant"),
        dict(on="action", action="take can", hideButton=True, forget=True, hideMarkers=[CAN], useUp=[CAN],
             showMarkers=[PLANT], pose="carrying", arrow=marker(PLANT), sound="pickup"),
        dict(on="action", action="water plant", hideButton=True, hideMarkers=[PLANT], pose="free",
             sound="pickup", complete="player"),
    ]
    return roots


if __name__ == "__main__":
    out_dir = sys.argv[sys.argv.index("--out-dir") + 1] if "--out-dir" in sys.argv else "."
    os.makedirs(out_dir, exist_ok=True)
    out = os.path.join(out_dir, "main_game.json")
    write_scene(out, add_level(main_game.scene()))
    print("wrote", out)
