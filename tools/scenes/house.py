"""The house (two floors joined by a staircase ramp) and the shop, with their furniture."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (button, call, color, comp, group, label, node, obj, panel, shape)  # noqa: E402,F401
from layout import *  # noqa: E402,F401,F403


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


# --- the house ------------------------------------------------------------------------------

def house():
    ground = [
        slab("Floor", -36, 56, -12, 71, FLOOR_Y, FLOOR),
        # Outer walls; the front door opening is in the north wall at x -21..-18.6.
        wall("WallSouth", -36, 56, -12, 56),
        wall("WallWest", -36, 56, -36, 71),
        wall("WallEast", -12, 56, -12, 71),
        wall("WallNorthWest", -36, 71, -21, 71),
        wall("WallNorthEast", -18.6, 71, -12, 71),
        shape("DoorLintel", (-19.8, 2.9, 71), (2.4, 1.0, WALL_T), WALL),
        # Kitchen / living room divider with an opening.
        wall("WallKitchen", -26, 56, -26, 62),
        wall("WallKitchen2", -26, 65.5, -26, 66.5),
        # Furniture to bump into.
        shape("KitchenCounter", (-34.8, 0.45, 60), (1.2, 0.9, 6), "#e0e0e0"),
        shape("Stove", (-34.8, 0.47, 63.8), (1.2, 0.94, 1.2), "#424242"),
        shape("DiningTable", (-28.5, 0.38, 68.5), (2.2, 0.76, 1.4), WOOD),
        shape("DiningChair", (-26.9, 0.23, 68.6), (0.5, 0.46, 0.5), "#a1887f"),
        shape("Sofa", (-16, 0.4, 60), (1, 0.8, 3.2), "#5c6bc0"),
        shape("CoffeeTable", (-18.5, 0.25, 60), (1, 0.5, 1.6), WOOD),
        shape("Tv", (-12.4, 1.2, 60), (0.15, 0.9, 1.6), "#212121", emission=0.2),
    ]
    upper = [
        slab("UpperFloor", -36, 64, -14.2, 76, UPPER_Y, FLOOR_UP),
        slab("UpperFloorStairEdge", -14.2, 64, -12, 76, UPPER_Y, FLOOR_UP) if False else None,
        wall("UpperWallWest", -36, 64, -36, 76, UPPER_Y, col=WALL_UP),
        wall("UpperWallNorth", -36, 76, -12, 76, UPPER_Y, col=WALL_UP),
        wall("UpperWallEast", -12, 64, -12, 76, UPPER_Y, col=WALL_UP),
        # Child's room (x -26..-18, z 68..76) and study (x -30..-20, z 64..68) share the landing.
        wall("ChildRoomWest", -26, 68, -26, 76, UPPER_Y, col=WALL_UP),
        wall("ChildRoomSouthA", -26, 68, -23.5, 68, UPPER_Y, col=WALL_UP),
        wall("ChildRoomSouthB", -21.5, 68, -18, 68, UPPER_Y, col=WALL_UP),
        shape("ChildBed", (-22.2, UPPER_Y + 0.25, 73.0), (1.2, 0.5, 2.2), "#4fc3f7"),
        shape("HomeworkDesk", (-25.0, UPPER_Y + 0.38, 64.6), (0.8, 0.76, 1.4), WOOD),
        shape("FatherBed", (-32, UPPER_Y + 0.25, 72), (2, 0.5, 2.2), "#9575cd"),
        shape("BabyBed", (-30, UPPER_Y + 0.35, 66.5), (1.0, 0.7, 1.4), "#f8bbd0"),
        # A rail along the stair well so nobody walks off the landing.
        shape("Rail", (-14.2, UPPER_Y + 0.5, 70), (0.1, 1.0, 12), WOOD),
    ]
    stairs = ramp("Stairs", -14.0, -12.2, 56.4, 64.0, FLOOR_Y, UPPER_Y, WOOD)
    toys = group("BabyToys", [shape(f"Toy{i}", (-20 + i * 0.7, 0.15, 63 + (i % 2) * 0.6), (0.3, 0.3, 0.3),
                                    ["#ef5350", "#66bb6a", "#ffca28"][i % 3], collider=False) for i in range(3)],
                 active=False)
    wrong = group("wrongplaceobjects", [
        group(f"Object{i}", [shape("Marker", (-24 + i, UPPER_Y + 0.2, 70 + i * 0.8), (0.3, 0.3, 0.3), "#ffb300",
                                    collider=False, active=False)]) for i in range(4)])
    return group("House", [group("GroundFloor", ground), group("UpperStorey", upper), stairs, toys, wrong])


# --- the shop -------------------------------------------------------------------------------

def shop():
    parts = [
        slab("Floor", -34, 10, -14, 36, FLOOR_Y, SHOP_FLOOR),
        wall("WallSouth", -34, 10, -14, 10, col=SHOP_WALL),
        wall("WallWest", -34, 10, -34, 36, col=SHOP_WALL),
        wall("WallEast", -14, 10, -14, 36, col=SHOP_WALL),
        wall("WallNorthWest", -34, 36, -25, 36, col=SHOP_WALL),
        wall("WallNorthEast", -22, 36, -14, 36, col=SHOP_WALL),
        shape("Atm", (-27.4, 1.0, 23), (0.6, 2.0, 1.0), "#37474f", emission=0.1),
        shape("Counter", (-18, 0.5, 14), (3, 1, 1), "#8d6e63"),
        *[shape(f"Shelf{i}", (-30 + i * 4, 0.9, 28), (1, 1.8, 5), "#ffcc80") for i in range(4)],
        obj("MarketPoint", pos=(-24, 0, 20)),
    ]
    return group("Shop", parts)


def surroundings():
    return [
        group("ShopSurroundings", [shape("Street", (-24, -0.05, 23), (40, 0.1, 40), "#9e9e9e", collider=False)]),
        group("HouseSurroundings", [shape("Garden", (-24, -0.06, 66), (44, 0.1, 34), "#81c784", collider=False)]),
    ]


