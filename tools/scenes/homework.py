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

# Picture colours, row by row from the top left: a sunset for the first board, a reef for the second.
PICTURES = [
    ["#ff8a65", "#ffb74d", "#ffd54f",
     "#f06292", "#ff7043", "#ffca28",
     "#7e57c2", "#ec407a", "#ffa726"],
    ["#4dd0e1", "#4fc3f7", "#81d4fa",
     "#26a69a", "#29b6f6", "#4db6ac",
     "#00897b", "#0288d1", "#ffb300"],
]

# Where the loose pieces wait, in the order Part1..Part9: shuffled, so no piece sits by its slot.
SCATTER = [(6.7, -2.6, 6), (1.8, 0.1, -5), (4.3, 2.7, 4), (6.8, 0.0, -3), (1.9, -2.7, 7),
           (4.2, -0.1, -7), (1.8, 2.6, 3), (4.4, -2.6, -4), (6.7, 2.6, 5)]


def _mesh(col, size, enabled=True, emission=0.55):
    return comp("MeshRenderer", size=list(size), color=color(col), emission=emission, castShadows=False,
                enabled=None if enabled else False)


def slot_position(k):
    row, col = divmod(k, 3)
    return (GRID_CENTRE[0] + (col - 1) * CELL, GRID_CENTRE[1] + (1 - row) * CELL, 0)


def _volume():
    return comp("BoxCollider2D", size=[VOLUME, VOLUME], isTrigger=True)


def slot(k, col):
    return obj(f"Part{k + 1}", pos=slot_position(k), comps=[_mesh(col, (TILE, TILE, 0.1), enabled=False), _volume()],
               children=[obj("Outline", pos=(0, 0, 0.1), comps=[_mesh("#37474f", (TILE + 0.06, TILE + 0.06, 0.05),
                                                                      emission=0.3)])])


def piece(k, col):
    x, y, turn = SCATTER[k]
    return obj(f"Part{k + 1}", pos=(x, y, -0.3), rot=(0, 0, turn), comps=[
        _mesh(col, (TILE, TILE, 0.12)), _volume(), comp("draging")], children=[
        obj("Shine", pos=(-0.55, 0.55, -0.07), comps=[_mesh("#ffffff", (0.5, 0.5, 0.02), emission=0.9)]),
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
    pictures = PICTURES[i]
    return obj(f"HomeworkBoard{i + 1}", pos=BOARD_POSITIONS[i], active=False, children=[
        finished(),
        obj("PuzzleCamera", tag="MainCamera", pos=(0, 0, -10), comps=[
            comp("Camera", orthographic=True, orthographicSize=CAMERA_HALF_HEIGHT, depth=2,
                 backgroundColor=color("#2e4a3f"))]),
        obj("Backdrop", pos=(0, 0, 0.6), comps=[_mesh("#355e4b", (17.4, 9.6, 0.1), emission=0.4)], children=[
            obj("Light", rot=(0, 0, 0), comps=[comp("Light", intensity=0.6)]),
        ]),
        obj("Slots", children=[slot(k, c) for k, c in enumerate(pictures)]),
        obj("Pieces", children=[piece(k, c) for k, c in enumerate(pictures)]),
    ])


def homework_boards():
    return [board(i) for i in range(2)]
