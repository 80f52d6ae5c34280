#!/usr/bin/env python3
"""Writes assets/scenes/main_game.json, the scene all ten levels are played in.

The house (two floors joined by a staircase ramp) lies at x -36..-12, z 56..76; the shop at
x -34..-14, z 10..36. Fixed places the levels rely on: the child's bed at (-22.2, 3.7, 72.7), the
front door near (-19.8, 0, 70.8), the dining chair at (-26.9, 0.3, 68.6), the homework desk at
(-24.2, 4.3, 64.6), the ATM at (-27.3, 0, 23).

Run it after changing the layout:  python3 tools/scenes/main_game.py [--out-dir DIR]
(it writes through the scene writer, tools/scenewriter: build it first).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, obj, shape, write_scene  # noqa: E402
from house import house, shop, surroundings  # noqa: E402
from cast import MARKERS, characters, household, target_points  # noqa: E402
from zones import level_zones  # noqa: E402
from player import player, camera_rig, cutscene_camera  # noqa: E402
from homework import homework_boards  # noqa: E402
from hud import canvas, GM  # noqa: E402
from props import wire  # noqa: E402
from chores import FIRST_STEPS, STEP_MESSAGES, rows as chore_rows  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


# --- the level manager and its references ----------------------------------------------------

def level_manager():
    cv = "Canvas"
    markers = "TargetPoints"
    actors = [f"Characters/{c['name']}" for c in characters()["children"] if c["name"].startswith("Actor")]
    # One baby in the cot for every level: the bed's own child, whom the bed steps show and who
    # holds the bottle the feeding step hands her.
    actors.insert(BABY_IN_COT, "House/baby bed/BabyLying")
    return obj(GM, comps=[
        comp("gamemanager",
             playObjects=["House", "Shop"],
             animCam="CutsceneCamera",
             TPS=["CameraRig", "Mother", "ShopMother"],
             pasuepanel=f"{cv}/PausePanel",
             instructionpanel=f"{cv}/InstructionPanel",
             ins_text=f"{cv}/InstructionPanel/Card/ins_message",
             shoppingpanel=f"{cv}/ShoppingPanel",
             characters=actors,
             requriedproduct=f"{cv}/ShoppingPanel/ShoppingList",
             controls=f"{cv}/Controls",
             coinstext=f"{cv}/ShoppingPanel/Coins",
             target_points=markers,
             puzzlegame=["HomeworkBoard1", "HomeworkBoard2"],
             timer_txt=f"{cv}/HUD/Timer",
             atmpanel=f"{cv}/ATMPanel",
             productlines=f"{cv}/CalculatorPanel/Till/ProductLines",
             productcalculatorpanel=f"{cv}/CalculatorPanel",
             productsText=[f"{cv}/CalculatorPanel/Till/ProductLines/Line{k}/Name" for k in range(4)],
             productrates=[f"{cv}/CalculatorPanel/Till/ProductLines/Line{k}/Price" for k in range(4)],
             atmtxt=f"{cv}/ATMPanel/Machine/Entry",
             atmcode=f"{cv}/ATMPanel/Machine/Code",
             producttxt=f"{cv}/CalculatorPanel/Till/Entry",
             environments=["ShopSurroundings", "HouseSurroundings"],
             levelsetups=level_setups(actors),
             # 1: the baby put to bed (the camera's default clip), 2: Harry wakes, 3: Dad's bed.
             cutscenes=[{}, {"clip": "bedkid"}, {"clip": "fatherbed", "seconds": 3}]),
        comp("typingmanager",
             messagetext=f"{cv}/DialogueBar/Message",
             textbar=f"{cv}/DialogueBar",
             messagestring=MESSAGES,
             stepmessages=STEP_MESSAGES),
        comp("choresteps", steps=chore_rows(actors)),
    ])


BABY_IN_COT = 5

WELCOME = ("Welcome to Kelvora. You have to perform a certain task which is the day to day responsibilities "
           "of a mom")


def level_setups(actors):
    """What each level sets up when the main game starts (levels 1 to 10), in the order the level
    manager applies a row (see LevelSetup in src/game/gamemanager.h): the shop, every actor
    hidden, what it shows one after another, the instruction, the placements, the clips, the
    arrow's target."""
    def marker(n):
        return f"TargetPoints/Marker{n}"

    def place(actor, pos, rot):
        return {"object": actors[actor], "position": list(pos), "rotation": list(rot)}

    rows = [
        dict(shopping=True, show=[marker(0)], instruction=WELCOME, arrow=marker(0)),
        dict(show=["House/wrongplaceobjects/Object0/Marker"], instruction="Clean the Harry room",
             arrow="House/wrongplaceobjects/Object0/Marker", firstRunLimit=140),
        dict(shopping=True, show=[marker(1)], instruction="Buy some grocery items for the house", arrow=marker(1),
             cartvalue=1, firstProduct=2),
        dict(show=["House/BabyToys", actors[0]], instruction=WELCOME, arrow=actors[0]),
        dict(show=[actors[1], marker(4)], instruction="Go to the Room and Wake up the Harry",
             placements=[place(1, (-22.247, 3.72, 72.682), (5.082, -192.059, -1.084))], arrow=marker(4)),
        dict(show=[actors[3], marker(6)], instruction="Cook breakfast for Harry", arrow=marker(6)),
        dict(show=[marker(8)], instruction="Harry lost her school bag.", arrow=marker(8)),
        dict(hideActors=True, instruction="Need some grocery items for the house, buy items from an online store",
             arrow=actors[0]),
        dict(hideActors=True, show=[marker(6), actors[8], actors[5], actors[3]],
             instruction="go to the kitchen and cook lunch for Harry",
             placements=[place(3, (-26.868, 0.321, 68.573), (0, 90, 0))], arrow=marker(6)),
        dict(hideActors=True, show=[actors[3], marker(14)], instruction="Harry need your help with school homework",
             placements=[place(3, (-24.206, 4.308, 64.624), (0, -90, 0))],
             clips=[{"object": actors[3], "clip": "Writing"}], arrow=marker(14)),
    ]
    # Every level but 2 and 8 has trigger zones of its own (see zones.py); the group stands for
    # all ten, empty where there are none.
    for n, row in enumerate(rows, start=1):
        row["zones"] = f"Zones/Level{n}"
        if FIRST_STEPS[n - 1]:
            row["firstStep"] = FIRST_STEPS[n - 1]
    # Levels 9 and 10 end on a panel, with nobody at the stick.
    for n in (9, 10):
        rows[n - 1]["keepStick"] = True
    return rows

# The dialogue's messages, by index (the step table decides which index each step shows).
MESSAGES = [
    "Let's go shopping! First walk to the ATM and take out some cash.",                       # 0: level 1, step 1
    "Take a shopping cart and fill it with groceries from the shelves.",                      # 1: level 3, step 2
    "Now take the groceries to the counter and pay for them.",                                # 2: step 3
    "The baby is playing on the floor. Pick her up and carry her to her bed.",                # 3: steps 4 and 6
    "Harry's room is a mess! Put every toy back where it belongs.",                           # 4: level 2, step 5
    "The baby is in her cot. Now fetch a clean diaper from the changing table.",              # 5: step 15 (level 4)
    "It is morning. Go upstairs to Harry's room and wake him up.",                            # 6: level 5, step 7
    "Harry is still asleep. Gently wake him up.",                                             # 7: step 8
    "Harry is awake! Now bring him his breakfast.",                                           # 8: step 9
    "Go to the kitchen and cook breakfast for Harry.",                                        # 9: level 6, step 10
    "Harry can't find his school bag. Let's look for it together.",                           # 10: level 7, step 11
    "Harry: Mum, I've looked everywhere and my bag is gone!",                                 # 11: step 12 (talking)
    "Mum: Don't worry Harry, I'll find it. Wait here.",                                       # 12: step 13
    "Lunch time! Go to the kitchen and cook lunch for Harry.",                                # 13: level 9, step 14
    "Dad is home. Say hello to him.",                                                         # 14: unused
    "Well done! Now take the food to the dining table.",                                      # 15
    "Take the plate to the dining table so Harry can eat.",                                   # 16
    "Dad left his briefcase upstairs. Bring it to him.",                                      # 17
    "Put the newspaper on the living-room table for Dad.",                                    # 18
    "Great work! Just one more thing to do.",                                                 # 19
    "Open the online store and tap every product on the shopping list.",                      # 20: level 8, step 20
]


def scene():
    return [
        level_manager(),
        house(),
        shop(),
        *surroundings(),
        characters(),
        household(),
        target_points(),
        level_zones(MARKERS),
        wire(player("Mother", (-20, 0, 66), (0, 180, 0), True)),
        wire(player("ShopMother", (-24, 0, 33), (0, 180, 0), False)),
        camera_rig(),
        cutscene_camera(),
        # The arrow's agent only plans: the arrow rides on the active character's anchor.
        obj("GuidanceArrow", pos=(-20, 2.3, 66), comps=[
            comp("PathAgent", updatePosition=False, speed=0),
            comp("Arrow", pos="Mother/Hands/ArrowAnchor")], children=[
            # What the player sees: the arrow poses it beside her in the view, 0.8 long, tail to tip.
            obj("Pointer", children=[
                shape("Shaft", (0, 0, -0.1), (0.14, 0.14, 0.6), "#ffb300", collider=False, emission=0.8),
                shape("Head", (0, 0, 0.275), (0.34, 0.15, 0.25), "#ff6f00", kind="Cone", rot=(90, 0, 0),
                      collider=False, emission=0.8),
            ]),
        ]),
        obj("Sun", rot=(50, -30, 0), comps=[comp("Light", intensity=1.0)]),
        *homework_boards(),
        canvas(),
    ]


if __name__ == "__main__":
    import scene_kit
    scene_kit.COLLIDERS = "--no-colliders" not in sys.argv
    out_dir = os.path.join(ROOT, "assets", "scenes")
    if "--out-dir" in sys.argv:
        out_dir = sys.argv[sys.argv.index("--out-dir") + 1]
    out = os.path.join(out_dir, "main_game.json")
    write_scene(out, scene())
    print("wrote", out)
