"""Trigger zones: invisible boxes the player's volume walks into.

A zone lives under the marker that leads to it, so it only reacts while that marker is shown: the
step before shows it, the step itself (or the next one) hides it, and walking past in another
level finds nothing there. Zones that belong to an object (a grocery item, a misplaced toy, the
baby on the floor) live on that object and come and go with it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import box_collider, obj  # noqa: E402

ZONE = (1.6, 2.0, 1.6)


def zone(name, size=ZONE, tag=None, pos=(0, 0, 0), active=True, extra=()):
    """A box trigger standing on the floor around `pos` (local to its parent)."""
    return obj(name, pos=pos, tag=tag, active=active,
               comps=[box_collider(size, center=(0, size[1] / 2, 0), trigger=True), *extra])


# The zones each marker leads to (marker index -> zones placed at the marker).
def marker_zones(i):
    table = {
        0: [zone("atm machine")],
        1: [zone("cart")],
        2: [zone("counter", size=(2.4, 2.0, 1.6))],
        3: [zone("MilkZone", tag="milkpick")],
        4: [zone("HarryBedZone", tag="bed", size=(2.2, 2.0, 1.4))],
        6: [zone("breakfast point")],
        7: [zone("dinningpoint")],
        8: [zone("bagpickpoint")],
        9: [zone("bagdrop")],
        # Dad's corner: no chain of the ten levels shows this marker, so his bed and briefcase
        # stay furniture until some content does.
        10: [zone("FatherBedZone", tag="fatherbed"), zone("fatherbagpoint", pos=(1.5, 0, 2.5))],
        12: [zone("lunch delivered")],
        13: [zone("BabyBedZone", tag="babybed", size=(2.0, 2.0, 1.6))],
        14: [zone("homework")],
        15: [zone("diaperpoint")],
        16: [zone("toypoint")],
        17: [zone("toydrop")],
    }
    return table.get(i, [])
