"""The house (two floors joined by a ramp staircase) and the shop, with their furniture and the
props the chores show and hide.

Ground floor (y 0), x -36..-12, z 56..71: kitchen in the west (counter, stove, the feeding bottle),
the dining table near the middle (Harry's chair at (-26.9, 0.3, 68.6)), the living room in the
east (sofa, television, toy basket), the front door in the north wall at x -19.8 with the shoe rack
beside it, and the ramp up along the east wall. Upper storey (y 3.6), x -36..-12, z 64..76: the
landing with the homework desk at (-24.2, 4.3, 64.6), Harry's room in the north east (his bed at
(-22.2, 3.7, 72.7), the four places of his things), the parents' room in the north west (Dad's
bed, the baby's cot, the changing table with the diaper, the briefcase).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import box_collider, comp, group, obj, shape  # noqa: E402
from layout import (DINING, FLOOR, FLOOR_SEAM, FLOOR_UP, FLOOR_Y, HARRY, KITCHEN, LANDING, LIVING, PARENTS,  # noqa: E402
                    SHOP_FLOOR, SHOP_WALL, UPPER_Y, WALL, WALL_H, WALL_T, WOOD)
from furniture import (WOOD_DARK, WOOD_LIGHT, banister, bed, cabinet, chair, counter, crib, desk_things,  # noqa: E402
                       fridge, sofa, stove, table, tv_stand)
from house_decor import ground_floor_decor, upper_storey_decor  # noqa: E402
from shop_fittings import cart_model, cash_machine, shelf_unit, shop_decor, till_counter  # noqa: E402
from doors import doors  # noqa: E402
from zones import zone  # noqa: E402


def wall(name, x0, z0, x1, z1, y0=FLOOR_Y, h=WALL_H, col=WALL):
    """A straight wall from (x0, z0) to (x1, z1), axis-aligned."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx = abs(x1 - x0) or WALL_T
    sz = abs(z1 - z0) or WALL_T
    return shape(name, (cx, y0 + h / 2, cz), (sx, h, sz), col)


def slab(name, x0, z0, x1, z1, top, col, thick=0.2):
    return shape(name, ((x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2), (abs(x1 - x0), thick, abs(z1 - z0)), col)


def ramp(name, x0, x1, z0, z1, y0, y1, col):
    """A straight ramp rising along +z from (z0, y0) to (z1, y1): one tilted slab, steps drawn on it."""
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


def stop(name, pos, size):
    """An invisible solid pane: she may look out of a doorway but never walk out of the world."""
    return obj(name, pos=pos, comps=[box_collider(size)])


def prop(name, pos, size, col, kind="Box", active=True, children=()):
    """Something small that is shown and hidden; nothing to bump into."""
    return shape(name, pos, size, col, kind=kind, collider=False, active=active, children=children)


U = UPPER_Y
STAIRS_FOOT_Z = 58.0


def sight_cell(name, lo, hi, openings):
    """A space closed by walls save for its openings (boxes from lo to hi, each opening flat along
    one axis): the desktop renderer leaves out what lies on the far side of its walls. Its faces
    run through the middle of the walls and slabs that close it."""
    mid = [(a + b) / 2 for a, b in zip(lo, hi)]
    return obj(name, pos=mid, comps=[comp("SightCell", size=[b - a for a, b in zip(lo, hi)])], children=[
        obj(f"Opening{i}", pos=[(a + b) / 2 - m for a, b, m in zip(o_lo, o_hi, mid)],
            comps=[comp("SightOpening", size=[b - a for a, b in zip(o_lo, o_hi)])])
        for i, (o_lo, o_hi) in enumerate(openings)])


# --- ground floor ---------------------------------------------------------------------------

def ground_floor():
    return group("GroundFloor", [
        slab("Floor", -36, 56, -12, 71, FLOOR_Y, FLOOR),
        wall("WallSouthKitchen", -36, 56, -26, 56, col=KITCHEN),
        wall("WallSouth", -26, 56, -12, 56, col=LIVING),
        wall("WallWest", -36, 56, -36, 71, col=KITCHEN),
        wall("WallEast", -12, 56, -12, 71, col=LIVING),
        wall("WallNorthWest", -36, 71, -21.1, 71, col=DINING),
        wall("WallNorthEast", -18.5, 71, -12, 71, col=LIVING),
        shape("DoorLintel", (-19.8, 2.9, 71), (2.6, 1.0, WALL_T), DINING),
        stop("FrontDoorStop", (-19.8, 1.2, 71.0), (2.6, 2.4, WALL_T)),
        wall("WallKitchen", -26, 56, -26, 61, col=KITCHEN),
        # Kitchen: the cupboards, stove and fridge along the west wall, fronts to the room.
        counter("KitchenCounter", (-34.8, 0.45, 59), (1.2, 0.9, 4)),
        stove("Stove", (-34.8, 0.47, 62.6), (1.2, 0.94, 1.2)),
        fridge("Fridge", (-34.9, 0.95, 64.6), (1.0, 1.9, 1.0)),
        prop("feederOnKitchen", (-34.8, 1.0, 58.2), (0.12, 0.22, 0.12), "#e1f5fe", kind="Cylinder"),
        # Dining: Harry's chair faces the table from the west.
        table("DiningTable", (-25.6, 0.38, 68.5), (1.4, 0.76, 2.2)),
        chair("DiningChair", (-26.9, 0.23, 68.6), (0.5, 0.46, 0.5), facing=1, seat_top=0.32),
        # Living room.
        sofa("Sofa", (-20, 0.4, 57.0), (3.2, 0.8, 1.0)),
        table("CoffeeTable", (-20, 0.25, 58.9), (1.6, 0.5, 0.9), top=WOOD_LIGHT),
        tv_stand("TvStand", (-20, 0.5, 63.4), (1.8, 1.0, 0.4)),
        cabinet("ShoeRack", (-22.4, 0.3, 70.6), (1.0, 0.6, 0.5), col="#bcaaa4", front=-1),
        floor_seams(-36, -12, 56, 71, FLOOR_Y),
        *ground_floor_decor(),
        # Open above the stair well and the living room, and at the front door.
        sight_cell("Sight", (-36, -0.1, 56), (-12, 3.4, 71), [((-36, 3.4, 56), (-12, 3.4, 64)),
                                                           ((-21.1, -0.1, 71), (-18.5, 2.4, 71))]),
    ])


def floor_seams(x0, x1, z0, z1, y, every=0.6, col=FLOOR_SEAM):
    """Thin dark lines between the floor boards (boards run along x)."""
    n = int((z1 - z0) / every)
    return group("FloorBoards", [shape(f"Seam{i}", ((x0 + x1) / 2, y + 0.004, z0 + (i + 1) * every),
                                       (x1 - x0 - 0.2, 0.006, 0.025), col, collider=False) for i in range(n - 1)])


# --- upper storey ---------------------------------------------------------------------------

def upper_storey():
    return group("UpperStorey", [
        slab("UpperFloor", -36, 64, -12, 76, U, FLOOR_UP),
        # The landing's edge over the stair well and the living room.
        banister("Rail", (-25.45, U + 0.5, 64.1), (21.1, 1.0, 0.1)),
        wall("UpperWallWest", -36, 64, -36, 76, U, col=PARENTS),
        wall("UpperWallNorth", -36, 76, -26, 76, U, col=PARENTS),
        wall("UpperWallNorthHarry", -26, 76, -12, 76, U, col=HARRY),
        wall("UpperWallEast", -12, 64, -12, 76, U, col=HARRY),
        # Bedroom walls along z 68, with the two doorways (door3 at x -31, door2 at x -22).
        wall("RoomsSouthA", -36, 68, -32, 68, U, col=LANDING),
        wall("RoomsSouthB", -30, 68, -23, 68, U, col=LANDING),
        wall("RoomsSouthC", -21, 68, -12, 68, U, col=LANDING),
        wall("RoomsDivider", -26, 68, -26, 76, U, col=PARENTS),
        # The landing's study nook.
        table("HomeworkDesk", (-25.0, U + 0.38, 64.6), (0.8, 0.76, 1.2), extra=desk_things(0.76, 0.4)),
        # Harry's room.
        bed("ChildBed", (-22.2, U + 0.25, 73.0), (1.2, 0.5, 2.2), blanket="#4fc3f7", frame="#ffb74d"),
        table("ChildDesk", (-16.0, U + 0.38, 68.5), (1.4, 0.76, 0.7), top=WOOD_LIGHT, extra=desk_things(0.76, 0.0)),
        # The parents' room.
        bed("FatherBed", (-32, U + 0.25, 73.5), (2, 0.5, 2.2), blanket="#9575cd", frame=WOOD_DARK),
        cabinet("ChangingTable", (-35.3, U + 0.45, 70.0), (0.8, 0.9, 1.2), col="#fce4ec", knobs=3),
        floor_seams(-36, -12, 64, 76, U),
        *upper_storey_decor(),
        # Open over the banister and under the sky.
        sight_cell("Sight", (-36, 3.5, 64), (-12, 7.0, 76), [((-36, 3.5, 64), (-12, 7.0, 64)),
                                                           ((-36, 7.0, 64), (-12, 7.0, 76))]),
    ])


def baby_bed():
    # Child 0 is the baby lying in it; its child 0's child 0 the bottle shown at the baby.
    return obj("baby bed", pos=(-28.0, U, 70.2), children=[
        obj("BabyLying", active=False, children=[
            obj("Arms", children=[prop("Bottle", (0.15, 0.75, 0), (0.1, 0.2, 0.1), "#e1f5fe", kind="Cylinder",
                                       active=False)]),
            prop("Body", (0, 0.75, 0), (0.3, 0.2, 0.6), "#fff59d", kind="Capsule"),
            prop("Head", (0, 0.8, 0.36), (0.22, 0.22, 0.22), "#ffd5b0", kind="Sphere"),
        ]),
        crib("Cot", (0, 0.35, 0), (1.0, 0.7, 1.4)),
    ])


# --- the tidy-room chore --------------------------------------------------------------------

# Misplaced thing i lies at MISPLACED[i]; its proper place is PLACES[i].
MISPLACED = [(-24.6, 69.4), (-13.4, 69.2), (-19.4, 71.6), (-16.0, 74.8)]
PLACES = [(-25.2, 75.2), (-12.9, 72.4), (-20.0, 75.3), (-13.0, 75.2)]
THINGS = [("Book", "#e53935"), ("Ball", "#43a047"), ("Shoe", "#6d4c41"), ("Teddy", "#ffb74d")]


def wrong_place_objects():
    kids = []
    for i, ((x, z), (name, col)) in enumerate(zip(MISPLACED, THINGS)):
        # Child 0 is the highlight shown while the thing is the one to fetch, and the zone to fetch it.
        highlight = obj("Marker", tag="pick", active=False, comps=[
            comp("MeshRenderer", shape="Cylinder", size=[0.9, 0.04, 0.9], color=[1, 0.8, 0.1, 1], emission=0.9),
            box_collider((1.4, 2.0, 1.4), center=(0, 1.0, 0), trigger=True)])
        kids.append(obj(f"Object{i}", pos=(x, U, z), children=[highlight, prop(name, (0, 0.15, 0), (0.3, 0.3, 0.3), col)]))
    return group("wrongplaceobjects", kids)


def set_objects_room():
    kids = []
    for i, ((x, z), (name, col)) in enumerate(zip(PLACES, THINGS)):
        # The place's own box is the drop zone; child 0 the thing put back, child 1 the hint.
        kids.append(obj(f"{name}Place", pos=(x, U, z), tag="drop", active=False,
                        comps=[box_collider((1.4, 2.0, 1.4), center=(0, 1.0, 0), trigger=True)], children=[
                            prop(f"{name}InPlace", (0, 0.5, 0), (0.3, 0.3, 0.3), col, active=False),
                            prop("Hint", (0, 0.03, 0), (0.8, 0.04, 0.8), "#80deea", kind="Cylinder"),
                        ]))
    return group("set objects room", kids)


# --- props put down by the chores (shown by the actions) ------------------------------------

def placed_props():
    return group("PlacedProps", [
        prop("KidsBagAtDesk", (-16.6, U + 0.95, 68.5), (0.4, 0.4, 0.2), "#1e88e5", active=False),
        prop("FatherBagAtDoor", (-20.9, 0.2, 70.4), (0.5, 0.35, 0.15), "#3e2723", active=False),
        prop("TrayOnTable", (-25.6, 0.8, 67.9), (0.5, 0.05, 0.35), "#bdbdbd", active=False),
        prop("LunchOnTable", (-25.6, 0.8, 68.8), (0.5, 0.05, 0.35), "#ffcc80", active=False),
        prop("NewspaperOnTable", (-25.3, 0.78, 69.3), (0.4, 0.02, 0.3), "#eeeeee", active=False),
        prop("ToyAtBaby", (-16.4, 0.1, 61.9), (0.25, 0.25, 0.25), "#ef5350", active=False),
    ])


def lying_about():
    """Things that wait to be picked up, found by name."""
    return group("LyingAbout", [
        prop("bag", (-21.9, 0.2, 70.3), (0.4, 0.4, 0.2), "#1e88e5"),
        prop("basket", (-23.5, 0.25, 57.0), (0.6, 0.5, 0.4), "#a1887f"),
        prop("diaper", (-35.3, U + 0.95, 70.0), (0.3, 0.05, 0.3), "#ffffff"),
        prop("briefcase", (-30.4, U + 0.25, 75.4), (0.5, 0.4, 0.15), "#3e2723"),
    ])


def house():
    toys = group("BabyToys", [prop(f"Toy{i}", (-17 + i * 0.6, 0.15, 61.2 + (i % 2) * 0.5), (0.3, 0.3, 0.3),
                                   ["#ef5350", "#66bb6a", "#ffca28"][i % 3]) for i in range(3)], active=False)
    # The foot stands well clear of the south wall, so she meets it head on from anywhere across its
    # width; the stringer closes the open side, which she could otherwise only catch at a corner,
    # and the panel at the top closes the space under the flight.
    stairs = ramp("Stairs", -14.8, -12.2, STAIRS_FOOT_Z, 64.0, FLOOR_Y, U, WOOD)
    stairs["children"] += [wall("Stringer", -14.85, STAIRS_FOOT_Z, -14.85, 64.0, h=U + 1, col=LIVING),
                           wall("UnderStairs", -14.8, 63.95, -12.2, 63.95, h=U - 0.2, col=LIVING)]
    return group("House", [ground_floor(), upper_storey(), stairs, baby_bed(), toys, wrong_place_objects(),
                           set_objects_room(), placed_props(), lying_about(), *doors(U), fill_light()])


def fill_light():
    """Soft sky light from the side the sun is not on: walls turned away from it keep their colour.
    Dimmer than the sun, so the renderer takes it as the fill."""
    return obj("FillLight", rot=(12, 150, 0), comps=[comp("Light", color=[0.8, 0.85, 1.0], intensity=0.28)])


# --- the shop -------------------------------------------------------------------------------

# Shelf faces along the aisles; the cart takes four items in a row from where it starts (0, or 1
# in level 3), so a sixth item stands ready for the shown-and-hidden step after the fourth.
GROCERIES = [(-25.3, 26.5), (-22.7, 29.2), (-21.3, 26.8), (-18.7, 29.4), (-17.3, 26.6), (-29.3, 29.0)]
GROCERY_COLOURS = ["#ef5350", "#fff176", "#8d6e63", "#4fc3f7", "#ffa726", "#e57373"]


def groceries():
    kids = []
    for i, ((x, z), col) in enumerate(zip(GROCERIES, GROCERY_COLOURS)):
        face = 0.8 if x in (-25.3, -21.3, -17.3) else -0.8  # the zone reaches into the aisle
        kids.append(obj(f"Item{i}", pos=(x, 0, z), tag="product", active=False,
                        comps=[box_collider((1.6, 2.0, 1.4), center=(face * 0.5, 1.0, 0), trigger=True)],
                        children=[prop("Model", (0, 1.0, 0), (0.25, 0.3, 0.25), col)]))
    return group("groceryitems", kids)


def shop():
    parts = [
        slab("Floor", -34, 10, -14, 36, FLOOR_Y, SHOP_FLOOR),
        wall("WallSouth", -34, 10, -14, 10, col=SHOP_WALL),
        wall("WallWest", -34, 10, -34, 36, col=SHOP_WALL),
        wall("WallEast", -14, 10, -14, 36, col=SHOP_WALL),
        wall("WallNorthWest", -34, 36, -25, 36, col=SHOP_WALL),
        wall("WallNorthEast", -22, 36, -14, 36, col=SHOP_WALL),
        stop("EntranceStop", (-23.5, 1.2, 36), (3.0, 2.4, WALL_T)),
        cash_machine("Atm", (-27.4, 1.0, 23), (0.6, 2.0, 1.0)),
        till_counter("Counter", (-18, 0.5, 14), (3, 1, 1)),
        *[shelf_unit(f"Shelf{i}", (-30 + i * 4, 0.9, 28), (1, 1.8, 5), seed=i * 5) for i in range(4)],
        prop("pick_cart", (-20.6, 0.5, 33.0), (0.7, 0.5, 1.0), "#b0bec5", children=cart_model()),
        groceries(),
        obj("MarketPoint", pos=(-24, 0, 20)),
        *shop_decor(),
        fill_light(),
        # Open under the sky and at the entrance.
        sight_cell("Sight", (-34, -0.1, 10), (-14, 3.4, 36), [((-34, 3.4, 10), (-14, 3.4, 36)),
                                                           ((-25, -0.1, 36), (-22, 3.4, 36))]),
    ]
    return group("Shop", parts)


def tree(name, x, z, scale=1.0, crown="#66bb6a"):
    s = scale
    return group(name, [
        shape("Trunk", (x, 1.3 * s, z), (0.45 * s, 2.6 * s, 0.45 * s), "#795548", kind="Cylinder", collider=False),
        shape("Crown", (x, 3.9 * s, z), (3.0 * s, 3.2 * s, 3.0 * s), crown, kind="Sphere", collider=False),
    ])


def surroundings():
    house_trees = [(-40, 59, 1.3), (-41, 71, 1.5), (-7, 61, 1.4), (-20, 81, 1.5), (-31, 80.5, 1.3), (-22, 51.5, 1.3)]
    shop_trees = [(-38.5, 14, 1.3), (-38.5, 30, 1.5), (-9.5, 18, 1.3), (-9.5, 31, 1.4), (-29, 40.5, 1.2),
                  (-17, 40.5, 1.3)]
    return [
        group("ShopSurroundings", [shape("Street", (-24, -0.05, 23), (40, 0.1, 40), "#b0b8bf", collider=False),
                                   *[tree(f"Tree{i}", x, z, s) for i, (x, z, s) in enumerate(shop_trees)]]),
        group("HouseSurroundings", [shape("Garden", (-24, -0.06, 66), (44, 0.1, 34), "#8bc34a", collider=False),
                                    shape("Path", (-19.8, -0.005, 75), (2.2, 0.02, 8), "#d7ccc8", collider=False),
                                    *[tree(f"Tree{i}", x, z, s, crown=["#66bb6a", "#43a047"][i % 2])
                                      for i, (x, z, s) in enumerate(house_trees)]]),
    ]
