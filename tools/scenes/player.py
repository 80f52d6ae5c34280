"""The two player characters, the follow-camera rig, the cut-scene camera and the guidance arrow."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (button, call, color, comp, group, label, node, obj, panel, shape)  # noqa: E402,F401
from layout import *  # noqa: E402,F401,F403
import scene_kit  # noqa: E402
from props import props  # noqa: E402
from figures import look_of, parts, stride  # noqa: E402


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
        stride(),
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
    steps back and looks down on her (the pitch never rises above yMinLimit), so her whole figure
    and the floor ahead are in view; low and steep enough that indoors the top of the picture
    shows the far wall, not the underside of the floor above. Its near plane sits close, so the
    ball the camera keeps free of walls fits between her and a wall she walks along."""
    return obj("CameraRig", tag="MainCamera", pos=(-20, 1.4, 68.5), rot=(0, 180, 0), comps=[
        comp("Camera", fieldOfView=62, nearClipPlane=0.08, farClipPlane=400, backgroundColor=SKY),
        comp("ThirdPersonCamera", target="Mother", defaultDistance=3.3, height=1.35, yMinLimit=26),
    ])


# A clear summer sky behind the open-topped house.
SKY = [0.53, 0.79, 0.98, 1]


def look_at(eye, at):
    """The Euler rotation (pitch down positive, yaw from +z towards +x) of a camera at `eye`
    looking at `at`."""
    dx, dy, dz = (a - e for a, e in zip(at, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (round(pitch, 2), round(yaw, 2), 0)


# Who each clip is about, and where the camera drifts while it watches them: (start, end, subject).
# The subject is the place of the person doing the chore, about chest high.
CUTSCENES = {
    # Level 4: the mother lays the baby in the cot in the parents' room.
    "babybed": ((-30.6, 5.5, 68.5), (-30.0, 5.4, 68.4), (-28.3, 4.2, 70.4)),
    # Level 5: Harry wakes and sits up in bed, his mother beside it.
    "bedkid": ((-19.6, 5.5, 68.6), (-20.2, 5.4, 68.5), (-22.2, 4.4, 72.4)),
    "fatherbed": ((-29.6, 5.5, 68.6), (-30.2, 5.4, 68.5), (-32.0, 4.3, 73.3)),
    # Breakfast, lunch and the feeding bottle: the mother at the stove (actor 4 waits there).
    "kitchenfood": ((-31.0, 2.2, 64.6), (-31.3, 2.0, 64.0), (-33.8, 1.1, 61.8)),
    "diaper": ((-33.0, 5.5, 68.6), (-33.2, 5.3, 68.7), (-35.0, 4.2, 70.0)),
    "camerababy": ((-33.0, 5.5, 68.6), (-33.6, 5.2, 68.8), (-35.2, 4.1, 70.0)),
}


def cutscene_camera():
    def move(name, start, end, subject, seconds=4.0):
        return {"name": name, "wrapMode": "ClampForever", "curves": [
            {"path": "", "property": "position", "keys": [[0, *start], [seconds, *end]]},
            {"path": "", "property": "rotation", "keys": [[0, *look_at(start, subject)],
                                                          [seconds, *look_at(end, subject)]]}]}
    def pan(name, start, end, seconds=4.0):
        return {"name": name, "wrapMode": "ClampForever", "curves": [
            {"path": "", "property": "position", "keys": [[0, *start[0]], [seconds, *end[0]]]},
            {"path": "", "property": "rotation", "keys": [[0, *start[1]], [seconds, *end[1]]]}]}
    lengths = {"fatherbed": 3.0}
    clips = [move(name, *spots, seconds=lengths.get(name, 4.0)) for name, spots in CUTSCENES.items()]
    # The talk at the front door and the two shop clips: set by hand, camera angles included.
    clips += [
        pan("Ondoor", ((-21.5, 1.8, 66), (10, 30, 0)), ((-20.5, 1.7, 66.5), (8, 10, 0))),
        pan("atm", ((-24, 1.9, 21), (15, -60, 0)), ((-24.5, 1.8, 22), (15, -80, 0)), 5.0),
        pan("counter", ((-20, 2.2, 17), (20, 160, 0)), ((-19, 2.0, 16.5), (20, 180, 0)), 2.0),
    ]
    return obj("CutsceneCamera", active=False, comps=[
        comp("Camera", fieldOfView=55, depth=1, backgroundColor=SKY),
        comp("Animation", clip="babybed", playAutomatically=False, clips=clips),
    ])
