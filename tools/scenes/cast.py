"""The scripted actors and the numbered target markers."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (button, call, color, comp, group, label, node, obj, panel, shape)  # noqa: E402,F401
from layout import *  # noqa: E402,F401,F403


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


