"""The play screen's context buttons: the action button and the door button, both hidden until
a zone reveals them. They call the active player character's controller."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import button, call, node  # noqa: E402
from action_words import action_words  # noqa: E402


# Both stand clear above the dialogue bar (its top is 405 reference pixels up), so a button left
# up from the last step never hides under the message or its OK.
def play_buttons(rows):
    """`rows`: the object whose chore rows perform the actions the action button offers."""
    # The action button calls both characters' controllers: only the one walking has an action to
    # perform, the other's is empty and does nothing. Doors are only in the house, and opening one
    # always plays its sound, so the door button calls the house character alone.
    def calls(method):
        return [call("Mother", method, "playercontroller"), call("ShopMother", method, "playercontroller")]
    # A wide pill: the controller writes the action's word on it, from the button's table.
    action = button("babypickbtn", "ACTION", calls("pickupbuttonclicked"), anchor=(1, 0), size=(320, 140),
                    pos=(-200, 520), col="#ec407a", font=26, radius=70, active=False)
    action["components"].append(action_words(rows))
    return node("PlayButtons", stretch=True, children=[
        action,
        button("doorbtn", "DOOR", [call("Mother", "opendoor", "playercontroller")], anchor=(1, 0), size=(200, 200), pos=(-460, 520),
               col="#8d6e63", font=44, radius=110, active=False),
    ])
