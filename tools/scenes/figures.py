"""Cartoon people made of primitives: shoes, legs, torso, arms with hands, neck, and a head with
hair, two eye dots, rosy cheeks and a smile. Everything here is decoration: no colliders.

A figure stands with its feet at its origin and faces +z. `parts()` returns the pieces grouped
by what the callers hang them on, so each caller keeps the first children its code relies on.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import color, comp, obj  # noqa: E402

SKIN = "#ffd5b0"
EYES = "#3e2723"
CHEEKS = "#ff8a80"
MOUTH = "#c62828"


class Look:
    """What someone wears. `hair` is a colour or None (a baby's fluff); `hairdo` one of
    "short", "long", "bun", "tuft"; `skirt` puts a flared skirt over the legs."""

    def __init__(self, top, legs="#37474f", shoes="#4e342e", hair="#5d4037", hairdo="short", skirt=False,
                 skin=SKIN):
        self.top, self.legs, self.shoes, self.hair = top, legs, shoes, hair
        self.hairdo, self.skirt, self.skin = hairdo, skirt, skin


# Everyone the house and the shop know, by the name their object carries after "ActorN_".
LOOKS = {
    "Mother": Look("#f06292", legs="#3949ab", hair="#6d4c41", hairdo="long", skirt=True, shoes="#ad1457"),
    "ShopMother": Look("#f06292", legs="#3949ab", hair="#6d4c41", hairdo="long", skirt=True, shoes="#ad1457"),
    "Father": Look("#4fc3f7", legs="#455a64", hair="#3e2723", shoes="#212121"),
    "Harry": Look("#42a5f5", legs="#ef6c00", hair="#e65100", shoes="#f5f5f5"),
    "HarryInBed": Look("#64b5f6", legs="#90caf9", hair="#e65100", shoes="#90caf9"),
    "Grandma": Look("#b39ddb", legs="#7e57c2", hair="#eceff1", hairdo="bun", skirt=True, shoes="#5d4037"),
    "Neighbour": Look("#81c784", legs="#1e88e5", hair="#fbc02d", shoes="#6d4c41"),
    "Shopkeeper": Look("#26a69a", legs="#263238", hair="#212121", shoes="#212121"),
    "Toddler": Look("#ffca28", legs="#ffca28", hair="#8d6e63", hairdo="tuft", shoes="#ffffff"),
}


def look_of(name, top):
    """The outfit of `name` ("Actor3_Harry" reads as "Harry"); unknown people wear `top`."""
    short = name.split("_", 1)[1] if name.startswith("Actor") and "_" in name else name
    if short in LOOKS:
        return LOOKS[short]
    if short.startswith("Baby"):
        return Look(top, legs=top, shoes=top, hair="#a1887f", hairdo="tuft")
    return Look(top)


def part(name, pos, size, col, kind="Box", rot=None, shadow=False, children=()):
    """One visible piece; only the legs leave a contact shadow, so a figure gets one pair of soft
    spots at its feet instead of a disc floating under every limb."""
    mesh = comp("MeshRenderer", shape=kind, size=[round(float(s), 4) for s in size],
                color=color(col), castShadows=shadow or kind != "Capsule")
    return obj(name, pos=pos, rot=rot, comps=[mesh], children=children)


def proportions(h):
    """Grown-ups have small heads and long legs; children and babies ever bigger heads."""
    if h >= 1.5:
        return dict(head=0.19, legs=0.45, torso=0.31, width=0.24)
    if h >= 1.0:
        return dict(head=0.25, legs=0.40, torso=0.31, width=0.27)
    return dict(head=0.34, legs=0.28, torso=0.34, width=0.38)


def head(h, look, at):
    """The head group: the skin sphere is the group itself, so it can be hidden or moved as one."""
    d = proportions(h)["head"] * h
    r = d / 2
    kids = [
        part("EyeL", (-0.34 * r, 0.08 * r, 0.9 * r), (0.2 * r, 0.28 * r, 0.18 * r), EYES, "Sphere"),
        part("EyeR", (0.34 * r, 0.08 * r, 0.9 * r), (0.2 * r, 0.28 * r, 0.18 * r), EYES, "Sphere"),
        part("CheekL", (-0.55 * r, -0.3 * r, 0.76 * r), (0.28 * r, 0.18 * r, 0.14 * r), CHEEKS, "Sphere"),
        part("CheekR", (0.55 * r, -0.3 * r, 0.76 * r), (0.28 * r, 0.18 * r, 0.14 * r), CHEEKS, "Sphere"),
        part("Smile", (0, -0.42 * r, 0.88 * r), (0.4 * r, 0.1 * r, 0.14 * r), MOUTH, "Sphere"),
        part("Nose", (0, -0.1 * r, 0.98 * r), (0.18 * r, 0.18 * r, 0.14 * r), look.skin, "Sphere"),
    ]
    if look.hair:
        # A cap of hair over the crown and the back; the face stays clear below the fringe.
        kids.append(part("Hair", (0, 0.28 * r, -0.12 * r), (2.12 * r, 1.5 * r, 2.1 * r), look.hair, "Sphere"))
        if look.hairdo == "long":
            kids.append(part("HairBack", (0, -0.55 * r, -0.55 * r), (1.9 * r, 1.9 * r, 0.9 * r), look.hair, "Capsule"))
        elif look.hairdo == "bun":
            kids.append(part("Bun", (0, 0.85 * r, -0.55 * r), (0.9 * r, 0.9 * r, 0.9 * r), look.hair, "Sphere"))
        elif look.hairdo == "tuft":
            kids[-1] = part("Hair", (0, 0.9 * r, 0), (0.5 * r, 0.5 * r, 0.5 * r), look.hair, "Sphere")
    return obj("Head", pos=at, comps=[comp("MeshRenderer", shape="Sphere", size=[d, d, d], color=color(look.skin))],
               children=kids)


def stride(body="./Body/"):
    """The walk of a standing figure: its hips and, under `body`, its shoulders."""
    return comp("StrideSwing", hipL="./HipL", hipR="./HipR", shoulderL=body + "ShoulderL", shoulderR=body + "ShoulderR")


def parts(h, look, sitting=False, base=0.0):
    """The pieces of a person `h` tall, as a dict of lists (legs, torso, arms, neck) plus "head"
    and the local heights "waist" and "head_y" the idle bob moves around; `base` lifts them all
    (someone sat on a mattress above their object's origin)."""
    p = proportions(h)
    leg_len, torso_len, w = p["legs"] * h, p["torso"] * h, p["width"] * h
    head_d = p["head"] * h
    leg_w = w * 0.36
    hip = leg_len + base
    if sitting:
        # Sat up in bed: the legs stretch forward along the mattress.
        hip = leg_w / 2 + base
        legs = [part(f"Leg{s}", (x * w * 0.22, hip, leg_len / 2), (leg_w, leg_len, leg_w), look.legs, "Capsule",
                     rot=(90, 0, 0)) for s, x in (("L", -1), ("R", 1))]
    else:
        # Each leg hangs from a hip joint, so a walk can swing it from the top (StrideSwing).
        legs = []
        top = base + leg_len + 0.03 * h
        for s, x in (("L", -1), ("R", 1)):
            legs.append(obj(f"Hip{s}", pos=(x * w * 0.22, top, 0), children=[
                part(f"Leg{s}", (0, -leg_len / 2, 0), (leg_w, leg_len, leg_w), look.legs, "Capsule", shadow=True),
                part(f"Shoe{s}", (0, base + 0.025 * h - top, 0.03 * h), (leg_w * 1.15, 0.05 * h, leg_w * 1.7),
                     look.shoes, "Sphere")]))
    waist = hip + torso_len / 2
    torso = [part("Torso", (0, waist, 0), (w, torso_len * 1.12, w * 0.72), look.top, "Capsule")]
    if look.skirt and not sitting:
        torso.append(part("Skirt", (0, hip + 0.02 * h, 0), (w * 1.35, 0.2 * h, w * 1.1), look.legs, "Cone"))
    arm_len, arm_w = torso_len * 0.95, leg_w * 0.8
    arms = []
    for s, x in (("L", -1), ("R", 1)):
        hand = part("Hand", (0, -arm_len / 2, 0), (arm_w * 1.3, arm_w * 1.3, arm_w * 1.3), look.skin, "Sphere")
        shoulder = hip + torso_len - 0.01 * h
        arms.append(obj(f"Shoulder{s}", pos=(x * (w / 2 + arm_w * 0.45), shoulder, 0), children=[
            part(f"Arm{s}", (0, -arm_len / 2, 0), (arm_w, arm_len, arm_w), look.top, "Capsule", rot=(0, 0, x * 7),
                 children=[hand])]))
    neck_y = hip + torso_len + 0.01 * h
    neck = [part("Neck", (0, neck_y, 0), (w * 0.3, 0.06 * h, w * 0.3), look.skin, "Cylinder")]
    head_y = neck_y + head_d * 0.48
    return dict(legs=legs, torso=torso, arms=arms, neck=neck, head=head(h, look, (0, head_y, 0)),
                waist=waist, head_y=head_y)
