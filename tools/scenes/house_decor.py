"""The house's decorations, room by room: windows, pictures, rugs, plants, lamps, shelves and the
warm room lights. Nothing here has a collider (decor.py), so routes stay as the layout made them.
Coordinates follow house.py: walls are 0.2 thick, so an inner face sits 0.1 off the wall's line."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import group  # noqa: E402
from layout import UPPER_Y  # noqa: E402
from decor import floor_lamp, picture, plant, room_light, rug, table_lamp, window  # noqa: E402
from furniture import WOOD, WOOD_DARK, deco  # noqa: E402

U = UPPER_Y


def kitchen_tiles(x0, x1, z0, z1, y, every=0.75):
    """Cream floor tiles with grout lines over the boards of the kitchen corner."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    lines = [deco(f"GroutX{i}", (x0 + i * every, y + 0.012, cz), (0.03, 0.004, z1 - z0), "#cfc3a8")
             for i in range(1, int((x1 - x0) / every))]
    lines += [deco(f"GroutZ{i}", (cx, y + 0.012, z0 + i * every), (x1 - x0, 0.004, 0.03), "#cfc3a8")
              for i in range(1, int((z1 - z0) / every))]
    return group("KitchenTiles", [deco("Tiles", (cx, y + 0.006, cz), (x1 - x0, 0.008, z1 - z0), "#f6efe0"), *lines])


def wall_cupboards(name, x, y, z, length):
    doors = [deco(f"Door{i}", (x + 0.26, y, z - length / 2 + (i + 0.5) * length / 4), (0.02, 0.62, length / 4 - 0.05),
                  "#ffe0b2") for i in range(4)]
    return group(name, [deco("Body", (x, y, z), (0.5, 0.7, length), "#fff8e1"), *doors])


def bookshelf(name, center, width, facing_z, books=6):
    """A low bookcase against a north or south wall, spines towards the room."""
    x, y, z = center
    cols = ["#e53935", "#1e88e5", "#43a047", "#fdd835", "#8e24aa", "#fb8c00"]
    spines = [deco(f"Book{i}", (x - width / 2 + 0.12 + i * (width - 0.2) / books, y + 0.45, z + facing_z * 0.02),
                   (0.08, 0.26 + 0.04 * (i % 3), 0.24), cols[i % len(cols)]) for i in range(books)]
    return group(name, [deco("Case", (x, y + 0.35, z), (width, 0.7, 0.3), WOOD),
                        deco("Shelf", (x, y + 0.3, z + facing_z * 0.005), (width - 0.06, 0.03, 0.3), WOOD_DARK),
                        *spines])


def ground_floor_decor():
    return [
        kitchen_tiles(-36, -30, 56, 66, 0),
        wall_cupboards("WallCupboards", -35.6, 2.0, 59.0, 4.0),
        window("KitchenWindow", (-31.0, 1.7, 56.12), 2.0, 1.2, "+z"),
        plant("KitchenHerbs", (-33.4, 0.9, 56.35), scale=0.45, leaves="#4caf50"),
        window("LivingWindow", (-20.0, 1.9, 56.12), 2.4, 1.1, "+z"),
        window("LivingSideWindow", (-12.12, 1.6, 67.6), 2.0, 1.3, "-x"),
        window("DiningWindow", (-30.0, 1.6, 70.88), 2.0, 1.3, "-z"),
        picture("DiningPicture", (-24.2, 1.8, 70.88), (1.1, 0.8), "-z", "#81d4fa", "#66bb6a"),
        picture("LivingPicture", (-25.88, 1.7, 58.6), (0.9, 0.7), "+x", "#ffe0b2", "#ef8a65"),
        picture("HallPicture", (-14.0, 1.8, 70.88), (0.7, 0.9), "-z", "#c5e1a5", "#4db6ac"),
        rug("LivingRug", (-20.0, 0, 59.4), (3.8, 2.8), "#ffcc80", "#e57373"),
        rug("DiningRug", (-25.6, 0, 68.5), (2.8, 3.4), "#b3e5fc", "#5c6bc0"),
        rug("DoorMat", (-19.8, 0, 70.3), (1.4, 0.7), "#a1887f", "#6d4c41"),
        floor_lamp("SofaLamp", (-22.3, 0, 56.5)),
        plant("LivingPlant", (-17.3, 0, 56.5), scale=1.2),
        plant("HallPlant", (-12.8, 0, 70.3), scale=1.0, pot="#5c6bc0"),
        plant("DiningPlant", (-35.3, 0, 70.3), scale=1.1, pot="#ffb74d"),
        deco("FruitBowl", (-25.9, 0.8, 68.25), (0.36, 0.08, 0.36), "#ffffff", kind="Cylinder", children=[
            deco(f"Fruit{i}", (dx, 0.07, dz), (0.11, 0.11, 0.11), c, kind="Sphere")
            for i, (dx, dz, c) in enumerate([(-0.06, 0, "#e53935"), (0.06, 0.03, "#fdd835"), (0, -0.07, "#fb8c00")])]),
        deco("Vase", (-26.05, 0.86, 69.25), (0.12, 0.2, 0.12), "#26c6da", kind="Cylinder", children=[
            deco(f"Flower{i}", (dx, 0.16, dz), (0.09, 0.09, 0.09), c, kind="Sphere", emission=0.2)
            for i, (dx, dz, c) in enumerate([(-0.04, 0, "#f06292"), (0.04, 0.03, "#ffee58"), (0, -0.04, "#ba68c8")])]),
        deco("PendantCord", (-25.6, 3.0, 68.5), (0.02, 0.8, 0.02), "#424242", kind="Cylinder"),
        deco("Pendant", (-25.6, 2.5, 68.5), (0.55, 0.32, 0.55), "#ffe082", kind="Cone", emission=0.6),
        table_lamp("SideLamp", (-18.9, 0.5, 58.9)),
        deco("Shoes", (-22.6, 0.64, 70.6), (0.26, 0.08, 0.14), "#e53935", kind="Capsule", rot=(0, 0, 90)),
        deco("CoatHooks", (-23.6, 1.7, 70.87), (0.8, 0.1, 0.04), WOOD_DARK, children=[
            deco("Coat", (-0.2, -0.35, -0.07), (0.36, 0.7, 0.12), "#ef5350", kind="Capsule"),
            deco("Hat", (0.22, -0.05, -0.08), (0.3, 0.14, 0.3), "#ffca28", kind="Sphere")]),
        room_light("KitchenLight", (-31.5, 2.8, 60.5)),
        room_light("LivingLight", (-19.5, 2.8, 60.0)),
        room_light("DiningLight", (-25.6, 2.4, 68.5), intensity=0.4, rng=7),
    ]


def upper_storey_decor():
    return [
        window("HarryWindow", (-18.0, U + 1.7, 75.88), 2.0, 1.2, "-z"),
        window("HarrySideWindow", (-12.12, U + 1.7, 71.5), 1.6, 1.2, "-x"),
        window("ParentsWindow", (-30.0, U + 1.7, 75.88), 2.2, 1.2, "-z"),
        window("LandingWindow", (-35.88, U + 1.7, 66.0), 1.4, 1.2, "+x"),
        picture("LandingPicture", (-28.0, U + 1.8, 67.88), (1.0, 0.75), "-z", "#f8bbd0", "#9ccc65"),
        picture("HarryPicture", (-25.88, U + 1.8, 71.0), (0.8, 0.6), "+x", "#fff59d", "#4fc3f7"),
        picture("ParentsPicture", (-35.88, U + 1.8, 73.5), (1.2, 0.8), "+x", "#b3e5fc", "#7e57c2"),
        rug("HarryRug", (-19.5, U, 71.8), (2.6, 2.6), "#fff176", "#42a5f5", round_=True),
        rug("ParentsRug", (-31.0, U, 71.2), (2.6, 1.8), "#d1c4e9", "#7e57c2"),
        rug("LandingRunner", (-27.0, U, 66.0), (6.0, 1.1), "#ffab91", "#8d6e63"),
        bookshelf("HarryBooks", (-25.2, U, 75.7), 1.2, -1),
        deco("ToyChest", (-12.45, U + 0.2, 73.3), (0.5, 0.4, 0.9), "#ef5350", children=[
            deco("Lid", (0, 0.22, 0), (0.54, 0.06, 0.94), "#ffca28")]),
        deco("TeddyBench", (-13.0, U + 0.15, 75.7), (0.8, 0.3, 0.4), "#81c784"),
        deco("Wardrobe", (-35.55, U + 1.0, 75.0), (0.7, 2.0, 1.4), WOOD, children=[
            deco("Split", (0.355, 0, 0), (0.01, 1.9, 0.02), WOOD_DARK),
            deco("KnobA", (0.37, 0, -0.1), (0.05, 0.05, 0.05), "#ffd54f", kind="Sphere"),
            deco("KnobB", (0.37, 0, 0.1), (0.05, 0.05, 0.05), "#ffd54f", kind="Sphere")]),
        deco("Nightstand", (-33.5, U + 0.25, 74.9), (0.5, 0.5, 0.45), WOOD_DARK),
        table_lamp("BedsideLamp", (-33.5, U + 0.5, 74.9)),
        deco("Stool", (-24.2, U + 0.34, 64.6), (0.42, 0.68, 0.42), "#ffb74d", kind="Cylinder"),
        table_lamp("DeskLamp", (-16.6, U + 0.76, 68.75), shade="#4fc3f7"),
        plant("LandingPlant", (-35.4, U, 64.6), scale=1.1),
        plant("HarryPlant", (-12.6, U, 68.6), scale=0.8, pot="#ffca28"),
        deco("ChangingPad", (-35.3, U + 0.93, 70.0), (0.7, 0.06, 1.0), "#80deea"),
        room_light("LandingLight", (-24.0, U + 2.6, 66.0), intensity=0.35),
        room_light("HarryLight", (-19.0, U + 2.6, 72.0)),
        room_light("ParentsLight", (-31.0, U + 2.6, 72.0)),
    ]
