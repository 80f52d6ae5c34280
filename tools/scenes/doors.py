"""The three doors: a zone named "door1" to "door3" around the doorway, its child 0 the hinge
carrying the open flag and the "door" swing. The leaf has no collider: a closed door shows the
door button to whoever walks up, and never traps the player on the wrong side of it."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import box_collider, comp, obj, shape  # noqa: E402

SWING = {"name": "door", "wrapMode": "ClampForever",
         "curves": [{"path": "", "property": "rotation", "keys": [[0, 0, 0, 0], [1.0, 0, -100, 0]]}]}


def door(name, pos, width=1.8, rot=(0, 0, 0), col="#6d4c41"):
    hinge = obj("Hinge", pos=(-width / 2, 0, 0), comps=[
        comp("door"),
        comp("Animation", clip="door", playAutomatically=False, clips=[SWING]),
    ], children=[shape("Leaf", (width / 2, 1.05, 0), (width, 2.1, 0.06), col, collider=False)])
    return obj(name, pos=pos, rot=rot, comps=[box_collider((width + 0.6, 2.2, 2.6), center=(0, 1.1, 0), trigger=True)],
               children=[hinge])


def doors(upper_y):
    return [
        door("door1", (-19.8, 0, 71.0), width=2.2),
        door("door2", (-22.0, upper_y, 68.0)),
        door("door3", (-31.0, upper_y, 68.0)),
    ]
