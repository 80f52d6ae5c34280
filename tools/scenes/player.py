"""The two player characters, the follow-camera rig, the cut-scene camera and the guidance arrow."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (button, call, color, comp, group, label, node, obj, panel, shape)  # noqa: E402,F401
from layout import *  # noqa: E402,F401,F403
from props import props  # noqa: E402


def player(name, pos, rot, active):
    return obj(name, pos=pos, rot=rot, active=active, tag="Player", comps=[
        comp("vThirdPersonInput"),
        comp("vThirdPersonController"),
        comp("playercontroller"),
    ], children=[
        shape("Body", (0, 0.5, 0), (0.5, 1.0, 0.38), "#f06292", kind="Capsule", collider=False),
        shape("Head", (0, 1.45, 0), (0.32, 0.32, 0.32), "#ffe0bd", kind="Sphere", collider=False),
        shape("Hair", (0, 1.55, -0.03), (0.34, 0.2, 0.34), "#5d4037", kind="Sphere", collider=False),
        props(name),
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


