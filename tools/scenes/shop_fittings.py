"""The shop's fittings: shelf units stocked with colourful goods, the counter with its till, the
cash machine, the shopping cart waiting by the door, and the decorations around them. Shelves,
counter and machine keep the colliders the routes were laid out around (furniture.solid)."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import group  # noqa: E402
from decor import plant, room_light, window  # noqa: E402
from furniture import METAL, WOOD, WOOD_DARK, deco, solid  # noqa: E402

GOODS = ["#ef5350", "#ffca28", "#66bb6a", "#42a5f5", "#ab47bc", "#ff7043", "#26c6da", "#ec407a", "#9ccc65"]


def shelf_unit(name, center, size, seed):
    """Shelves down both long sides (faces -x and +x), three tiers of packets, tins and bottles."""
    sx, sy, sz = size
    # The back stops under the top board and the tallest goods under the board above them:
    # faces that share a plane flicker, the one over the other in turn, as pale streaks.
    kids = [deco("Back", (0, (sy - 0.04) / 2, 0), (0.12, sy - 0.05, sz), "#ffe0b2"),
            deco("Plinth", (0, 0.06, 0), (sx, 0.12, sz), "#8d6e63"),
            deco("Top", (0, sy - 0.02, 0), (sx, 0.04, sz), "#ffb74d")]
    per_row = 7
    for tier, y in enumerate((0.4, 0.85, 1.3)):
        kids.append(deco(f"Board{tier}", (0, y, 0), (sx, 0.03, sz), "#ffcc80"))
        for side in (-1, 1):
            for i in range(per_row):
                k = seed + tier * 7 + i * 3 + (side + 1)
                col = GOODS[k % len(GOODS)]
                z = -sz / 2 + (i + 0.5) * sz / per_row
                x = side * sx * 0.27
                kind = ["Box", "Cylinder", "Box"][k % 3]
                h = [0.3, 0.24, 0.36][k % 3]
                kids.append(deco(f"Goods{tier}{side + 1}{i}", (x, y + 0.015 + h / 2, z), (0.26, h, 0.42), col,
                                 kind=kind))
    return solid(name, center, size, kids)


def till_counter(name, center, size):
    """The counter: wooden front, a belt towards the customer side (+z), the till at the keeper's
    end with its screen lit."""
    sx, sy, sz = size
    return solid(name, center, size, [
        deco("Body", (0, sy / 2 - 0.02, 0), (sx, sy - 0.04, sz), "#a1887f"),
        deco("Front", (0, sy * 0.45, sz / 2 + 0.01), (sx - 0.1, sy * 0.7, 0.02), "#ffcc80"),
        deco("Stripe", (0, sy * 0.6, sz / 2 + 0.02), (sx - 0.1, 0.1, 0.02), "#ef5350"),
        deco("Worktop", (0, sy - 0.02, 0), (sx + 0.06, 0.04, sz + 0.06), "#5d4037"),
        deco("Belt", (-0.4, sy + 0.01, 0), (sx * 0.55, 0.02, sz * 0.6), "#263238"),
        deco("Till", (sx * 0.32, sy + 0.14, -0.1), (0.5, 0.28, 0.4), "#eceff1", children=[
            deco("Screen", (0, 0.28, -0.05), (0.36, 0.24, 0.04), "#263238", rot=(-15, 0, 0), children=[
                deco("Glow", (0, 0, 0.025), (0.3, 0.18, 0.01), "#80deea", emission=0.8)]),
            deco("Keys", (0, 0.15, 0.08), (0.34, 0.02, 0.16), "#90a4ae"),
            deco("Drawer", (0, -0.08, 0.205), (0.4, 0.08, 0.01), "#b0bec5")]),
        deco("Sweets", (-sx * 0.4, sy + 0.12, 0.25), (0.4, 0.24, 0.2), "#f48fb1"),
        deco("Scanner", (0.15, sy + 0.02, 0), (0.25, 0.03, 0.25), "#000000", emission=0.2),
    ])


def cash_machine(name, center, size):
    """The ATM, its face towards +x: a lit screen, a keypad, the card slot and a green sign."""
    sx, sy, sz = size
    fx = sx / 2
    keys = [deco(f"Key{r}{c}", (fx + 0.01, 1.05 - r * 0.07, (c - 1) * 0.08), (0.02, 0.05, 0.06), "#cfd8dc")
            for r in range(4) for c in range(3)]
    return solid(name, center, size, [
        deco("Body", (0, sy / 2, 0), (sx, sy, sz), "#37474f"),
        deco("Fascia", (fx + 0.005, 1.2, 0), (0.01, 0.9, sz - 0.15), "#546e7a"),
        deco("Screen", (fx + 0.015, 1.42, 0), (0.02, 0.3, 0.42), "#4fc3f7", emission=0.85),
        *keys,
        deco("CardSlot", (fx + 0.02, 1.12, 0.3), (0.03, 0.03, 0.14), "#212121"),
        deco("Sign", (fx + 0.01, 1.85, 0), (0.03, 0.2, sz - 0.1), "#43a047", emission=0.6),
    ])


def cart_model():
    """The cart's frame, wheels and handle (children of the basket prop, which sits 0.5 up)."""
    wheels = [deco(f"Wheel{i}", (dx * 0.28, -0.44, dz * 0.4), (0.1, 0.1, 0.1), "#212121", kind="Sphere")
              for i, (dx, dz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return [deco("Frame", (0, -0.3, 0), (0.6, 0.04, 0.9), METAL), *wheels,
            deco("Handle", (0, 0.42, -0.55), (0.72, 0.06, 0.06), "#e53935"),
            deco("Rim", (0, 0.46, 0), (0.74, 0.04, 1.02), "#cfd8dc")]


def drinks_fridge(name, pos, length):
    x, y, z = pos
    bottles = [deco(f"Bottle{i}", (x - 0.2, 0.5 + (i % 3) * 0.5, z - length / 2 + 0.3 + (i // 3) * 0.5),
                    (0.14, 0.3, 0.14), GOODS[i % len(GOODS)], kind="Cylinder")
               for i in range(3 * int((length - 0.4) / 0.5))]
    return group(name, [deco("Body", (x, y + 1.0, z), (0.8, 2.0, length), "#eceff1"),
                        deco("Glass", (x - 0.41, y + 1.05, z), (0.02, 1.7, length - 0.2), "#b3e5fc", emission=0.35),
                        *bottles,
                        deco("Sign", (x - 0.41, y + 2.1, z), (0.02, 0.25, length), "#1e88e5", emission=0.5)])


def shop_decor():
    return [
        window("ShopWindowEast", (-14.12, 1.7, 16.0), 3.0, 1.4, "-x"),
        window("ShopWindowWest", (-33.88, 1.7, 16.0), 3.0, 1.4, "+x"),
        window("ShopWindowSouth", (-24.0, 1.9, 10.12), 4.0, 1.2, "+z"),
        drinks_fridge("DrinksFridge", (-14.5, 0, 22.5), 5.0),
        deco("FruitStand", (-31.8, 0.45, 14.0), (1.6, 0.9, 1.0), "#8d6e63", children=[
            deco(f"Crate{i}", (-0.5 + i * 0.5, 0.5, 0), (0.45, 0.16, 0.9), WOOD, children=[
                deco("Fruit", (0, 0.1, 0), (0.4, 0.12, 0.8), c, kind="Sphere")])
            for i, c in enumerate(["#e53935", "#fdd835", "#66bb6a"])]),
        deco("Banner", (-24.0, 3.0, 35.88), (6.0, 0.5, 0.04), "#ffca28", emission=0.3),
        deco("BannerBack", (-24.0, 3.0, 10.12), (8.0, 0.5, 0.04), "#ef5350", emission=0.3),
        *[deco(f"Tile{i}", (-24.0, 0.006, 11.0 + i * 1.8), (19.8, 0.008, 0.9), "#b4c9bc") for i in range(14)],
        plant("ShopPlant", (-33.4, 0, 35.4), scale=1.2),
        plant("ShopPlant2", (-14.6, 0, 35.4), scale=1.2),
        room_light("ShopLightFront", (-22.0, 2.9, 16.0), intensity=0.4, rng=10),
        room_light("ShopLightBack", (-24.0, 2.9, 29.0), intensity=0.4, rng=11),
    ]
