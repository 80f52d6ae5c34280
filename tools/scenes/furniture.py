"""Furniture built from primitives. Each piece keeps one box collider, the size and place the
routes were laid out around, and draws itself from decorative parts without colliders.

Parts are placed from the middle of the piece's footprint on the floor (y 0 is the floor under
it); `solid()` hangs them under the collider's centre.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import box_collider, obj, shape  # noqa: E402

WOOD = "#a0693f"
WOOD_DARK = "#6d4428"
WOOD_LIGHT = "#d9a66e"
METAL = "#b0bec5"
DARK = "#37474f"


def deco(name, pos, size, col, kind="Box", rot=None, emission=0.0, children=()):
    return shape(name, pos, size, col, kind=kind, rot=rot, collider=False, emission=emission, children=children)


def solid(name, center, size, parts):
    """A piece of furniture: the collider of `size` around `center`, drawn by `parts`."""
    half = size[1] / 2
    kids = []
    for p in parts:
        x, y, z = p.get("position", [0, 0, 0])
        p["position"] = [x, round(y - half, 5), z]
        kids.append(p)
    return obj(name, pos=center, comps=[box_collider(size)], children=kids)


def legs(sx, sz, h, col=WOOD_DARK, t=0.07, inset=0.06):
    """Four square legs under a top of sx by sz, `h` tall."""
    x, z = sx / 2 - inset - t / 2, sz / 2 - inset - t / 2
    return [deco(f"Leg{i}", (dx * x, h / 2, dz * z), (t, h, t), col)
            for i, (dx, dz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]


def table(name, center, size, top=WOOD, leg=WOOD_DARK, extra=()):
    sx, sy, sz = size
    return solid(name, center, size, [
        deco("Top", (0, sy - 0.03, 0), (sx, 0.06, sz), top), *legs(sx, sz, sy - 0.06, leg), *extra])


def chair(name, center, size, facing=1, col=WOOD_LIGHT, seat_top=None):
    """A chair whose sitter faces +x (facing 1) or -x (-1); the back rises on the other side."""
    sx, sy, sz = size
    seat = seat_top if seat_top is not None else sy
    bx = -facing * (sx / 2 - 0.04)
    return solid(name, center, size, [
        deco("Seat", (0, seat - 0.03, 0), (sx, 0.06, sz), col), *legs(sx, sz, seat - 0.06, WOOD_DARK, t=0.05, inset=0.03),
        deco("Back", (bx, seat + 0.3, 0), (0.05, 0.55, sz), col),
        deco("Cushion", (0, seat + 0.02, 0), (sx * 0.85, 0.04, sz * 0.85), "#ef9a9a")])


def sofa(name, center, size, col="#5c6bc0", cushion="#7986cb", back_side=-1):
    """A sofa facing away from its back (back_side -1: the back along -z, she sits facing +z)."""
    sx, sy, sz = size
    bz = back_side * (sz / 2 - 0.12)
    arm = 0.22
    return solid(name, center, size, [
        deco("Base", (0, 0.22, 0), (sx, 0.3, sz), col),
        deco("BackRest", (0, 0.5, bz), (sx, 0.75, 0.24), col),
        deco("ArmL", (-(sx / 2 - arm / 2), 0.36, 0), (arm, 0.4, sz), col),
        deco("ArmR", (sx / 2 - arm / 2, 0.36, 0), (arm, 0.4, sz), col),
        *[deco(f"Cushion{i}", ((i - 1) * (sx - 2 * arm) / 3, 0.42, -bz * 0.15), ((sx - 2 * arm) / 3 - 0.04, 0.12, sz - 0.3),
               cushion) for i in range(3)],
        deco("Pillow", (-(sx / 2 - 0.5), 0.6, bz * 0.55), (0.4, 0.35, 0.14), "#ffca28", rot=(0, 0, 12)),
        *[deco(f"Foot{i}", (dx * (sx / 2 - 0.1), 0.035, dz * (sz / 2 - 0.1)), (0.08, 0.07, 0.08), WOOD_DARK)
          for i, (dx, dz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])],
    ])


def bed(name, center, size, blanket="#4fc3f7", frame=WOOD, head_side=1, pillow="#ffffff"):
    """A bed with its headboard at +z (head_side 1) or -z (-1): frame, mattress, pillow, blanket."""
    sx, sy, sz = size
    hz = head_side * (sz / 2 - 0.05)
    return solid(name, center, size, [
        deco("Frame", (0, 0.15, 0), (sx, 0.22, sz), frame),
        deco("Mattress", (0, sy - 0.12, 0), (sx - 0.08, 0.2, sz - 0.12), "#fafafa"),
        deco("Headboard", (0, 0.5, hz), (sx + 0.06, 1.0, 0.08), frame),
        deco("Footboard", (0, 0.3, -hz), (sx + 0.06, 0.6, 0.06), frame),
        deco("Pillow", (0, sy + 0.03, hz - head_side * 0.32), (sx * 0.7, 0.14, 0.4), pillow, kind="Capsule",
             rot=(0, 0, 90)),
        deco("Blanket", (0, sy - 0.0, -head_side * sz * 0.12), (sx + 0.04, 0.08, sz * 0.66), blanket),
        deco("BlanketFold", (0, sy + 0.02, head_side * sz * 0.2), (sx + 0.04, 0.06, 0.16), "#ffffff"),
    ])


def counter(name, center, size, front=1, body="#fff8e1", top="#5d4037"):
    """Kitchen cupboards facing +x (front 1) or -x: doors, handles, a worktop, a sink."""
    sx, sy, sz = size
    fx = front * sx / 2
    doors = []
    n = max(1, round(sz / 0.6))
    for i in range(n):
        z = -sz / 2 + (i + 0.5) * sz / n
        doors.append(deco(f"Door{i}", (fx + front * 0.01, sy * 0.45, z), (0.02, sy * 0.75, sz / n - 0.05), "#ffe0b2"))
        doors.append(deco(f"Handle{i}", (fx + front * 0.03, sy * 0.7, z + 0.18), (0.03, 0.14, 0.03), METAL))
    return solid(name, center, size, [
        deco("Cupboards", (0, (sy - 0.04) / 2, 0), (sx, sy - 0.04, sz), body), *doors,
        deco("Worktop", (front * 0.02, sy - 0.02, 0), (sx + 0.04, 0.04, sz + 0.02), top),
        deco("Sink", (0, sy, sz * 0.25), (sx * 0.5, 0.02, 0.6), METAL),
        deco("Tap", (-front * sx * 0.3, sy + 0.15, sz * 0.25), (0.04, 0.3, 0.04), METAL, kind="Cylinder"),
        deco("Spout", (-front * sx * 0.22, sy + 0.3, sz * 0.25), (0.18, 0.04, 0.04), METAL),
        deco("Kettle", (0, sy + 0.12, -sz * 0.35), (0.22, 0.24, 0.22), "#e53935", kind="Cylinder"),
    ])


def stove(name, center, size, front=1):
    sx, sy, sz = size
    fx = front * sx / 2
    hobs = [deco(f"Hob{i}", (dx * sx * 0.22, sy + 0.005, dz * sz * 0.22), (0.26, 0.02, 0.26), "#212121", kind="Cylinder",
                 children=[deco("Glow", (0, 0.01, 0), (0.16, 0.01, 0.16), "#ff7043", kind="Cylinder", emission=0.6)])
            for i, (dx, dz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    knobs = [deco(f"Knob{i}", (fx + front * 0.03, sy - 0.08, (i - 1.5) * 0.2), (0.04, 0.06, 0.06), "#212121")
             for i in range(4)]
    return solid(name, center, size, [
        deco("Body", (0, sy / 2, 0), (sx, sy, sz), "#eceff1"),
        deco("HobTop", (0, sy - 0.01, 0), (sx - 0.04, 0.02, sz - 0.04), "#424242"), *hobs, *knobs,
        deco("OvenDoor", (fx + front * 0.01, sy * 0.42, 0), (0.02, sy * 0.55, sz * 0.8), "#546e7a"),
        deco("OvenWindow", (fx + front * 0.02, sy * 0.44, 0), (0.02, sy * 0.3, sz * 0.55), "#263238", emission=0.1),
        deco("Pan", (front * 0.1, sy + 0.06, -sz * 0.22), (0.3, 0.08, 0.3), "#455a64", kind="Cylinder"),
        deco("Hood", (-front * 0.2, 2.1, 0), (sx * 0.6, 0.3, sz), "#cfd8dc"),
    ])


def fridge(name, center, size, front=1, col="#e3f2fd"):
    sx, sy, sz = size
    fx = front * sx / 2
    return solid(name, center, size, [
        deco("Body", (0, sy / 2, 0), (sx, sy, sz), col),
        deco("Gap", (fx + front * 0.005, sy * 0.62, 0), (0.01, 0.02, sz - 0.04), "#90a4ae"),
        deco("HandleTop", (fx + front * 0.04, sy * 0.78, sz * 0.38), (0.04, 0.3, 0.04), METAL),
        deco("HandleBottom", (fx + front * 0.04, sy * 0.45, sz * 0.38), (0.04, 0.3, 0.04), METAL),
        deco("Magnet", (fx + front * 0.01, sy * 0.85, -sz * 0.2), (0.02, 0.12, 0.12), "#ff7043", kind="Cylinder",
             rot=(0, 0, 90)),
        deco("Drawing", (fx + front * 0.01, sy * 0.4, -sz * 0.1), (0.01, 0.3, 0.24), "#fff59d"),
    ])


def cabinet(name, center, size, col=WOOD, knobs=2, front=1):
    """A chest of drawers or a low cupboard with its front to +z (front 1) or -z."""
    sx, sy, sz = size
    fz = front * sz / 2
    kids = [deco("Body", (0, sy / 2, 0), (sx, sy, sz), col)]
    for i in range(knobs):
        y = sy * (i + 0.5) / knobs
        kids.append(deco(f"Drawer{i}", (0, y, fz + front * 0.01), (sx - 0.08, sy / knobs - 0.05, 0.02), WOOD_LIGHT))
        kids.append(deco(f"Knob{i}", (0, y, fz + front * 0.03), (0.06, 0.06, 0.04), "#ffd54f", kind="Sphere"))
    return solid(name, center, size, kids)


def tv_stand(name, center, size):
    """A low cabinet with a flat television on it, its screen towards the sofa (-z)."""
    sx, sy, sz = size
    return solid(name, center, size, [
        deco("Cabinet", (0, 0.25, 0), (sx, 0.5, sz), WOOD_LIGHT),
        deco("Shelf", (0, 0.25, -sz / 2 - 0.005), (sx - 0.1, 0.04, 0.01), WOOD_DARK),
        deco("Foot", (0, 0.53, 0.05), (0.4, 0.06, 0.2), "#263238"),
        deco("Tv", (0, 0.9, 0.05), (1.2, 0.7, 0.06), "#546e7a", children=[
            deco("Screen", (0, 0, -0.035), (1.1, 0.6, 0.01), "#4fc3f7", emission=0.7),
            deco("Hill", (0, -0.16, -0.042), (1.1, 0.26, 0.01), "#81c784", emission=0.6),
            deco("Sun", (0.34, 0.14, -0.045), (0.15, 0.15, 0.01), "#fff176", kind="Sphere", emission=0.8)]),
        deco("Speaker", (-0.7, 0.58, 0), (0.16, 0.16, 0.16), "#37474f", kind="Sphere"),
    ])


def banister(name, center, size, col=WOOD, spacing=0.7):
    """The landing's railing: a handrail on balusters, the collider the full height of it."""
    sx, sy, sz = size
    n = int(sx / spacing)
    return solid(name, center, size, [
        deco("Handrail", (0, sy - 0.04, 0), (sx, 0.08, 0.12), col),
        deco("BottomRail", (0, 0.06, 0), (sx, 0.06, 0.08), col),
        *[deco(f"Baluster{i}", (-sx / 2 + (i + 0.5) * sx / n, sy / 2, 0), (0.05, sy - 0.1, 0.05), "#fff8e1")
          for i in range(n)],
    ])


def crib(name, center, size):
    """The baby's cot: pale legs and bars round a mattress at the top of its collider."""
    sx, sy, sz = size
    bars = []
    for i in range(7):
        z = -sz / 2 + (i + 0.5) * sz / 7
        bars += [deco(f"BarL{i}", (-sx / 2 + 0.03, sy + 0.18, z), (0.03, 0.36, 0.03), "#ffffff"),
                 deco(f"BarR{i}", (sx / 2 - 0.03, sy + 0.18, z), (0.03, 0.36, 0.03), "#ffffff")]
    return solid(name, center, size, [
        deco("Base", (0, sy * 0.6, 0), (sx, sy * 0.8, sz), "#f8bbd0"),
        deco("Mattress", (0, sy - 0.02, 0), (sx - 0.08, 0.06, sz - 0.08), "#ffffff"),
        *legs(sx, sz, sy * 0.2, "#f8bbd0", t=0.08, inset=0.0),
        deco("RailL", (-sx / 2 + 0.03, sy + 0.37, 0), (0.05, 0.04, sz), "#f48fb1"),
        deco("RailR", (sx / 2 - 0.03, sy + 0.37, 0), (0.05, 0.04, sz), "#f48fb1"),
        deco("EndA", (0, sy + 0.2, -sz / 2 + 0.03), (sx, 0.4, 0.05), "#f48fb1"),
        deco("EndB", (0, sy + 0.2, sz / 2 - 0.03), (sx, 0.4, 0.05), "#f48fb1"),
        *bars,
        deco("Mobile", (0, sy + 0.9, 0), (0.02, 0.5, 0.02), "#ffffff", kind="Cylinder", children=[
            deco(f"Star{i}", (0.15 * (i - 1), -0.28, 0.05 * (i % 2)), (0.09, 0.09, 0.09), c, kind="Sphere", emission=0.3)
            for i, c in enumerate(["#ffd54f", "#4fc3f7", "#f06292"])]),
    ])


def desk_things(top, side):
    """Books and a pencil pot on a desk top `top` high, shifted along z by `side`."""
    return [
        deco("Books", (0.1, top + 0.05, side - 0.2), (0.3, 0.1, 0.22), "#e53935"),
        deco("Books2", (0.1, top + 0.13, side - 0.2), (0.26, 0.06, 0.2), "#1e88e5"),
        deco("Pencils", (-0.2, top + 0.08, side + 0.2), (0.08, 0.16, 0.08), "#ffca28", kind="Cylinder"),
        deco("Paper", (0.05, top + 0.005, side + 0.1), (0.3, 0.01, 0.22), "#ffffff"),
    ]
