"""What the player characters carry: the props in hands (shown and hidden by the chores), the
anchor the guidance arrow rides on, and the wiring of each character's player controller."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, group, obj, shape  # noqa: E402

ARROW_HEIGHT = 2.3

# Hand props of the house character, (name, local position, size, colour, kind).
HOUSE_HANDS = [
    ("BabyInArms", (0, 1.05, 0.32), (0.3, 0.3, 0.55), "#fff59d", "Capsule"),
    ("FeederInHand", (0.22, 1.0, 0.3), (0.1, 0.22, 0.1), "#e1f5fe", "Cylinder"),
    ("SchoolBagInHands", (0, 1.0, 0.32), (0.4, 0.4, 0.2), "#1e88e5", "Box"),
    ("CaseInHands", (0.3, 0.6, 0.1), (0.5, 0.4, 0.15), "#3e2723", "Box"),  # not "briefcase": that one stands upstairs
    ("DiaperInHand", (0.22, 1.0, 0.3), (0.3, 0.05, 0.3), "#ffffff", "Box"),
    ("TrayInHands", (0, 1.0, 0.4), (0.5, 0.05, 0.35), "#bdbdbd", "Box"),
    ("PaperInHand", (0.22, 1.0, 0.3), (0.3, 0.02, 0.4), "#eeeeee", "Box"),
    ("BasketInHands", (0, 0.9, 0.4), (0.6, 0.5, 0.4), "#a1887f", "Box"),
]
DUST_COLOURS = ["#e53935", "#43a047", "#6d4c41", "#ffb74d"]  # the four misplaced things, in order


def _hand(name, pos, size, col, kind):
    return shape(name, pos, size, col, kind=kind, collider=False, active=False)


def props(character):
    """The carrying group of a player character (one child of it)."""
    kids = [obj("ArrowAnchor", pos=(0, ARROW_HEIGHT, 0))]
    if character == "ShopMother":
        # The cart pushed in the shop; its children show the items put in, indexed like the shelves'.
        kids.append(obj("CartInHand", pos=(0, 0, 0.9), active=False, children=[
            shape("Basket", (0, 0.6, 0), (0.7, 0.5, 0.9), "#90a4ae", collider=False),
            *[_hand(f"Item{i}", (-0.2 + (i % 3) * 0.2, 0.9, -0.2 + (i // 3) * 0.3), (0.18, 0.2, 0.18), "#ffb74d", "Box")
              for i in range(6)]]))
        kids[-1]["children"] = kids[-1]["children"][1:] + kids[-1]["children"][:1]  # item i is child i
    # Both characters carry the same hands: any chore step may be performed by either of them.
    kids += [_hand(*h) for h in HOUSE_HANDS]
    kids += [_hand(f"Dust{i}", (0, 1.0, 0.32), (0.3, 0.3, 0.3), c, "Box") for i, c in enumerate(DUST_COLOURS)]
    return group("Hands", kids)


def wire(player_obj, canvas="Canvas", arrow="GuidanceArrow"):
    """Fills the player controller's references of a character built by player.py."""
    hands = "./Hands/"
    buttons = f"{canvas}/PlayButtons"
    fields = dict(
        arrow=arrow,
        doorbtn=f"{buttons}/doorbtn",
        babypickbtn=f"{buttons}/babypickbtn",
        kidsbag="House/PlacedProps/KidsBagAtDesk",
        fatherbag="House/PlacedProps/FatherBagAtDoor",
        lunchtray="House/PlacedProps/LunchOnTable",
        dinningtray="House/PlacedProps/TrayOnTable",
        newspapertable="House/PlacedProps/NewspaperOnTable",
        babytoy="House/PlacedProps/ToyAtBaby",
    )
    if player_obj["name"] == "ShopMother":
        fields["cartInHand"] = hands + "CartInHand"
    fields.update(
        newspaper=hands + "PaperInHand", tray=hands + "TrayInHands", baskettoy=hands + "BasketInHands",
        babyinhand=hands + "BabyInArms", handfeeder=hands + "FeederInHand", schoolbag=hands + "SchoolBagInHands",
        briefcase=hands + "CaseInHands", diaperinhand=hands + "DiaperInHand",
        dustobjects=[hands + f"Dust{i}" for i in range(4)])
    for c in player_obj.get("components", []):
        if c["type"] == "playercontroller":
            c.update(fields)
    return player_obj
