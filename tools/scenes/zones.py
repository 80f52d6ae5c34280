"""Trigger zones: invisible boxes the player's volume walks into.

The zones of each level stand on their own, under Zones/LevelN, hidden until that level's set-up
shows its group: walking past another level's places finds nothing there. Inside a level's group
the zones of one place are grouped as "MarkerM", after the marker that leads to it: the group is
shown when the level shows marker M (or from the start, for the first place of the chain), and
hidden only by the step that uses the place up, never by a marker going out. A zone that vanished
while she stood in it would report no exit and leave its action on the button.

Zones that belong to an object (a grocery item, a misplaced toy and its place, the baby on the
floor, the newspaper, the doors) live on that object and come and go with it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import box_collider, group, obj  # noqa: E402

ZONE = (1.6, 2.0, 1.6)


def zone(name, size=ZONE, tag=None, pos=(0, 0, 0), active=True, extra=()):
    """A box trigger standing on the floor around `pos` (local to its parent)."""
    return obj(name, pos=pos, tag=tag, active=active,
               comps=[box_collider(size, center=(0, size[1] / 2, 0), trigger=True), *extra])


# The zones at each marker's place (marker index -> zones there).
PLACES = {
    0: lambda: [zone("atm machine")],
    1: lambda: [zone("cart")],
    2: lambda: [zone("counter", size=(2.4, 2.0, 1.6))],
    3: lambda: [zone("MilkZone", tag="milkpick")],
    4: lambda: [zone("HarryBedZone", tag="bed", size=(2.2, 2.0, 1.4))],
    6: lambda: [zone("breakfast point")],
    7: lambda: [zone("dinningpoint")],
    8: lambda: [zone("bagpickpoint")],
    9: lambda: [zone("bagdrop")],
    10: lambda: [zone("FatherBedZone", tag="fatherbed"), zone("fatherbagpoint", pos=(1.5, 0, 2.5))],
    12: lambda: [zone("lunch delivered")],
    13: lambda: [zone("BabyBedZone", tag="babybed", size=(2.0, 2.0, 1.6))],
    14: lambda: [zone("homework")],
    15: lambda: [zone("diaperpoint")],
    16: lambda: [zone("toypoint")],
    17: lambda: [zone("toydrop")],
}

# Each level's places: (marker, there from the start). Level 2 tidies at the objects themselves
# and level 8 is the online store, so they have none. Level 9 also offers the homework desk
# upstairs, its puzzle board being the level's own; its chain ends at the playpen all the same.
# Dad's bed and briefcase (marker 10) wait in level 6 for a step that shows his marker; none of
# the ten chains does yet, so they stay furniture.
LEVELS = {
    1: [(0, True), (1, False), (2, False)],
    3: [(1, True), (2, False)],
    4: [(13, False), (15, False)],
    5: [(4, True), (3, False), (13, False)],
    6: [(6, True), (7, False), (10, False)],
    7: [(8, True), (9, False)],
    9: [(6, True), (12, False), (16, False), (17, False), (14, True)],
    10: [(14, True)],
}


def level_zones(markers):
    """The root group "Zones": Level1..Level10, each hidden; `markers` gives each marker's place."""
    levels = []
    for n in range(1, 11):
        places = [obj(f"Marker{m}", pos=markers[m], active=start, children=PLACES[m]())
                  for m, start in LEVELS.get(n, [])]
        levels.append(group(f"Level{n}", places, active=False))
    return group("Zones", levels)
