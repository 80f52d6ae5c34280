"""Things that make rooms homely and that nobody bumps into: rugs, windows, pictures, plants,
lamps, room lights. None has a collider, so none changes a route or the navigation mesh."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, group, obj  # noqa: E402
from furniture import deco  # noqa: E402

GLASS = "#b3e5fc"
FRAME = "#fafafa"


def rug(name, center, size, col, border, round_=False):
    x, y, z = center
    if round_:
        return deco(name, (x, y + 0.012, z), (size[0], 0.02, size[1]), border, kind="Cylinder", children=[
            deco("Inner", (0, 0.006, 0), (size[0] * 0.75, 0.02, size[1] * 0.75), col, kind="Cylinder")])
    return deco(name, (x, y + 0.01, z), (size[0], 0.02, size[1]), border, children=[
        deco("Inner", (0, 0.006, 0), (size[0] - 0.3, 0.02, size[1] - 0.3), col)])


def window(name, center, width, height, facing):
    """A window on a wall's inner face: `facing` is the room side, "+x", "-x", "+z" or "-z".
    The pane glows a pale sky blue, so it reads as daylight from any angle."""
    axis, sign = facing[1], 1 if facing[0] == "+" else -1
    along = (width, height, 0.04) if axis == "z" else (0.04, height, width)
    bar = (width, 0.06, 0.06) if axis == "z" else (0.06, 0.06, width)
    mullion = (0.06, height, 0.06)
    sill = (width + 0.2, 0.06, 0.18) if axis == "z" else (0.18, 0.06, width + 0.2)
    out = (0, 0, sign * 0.04) if axis == "z" else (sign * 0.04, 0, 0)
    sill_out = (0, -height / 2, sign * 0.1) if axis == "z" else (sign * 0.1, -height / 2, 0)
    return group(name, [
        deco("Frame", center, tuple(a + 0.14 if a > 0.05 else 0.03 for a in along), FRAME),
        deco("Pane", tuple(c + o for c, o in zip(center, out)), along, GLASS, emission=0.75),
        deco("Bar", tuple(c + o * 1.5 for c, o in zip(center, out)), bar, FRAME),
        deco("Mullion", tuple(c + o * 1.5 for c, o in zip(center, out)), mullion, FRAME),
        deco("Sill", tuple(c + o for c, o in zip(center, sill_out)), sill, FRAME),
    ])


def picture(name, center, size, facing, col, accent):
    """A framed picture: a frame, a canvas and a sun-and-hill motif in `col` and `accent`."""
    axis, sign = facing[1], 1 if facing[0] == "+" else -1
    w, h = size

    def flat(a, b, d):
        return (a, b, d) if axis == "z" else (d, b, a)

    def off(u, v, d):
        return (u, v, sign * d) if axis == "z" else (sign * d, v, u)

    return group(name, [
        deco("Frame", center, flat(w, h, 0.04), "#8d6e63"),
        deco("Canvas", tuple(c + o for c, o in zip(center, off(0, 0, 0.025))), flat(w - 0.1, h - 0.1, 0.02), col),
        deco("Hill", tuple(c + o for c, o in zip(center, off(0, -h * 0.25, 0.035))), flat(w - 0.12, h * 0.35, 0.02),
             accent),
        deco("Sun", tuple(c + o for c, o in zip(center, off(w * 0.22, h * 0.18, 0.04))),
             flat(h * 0.22, h * 0.22, 0.02), "#ffd54f", kind="Sphere"),
    ])


def plant(name, pos, scale=1.0, pot="#e07a5f", leaves="#66bb6a"):
    x, y, z = pos
    s = scale
    return group(name, [
        deco("Pot", (x, y + 0.2 * s, z), (0.36 * s, 0.4 * s, 0.36 * s), pot, kind="Cylinder"),
        deco("Soil", (x, y + 0.4 * s, z), (0.3 * s, 0.02, 0.3 * s), "#5d4037", kind="Cylinder"),
        deco("Leaves", (x, y + 0.75 * s, z), (0.6 * s, 0.7 * s, 0.6 * s), leaves, kind="Sphere"),
        deco("LeavesTop", (x + 0.08 * s, y + 1.05 * s, z - 0.05 * s), (0.4 * s, 0.45 * s, 0.4 * s), "#81c784",
             kind="Sphere"),
    ])


def floor_lamp(name, pos, shade="#fff3c4"):
    x, y, z = pos
    return group(name, [
        deco("Base", (x, y + 0.02, z), (0.34, 0.04, 0.34), "#5d4037", kind="Cylinder"),
        deco("Pole", (x, y + 0.8, z), (0.04, 1.55, 0.04), "#5d4037", kind="Cylinder"),
        deco("Shade", (x, y + 1.62, z), (0.5, 0.4, 0.5), shade, kind="Cone", emission=0.55),
    ])


def table_lamp(name, pos, shade="#ffe082"):
    x, y, z = pos
    return group(name, [
        deco("Base", (x, y + 0.12, z), (0.12, 0.24, 0.12), "#8d6e63", kind="Cylinder"),
        deco("Shade", (x, y + 0.33, z), (0.3, 0.22, 0.3), shade, kind="Cone", emission=0.55),
    ])


def room_light(name, pos, intensity=0.45, rng=9.0, col=(1.0, 0.86, 0.68)):
    """A warm point light hung under the ceiling of a room."""
    return obj(name, pos=pos, comps=[comp("Light", lightType="Point", color=list(col), intensity=intensity, range=rng)])
