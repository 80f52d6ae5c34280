"""The chore chains of the ten levels, as the rows the step runner (choresteps) plays.

A row starts on a cue ("on"): a zone walked into ("zone" by name or "tag"), the action button
pressed ("action"), a mechanism's result ("result": "cart full", "room tidy", "right code", or a
row's own "later"), the instruction's OK, the dialogue's OK at a "step", or a cut-scene's close.
It plays when its conditions hold ("level", "notLevel", "ifShown", "ifHidden", "offered",
"notOffered", "ifForkid"), tested against the scene as it was when the cue came; every row that
holds plays, in the order written here. What a row does is applied in the order of the fields of
ChoreStep (src/world/choresteps.h): log, the button, the stick, controls and countdown, what is
hidden and shown, markers, states, clips, places, texts, the pose, a mechanism, a cut-scene, the
arrow, the dialogue, a sound, the completion, and a result for later.

Zones react in every level where they stand (the zones of a level are shown by its set-up), so the
rows of a place hold in every level unless they say otherwise.
"""

HANDS = "Mother/Hands/"
CAMERA = "CutsceneCamera"


def marker(n):
    return f"TargetPoints/Marker{n}"


def hand(prop):
    return HANDS + prop


def zone(name=None, tag=None, **row):
    return dict(on="zone", **({"zone": name} if name else {"tag": tag}), **row)


def action(name, **row):
    return dict(on="action", action=name, **row)


def result(name, **row):
    return dict(on="result", action=name, **row)


def dialogue_ok(step, **row):
    return dict(on="dialogue ok", step=step, **row)


def offers(name, act, by_tag=False, **row):
    """A zone that shows the action button offering `act`."""
    return zone(tag=name, offer=act, **row) if by_tag else zone(name, offer=act, **row)


def rows(actors):
    """Every chore row of the main game; `actors` are the level manager's characters by index."""
    def kitchen(**row):
        # The kitchen cut-scene: Mum at the stove, the player out of sight until it ends.
        return dict(controls="off", countdown="off", hide=["CameraRig", "Mother"],
                    show=[actors[4], CAMERA], states=[state(4, 0)], clips=[clip(CAMERA, "kitchenfood")],
                    hideZone=True, later="kitchen over", **row)

    def state(actor, value):
        return {"object": actors[actor], "parameter": "state", "value": value}

    def clip(obj, name):
        return {"object": obj, "clip": name}

    def place(obj, pos, rot=None):
        p = {"object": obj, "position": list(pos)}
        if rot is None:
            p["keepRotation"] = True
        else:
            p["rotation"] = list(rot)
        return p

    zones = [
        offers("atm machine", "atm machine"),
        offers("cart", "cart"),
        offers("product", "product", by_tag=True),
        offers("counter", "counter"),
        offers("baby", "pickup", by_tag=True),
        # At the cot the diaper in hand wins over the bottle, the bottle over the baby's drop.
        offers("babybed", "drop", by_tag=True, ifHidden=[hand("FeederInHand")]),
        zone(tag="milkpick", remember="milkpick", setForkid=True, **kitchen(after=5)),
        offers("babybed", "drop feeder", by_tag=True, ifShown=[hand("FeederInHand")]),
        zone(tag="bed", dialogue=True),
        zone(tag="fatherbed", dialogue=True),
        zone("breakfast point", level=9, showMarkers=[12], arrow=marker(12), sound="Kitchen", **kitchen(after=8)),
        zone("breakfast point", notLevel=9, showMarkers=[7], arrow=marker(7), sound="Kitchen", **kitchen(after=8)),
        offers("dinningpoint", "dinning"),
        offers("bagpickpoint", "pickbag"),
        offers("bagdrop", "bagdrop"),
        # The newspaper stays offered after its zone: she can pick it up from wherever she is.
        offers("newspaperpick", "newspaperpick", keepOnLeave=True),
        offers("fatherbagpoint", "fatherbagpoint"),
        offers("lunch delivered", "lunch delivered"),
        offers("homework", "homework"),
        offers("diaperpoint", "diaperpoint"),
        offers("babybed", "change diaper", by_tag=True, ifShown=[hand("DiaperInHand")]),
        offers("pick", "pickobjects", by_tag=True),
        offers("drop", "dropobjects", by_tag=True),
        offers("toypoint", "toypoint"),
        offers("toydrop", "toydrop"),
    ]

    # The action button, one action after another in the order the button's words list them.
    actions = [
        action("atm machine", show=["Canvas/ATMPanel"]),
        action("cart", hideButton=True, forget=True, hide=["Shop/pick_cart"], hideMarkers=[1], useUp=[1],
               does="take cart", sound="product"),
        action("product", does="cart item"),
        action("counter", show=[CAMERA], clips=[clip(CAMERA, "counter")], later="shop cut-scene over", after=2),
        action("pickup", hideButton=True, hide=[actors[0]], show=[hand("BabyInArms")], showMarkers=[13],
               pose="carrying", arrow=marker(13), sound="pickup"),
        action("drop", hideButton=True, stopStick=True, controls="off", countdown="off", hide=[hand("BabyInArms")],
               show=["House/baby bed/BabyLying"], hideMarkers=[13], showMarkers=[15], pose="free", cutscene=1,
               arrow=marker(15), sound="pickup"),
        action("milkpick", hideButton=True, hide=["House/GroundFloor/feederOnKitchen"], show=[hand("FeederInHand")],
               hideMarkers=[3], showMarkers=[13], sound="pickup"),
        action("drop feeder", hideButton=True, stopStick=True, hide=[hand("FeederInHand")],
               show=["House/baby bed/BabyLying/Arms/Bottle", CAMERA], clips=[clip(CAMERA, "babybed")],
               sound="pickup", complete="player"),
        # Serving at the table: in the shop level without the bottle, back to marker 0 first; then
        # Dad waiting for his paper, the paper brought, or nobody waiting.
        action("dinning", log="drop food", hideButton=True, hide=[hand("TrayInHands")],
               show=["House/PlacedProps/TrayOnTable"], hideMarkers=[4], pose="free"),
        action("dinning", level=3, ifHidden=[hand("FeederInHand")], log="dadad", showMarkers=[0], arrow=marker(0),
               dialogue=True),
        action("dinning", ifShown=[actors[2]], ifHidden=[hand("PaperInHand")], showMarkers=[8], arrow=marker(8),
               dialogue=True),
        action("dinning", ifHidden=[actors[2], hand("PaperInHand")], complete="player"),
        action("dinning", ifShown=[hand("PaperInHand")], hide=[hand("PaperInHand")],
               show=["House/PlacedProps/NewspaperOnTable"], complete="player"),
        action("dinning", sound="pickup"),
        action("pickbag", log="pickup bag", hideButton=True, forget=True, hide=["House/LyingAbout/bag"],
               show=[hand("SchoolBagInHands")], hideMarkers=[8], useUp=[8], showMarkers=[9], pose="carrying",
               arrow=marker(9), sound="pickup"),
        action("bagdrop", log="pickup bag", hideButton=True, hide=[hand("SchoolBagInHands")],
               show=["House/PlacedProps/KidsBagAtDesk"], hideMarkers=[6], showMarkers=[13], pose="free",
               arrow=marker(13), sound="pickup", complete="player"),
        action("bagdrop", level=6, show=["House/PlacedProps/FatherBagAtDoor"]),
        action("newspaperpick", hideButton=True, hide=["Characters/Actor2_Father/newspaperontable"],
               show=[hand("PaperInHand")], hideMarkers=[8], showMarkers=[4], pose="carrying", arrow=marker(4),
               sound="pickup"),
        action("fatherbagpoint", hideButton=True, hide=["House/LyingAbout/briefcase"], show=[hand("CaseInHands")],
               hideMarkers=[7], showMarkers=[6], pose="carrying", arrow=marker(6)),
        action("lunch delivered", hideButton=True, forget=True, hide=[hand("TrayInHands")],
               show=["House/PlacedProps/LunchOnTable"], hideMarkers=[12], useUp=[12], showMarkers=[16], pose="free",
               setForkid=True, arrow=marker(16), dialogue=True, sound="pickup"),
        # The homework: level 9 has its own board; nobody walks while a board is up.
        action("homework", level=9, show=["HomeworkBoard1"]),
        action("homework", notLevel=9, show=["HomeworkBoard2"]),
        action("homework", hideButton=True, controls="off", countdown="off",
               hide=["House", "Shop", "CameraRig", "Mother"], show=["Canvas/InstructionPanel"],
               texts=[{"label": "Canvas/InstructionPanel/Card/ins_message",
                       "text": "solve the puzzle to complete your homework"}]),
        action("diaperpoint", hideButton=True, forget=True, hide=["House/LyingAbout/diaper"],
               show=[hand("DiaperInHand")], hideMarkers=[15], useUp=[15], showMarkers=[13], arrow=marker(13)),
        action("change diaper", hideButton=True, controls="off", countdown="off", hide=[hand("DiaperInHand")],
               show=[CAMERA], hideMarkers=[10], clips=[clip(CAMERA, "diaper")], sound="pickup", complete="level"),
        action("pickobjects", hideButton=True, pose="carrying", does="fetch object", sound="product"),
        action("dropobjects", hideButton=True, pose="free", does="put object", sound="product"),
        action("toypoint", hideButton=True, forget=True, hide=["House/LyingAbout/basket"],
               show=[actors[8], hand("BasketInHands")], hideMarkers=[16], useUp=[16], showMarkers=[17],
               pose="carrying", arrow=marker(17)),
        action("toydrop", hideButton=True, hide=[hand("BasketInHands")], show=["House/PlacedProps/ToyAtBaby"],
               hideMarkers=[17], pose="free", complete="player"),
    ]

    results = [
        # The shop: the full cart leads to the counter; the right ATM code to the cash cut-scene.
        result("cart full", showMarkers=[2], arrow=marker(2), dialogue=True),
        result("room tidy", complete="player"),
        # The panels' ends: the till's last right price, the homework's last piece.
        result("paid", complete="level"),
        result("homework done", complete="level"),
        # Scene content may call the player's changediaper (a clip's event): the baby's close-up.
        result("diaper changed", log="ccc", clips=[clip(CAMERA, "camerababy")], complete="player"),
        result("right code", forget=True, hide=["CameraRig", "ShopMother"], show=[CAMERA, actors[4]],
               hideMarkers=[0], useUp=[0], states=[state(4, 0)], clips=[clip(CAMERA, "atm")],
               placements=[place("Mother", (-25.84329, 0.004035294, 23.01452), (0, -90, 0)),
                           place(actors[4], (-26.248, 0.01042703, 22.998), (0, -90, 0))],
               later="shop cut-scene over", after=5),
        # The counter's cut-scene opens the till while the counter is still offered; otherwise it
        # ends the ATM's way.
        result("shop cut-scene over", offered="counter", log="wrok counter contiue", show=["Canvas/CalculatorPanel"]),
        result("shop cut-scene over", notOffered="counter", hide=[actors[4], CAMERA],
               show=["ShopMother", "CameraRig"], showMarkers=[1], arrow=marker(1), dialogue=True),
        # The kitchen's end: the bottle handed over (the milk step) or the tray in her hands.
        result("kitchen over", ifForkid="yes", press=True, controls="on", countdown="on", hide=[actors[4], CAMERA],
               show=["CameraRig", "Mother"], arrow=marker(13)),
        result("kitchen over", ifForkid="no", controls="on", countdown="on", hide=[actors[4], CAMERA],
               show=[hand("TrayInHands"), "CameraRig", "Mother"], pose="carrying"),
    ]

    starts = [
        # The instruction's OK opens the first dialogue, except where the level starts at once.
        *[dict(on="instruction ok", level=n, dialogue=True) for n in (1, 2, 3, 4, 5, 6, 8)],
        # Level 7 opens on the doorstep: Harry and Mum talk while the camera watches.
        dict(on="instruction ok", level=7, log="c00", dialogue=True, show=[actors[3], actors[4], CAMERA],
             states=[state(4, 2)], clips=[clip(CAMERA, "Ondoor"), clip(actors[3], "Idle")],
             placements=[place(actors[4], (-19.81243, -0.004201932, 69.60027), (0, 180, 0)),
                         place(actors[3], (-19.67347, 0.076, 67.74852), (0, 0, 0))]),
        dict(on="instruction ok", level=8, show=["Canvas/ShoppingPanel"]),
        *[dict(on="instruction ok", level=n, countdown="on") for n in (9, 10)],
        # Level 4: after the baby's bed cut-scene the dialogue moves on to the diaper.
        dict(on="cut-scene closed", level=4, dialogueStep=15),
    ]

    dialogue = [
        # Harry wakes up: his bed has nothing more to say.
        dialogue_ok(9, controls="off", countdown="off", hide=["Characters/Actor1_HarryInBed/Blanket"],
                    hideMarkers=[4], useUp=[4], showMarkers=[3], clips=[clip(actors[1], "Waking")],
                    placements=[place(actors[1], (-22.247, 4.611, 72.889))], cutscene=2, arrow=marker(3),
                    sound="yawn"),
        dialogue_ok(10, show=[actors[5]], showMarkers=[3]),
        # The talking scene on the doorstep, then Harry alone.
        dialogue_ok(12, controls="off", countdown="off", states=[state(4, 1)], clips=[clip(actors[3], "Talking")],
                    message=11),
        dialogue_ok(13, hideActors=True, hide=[CAMERA], show=[actors[3]], clips=[clip(actors[3], "Idle")],
                    message=12),
    ]
    return zones + actions + results + starts + dialogue


# The message each dialogue step shows (-1: none), by step. Steps 4 and 6 share a message; step
# 20 is the online store's opening: level 8 once shared step 15 with level 4's hint after the baby
# is put to bed, so one message had to be about both the diaper and the store.
STEP_MESSAGES = [-1, 0, 1, 2, 3, 4, 3, 6, 7, 8, 9, 10, 11, -1, 13, 5, 16, 17, 18, 19, 20]

# Each level's first dialogue step (level 10 keeps the counter's initial value).
FIRST_STEPS = [1, 5, 2, 6, 7, 10, 11, 20, 14, 0]
