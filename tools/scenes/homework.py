"""The two homework boards: a 3 x 3 picture puzzle each, seen through the board's own orthographic
camera (tagged MainCamera, shown with the board while the follow camera's rig is hidden).

A board lies in its local x/y plane facing the camera, which looks along +z. Children, in order:
  0 Finished      shown when the ninth piece is placed (a gold frame and a tick)
  1 PuzzleCamera  orthographic, 10 units high: a piece follows the finger exactly
  2 Backdrop      the chalkboard behind everything
  3 Slots         nine slots named Part1..Part9, picture renderer off until their piece arrives
  4 Pieces        nine `draging` pieces, same names, scattered right of the picture grid
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import color, comp, obj  # noqa: E402

# Far above the house so nothing else is in the camera's view.
BOARD_POSITIONS = [(0, 500, 0), (40, 500, 0)]
CAMERA_HALF_HEIGHT = 5.0
CELL = 2.3          # grid pitch
TILE = 2.1          # drawn picture square
# Volumes are half a tile wide, so a piece must be brought well over its slot, not merely touch it.
VOLUME = 1.05
GRID_CENTRE = (-3.6, -0.3)

# Each board's picture, twelve by twelve cells, top row first; a piece is a block of four by four.
# Every piece holds something of its own (the sun, a cloud, the roof's corner...), so a person can
# tell where it goes. The colours are the soft paint of a children's book, not signal colours.
PALETTE = {
    "s": "#9cc9e3",  # sky
    "y": "#f0c75e",  # sun
    "c": "#f3f5f7",  # cloud
    "r": "#c8644f",  # roof
    "w": "#efe0c2",  # wall
    "d": "#8a5a3c",  # door
    "n": "#a9d8ec",  # window
    "g": "#7cb46b",  # grass
    "t": "#8b6246",  # trunk
    "l": "#4f9a5b",  # leaves
    "m": "#fbfbf6",  # sail
    "p": "#6d5040",  # mast
    "h": "#cf5c5c",  # hull
    "b": "#4a8cc4",  # sea
    "f": "#f0a050",  # fish
    "a": "#e6d193",  # sand
    "k": "#5aa860",  # seaweed
}
PICTURES = [
    # A house in the sun, with a tree and a cloud.
    ["ssssssssyyss",
     "scccssssyyyy",
     "ccccsssssyys",
     "sssssrrsssss",
     "ssssrrrrslls",
     "sssrrrrrrlll",
     "ssswwwwwwlll",
     "ssswnwwnwsts",
     "ssswwddwwsts",
     "gggwwddwwgtg",
     "gggggggggggg",
     "gggggggggggg"],
    # A sailing boat on the sea, with fish and seaweed.
    ["ssyysssssscc",
     "syyyyssssccc",
     "ssyysspsssss",
     "sssssmpsssss",
     "ssssmmpmssss",
     "sssmmmpmmsss",
     "ssmmmmpmmmss",
     "bbhhhhhhhhbb",
     "bbbhhhhhhbbb",
     "bffbbbbbbkbb",
     "bbfbbbbffkbb",
     "aaaaaaaaakaa"],
]
CELLS = 12
PIXEL = TILE / 4
# The slots' faint picture: each colour this far towards the chalkboard's green.
HINT_FADE = 0.72
BOARD = "#355e4b"

# Where the loose pieces wait, in the order Part1..Part9: a tidy three by three spread right of
# the grid with a little tilt each, shuffled so no piece sits by its slot, and far enough apart
# that none covers another.
SCATTER = [(6.9, -2.6, 6), (1.9, 0.0, -5), (4.4, 2.6, 4), (6.9, 0.0, -3), (1.9, -2.6, 7),
           (4.4, 0.0, -6), (1.9, 2.6, 3), (4.4, -2.6, -4), (6.9, 2.6, 5)]


# Fully self-lit parts show their colour times 1.15; paint them that much darker and the screen
# shows the palette as written, neither washed out nor glaring.
SELF_LIT_GAIN = 1.15


def _mesh(col, size, enabled=True, emission=1.0):
    rgba = color(col)
    if emission >= 1.0:
        rgba = [round(c / SELF_LIT_GAIN, 4) for c in rgba[:3]] + rgba[3:]
    return comp("MeshRenderer", size=list(size), color=rgba, emission=emission, castShadows=False,
                enabled=enabled)


def _faded(hex_rgb):
    a, b = color(hex_rgb), color(BOARD)
    return "#" + "".join(f"{round((x + (y - x) * HINT_FADE) * 255):02x}" for x, y in zip(a[:3], b[:3]))


def piece_runs(picture, k):
    """The cells of piece k as runs of one colour along each row: (column, row, length, letter),
    counted within the piece from its top left."""
    top, left = divmod(k, 3)
    runs = []
    for row in range(4):
        line = picture[top * 4 + row][left * 4:left * 4 + 4]
        start = 0
        for i in range(1, 5):
            if i == 4 or line[i] != line[start]:
                runs.append((start, row, i - start, line[start]))
                start = i
    return runs


def picture_part(name, picture, k, z, fade=False, enabled=True):
    """Piece k's share of the picture as flat strips `z` in front of its parent."""
    kids = []
    for n, (c, r, length, letter) in enumerate(piece_runs(picture, k)):
        x = (c + length / 2 - 2) * PIXEL
        y = (2 - r - 0.5) * PIXEL
        col = PALETTE[letter]
        kids.append(obj(f"Cells{n}", pos=(x, y, 0), comps=[
            _mesh(_faded(col) if fade else col, (length * PIXEL, PIXEL, 0.02), enabled=enabled)]))
    return obj(name, pos=(0, 0, z), children=kids)


def slot_position(k):
    row, col = divmod(k, 3)
    return (GRID_CENTRE[0] + (col - 1) * CELL, GRID_CENTRE[1] + (1 - row) * CELL, 0)


def _volume():
    return comp("BoxCollider2D", size=[VOLUME, VOLUME], isTrigger=True)


def slot(k, picture):
    """A slot shows its share of the picture faintly from the start ("Hint"); the placed piece
    switches on its backing and its full-colour "Picture" in front of the hint."""
    return obj(f"Part{k + 1}", pos=slot_position(k), comps=[_mesh("#fbf7ee", (TILE, TILE, 0.02), enabled=False),
                                                          _volume()],
               children=[obj("Outline", pos=(0, 0, 0.1), comps=[_mesh("#2b4a3c", (TILE + 0.06, TILE + 0.06, 0.05),
                                                                      emission=0.6)]),
                         picture_part("Hint", picture, k, 0.05, fade=True),
                         picture_part("Picture", picture, k, -0.03, enabled=False)])


def piece(k, picture):
    x, y, turn = SCATTER[k]
    # A card a little larger than its picture: the pale border tells one piece from the next.
    return obj(f"Part{k + 1}", pos=(x, y, -0.3), rot=(0, 0, turn), comps=[
        _mesh("#fbf7ee", (TILE + 0.14, TILE + 0.14, 0.06)), _volume(), comp("draging")], children=[
        picture_part("Picture", picture, k, -0.05),
    ])


def finished():
    w = 3 * CELL + 0.3
    cx, cy = GRID_CENTRE
    bars = [("Top", (cx, cy + w / 2, -0.2), (w + 0.3, 0.3)), ("Bottom", (cx, cy - w / 2, -0.2), (w + 0.3, 0.3)),
            ("Left", (cx - w / 2, cy, -0.2), (0.3, w)), ("Right", (cx + w / 2, cy, -0.2), (0.3, w))]
    kids = [obj(n, pos=p, comps=[_mesh("#ffd600", (sx, sy, 0.1), emission=0.9)]) for n, p, (sx, sy) in bars]
    kids.append(obj("TickShort", pos=(3.6, -0.4, -0.2), rot=(0, 0, 45), comps=[_mesh("#66bb6a", (1.2, 0.45, 0.1))]))
    kids.append(obj("TickLong", pos=(4.8, 0.5, -0.2), rot=(0, 0, -50), comps=[_mesh("#66bb6a", (2.8, 0.45, 0.1))]))
    return obj("Finished", active=False, children=kids)


def board(i):
    picture = PICTURES[i]
    return obj(f"HomeworkBoard{i + 1}", pos=BOARD_POSITIONS[i], active=False, children=[
        finished(),
        obj("PuzzleCamera", tag="MainCamera", pos=(0, 0, -10), comps=[
            comp("Camera", orthographic=True, orthographicSize=CAMERA_HALF_HEIGHT, depth=2,
                 backgroundColor=color("#2e4a3f"))]),
        obj("Backdrop", pos=(0, 0, 0.6), comps=[_mesh("#355e4b", (17.4, 9.6, 0.1), emission=0.4)], children=[
            obj("Light", rot=(0, 0, 0), comps=[comp("Light", intensity=0.6)]),
        ]),
        obj("Slots", children=[slot(k, picture) for k in range(9)]),
        obj("Pieces", children=[piece(k, picture) for k in range(9)]),
    ])


def homework_boards():
    return [board(i) for i in range(2)]
