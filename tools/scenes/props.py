"""What the player characters carry: the props in hands (shown and hidden by the chores), the
anchor the guidance arrow rides on, and the wiring of each character's player controller."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import color, comp, group, obj, shape  # noqa: E402

ARROW_HEIGHT = 2.3

# Hand props of the house character, (name, local position, size, colour, kind).
HOUSE_HANDS = [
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


def baby_in_arms():
    """The baby held upright against her chest, its head on her right shoulder looking back past
    her: from the follow camera, behind her, its face is what shows."""
    skin, eyes = "#ffd5b0", "#3e2723"
    head = obj("Head", pos=(0.09, 0.36, -0.04), comps=[
        comp("MeshRenderer", shape="Sphere", size=[0.23, 0.23, 0.23], color=color(skin))], children=[
        shape("Fluff", (0, 0.08, 0.02), (0.08, 0.06, 0.08), "#a1887f", kind="Sphere", collider=False),
        shape("EyeL", (-0.035, 0.015, -0.092), (0.025, 0.035, 0.02), eyes, kind="Sphere", collider=False),
        shape("EyeR", (0.035, 0.015, -0.092), (0.025, 0.035, 0.02), eyes, kind="Sphere", collider=False),
        shape("Mouth", (0, -0.035, -0.093), (0.035, 0.012, 0.02), "#e57373", kind="Sphere", collider=False),
        shape("Cheeks", (0, -0.01, -0.085), (0.14, 0.025, 0.02), "#ffab91", kind="Sphere", collider=False),
    ])
    return obj("BabyInArms", pos=(0.2, 1.14, 0.1), active=False, children=[
        # A romper in the baby's yellow, little arms round her neck, feet below her hand.
        shape("Romper", (0.03, 0.1, 0.04), (0.24, 0.38, 0.2), "#fff176", kind="Capsule", collider=False),
        shape("HandL", (-0.13, 0.24, -0.04), (0.06, 0.06, 0.06), skin, kind="Sphere", collider=False),
        shape("HandR", (0.1, 0.26, -0.06), (0.06, 0.06, 0.06), skin, kind="Sphere", collider=False),
        shape("Feet", (0, -0.1, 0.08), (0.16, 0.06, 0.08), "#fff176", kind="Sphere", collider=False),
        head,
    ])


def props(character):
    """The carrying group of a player character (one child of it)."""
    kids = [obj("ArrowAnchor", pos=(0, ARROW_HEIGHT, 0))]
    if character == "ShopMother":
        # The cart pushed in the shop; its children show the items put in, indexed like the shelves'.
        # The basket rides high enough for its top and what lies in it to show at the foot of the
        # cart's view, which looks only a little down.
        kids.append(obj("CartInHand", pos=(0, 0, 0.9), active=False, children=[
            shape("Basket", (0, 0.75, 0), (0.7, 0.5, 0.9), "#90a4ae", collider=False),
            *[_hand(f"Item{i}", (-0.2 + (i % 3) * 0.2, 1.05, -0.2 + (i // 3) * 0.3), (0.18, 0.2, 0.18), "#ffb74d", "Box")
              for i in range(6)]]))
        kids[-1]["children"] = kids[-1]["children"][1:] + kids[-1]["children"][:1]  # item i is child i
    # Both characters carry the same hands: any chore step may be performed by either of them.
    kids += [baby_in_arms(), *[_hand(*h) for h in HOUSE_HANDS]]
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
