"""The scripted actors and the numbered target markers."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (button, call, color, comp, group, label, node, obj, panel, shape)  # noqa: E402,F401
from layout import *  # noqa: E402,F401,F403
from zones import zone  # noqa: E402
from figures import look_of, parts, stride  # noqa: E402

U = UPPER_Y


# --- characters and markers -----------------------------------------------------------------

def figure(name, pos, rot=(0, 0, 0), body="#ef9a9a", height=1.7, active=True, comps=(), clips=(), sitting=False,
           base=0.0, drops=None):
    """A cartoon person (figures.py) in the outfit of `name`, or in `body` for strangers. Child 0
    "Body" (torso and arms) and child 1 "Head" breathe with the idle clips; legs and neck follow."""
    h = height
    drops = drops or {}
    p = parts(h, look_of(name, body), sitting=sitting, base=base)
    waist, head_y = p["waist"], p["head_y"]
    body_node = obj("Body", pos=(0, waist, 0), children=[_lowered(n, waist) for n in p["torso"] + p["arms"]])
    kids = [body_node, p["head"], *p["legs"], *p["neck"]]
    anim = None
    if clips:
        bob = 0.015 * h

        def curves(clip):
            # A clip in `drops` also lowers the whole figure: the chore places its object higher
            # than the scene does (Harry's waking, placed half a metre over his mattress).
            dy = drops.get(clip, 0.0)
            out = [{"path": "Body", "property": "position",
                    "keys": [[0, 0, waist + dy, 0], [0.5, 0, waist + bob + dy, 0], [1, 0, waist + dy, 0]]},
                   {"path": "Head", "property": "position",
                    "keys": [[0, 0, head_y + dy, 0], [0.5, 0, head_y + bob * 1.3 + dy, 0], [1, 0, head_y + dy, 0]]}]
            if dy:
                for k in kids[2:]:
                    x, y, z = k.get("position", [0, 0, 0])
                    out.append({"path": k["name"], "property": "position", "keys": [[0, x, y + dy, z], [1, x, y + dy, z]]})
            return out
        anim = comp("Animation", playAutomatically=False, clips=[
            {"name": c, "wrapMode": "Loop", "curves": curves(c)} for c in clips])
    return obj(name, pos=pos, rot=rot, active=active, comps=[anim, *comps, None if sitting else stride()],
               children=kids)


def _lowered(node, dy):
    """`node` moved down by `dy`: parts placed from the feet, hung under a parent at that height."""
    x, y, z = node.get("position", [0, 0, 0])
    node["position"] = [x, round(y - dy, 5), z]
    return node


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


# Harry sits up in bed: his object stands at the bed's foot-end height, the mattress is this far above.
IN_BED_LIFT = 0.42
# Where the waking step places him (above his scene place), so his "Waking" clip lowers him back.
WAKING_Y = 4.611

ACTOR_CLIPS = ["Idle", "Writing", "Waking", "Talking", "Standing Idle"]


def characters():
    """Actors 0 to 8, by index, all hidden until a level set-up or a chore shows them. The people who
    are simply there (the crawling toddler, the shopkeeper) stand outside the list, in household()."""
    baby_zone = zone("BabyZone", tag="baby", size=(1.4, 1.6, 1.4))
    figures_wanted = [
        # name, position, rotation, colour, height, extra children, extra components, active
        ("Baby", (-17.5, 0, 60.5), (0, 200, 0), "#fff59d", 0.7, [baby_zone], [], False),
        ("HarryInBed", (-22.247, 3.72, 72.682), (5.082, -192.059, -1.084), "#64b5f6", 1.2,
         [], [], False),
        # Dad home from work: when he is there, breakfast waits for his newspaper on the doormat.
        ("Father", (-18.5, 0, 57.9), (0, 0, 0), "#8d6e63", 1.8,
         [obj("newspaperontable", pos=(-1.3, 0.02, 12.5), children=[
             shape("Paper", (0, 0, 0), (0.4, 0.02, 0.3), "#eeeeee", collider=False),
             zone("newspaperpick")])], [], False),
        ("Harry", (-26.868, 0.321, 68.573), (0, 90, 0), "#42a5f5", 1.2, [], [], False),
        # She waits at the stove: the kitchen chores show her there without placing her (the talk
        # at the door and the ATM place her where they need her).
        ("Mother", (-33.75, 0, 61.9), (0, -90, 0), "#f06292", 1.65, [], [], False),
        None,  # 5: the baby lying in her cot, who is the bed's own child (main_game.py lists her)
        ("Grandma", (-16.5, 0, 60.0), (0, -90, 0), "#b0bec5", 1.6, [], [], False),
        ("Neighbour", (-19.8, 0, 72.5), (0, 180, 0), "#a5d6a7", 1.7, [], [], False),
        ("BabyInPlaypen", (-16.5, 0, 62.6), (0, -90, 0), "#fff176", 0.7, [], [], False),
    ]
    out = []
    for i, wanted in enumerate(figures_wanted):
        if wanted is None:
            continue
        name, pos, rot, col, h, kids, comps, active = wanted
        in_bed = name == "HarryInBed"
        a = figure(f"Actor{i}_{name}", pos, rot, body=col, height=h, active=active,
                   comps=[actor_animator(), *comps], clips=ACTOR_CLIPS, sitting=in_bed,
                   base=IN_BED_LIFT if in_bed else 0.0,
                   drops={"Waking": -round(WAKING_Y - pos[1], 4)} if in_bed else None)
        if in_bed:
            # The blanket is its first child: waking hides it.
            a["children"].insert(0, shape("Blanket", (0, IN_BED_LIFT + 0.1, 0.3), (0.95, 0.16, 1.0), "#1565c0",
                                          collider=False))
        a.setdefault("children", []).extend(kids)
        out.append(a)
    return group("Characters", out)


def household():
    """People who are just there: the toddler crawling about the living room, the shopkeeper."""
    waypoints = [obj(f"Waypoint{i}", pos=p) for i, p in enumerate(TODDLER_WAY)]
    toddler = figure("Toddler", (-22.5, 0, 60.5), body="#ffe082", height=0.8, comps=[
        comp("PathAgent", speed=0.7, angularSpeed=240, stoppingDistance=0.1),
        comp("babymovement", target=[f"Household/ToddlerWaypoints/Waypoint{i}" for i in range(len(TODDLER_WAY))])])
    keeper = figure("Shopkeeper", (-18, 0, 12.8), body="#4db6ac", height=1.75)
    return group("Household", [toddler, group("ToddlerWaypoints", waypoints), keeper])


# The toddler crawls about the living room between these.
TODDLER_WAY = [(-23.5, 0, 60.0), (-17.0, 0, 61.8), (-22.0, 0, 62.8), (-16.5, 0, 59.8)]


# Where each marker stands: the place its chain leads to next (zones.py puts each level's zones there).
MARKERS = [
    (-26.2, 0, 23.0),      # 0  the ATM
    (-21.0, 0, 32.0),      # 1  the shopping cart
    (-18.0, 0, 15.6),      # 2  the counter
    (-33.5, 0, 58.2),      # 3  the feeding bottle in the kitchen
    (-22.2, U, 70.9),      # 4  Harry's bed
    (-20.0, 0, 61.0),      # 5  (no chain shows it)
    (-33.5, 0, 62.6),      # 6  the stove: breakfast and lunch
    (-25.6, 0, 66.6),      # 7  the dining table
    (-22.0, 0, 69.6),      # 8  the shoe rack by the front door: the school bag
    (-16.6, U, 69.4),      # 9  Harry's desk: where the bag goes
    (-32.0, U, 71.6),      # 10 Dad's bed (no chain shows it)
    (-30.0, 0, 60.0),      # 11 (no chain shows it)
    (-28.0, 0, 68.6),      # 12 beside Harry's chair: lunch
    (-28.0, U, 71.6),      # 13 the baby's cot
    (-23.4, U, 65.6),      # 14 the homework desk
    (-34.3, U, 70.0),      # 15 the changing table: the diaper
    (-23.5, 0, 58.2),      # 16 the toy basket
    (-17.6, 0, 62.4),      # 17 the baby in the playpen
]


def target_points():
    kids = []
    for i, p in enumerate(MARKERS):
        kids.append(obj(f"Marker{i}", pos=p, active=False, children=[
            shape("Ring", (0, 0.03, 0), (1.1, 0.05, 1.1), "#ffd54f", kind="Cylinder", collider=False, emission=0.9),
            # Over her head when she stands on the ring, not in front of her body.
            shape("Beacon", (0, 2.2, 0), (0.25, 0.25, 0.25), "#ffca28", kind="Sphere", collider=False, emission=1.0),
        ]))
    return group("TargetPoints", kids)
