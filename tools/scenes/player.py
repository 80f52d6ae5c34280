"""The two player characters, the follow-camera rig, the cut-scene camera and the guidance arrow."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (button, call, color, comp, group, label, node, obj, panel, shape)  # noqa: E402,F401
from layout import *  # noqa: E402,F401,F403
import scene_kit  # noqa: E402
from props import props  # noqa: E402
from figures import look_of, parts  # noqa: E402


# The player's capsule: feet at the object's origin.
PLAYER_HEIGHT = 1.7
PLAYER_RADIUS = 0.28


def locomotion_controller():
    """The animation states of a player character: a locomotion blend by the controller's
    parameters, the air states, and the two poses the scene binds (pick-up, cooking)."""
    floats = ["InputHorizontal", "InputVertical", "InputMagnitude", "GroundDistance"]
    bools = ["IsStrafing", "IsSprinting", "babypick"]  # babypick: the carrying pose of the chores
    def to(state, *conditions, duration=0.15, exit_time=None, source="*"):
        t = {"from": source, "to": state, "duration": duration}
        if conditions:
            t["conditions"] = [{"parameter": p, "mode": m, "threshold": v} for p, m, v in conditions]
        if exit_time is not None:
            t["hasExitTime"] = True
            t["exitTime"] = exit_time
        return t
    return {
        "parameters": [{"name": n, "type": "Float"} for n in floats] +
                      [{"name": n, "type": "Bool"} for n in bools] +
                      [{"name": "IsGrounded", "type": "Bool", "default": True}],
        "defaultState": "Free Locomotion",
        "states": [
            {"name": "Free Locomotion", "loop": True, "blend": {"parameter": "InputMagnitude", "motions": [
                {"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 0.5},
                {"clip": "Run", "threshold": 1}, {"clip": "Sprint", "threshold": 1.5}]}},
            {"name": "Airborne", "loop": True},
            {"name": "Jump", "duration": 0.5},
            {"name": "JumpMove", "duration": 0.6},
            {"name": "pickbabyidle", "loop": True},
            {"name": "work", "loop": True},
        ],
        "transitions": [
            to("Airborne", ("IsGrounded", "IfNot", 0), source="Free Locomotion"),
            to("Airborne", exit_time=1, source="Jump"),
            to("Airborne", exit_time=1, source="JumpMove"),
            to("Free Locomotion", ("IsGrounded", "If", 0), duration=0.1, source="Airborne"),
            # A pose holds until she walks off.
            to("Free Locomotion", ("InputMagnitude", "Greater", 0.1), duration=0.2, source="pickbabyidle"),
            to("Free Locomotion", ("InputMagnitude", "Greater", 0.1), duration=0.2, source="work"),
        ],
    }


def player(name, pos, rot, active):
    return obj(name, pos=pos, rot=rot, active=active, tag="Player", comps=[
        comp("ThirdPersonInput"),
        comp("ThirdPersonController"),
        comp("playercontroller"),
        # The controller sets the body's x/z velocity every physics step and turns the object itself.
        comp("PhysicsBody", mass=60, freezeRotation=True) if scene_kit.COLLIDERS else None,
        comp("CapsuleCollider", center=[0, PLAYER_HEIGHT / 2, 0], radius=PLAYER_RADIUS,
             height=PLAYER_HEIGHT) if scene_kit.COLLIDERS else None,
        comp("Animator", controller=locomotion_controller()),
    ], children=[
        *_person(name),
        props(name),
    ])


def _person(name):
    """Her figure (figures.py). Child 0 "Body" holds the arms at her sides, the part the cart view
    hides (her hands are on the cart then); child 1 is the head."""
    p = parts(PLAYER_HEIGHT, look_of(name, "#f06292"))
    return [obj("Body", children=p["arms"]), p["head"], *p["torso"], *p["legs"], *p["neck"]]


def camera_rig():
    """TPS[0]: the follow camera moves its own object, which is the main camera. It stays a few
    steps back and looks down on her a little (the pitch never rises above yMinLimit), so her
    whole figure and the floor ahead are in view."""
    return obj("CameraRig", tag="MainCamera", pos=(-20, 1.4, 68.5), rot=(0, 180, 0), comps=[
        comp("Camera", fieldOfView=62, backgroundColor=SKY),
        comp("ThirdPersonCamera", target="Mother", defaultDistance=3.4, height=1.6, yMinLimit=14),
    ])


# A clear summer sky behind the open-topped house.
SKY = [0.53, 0.79, 0.98, 1]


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
        comp("Camera", fieldOfView=55, depth=1, backgroundColor=SKY),
        comp("Animation", clip="babybed", playAutomatically=False, clips=clips),
    ])
