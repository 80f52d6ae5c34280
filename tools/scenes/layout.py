"""Shared measures of the house and the shop."""

FLOOR_Y = 0.0
UPPER_Y = 3.6
WALL_H = 3.4
WALL_T = 0.2

WALL = "#f3e6cf"
WALL_UP = "#dfe9f3"
FLOOR = "#c89f73"
FLOOR_UP = "#b7c9a8"
WOOD = "#8d5a3b"
SHOP_FLOOR = "#d9d9d9"
SHOP_WALL = "#fff3e0"


def wall(name, x0, z0, x1, z1, y0=FLOOR_Y, h=WALL_H, col=WALL):
    """A straight wall from (x0, z0) to (x1, z1), axis-aligned."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx = abs(x1 - x0) or WALL_T
    sz = abs(z1 - z0) or WALL_T
    return shape(name, (cx, y0 + h / 2, cz), (sx, h, sz), col)


def slab(name, x0, z0, x1, z1, top, col, thick=0.2):
    return shape(name, ((x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2), (abs(x1 - x0), thick, abs(z1 - z0)), col)


def ramp(name, x0, x1, z0, z1, y0, y1, col):
    """A straight ramp rising along +z from (z0, y0) to (z1, y1), drawn as a tilted slab with steps on it."""
    import math
    run, rise = z1 - z0, y1 - y0
    length = math.hypot(run, rise)
    angle = math.degrees(math.atan2(rise, run))
    cx, cy, cz = (x0 + x1) / 2, (y0 + y1) / 2 - 0.1, (z0 + z1) / 2
    steps = []
    n = 12
    for i in range(n):
        t = (i + 0.5) / n
        steps.append(shape(f"Step{i}", (cx, y0 + rise * t - 0.05, z0 + run * t), (abs(x1 - x0), 0.12, run / n * 0.9),
                           WOOD, collider=False))
    return group(name, [shape("Ramp", (cx, cy, cz), (abs(x1 - x0), 0.2, length), "#a0785a", rot=(-angle, 0, 0)),
                        *steps])


