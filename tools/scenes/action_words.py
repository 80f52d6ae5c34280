"""What the action button says for each action: a player's words, short enough for the button
(the longest, "TAKE BRIEFCASE", fits its pill). The action names on the left are the player
controller's and must not change; only the words on the right show."""

ACTION_WORDS = [
    ("atm machine", "USE ATM"),
    ("cart", "TAKE CART"),
    ("product", "ADD TO CART"),
    ("counter", "PAY"),
    ("pickup", "PICK UP BABY"),
    ("drop", "PUT IN BED"),
    ("milkpick", "TAKE BOTTLE"),
    ("drop feeder", "FEED BABY"),
    ("dinning", "PUT ON TABLE"),
    ("pickbag", "TAKE BAG"),
    ("bagdrop", "PUT BAG DOWN"),
    ("newspaperpick", "TAKE PAPER"),
    ("fatherbagpoint", "TAKE BRIEFCASE"),
    ("lunch delivered", "SERVE LUNCH"),
    ("homework", "HELP HOMEWORK"),
    ("diaperpoint", "TAKE DIAPER"),
    ("change diaper", "CHANGE DIAPER"),
    ("pickobjects", "PICK UP"),
    ("dropobjects", "PUT AWAY"),
    ("toypoint", "TAKE TOYS"),
    ("toydrop", "GIVE TOYS"),
]


def action_words(rows):
    """The button's table, as the ActionWords component reads it; `rows` is the object whose chore
    rows perform the actions it words."""
    return {"type": "ActionWords", "words": [{"action": a, "word": w} for a, w in ACTION_WORDS], "rows": rows}
